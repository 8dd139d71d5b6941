#!/usr/bin/env bash
# End to end: the real pelmora under Xvfb with openbox as the window manager opens the demo
# folder of examples/pelmora; xdotool drags an item to another place, Ctrl-drags a copy and
# deletes an item through the prompt (No, then Yes); after each step File > Save (Ctrl+S) writes
# the folder, whose titles must stand in the expected order. Screenshots stay in the artefact
# directory.
#   pelmora_grid_e2e.sh <pelmora program> <source directory> <artefact directory>
set -euo pipefail

program=$1
source=$2
artefacts=$3
mkdir -p "$artefacts"

source "$(dirname "$0")/session.sh"
start_session openbox

folder="$work/root/drive_c/FOLDERS"
mkdir -p "$folder"
cp "$source/examples/pelmora/DEMO.FOL" "$source/examples/pelmora/WELCOME.TXT" "$folder/"

"$program" >"$work/pelmora.log" 2>&1 &
pids+=($!)
waitfor dde '[open("C:\FOLDERS\DEMO.FOL")]' || fail "pelmora did not take the DDE open command"
window=""
found_window() { window=$(xdotool search --name '^Pelmora - DEMO\.FOL$' 2>/dev/null | head -n1); [[ -n "$window" ]]; }
waitfor found_window || fail "no window titled 'Pelmora - DEMO.FOL'"
sleep 3  # the splash window closes after two seconds
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true

shot() { import -window root "$artefacts/pelmora-grid-$1.png"; }
shot opened
# The icons' navy title bars mark the cells: the first icon's top-left, then one cell width
# (75 pixels) to the right for each next one.
read -r w h x0 y0 <<<"$(convert "$artefacts/pelmora-grid-opened.png" -fill black +opaque 'rgb(0,0,128)' -trim \
  -format '%w %h %X %Y' info: | tr -d +)"
((w > 200)) || fail "the four icons are not in a row ($w x $h at $x0,$y0)"
icon() { echo $((x0 + 16 + 75 * $1)) $((y0 + 14)); }  # the middle of icon i

# The titles of the saved folder in order: the commands are in upper case, the titles not.
titles() {
  xdotool key --window "$window" ctrl+s
  sleep 1
  grep -aoE 'terminal|welcome\.txt|licence|os-release' "$folder/DEMO.FOL" | tr '\n' ' ' | sed 's/ $//'
}
expect() {
  local got
  got=$(titles)
  [[ "$got" == "$1" ]] || fail "$2: the folder holds '$got', not '$1'"
}
drag() {  # from icon i to a point, with the key held at the press
  read -r fx fy <<<"$(icon "$1")"
  xdotool mousemove "$fx" "$fy"
  sleep 0.2
  [[ -n "${4:-}" ]] && xdotool keydown "$4"
  xdotool mousedown 1
  [[ -n "${4:-}" ]] && xdotool keyup "$4"
  sleep 0.1
  xdotool mousemove $((fx + 3)) $((fy + 2))
  sleep 0.1
  xdotool mousemove "$2" "$3"
  sleep 0.2
  xdotool mouseup 1
  sleep 0.5
}

expect "terminal welcome.txt licence os-release" "as opened"
# welcome.txt onto the right half of os-release: after it.
read -r tx ty <<<"$(icon 3)"
drag 1 $((tx + 12)) "$ty"
shot moved
expect "terminal licence os-release welcome.txt" "after the move"
# Ctrl: a copy of terminal onto the left half of licence: before it.
read -r tx ty <<<"$(icon 1)"
drag 0 $((tx - 12)) "$ty" ctrl
shot copied
expect "terminal terminal licence os-release welcome.txt" "after the copy"
# Out of the window: nothing changes.
drag 2 900 700
expect "terminal terminal licence os-release welcome.txt" "after a drop outside the window"

# Delete licence: No keeps it, Yes deletes it.
read -r lx ly <<<"$(icon 2)"
xdotool mousemove "$lx" "$ly" click 1
sleep 0.3
prompt_up() { xdotool search --name '^Delete$' >/dev/null 2>&1; }
xdotool key --window "$window" Delete
waitfor prompt_up || fail "no Delete prompt"
shot delete-prompt
xdotool key n
sleep 0.5
expect "terminal terminal licence os-release welcome.txt" "after No"
xdotool key --window "$window" Delete
waitfor prompt_up || fail "no Delete prompt the second time"
xdotool key y
sleep 0.5
shot deleted
expect "terminal terminal os-release welcome.txt" "after Yes"
echo "PASS: moved, copied and deleted items under openbox (screenshots: $artefacts/pelmora-grid-*.png)"
