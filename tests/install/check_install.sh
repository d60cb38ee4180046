#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that the program, the
# menu entry, the icons and the metainfo land where a Linux desktop looks, and
# that the freedesktop validators accept them (when they are installed).
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

id=org.corvanta.Corvanta
fail() { echo "FAIL: $*"; exit 1; }

[ -x "$prefix/bin/corvanta" ] || fail "bin/corvanta is missing or not executable"
desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
[ -f "$desktop" ] || fail "the desktop entry is missing"
[ -f "$metainfo" ] || fail "the metainfo file is missing"
grep -qx 'Name=Corvanta' "$desktop" || fail "the menu entry is not named Corvanta"
grep -qx 'Exec=corvanta' "$desktop" || fail "the menu entry does not run the installed program"
grep -qx "Icon=$id" "$desktop" || fail "the menu entry does not name the installed icon"
grep -q '^Categories=.*Education;' "$desktop" || fail "the menu entry is not under Education"

for size in 16 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$icon" ] || fail "icon ${size}x${size} is missing"
  # PNG header: width and height as 32-bit big-endian numbers at bytes 16 and 20.
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "icon ${size}x${size} is ${w}x${h}"
done

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the menu entry"
else
  echo "SKIP: desktop-file-validate is not installed"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo" >/dev/null || fail "appstreamcli rejects the metainfo"
else
  echo "SKIP: appstreamcli is not installed"
fi
echo "install layout: ok"
