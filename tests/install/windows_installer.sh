#!/usr/bin/env bash
# tests/install/windows_installer.sh BUILD
# The Windows installer under Wine, in the build's own Wine prefix (BUILD/wine-run):
# installs silently, starts the installed register on a virtual X display
# with a data file of one card, makes a new card and its first wash by mouse
# and keyboard, clicks "Izlaz" and checks that c:\blistana.txt holds the
# card it had and the two new records (Windows-1250, CR LF, the wash dated
# today); runs the installed report on that file, which must write a CSV with
# the wash and a PDF of the day; starts the register again and ends it at
# once, which must give the file back byte for byte; then uninstalls
# silently, which must leave the data file.
set -euo pipefail
build="$(cd "$1" && pwd)"
wine_run="$build/wine-run"
prefix="$build/wine"
installed="$prefix/drive_c/Program Files/Blistana"
start_menu="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
data_file="$prefix/drive_c/blistana.txt"
work="$(mktemp -d)"
xvfb_pid=""
register_pid=""
# The data file is this test's own: left in the prefix, it would keep the
# next run's tests off c:\blistana.txt (they never touch one that is there).
cleanup() {
    if [ -n "$register_pid" ]; then kill "$register_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
    rm -f "$data_file"
}
trap cleanup EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }
# Waits for every program of the prefix to end, an uninstaller that copies
# itself away to run too.
wait_for_wine() { WINEPREFIX="$prefix" wineserver -w; }

"$wine_run" "$build/blistana-setup.exe" /S
wait_for_wine
for file in blistana.exe blistana-check.exe blistana-izvestaj.exe blistana-izvestaj-prozor.dll Qt6Core.dll \
    platforms/qwindows.dll styles/qwindowsvistastyle.dll libstdc++-6.dll uninstall.exe; do
    [ -f "$installed/$file" ] || fail "the installer did not put $file in Program Files\\Blistana"
done
for entry in "Auto Blistana" "Blistana - izvestaj"; do
    [ -f "$start_menu/$entry.lnk" ] || fail "no Start menu entry \"$entry\""
done

# One card: plate "NS001Š", group "A", model "Golf", in Windows-1250 with CR LF.
printf 'NS001\x8a\r\nA\r\nGolf\r\n\r\n\r\n\r\n' >"$data_file"
cp "$data_file" "$work/expected.txt"

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
display=":$(head -n1 "$work/display")"

# Clicks a point of a window's client area, given in twips as the window's
# design places its controls (ui/main/frmblistanadesign.h,
# ui/newcard/frmnewdesign.h), 15 twips a pixel; then types a text there.
click_at() {
    DISPLAY="$display" xdotool mousemove --window "$1" $(($2 / 15)) $(($3 / 15)) click 1
    sleep 0.5
}
type_at() {
    click_at "$1" "$2" "$3"
    DISPLAY="$display" xdotool type --delay 50 "$4"
}

# A new car's first wash, as the operator makes it: each point is the centre
# of the control named beside it.
first_visit() {
    local window="$1" dialog
    click_at "$window" 1537 300          # cmdEnter, "Unos Tablice"
    type_at "$window" 1740 1177 KG77     # txtTablica, in Frame1
    click_at "$window" 3765 1020         # cmdOK, "Potvrdi"
    dialog="$(DISPLAY="$display" timeout 30 xdotool search --sync --onlyvisible --name '^KG77$' | head -n1)" || true
    if [ -z "$dialog" ]; then
        fail "no new card dialog for KG77"
        return
    fi
    type_at "$dialog" 2707 615 Golf      # txtModel
    type_at "$dialog" 1650 975 A         # txtGrupa
    click_at "$dialog" 2077 1447         # cmdOK, "Napravi novi karticu"
    type_at "$window" 3180 2730 Pera     # txtRadnik, in Frame3
    type_at "$window" 3180 3090 Komplet  # txtUsluga
    click_at "$window" 2460 3562         # cmdNewWash, "Snimi"
}

# Starts the installed register, makes a first visit when asked, clicks
# "Izlaz" and waits for it to end.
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
    if [ "${2:-}" = first_visit ]; then first_visit "$window"; fi
    click_at "$window" 3900 300          # cmdQuit, "Izlaz"
    timeout 30 tail --pid="$register_pid" -f /dev/null || fail "$1: the register did not end after Izlaz"
    wait "$register_pid" || status=$?
    register_pid=""
    [ "$status" = 0 ] || fail "$1: the register ended with $status"
    [ "$(stat -c %i "$data_file")" != "$inode_before" ] || fail "$1: c:\\blistana.txt was not written"
    local left
    left="$(cd "$prefix/drive_c" && ls -A | grep '^blistana\.txt.' || true)"
    [ -z "$left" ] || fail "$1: the save left ${left//$'\n'/ } beside the data file"
}

run_and_quit "first start" first_visit
# The card as it was, the new card, and its wash dated today in the system's
# short date format (under Wine's Serbian Latin locale "18. 12. 2026.").
printf 'KG77\r\nA\r\nGolf\r\n\r\n\r\n\r\nKG77\r\nA\r\nGolf\r\nPera\r\nKomplet\r\n' >>"$work/expected.txt"
expected_size="$(stat -c %s "$work/expected.txt")"
cmp -s -n "$expected_size" "$work/expected.txt" "$data_file" \
    || fail "first start: c:\\blistana.txt does not hold the old card, the new card and its wash"
date_line="$(tail -c +"$((expected_size + 1))" "$data_file")"
case "$date_line" in
    *"$(date +%-d)"*"$(date +%-m)"*"$(date +%Y)"*$'\r') ;;
    *) fail "first start: the wash is not dated today: ${date_line@Q}" ;;
esac
cp "$data_file" "$work/expected.txt"

# The installed report, from a script, on the register's own file (given no
# file, it reads c:\blistana.txt): today's washes as CSV and the day's report
# as PDF, into a folder of the test's own.
today="$(date +%F)"
work_windows="Z:${work//\//\\}"
status=0
DISPLAY="$display" "$wine_run" "$installed/blistana-izvestaj.exe" --od "$today" --do "$today" \
    --csv "$work_windows\\izvestaj.csv" --pdf "$work_windows\\izvestaj.pdf" >"$work/report.out" 2>&1 || status=$?
[ "$status" = 0 ] || fail "the report ended with $status: $(cat "$work/report.out")"
grep -q "^$today;KG77;A;Golf;Pera;Komplet"$'\r'"\$" "$work/izvestaj.csv" 2>/dev/null \
    || fail "the report's CSV does not hold the wash: $(cat "$work/izvestaj.csv" 2>&1)"
[ "$(head -c 5 "$work/izvestaj.pdf" 2>/dev/null)" = "%PDF-" ] || fail "the report wrote no PDF"
pdf_size="$(stat -c %s "$work/izvestaj.pdf" 2>/dev/null || echo 0)"
[ "$pdf_size" -gt 10000 ] || fail "the report's PDF is $pdf_size bytes"
pdf_text="$(pdftotext -layout "$work/izvestaj.pdf" - 2>&1 | tr -s ' ')"
for words in "Pranja: 1 " "KG77 Golf A 1" "Pranja po danu"; do
    [[ "$pdf_text" == *"$words"* ]] || fail "the report's PDF lacks \"$words\": $pdf_text"
done
cmp -s "$work/expected.txt" "$data_file" || fail "the report changed c:\\blistana.txt"

run_and_quit "second start"
cmp -s "$work/expected.txt" "$data_file" || fail "second start: c:\\blistana.txt did not come back as it was"

"$wine_run" "$installed/uninstall.exe" /S
wait_for_wine
[ ! -e "$installed" ] || fail "the uninstaller left Program Files\\Blistana: $(ls -A "$installed" | tr '\n' ' ')"
for entry in "Auto Blistana" "Blistana - izvestaj"; do
    [ ! -e "$start_menu/$entry.lnk" ] || fail "the uninstaller left the Start menu entry \"$entry\""
done
cmp -s "$work/expected.txt" "$data_file" || fail "the uninstaller touched c:\\blistana.txt"
[ "$failed" = 1 ] || echo "passed: the installer, the installed register and report under Wine"
exit "$failed"
