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

work=$(mktemp -d /tmp/pelmora-grid-e2e-XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  sleep 0.2
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
waitfor() {  # a command, tried for up to 10 seconds
  for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done
  return 1
}

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
waitfor test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
{ read -r bus_address; read -r bus_pid; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
pids+=("$bus_pid")
export DBUS_SESSION_BUS_ADDRESS=$bus_address
mkdir -m 700 "$work/run"
export PELMORA_ROOT="$work/root" XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
unset XDG_CURRENT_DESKTOP WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
waitfor xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 || fail "openbox did not start"

folder="$work/root/drive_c/FOLDERS"
mkdir -p "$folder"
cp "$source/examples/pelmora/DEMO.FOL" "$source/examples/pelmora/WELCOME.TXT" "$folder/"

"$program" >"$work/pelmora.log" 2>&1 &
pids+=($!)
dde() {  # one execute command to pelmora's shell-open service, its NUL included
  local bytes="" c
  for ((i = 0; i < ${#1}; i++)); do printf -v c '%d' "'${1:i:1}"; bytes+="$c,"; done
  dbus-send --session --print-reply --dest=org.pelmora.Dde.PELMORA /org/pelmora/Dde \
    org.pelmora.Dde.Execute string:system "array:byte:${bytes}0" >/dev/null 2>&1
}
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
