#!/usr/bin/env bash
# End to end: the setup program's Program Manager stage against a Program Manager that does not
# answer, under Xvfb with openbox: "stopped", the stand-in serving and then stopped with SIGSTOP
# (every connection runs out), or "silent", a PROGMAN.EXE that starts but never serves (every
# connection fails at once). In both the stage is bounded: at most 11 s of waiting for Program
# Manager and about 1 s for each of the demo's 5 commands, so Read Me must follow the last disk
# within 24 s (that bound plus slack, copying included); and the background window repaints
# while the stage waits: where the Copying Files dialog stood shows the white background again
# before Read Me comes. Screenshots stay in the artefact directory.
#   install_progman_stalled_e2e.sh stopped|silent <install-launch> <stand-in> <built demo disks> <artefacts>
set -euo pipefail

mode=$1
launch=$2
standin=$3
disks=$4
artefacts=$5
[[ "$mode" == stopped || "$mode" == silent ]] || { echo "usage: $0 stopped|silent ..." >&2; exit 2; }
mkdir -p "$artefacts"
rm -f "$artefacts"/stalled-"$mode"-*.png

source "$(dirname "$0")/session.sh"
shot() { import -window root "$artefacts/stalled-$mode-$1.png"; }
on_fail() { [[ -n "${DISPLAY:-}" ]] && shot failure 2>/dev/null; }
standin_pid=""
on_exit() { [[ -n "$standin_pid" ]] && kill -CONT "$standin_pid" 2>/dev/null; }

start_session openbox

# The Program Manager the stage meets.
progman_serving() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
    string:org.pelmora.Dde.PROGMAN 2>/dev/null | grep -q 'boolean true'
}
if [[ "$mode" == stopped ]]; then
  "$standin" --no-window >"$work/standin.log" 2>&1 &
  standin_pid=$!
  pids+=("$standin_pid")
  waitfor progman_serving || fail "the stand-in did not serve"
  kill -STOP "$standin_pid"
else
  mkdir -p "$PELMORA_ROOT/drive_c/WINDOWS"
  printf '#!/bin/sh\n# Starts, and never serves.\nexec %s 600\n' "'$(command -v sleep)'" \
    >"$PELMORA_ROOT/drive_c/WINDOWS/PROGMAN.EXE"
  chmod 755 "$PELMORA_ROOT/drive_c/WINDOWS/PROGMAN.EXE"
fi

# The visible window whose title matches, waited for; its id.
window() { visible_window "$1" || fail "no window titled '$1'"; }
# Enter on a window once it is the active one.
answer() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers Return
}
visible() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
gone() { ! visible "$1"; }

"$launch" "$disks/disk1" >"$work/install.log" 2>&1 &
pids+=($!)
answer "$(window '^Setup$')"
answer "$(window '^Option Selection$')"
answer "$(window '^Destination Path$')"

box=$(message_box '^Demo Viewer Setup$') || fail "no message box"
copying=$(window '^Copying Files$')
# The dialog's inside, a few pixels in from its edges: left, top, width, height.
eval "$(xdotool getwindowgeometry --shell "$copying")"
area="$((WIDTH - 8))x$((HEIGHT - 8))+$((X + 4))+$((Y + 4))"
"$launch" --insert "$disks/disk2" >/dev/null
answer "$box"
SECONDS=0

# The stage waits on Program Manager for 10 s at least; meanwhile the dialog's place is painted.
waitfor gone '^Copying Files$' || fail "the Copying Files dialog stays on screen while the stage waits"
dark_in_area() {
  import -window root "$work/now.png"
  convert "$work/now.png" -crop "$area" +repage -threshold 90% -negate -format '%[fx:int(mean*w*h+0.5)]' info:
}
until (($(dark_in_area) == 0)); do
  visible '^Read Me$' && { shot frozen; fail "where Copying Files stood was not repainted while the stage waited"; }
  ((SECONDS <= 24)) || { shot frozen; fail "where Copying Files stood is not repainted ($(dark_in_area) dark pixels)"; }
done
visible '^Read Me$' && fail "the stage was over before the check (after $SECONDS s)"
shot 1-repainted-during-stage

# Read Me follows within the stage's bound.
((SECONDS < 24)) && waitfor -t $((24 - SECONDS)) visible '^Read Me$' ||
  fail "no Read Me within 24 s of the last disk: the stage is not bounded"
echo "Read Me after $SECONDS s"
shot 2-readme
answer "$(window '^Read Me$')"
answer "$(window '^Setup Success$')"
echo "PASS: with Program Manager $mode the stage ended in $SECONDS s and repainted (screenshots: $artefacts/stalled-$mode-*.png)"
