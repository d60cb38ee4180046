# Builds Corvanta for Windows and gathers it with its Qt runtime into dist\Corvanta,
# ready to zip or wrap in an installer. Untested on our side: nothing here runs Windows.
# Run it in an "x64 Native Tools" prompt (PowerShell) with Qt's bin folder on PATH:
#   powershell -ExecutionPolicy Bypass -File scripts\package-windows.ps1 -QtDir C:\Qt\6.x.y\msvc2019_64
param(
    [Parameter(Mandatory = $true)][string]$QtDir
)
$ErrorActionPreference = "Stop"
Set-Location (Join-Path $PSScriptRoot "..")

cmake --preset windows "-DCMAKE_PREFIX_PATH=$QtDir"
if ($LASTEXITCODE -ne 0) { throw "configure failed" }
cmake --build --preset windows
if ($LASTEXITCODE -ne 0) { throw "build failed" }

$out = "dist\Corvanta"
if (Test-Path $out) { Remove-Item -Recurse -Force $out }
New-Item -ItemType Directory -Force $out | Out-Null
Copy-Item "build-win\src\Fennick.exe" $out

& (Join-Path $QtDir "bin\windeployqt.exe") --release --qmldir src (Join-Path $out "Fennick.exe")
if ($LASTEXITCODE -ne 0) { throw "windeployqt failed" }

# The SQLite driver is loaded at run time; make sure it is there.
if (-not (Test-Path (Join-Path $out "sqldrivers\qsqlite.dll"))) { throw "the SQLite driver was not deployed" }
Write-Host "Done: $out"
