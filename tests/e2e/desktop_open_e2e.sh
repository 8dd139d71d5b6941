#!/usr/bin/env bash
# End to end: a folder file opened from the host's file manager. pelmora registers its file type
# with the host at start-up; pcmanfm, double-clicking DEMO.FOL in its window, runs the shell
# opener, which hands the file to the running pelmora over DDE (its window shows the folder, no
# second pelmora starts) or, with none running, starts pelmora, which then shows it. Every
# desktop entry written passes desktop-file-validate.
#   desktop_open_e2e.sh <pelmora program> <artefact directory>
source "$(dirname "$0")/desktop_session.sh"
program=$1
artefacts=$2
mkdir -p "$artefacts"

# This test's pelmoras: the program on this test's root (other tests may run it at the same time).
ours() {
  local pid
  for pid in $(pgrep -x -f "$program( .*)?" || true); do
    grep -qz "^PELMORA_ROOT=$PELMORA_ROOT\$" "/proc/$pid/environ" 2>/dev/null && echo "$pid"
  done
  return 0
}
pelmoras() { ours | wc -l; }
# opener_done: no shell opener of this test runs (it has handed the file over, or started pelmora).
opener_done() {
  local pid
  for pid in $(started_here); do [[ "$(cat "/proc/$pid/comm" 2>/dev/null)" == pelmora-open ]] && return 1; done
  return 0
}

start_pelmora "$program"
wait_window '^Pelmora - Untitled$' >/dev/null || fail "no pelmora window"
entry="$XDG_DATA_HOME/applications/pelmora-type-pelmorafile.desktop"
[[ -f "$entry" ]] || fail "pelmora registered no desktop entry"
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
grep -q '^MimeType=application/x-pelmora-pelmorafile;$' "$entry" || fail "the entry names no folder type"

pcmanfm "$folder" >"$work/pcmanfm.log" 2>&1 &
pids+=($!)
manager=$(visible_window '^E2E$') || fail "pcmanfm shows no window"
# DEMO.FOL sorts first: the first icon of the icon view, right of the side pane, double-clicked
# once pcmanfm has drawn its title under it.
icon_drawn() {
  eval "$(xdotool getwindowgeometry --shell "$manager")"
  import -window root "$work/manager.png"
  (($(convert "$work/manager.png" -crop "80x16+$((X + 167))+$((Y + 108))" +repage -threshold 50% -negate \
    -format '%[fx:int(mean*w*h+0.5)]' info:) > 20))
}
open_folder() {
  activate "$manager" || fail "pcmanfm has no focus"
  waitfor icon_drawn || fail "pcmanfm shows no icon for DEMO.FOL"
  xdotool mousemove $((X + 207)) $((Y + 95)) click --repeat 2 --delay 80 1
  window=$(wait_window '^Pelmora - DEMO\.FOL$') || return 1
  waitfor opener_done || fail "the shell opener did not end"
}
open_folder || fail "the running pelmora did not open the folder"
[[ $(pelmoras) == 1 ]] || fail "$(pelmoras) pelmoras run after opening from the file manager"
import -window root "$artefacts/desktop-open-running.png"

# With none running, the opener starts pelmora, which opens the folder in its first window.
for pid in $(ours); do kill "$pid"; done
waitfor eval '(($(pelmoras) == 0))' || fail "pelmora did not end"
open_folder || fail "no pelmora started with the folder"
pids+=($(ours))
[[ $(pelmoras) == 1 ]] || fail "$(pelmoras) pelmoras run after starting from the file manager"
splash_gone "$window" || fail "the splash did not close"
import -window root "$artefacts/desktop-open-started.png"
echo "PASS: pcmanfm opened DEMO.FOL in the running pelmora and started pelmora with it (screenshots in $artefacts)"
