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
grep -qx 'Exec=corvanta %f' "$desktop" || fail "the menu entry does not run the installed program with a file"
grep -qx 'MimeType=application/x-corvanta-observation;' "$desktop" || fail "the menu entry does not open observation files"
grep -qx "Icon=$id" "$desktop" || fail "the menu entry does not name the installed icon"
grep -q '^Categories=.*Education;' "$desktop" || fail "the menu entry is not under Education"

for size in 16 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$icon" ] || fail "icon ${size}x${size} is missing"
  # PNG header: width and height as 32-bit big-endian numbers at bytes 16 and 20.
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "icon ${size}x${size} is ${w}x${h}"
done

mime="$prefix/share/mime/packages/$id.xml"
[ -f "$mime" ] || fail "the observation file type is missing"
grep -q '<glob pattern="\*.corvanta"/>' "$mime" || fail "the file type does not claim *.corvanta"
grep -q 'value="corvanta-observation"' "$mime" || fail "the file type has no magic"
grep -q '<mediatype>application/x-corvanta-observation</mediatype>' "$metainfo" || fail "the metainfo does not name the file type"
if command -v update-mime-database >/dev/null; then
  XDG_DATA_DIRS="$prefix/share" update-mime-database "$prefix/share/mime" || fail "update-mime-database rejects the file type"
  grep -q '^application/x-corvanta-observation:\*\.corvanta$' "$prefix/share/mime/globs" \
    || fail "the mime database does not map *.corvanta"
else
  echo "SKIP: update-mime-database is not installed"
fi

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
