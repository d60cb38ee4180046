# Makes Windows open *.corvanta files (saved observations) with Corvanta, for the
# current user only (no administrator rights needed). Untested here: nothing on
# our side runs Windows.
#   powershell -ExecutionPolicy Bypass -File scripts\associate-windows.ps1 -Exe "C:\Program Files\Corvanta\Fennick.exe"
param(
    [Parameter(Mandatory = $true)][string]$Exe
)
$ErrorActionPreference = "Stop"
if (-not (Test-Path -LiteralPath $Exe -PathType Leaf)) {
    throw "No program at $Exe"
}
$exePath = (Resolve-Path -LiteralPath $Exe).Path
$classes = "HKCU:\Software\Classes"
$progId = "Corvanta.Observation"

New-Item -Path "$classes\.corvanta" -Force | Out-Null
Set-ItemProperty -Path "$classes\.corvanta" -Name "(default)" -Value $progId
Set-ItemProperty -Path "$classes\.corvanta" -Name "Content Type" -Value "application/x-corvanta-observation"

New-Item -Path "$classes\$progId\DefaultIcon" -Force | Out-Null
Set-ItemProperty -Path "$classes\$progId" -Name "(default)" -Value "Corvanta observation"
Set-ItemProperty -Path "$classes\$progId\DefaultIcon" -Name "(default)" -Value "`"$exePath`",0"
New-Item -Path "$classes\$progId\shell\open\command" -Force | Out-Null
# The path is quoted so that folders with spaces work; "%1" is the file opened.
Set-ItemProperty -Path "$classes\$progId\shell\open\command" -Name "(default)" -Value "`"$exePath`" `"%1`""

# Tell Explorer that associations changed, so it picks this up without a restart.
Add-Type -Namespace Win32 -Name Shell -MemberDefinition @'
[System.Runtime.InteropServices.DllImport("shell32.dll")]
public static extern void SHChangeNotify(int wEventId, int uFlags, System.IntPtr dwItem1, System.IntPtr dwItem2);
'@
[Win32.Shell]::SHChangeNotify(0x08000000, 0, [System.IntPtr]::Zero, [System.IntPtr]::Zero)
Write-Host "*.corvanta now opens with $exePath"
