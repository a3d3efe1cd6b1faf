#!/usr/bin/env bash
# tests/install/windows_installer.sh BUILD
# The Windows installer under Wine, in the build's own Wine prefix (BUILD/wine-run):
# installs silently, starts the installed register on a virtual X display
# with a data file of one card, clicks "Izlaz" and checks that c:\blistana.txt
# came back byte for byte (Windows-1250, CR LF); starts it again and ends it
# the same way; then uninstalls silently, which must leave the data file.
set -euo pipefail
build="$(cd "$1" && pwd)"
wine_run="$build/wine-run"
prefix="$build/wine"
installed="$prefix/drive_c/Program Files/Blistana"
start_menu="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Auto Blistana.lnk"
data_file="$prefix/drive_c/blistana.txt"
work="$(mktemp -d)"
xvfb_pid=""
register_pid=""
cleanup() {
    if [ -n "$register_pid" ]; then kill "$register_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }
# Waits for every program of the prefix to end, an uninstaller that copies
# itself away to run too.
wait_for_wine() { WINEPREFIX="$prefix" wineserver -w; }

"$wine_run" "$build/blistana-setup.exe" /S
wait_for_wine
for file in blistana.exe blistana-check.exe Qt6Core.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll \
    libstdc++-6.dll uninstall.exe; do
    [ -f "$installed/$file" ] || fail "the installer did not put $file in Program Files\\Blistana"
done
[ -f "$start_menu" ] || fail "no Start menu entry \"Auto Blistana\""

# One card: plate "NS001Š", group "A", model "Golf", in Windows-1250 with CR LF.
printf 'NS001\x8a\r\nA\r\nGolf\r\n\r\n\r\n\r\n' >"$data_file"
cp "$data_file" "$work/expected.txt"

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
display=":$(head -n1 "$work/display")"

# Starts the installed register, clicks "Izlaz" (3105, 45, 1590 x 510 twips
# in the client area, 15 twips a pixel) and waits for it to end.
run_and_quit() {
    local inode_before status=0 window
    inode_before="$(stat -c %i "$data_file")"
    DISPLAY="$display" "$wine_run" "$installed/blistana.exe" &
    register_pid=$!
    window="$(DISPLAY="$display" timeout 60 xdotool search --sync --onlyvisible --name '^Auto Blistana$' \
        | head -n1)" || true
    if [ -z "$window" ]; then
        fail "$1: no window \"Auto Blistana\" within 60 s"
        return
    fi
    sleep 1
    DISPLAY="$display" xdotool mousemove --window "$window" 260 20 click 1
    timeout 30 tail --pid="$register_pid" -f /dev/null || fail "$1: the register did not end after Izlaz"
    wait "$register_pid" || status=$?
    register_pid=""
    [ "$status" = 0 ] || fail "$1: the register ended with $status"
    cmp -s "$work/expected.txt" "$data_file" || fail "$1: c:\\blistana.txt did not come back as it was"
    [ "$(stat -c %i "$data_file")" != "$inode_before" ] || fail "$1: c:\\blistana.txt was not written"
    local left
    left="$(cd "$prefix/drive_c" && ls -A | grep '^blistana\.txt.' || true)"
    [ -z "$left" ] || fail "$1: the save left ${left//$'\n'/ } beside the data file"
}
run_and_quit "first start"
run_and_quit "second start"

"$wine_run" "$installed/uninstall.exe" /S
wait_for_wine
[ ! -e "$installed" ] || fail "the uninstaller left Program Files\\Blistana: $(ls -A "$installed" | tr '\n' ' ')"
[ ! -e "$start_menu" ] || fail "the uninstaller left the Start menu entry"
cmp -s "$work/expected.txt" "$data_file" || fail "the uninstaller touched c:\\blistana.txt"
exit "$failed"
