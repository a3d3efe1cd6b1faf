#!/usr/bin/env bash
# Starts the register installed under the prefix $1 once on a virtual X
# display, as its menu entry does, with a temporary home holding a data file
# of one card; checks that its window carries the program's name and icon,
# clicks "Izlaz" and checks that the register ended and wrote the file back.
set -euo pipefail
prefix="$1"
source "$(dirname "$0")/installed_files.sh"
desktop="$prefix/share/applications/$app_id.desktop"
entry() { sed -n "s/^$1=//p" "$desktop"; }
register="$prefix/bin/$(entry Exec)"
home="$(mktemp -d)"
xvfb_pid=""
register_pid=""
cleanup() {
    if [ -n "$register_pid" ]; then kill "$register_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$home"
}
trap cleanup EXIT

# One card: plate "NS001Š", group "A", model "Golf", in Windows-1250 with CR LF.
printf 'NS001\x8a\r\nA\r\nGolf\r\n\r\n\r\n\r\n' >"$home/blistana.txt"
cp "$home/blistana.txt" "$home/expected.txt"
inode_before="$(stat -c %i "$home/blistana.txt")"

# Xvfb picks a free display and writes its number to the fifo.
mkfifo "$home/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$home/display" 2>/dev/null &
xvfb_pid=$!
display=":$(head -n1 "$home/display")"

mkdir -m 700 "$home/run"
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY HOME="$home" XDG_RUNTIME_DIR="$home/run" DISPLAY="$display" "$register" &
register_pid=$!
window="$(DISPLAY="$display" timeout 30 xdotool search --sync --onlyvisible --name '^Auto Blistana$' | head -n1)" || true
[ -n "$window" ] || { echo "FAIL: no window \"Auto Blistana\" within 30 s"; exit 1; }

failed=0
fail() { echo "FAIL: $*"; failed=1; }
# The desktop groups the window under the menu entry by its class.
class="$(DISPLAY="$display" xprop -id "$window" -notype WM_CLASS | sed 's/.*, "\(.*\)"$/\1/')"
[ "$class" = "$(entry StartupWMClass)" ] || fail "the window's class '$class' is not the entry's StartupWMClass"
# The icon's sizes, from its list of width, height and width x height pixels.
icon_sizes="$(DISPLAY="$display" xprop -len 100000000 -id "$window" -notype 32c _NET_WM_ICON \
    | sed 's/^_NET_WM_ICON = //' | tr -d ' ' | tr ',' '\n' \
    | awk '{ v[NR - 1] = $1 } END { for (i = 0; i + 1 < NR; i += 2 + v[i] * v[i + 1]) print v[i] "x" v[i + 1] }')"
for size in 16x16 32x32 48x48; do
    grep -qx "$size" <<<"$icon_sizes" || fail "the window's icon lacks $size (has: ${icon_sizes//$'\n'/ })"
done

# "Izlaz": 3105, 45, 1590 x 510 twips in the client area, 15 twips a pixel.
DISPLAY="$display" xdotool mousemove --window "$window" 260 20 click 1
status=0
timeout 30 tail --pid="$register_pid" -f /dev/null || fail "the register did not end after Izlaz"
wait "$register_pid" || status=$?
register_pid=""
[ "$status" = 0 ] || fail "the register ended with $status"

cmp -s "$home/expected.txt" "$home/blistana.txt" || fail "the data file did not come back as it was"
[ "$(stat -c %i "$home/blistana.txt")" != "$inode_before" ] || fail "the data file was not written"
[ "$failed" = 1 ] || echo "passed: the installed register"
exit "$failed"
