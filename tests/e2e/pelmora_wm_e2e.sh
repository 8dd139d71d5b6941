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
close_window() {  # Alt+F4 to the window, then wait for the program to end
  activate "$1" || fail "the window to close has no focus"
  xdotool key alt+F4
  waitfor ended "$2" || fail "the program did not end after Alt+F4"
}
framed_by_wm() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q ' = '; }

# Placement: the frame pelmora restores is the frame it saved.
frames=()
for run in 1 2 3 4 5 6; do
  "$program" >"$work/pelmora-$run.log" 2>&1 &
  pid=$!
  frame=$(window_named '^Pelmora - Untitled$')
  [[ -n "$frame" ]] || fail "run $run: no main window (log: $(cat "$work/pelmora-$run.log"))"
  splash_gone "$frame" || fail "run $run: the splash did not close"
  waitfor framed_by_wm "$frame" || fail "run $run: the window manager did not frame the main window"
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
activate "$frame" || fail "the main window has no focus"
open_menu alt+h || fail "Alt+H opened no menu"
xdotool key a
about=$(window_named '^About Pelmora$')
[[ -n "$about" ]] || fail "no About box"
waitfor focused "$about" || fail "the About box has no focus"
waitfor framed_by_wm "$about" || fail "the window manager did not frame the About box"
xprop -id "$about" WM_TRANSIENT_FOR | grep -q 'window id' || fail "the About box is not transient for its owner"
xprop -id "$about" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL || fail "the About box is not modal"
xprop -id "$about" _NET_WM_ALLOWED_ACTIONS | grep -q -e _NET_WM_ACTION_RESIZE -e _NET_WM_ACTION_MAXIMIZE &&
  fail "the About box can be resized or maximised"
read -r fx fy fw fh <<<"$(frame_of "$frame")"
# The click, then a request the window manager answers after it: sizing the About box to its own
# size, which it acknowledges with a ConfigureNotify that xev, listening, sees.
xev -id "$about" -event structure >"$work/about-events.log" 2>&1 &
xev_pid=$!
pids+=("$xev_pid")
xdotool mousemove $((fx + fw / 2)) $((fy + fh - 40)) click 1
read -r aw ah < <(xwininfo -id "$about" | awk '/Width:/{w=$NF}/Height:/{h=$NF}END{print w, h}')
# (asked again until xev, which may still be starting, sees an answer)
waitfor eval 'xdotool windowsize "$about" "$aw" "$ah"; grep -q ConfigureNotify "$work/about-events.log"' ||
  fail "the window manager did not answer after the click"
kill "$xev_pid"
import -window root "$artefacts/wm-about-modal.png"
[[ "$(xdotool getactivewindow)" == "$about" ]] || fail "clicking the main window took the focus from the About box"
read -r ax ay aw ah <<<"$(frame_of "$about")"
above=$(convert "$artefacts/wm-about-modal.png" -crop "${aw}x20+${ax}+${ay}" +repage -format '%[fx:mean]' info:)
xdotool key Return
window_gone '^About Pelmora$' || fail "Enter did not close the About box"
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
# pcmanfm's icons, all selected: the selection's colour behind the three labels in its view.
all_selected() {
  local mx my mw mh
  read -r mx my mw mh <<<"$(frame_of "$fm")"
  import -window root "$shot"
  (($(convert "$shot" -crop "$((mw - 160))x120+$((mx + 155))+$((my + 85))" +repage \
    -fill black +opaque 'rgb(75,105,131)' -fill white -opaque 'rgb(75,105,131)' -format '%[fx:int(mean*w*h)]' info:) > 3000))
}
# drag_from_fm WINDOW DIVISOR SHOT: pcmanfm's icons, all selected (the screen then shot as SHOT),
# dragged from the first icon of its view (right of the side pane) to the point of WINDOW 1/DIVISOR
# of its size from its top left.
drag_from_fm() {
  local mx my sx sy tx ty tw th step shot=$3
  activate "$fm" || fail "pcmanfm has no focus"
  xdotool key ctrl+a
  waitfor all_selected || fail "Ctrl+A did not select pcmanfm's three icons"
  read -r mx my _ _ <<<"$(frame_of "$fm")"
  sx=$((mx + 210)) sy=$((my + 120))
  read -r tx ty tw th <<<"$(frame_of "$1")"
  xdotool mousemove "$sx" "$sy"
  xdotool mousedown 1
  for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((sx + (tx + tw / $2 - sx) * step / 8)) $((sy + (ty + th / $2 - sy) * step / 8))
    # Kept: pcmanfm starts the drag on a motion it has seen and drops only once the target's answer
    # to the last position has come back, an exchange between two other programs that shows
    # nowhere outside them.
    sleep 0.1
  done
  sleep 0.5 # kept, as above: the target's answer to the last position before the release
  xdotool mouseup 1
}
xdotool windowmove --sync "$fm" 300 100
drag_from_fm "$dropwin" 2 "$artefacts/wm-drop-before.png"
waitfor grep -q '^end$' "$work/drops.txt" || fail "the drop target got no drop: $(cat "$work/drops.txt")"
import -window root "$artefacts/wm-drop-after.png"
dos_drag='Z:'${drag//\//\\}
expected=$(printf '%s\n' "$dos_drag\\one.txt" "$dos_drag\\three.txt" "$dos_drag\\two.txt")
got=$(grep -v -e '^at ' -e '^end$' "$work/drops.txt" || true)
[[ "$got" == "$expected" ]] || fail "the drop brought '$got', not '$expected'"
grep -q '^at [0-9]*,[0-9]*$' "$work/drops.txt" || fail "the drop point is not in the client area: $(cat "$work/drops.txt")"
echo "pcmanfm drop: $(tr '\n' ' ' <"$work/drops.txt")"

# The same drag into pelmora: the files become items in the host's order.
"$program" >"$work/pelmora-drop.log" 2>&1 &
pid=$!
frame=$(window_named '^Pelmora - Untitled$')
[[ -n "$frame" ]] || fail "no main window for the drop"
splash_gone "$frame" || fail "the splash did not close"
waitfor framed_by_wm "$frame" || fail "the window manager did not frame the main window"
xdotool windowmove --sync "$fm" 500 300
drag_from_fm "$frame" 3 "$work/fm.png"
# The dropped files' icons, side by side: their navy title bars span three cells.
three_items() {
  local x y w h
  read -r x y w h <<<"$(frame_of "$frame")"
  import -window root "$artefacts/wm-drop-into-pelmora.png"
  read -r w _ <<<"$(convert "$artefacts/wm-drop-into-pelmora.png" -crop "${w}x${h}+$x+$y" +repage \
    -fill black +opaque 'rgb(0,0,128)' -trim -format '%w %h' info:)"
  ((w > 150))
}
waitfor three_items || fail "pelmora shows no three dropped items"
activate "$frame" || fail "the main window has no focus after the drop"
xdotool key ctrl+s
saveas=$(window_named '^Save As$')
[[ -n "$saveas" ]] || fail "File > Save As showed no dialog"
waitfor focused "$saveas" || fail "the Save As dialog has no focus"
import -window root "$artefacts/wm-save-as.png"
xdotool type --delay 20 'C:\DROPPED.FOL'
xdotool key Return
saved="$PELMORA_ROOT/drive_c/DROPPED.FOL"
waitfor test -s "$saved" || fail "Save As wrote no C:\DROPPED.FOL"
titles=$(grep -a -o -e 'one\.txt' -e 'two\.txt' -e 'three\.txt' "$saved" | awk '!seen[$0]++' | tr '\n' ' ')
[[ "$titles" == "one.txt three.txt two.txt " ]] || fail "the folder holds '$titles', not the dropped files in order"
echo "pcmanfm into pelmora: items $titles saved through the Save As dialog"
close_window "$frame" "$pid"
echo "PASS"
