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

open_demo_folder "$program" "$source"
activate "$window" || fail "the folder window has no focus"

shot() { import -window root "$artefacts/pelmora-grid-$1.png"; }
# The icons' navy title bars mark the cells: the first icon's top-left, then one cell width
# (75 pixels) to the right for each next one.
in_a_row() {
  shot opened
  read -r w h x0 y0 <<<"$(convert "$artefacts/pelmora-grid-opened.png" -fill black +opaque 'rgb(0,0,128)' -trim \
    -format '%w %h %X %Y' info: | tr -d +)"
  ((w > 200))
}
waitfor in_a_row || fail "the four icons are not in a row ($w x $h at $x0,$y0)"
icon() { echo $((x0 + 16 + 75 * $1)) $((y0 + 14)); }  # the middle of icon i

# File > Save, then the titles of the saved folder in order: the commands are in upper case, the
# titles not.
expect() {
  local got
  rewrites "$folder/DEMO.FOL" keys_to "$window" ctrl+s || fail "$2: Ctrl+S did not save the folder"
  got=$(grep -aoE 'terminal|welcome\.txt|licence|os-release' "$folder/DEMO.FOL" | tr '\n' ' ' | sed 's/ $//')
  [[ "$got" == "$1" ]] || fail "$2: the folder holds '$got', not '$1'"
}
# From icon i to a point, with the key held at the press. pelmora reads the press, the moves and
# the release in the order the server queued them, so the steps need no pauses between them.
drag() {
  read -r fx fy <<<"$(icon "$1")"
  xdotool mousemove "$fx" "$fy"
  [[ -n "${4:-}" ]] && xdotool keydown "$4"
  xdotool mousedown 1
  [[ -n "${4:-}" ]] && xdotool keyup "$4"
  xdotool mousemove $((fx + 3)) $((fy + 2))
  xdotool mousemove "$2" "$3"
  xdotool mouseup 1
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
# answer_prompt KEY: the Delete prompt, up and with the focus, answered by the key; then the
# focus back on the folder window.
answer_prompt() {
  local prompt
  prompt=$(visible_window '^Delete$') || return 1
  waitfor focused "$prompt" || fail "the Delete prompt has no focus"
  [[ "$1" == n ]] && shot delete-prompt
  xdotool key "$1"
  window_gone '^Delete$' || fail "'$1' did not close the Delete prompt"
  waitfor focused "$window" || fail "the focus did not return to the folder window"
}
keys_to "$window" Delete
answer_prompt n || fail "no Delete prompt"
expect "terminal terminal licence os-release welcome.txt" "after No"
keys_to "$window" Delete
answer_prompt y || fail "no Delete prompt the second time"
shot deleted
expect "terminal terminal os-release welcome.txt" "after Yes"
echo "PASS: moved, copied and deleted items under openbox (screenshots: $artefacts/pelmora-grid-*.png)"
