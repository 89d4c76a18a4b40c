#!/bin/sh
# The Windows installer in a fresh Wine prefix: a silent install puts
# Dravolin.exe under Program Files with a Start menu shortcut and an
# uninstaller and registers it for removal; the installed program starts
# and shows its window; a silent uninstall leaves no file or key behind.
# usage: installer_test.sh SETUP.exe WORK_DIR
set -eu
setup=$1 work=$2
wine="$(dirname "$(realpath "$0")")/../win32/wine-fixed-layout"
rm -rf "$work" && mkdir -p "$work"
# Wine copies the shortcuts into the desktop menus of HOME: the test's own.
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export HOME="$work/home"
mkdir -p "$HOME"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# A display of its own, with a window manager that binds no keys.
exec 3>"$work/display"
# -noreset: the server would otherwise start afresh whenever its last client
# left, turning away one that connected just then.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
printf '<?xml version="1.0"?>\n<openbox_config xmlns="http://openbox.org/3.4/rc"><keyboard/><mouse/></openbox_config>\n' \
    >"$work/rc.xml"
openbox --sm-disable --config-file "$work/rc.xml" >"$work/openbox.log" 2>&1 &
openbox=$!
cleanup() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    kill "$openbox" "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

"$wine" wineboot.exe -i >"$work/wineboot.log" 2>&1
wineserver -w

"$wine" "$setup" /S >"$work/install.log" 2>&1 || fail "the installer exited with $?"
wineserver -w
dir="$WINEPREFIX/drive_c/Program Files/Dravolin"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Dravolin"
for file in "$dir/Dravolin.exe" "$dir/Uninstall.exe" "$menu/Dravolin.lnk"; do
    [ -f "$file" ] || fail "not installed: $file"
done
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dravolin'
"$wine" reg query "$key" >"$work/uninstall-key.txt" 2>&1 || fail "no $key"
tr -d '\r' <"$work/uninstall-key.txt" >"$work/uninstall-key"
expect_value() {  # NAME VALUE
    grep -qE "^ +$1 +REG_SZ +$(printf '%s' "$2" | sed 's/[][\.*^$]/\\&/g')\$" "$work/uninstall-key" ||
        fail "$key: $1 is not [$2]: $(grep " $1 " "$work/uninstall-key" || echo missing)"
}
expect_value DisplayName 'Dravolin'
expect_value DisplayVersion '1.0.0.0'
expect_value Publisher 'The Dravolin developers'
expect_value DisplayIcon 'C:\Program Files\Dravolin\Dravolin.exe'
expect_value UninstallString '"C:\Program Files\Dravolin\Uninstall.exe"'

# The installed program starts and shows its window; Alt+F4 ends it with 0.
"$wine" "$dir/Dravolin.exe" >"$work/dravolin.log" 2>&1 &
program=$!
window=""
for _ in $(seq 150); do
    window=$(xdotool search --onlyvisible --name '^Dravolin$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.2
done
if [ -z "$window" ]; then
    fail "the installed Dravolin.exe showed no window"
else
    import -window root "$work/installed.png"
    xdotool windowactivate --sync "$window" key alt+F4
fi
code=0
wait "$program" || code=$?
[ "$code" -eq 0 ] || fail "the installed Dravolin.exe exited with $code"

"$wine" "$dir/Uninstall.exe" /S >"$work/uninstall.log" 2>&1 || fail "the uninstaller exited with $?"
wineserver -w  # it finishes from a copy of itself in the temporary folder
[ ! -e "$dir" ] || fail "left behind: $(find "$dir")"
[ ! -e "$menu" ] || fail "left behind: $(find "$menu")"
# Any key or value naming the program, but for Wine's own record of the menu
# files it made for the shortcuts (in the test's HOME).
leftovers=$(awk '/^\[/ { section = $0 } tolower($0) ~ /dravolin/ && section !~ /Wine\\\\MenuFiles/' \
    "$WINEPREFIX"/system.reg "$WINEPREFIX"/user.reg)
[ -z "$leftovers" ] || fail "registry keys left behind: $leftovers"
[ "$failed" -eq 0 ] && echo "installed, started, uninstalled: nothing left behind"
exit "$failed"
