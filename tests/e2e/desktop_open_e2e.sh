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

start_pelmora "$program"
wait_window '^Pelmora - Untitled$' >/dev/null || fail "no pelmora window"
entry="$XDG_DATA_HOME/applications/pelmora-type-pelmorafile.desktop"
[[ -f "$entry" ]] || fail "pelmora registered no desktop entry"
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
grep -q '^MimeType=application/x-pelmora-pelmorafile;$' "$entry" || fail "the entry names no folder type"

pcmanfm "$folder" >"$work/pcmanfm.log" 2>&1 &
pids+=($!)
manager=$(wait_window '^E2E$') || fail "pcmanfm shows no window"
sleep 1.5
# DEMO.FOL sorts first: the first icon of the icon view, right of the side pane.
double_click_folder() {
  xdotool windowactivate --sync "$manager" >/dev/null 2>&1 || true
  eval "$(xdotool getwindowgeometry --shell "$manager")"
  xdotool mousemove $((X + 207)) $((Y + 95)) click --repeat 2 --delay 80 1
}
# open_folder: double-clicks until a window shows the folder (a busy machine may miss a click
# while pcmanfm is still filling its view); repeating is harmless, the folder opens once.
open_folder() {
  for _ in 1 2 3; do
    double_click_folder
    for _ in $(seq 100); do
      xdotool search --name '^Pelmora - DEMO\.FOL$' >/dev/null 2>&1 && return 0
      sleep 0.1
    done
  done
  return 1
}
open_folder || fail "the running pelmora did not open the folder"
sleep 0.5
[[ $(pelmoras) == 1 ]] || fail "$(pelmoras) pelmoras run after opening from the file manager"
import -window root "$artefacts/desktop-open-running.png"

# With none running, the opener starts pelmora, which opens the folder in its first window.
for pid in $(ours); do kill "$pid"; done
for _ in $(seq 50); do [[ $(pelmoras) == 0 ]] && break; sleep 0.1; done
open_folder || fail "no pelmora started with the folder"
pids+=($(ours))
[[ $(pelmoras) == 1 ]] || fail "$(pelmoras) pelmoras run after starting from the file manager"
sleep 2.5
import -window root "$artefacts/desktop-open-started.png"
echo "PASS: pcmanfm opened DEMO.FOL in the running pelmora and started pelmora with it (screenshots in $artefacts)"
