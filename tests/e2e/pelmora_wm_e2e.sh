#!/usr/bin/env bash
# End to end under Xvfb with openbox as the window manager:
#  - pelmora's window placement is the same over five exits and starts;
#  - the About box stays active, above and modal when the main window is clicked, and Enter
#    still closes it;
#  - files dragged from the real file manager pcmanfm onto a window of the test's own that took
#    drops with DragAcceptFiles arrive as one WM_DROPFILES with their DOS paths in order;
#  - files dragged from pcmanfm into pelmora become its items in order, and File > Save As,
#    answered with a typed DOS path in the open-file dialog, writes them.
# Screenshots stay in the artefact directory.
#   pelmora_wm_e2e.sh <pelmora program> <drop target program> <artefact directory>
set -euo pipefail

program=$1
target=$2
artefacts=$3
mkdir -p "$artefacts"

source "$(dirname "$0")/session.sh"
for tool in openbox pcmanfm xdotool xwininfo xprop import; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (deps/install)"
done

start_session openbox

window_named() { wait_window "$1" || true; }  # the window's id, or nothing after 10 s
frame_of() {  # the window's outer rectangle as the window manager frames it: x y width height
  local id=$1 extents l r t b
  extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r l r t b <<<"$extents"
  xwininfo -id "$id" | awk -v l="$l" -v r="$r" -v t="$t" -v b="$b" \
    '/Absolute upper-left X/{x=$NF}/Absolute upper-left Y/{y=$NF}/Width:/{w=$NF}/Height:/{h=$NF}
     END{print x-l, y-t, w+l+r, h+t+b}'
}
close_window() {  # Alt+F4 to the window, then wait for the program to end
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
  xdotool key alt+F4
  for _ in $(seq 100); do kill -0 "$2" 2>/dev/null || return 0; sleep 0.1; done
  fail "the program did not end after Alt+F4"
}

# Placement: the frame pelmora restores is the frame it saved.
frames=()
for run in 1 2 3 4 5 6; do
  "$program" >"$work/pelmora-$run.log" 2>&1 &
  pid=$!
  frame=$(window_named '^Pelmora - Untitled$')
  [[ -n "$frame" ]] || fail "run $run: no main window (log: $(cat "$work/pelmora-$run.log"))"
  sleep 2.5  # the splash closes after two seconds; the frame settles
  frames+=("$(frame_of "$frame")")
  ((run == 6)) && break
  close_window "$frame" "$pid"
done
import -window root "$artefacts/wm-placement.png"
for run in 2 3 4 5 6; do
  [[ "${frames[run - 1]}" == "${frames[0]}" ]] ||
    fail "the placement changed over restarts: ${frames[*]}"
done
saved=$(grep -i -A5 '^\[Window\]' "$PELMORA_ROOT/drive_c/WINDOWS/PELMORA.INI" | tr '\n' ' ')
echo "placement over six starts: ${frames[0]}; saved: $saved"

# The About box: modal to the main window, which cannot take the focus from it.
xdotool windowactivate --sync "$frame"
xdotool key alt+h
sleep 0.3
xdotool key a
about=$(window_named '^About Pelmora$')
[[ -n "$about" ]] || fail "no About box"
sleep 0.5
xprop -id "$about" WM_TRANSIENT_FOR | grep -q 'window id' || fail "the About box is not transient for its owner"
xprop -id "$about" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL || fail "the About box is not modal"
xprop -id "$about" _NET_WM_ALLOWED_ACTIONS | grep -q -e _NET_WM_ACTION_RESIZE -e _NET_WM_ACTION_MAXIMIZE &&
  fail "the About box can be resized or maximised"
read -r fx fy fw fh <<<"$(frame_of "$frame")"
xdotool mousemove $((fx + fw / 2)) $((fy + fh - 40)) click 1
sleep 0.7
import -window root "$artefacts/wm-about-modal.png"
[[ "$(xdotool getactivewindow)" == "$about" ]] || fail "clicking the main window took the focus from the About box"
read -r ax ay aw ah <<<"$(frame_of "$about")"
above=$(convert "$artefacts/wm-about-modal.png" -crop "${aw}x20+${ax}+${ay}" +repage -format '%[fx:mean]' info:)
xdotool key Return
for _ in $(seq 50); do xdotool search --onlyvisible --name '^About Pelmora$' >/dev/null 2>&1 || break; sleep 0.1; done
xdotool search --onlyvisible --name '^About Pelmora$' >/dev/null 2>&1 && fail "Enter did not close the About box"
echo "About box: active and modal after the click on its owner (title bar brightness $above), closed by Enter"
close_window "$frame" "$pid"

# Files dragged from pcmanfm onto a window that took drops with DragAcceptFiles.
drag="$work/drag"
mkdir -p "$drag"
for f in one.txt three.txt two.txt; do echo "$f" >"$drag/$f"; done
"$target" >"$work/drops.txt" 2>"$work/target.log" &
pids+=($!)
dropwin=$(window_named '^Drop Target$')
[[ -n "$dropwin" ]] || fail "no drop target window"
pcmanfm --no-desktop "$drag" >"$work/pcmanfm.log" 2>&1 &
pids+=($!)
fm=$(window_named '^drag$')
[[ -n "$fm" ]] || fail "pcmanfm showed no window (log: $(cat "$work/pcmanfm.log"))"
sleep 1
xdotool windowmove --sync "$fm" 300 100
xdotool windowactivate --sync "$fm"
sleep 0.5
xdotool key ctrl+a
sleep 0.3
import -window root "$artefacts/wm-drop-before.png"
# The first icon of pcmanfm's icon view: the top left of its view, right of the side pane.
read -r mx my _ _ <<<"$(frame_of "$fm")"
start_x=$((mx + 210)) start_y=$((my + 120))
read -r tx ty tw th <<<"$(frame_of "$dropwin")"
xdotool mousemove "$start_x" "$start_y"
sleep 0.2
xdotool mousedown 1
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove $((start_x + (tx + tw / 2 - start_x) * step / 8)) $((start_y + (ty + th / 2 - start_y) * step / 8))
  sleep 0.1
done
sleep 0.5
xdotool mouseup 1
for _ in $(seq 50); do grep -q '^end$' "$work/drops.txt" && break; sleep 0.1; done
import -window root "$artefacts/wm-drop-after.png"
dos_drag='Z:'${drag//\//\\}
expected=$(printf '%s\n' "$dos_drag\\one.txt" "$dos_drag\\three.txt" "$dos_drag\\two.txt")
got=$(grep -v -e '^at ' -e '^end$' "$work/drops.txt" || true)
[[ "$got" == "$expected" ]] || fail "the drop brought '$got', not '$expected'"
grep -q '^at [0-9]*,[0-9]*$' "$work/drops.txt" || fail "the drop point is not in the client area: $(cat "$work/drops.txt")"
echo "pcmanfm drop: $(tr '\n' ' ' <"$work/drops.txt")"

drag_from_fm() {  # pcmanfm's selected icons onto the middle of a window
  read -r mx my _ _ <<<"$(frame_of "$fm")"
  local sx=$((mx + 210)) sy=$((my + 120)) tx ty tw th
  read -r tx ty tw th <<<"$(frame_of "$1")"
  xdotool windowactivate --sync "$fm"
  sleep 0.3
  xdotool key ctrl+a
  sleep 0.3
  xdotool mousemove "$sx" "$sy"
  sleep 0.2
  xdotool mousedown 1
  for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((sx + (tx + tw / 3 - sx) * step / 8)) $((sy + (ty + th / 3 - sy) * step / 8))
    sleep 0.1
  done
  sleep 0.5
  xdotool mouseup 1
}

# The same drag into pelmora: the files become items in the host's order.
"$program" >"$work/pelmora-drop.log" 2>&1 &
pid=$!
frame=$(window_named '^Pelmora - Untitled$')
[[ -n "$frame" ]] || fail "no main window for the drop"
sleep 2.5
xdotool windowmove --sync "$fm" 500 300
drag_from_fm "$frame"
sleep 1
import -window root "$artefacts/wm-drop-into-pelmora.png"
xdotool windowactivate --sync "$frame"
xdotool key ctrl+s
saveas=$(window_named '^Save As$')
[[ -n "$saveas" ]] || fail "File > Save As showed no dialog"
sleep 0.5
import -window root "$artefacts/wm-save-as.png"
xdotool type --delay 20 'C:\DROPPED.FOL'
xdotool key Return
saved="$PELMORA_ROOT/drive_c/DROPPED.FOL"
for _ in $(seq 50); do [[ -s "$saved" ]] && break; sleep 0.1; done
[[ -s "$saved" ]] || fail "Save As wrote no C:\DROPPED.FOL"
titles=$(grep -a -o -e 'one\.txt' -e 'two\.txt' -e 'three\.txt' "$saved" | awk '!seen[$0]++' | tr '\n' ' ')
[[ "$titles" == "one.txt three.txt two.txt " ]] || fail "the folder holds '$titles', not the dropped files in order"
echo "pcmanfm into pelmora: items $titles saved through the Save As dialog"
close_window "$frame" "$pid"
echo "PASS"
