#!/usr/bin/env bash
# End to end: keys as the real pelmora gets them under Xvfb with openbox. A key sent with
# XSendEvent whose time is that of the key's last release is a press of its own, not a repeat
# (tools that forward or replay keys send such events), so Delete brings its prompt each time; a
# key held down repeats in the window that saw it go down (Right held moves the selection to the
# last item, which Delete then removes); a key whose release went to another program's window is
# pressed anew next time (Return answers a second box after the first closed on its press).
#   pelmora_keys_e2e.sh <pelmora program> <pelmora-x-keys program> <source directory> <artefact directory>
set -euo pipefail

program=$1
xkeys=$2
source=$3
artefacts=$4
mkdir -p "$artefacts"

source "$(dirname "$0")/session.sh"
start_session openbox

open_demo_folder "$program" "$source"
xdotool windowactivate "$window" >/dev/null 2>&1 || true

prompt=""
prompt_up() { prompt=$(xdotool search --onlyvisible --name '^Delete$' 2>/dev/null | head -n1); [[ -n "$prompt" ]]; }
prompt_gone() { ! prompt_up; }
answer_no() {
  keys_to "$prompt" n
  waitfor prompt_gone || fail "the Delete prompt stayed after No"
}

# 1. The same sent Delete twice, with the same time: a prompt both times.
waitfor focused "$window" || fail "the folder window did not get the focus"
"$xkeys" send "$window" 0xffff 4242
waitfor prompt_up || fail "no Delete prompt for a sent Delete"
answer_no
waitfor focused "$window" || fail "the folder window did not get the focus back"
"$xkeys" send "$window" 0xffff 4242
waitfor prompt_up || fail "a sent Delete with the time of the last one was taken for a repeat"
import -window root "$artefacts/pelmora-keys-sent.png"
answer_no

# 2. Right held down: the server's repeats move the selection on to the last item.
waitfor focused "$window" || fail "the folder window did not get the focus back"
coproc watcher { "$xkeys" watch "$window" 0xff53 6; }
read -r ready <&"${watcher[0]}" && [[ "$ready" == ready ]] || fail "the key watcher did not start"
xdotool keydown Right
wait "$watcher_PID" || { xdotool keyup Right; fail "Right held down did not repeat"; }
xdotool keyup Right
keys_to "$window" Delete
waitfor prompt_up || fail "no Delete prompt after Right held down"
keys_to "$prompt" y
waitfor prompt_gone || fail "the Delete prompt stayed after Yes"
before=$(stat -c %i "$folder/DEMO.FOL")
keys_to "$window" ctrl+s
saved() { [[ "$(stat -c %i "$folder/DEMO.FOL")" != "$before" ]]; }
waitfor saved || fail "Ctrl+S did not save the folder"
got=$(grep -aoE 'terminal|welcome\.txt|licence|os-release' "$folder/DEMO.FOL" | tr '\n' ' ' | sed 's/ $//')
[[ "$got" == "terminal welcome.txt licence" ]] ||
  fail "after Right held down and Delete the folder holds '$got', not 'terminal welcome.txt licence'"

# 3. Return closes a box on its press; the release goes to another program's window (an xterm
#    that takes the focus); the next box still closes on Return.
xterm -title other-program >/dev/null 2>&1 &
pids+=($!)
other=$(visible_window '^other-program$') || fail "the xterm did not show"
box=""
box_up() { box=$(xdotool search --onlyvisible --name '^Pelmora$' 2>/dev/null | head -n1); [[ -n "$box" ]]; }
box_gone() { ! box_up; }
dde '[open("C:\NOTHERE.FOL")]' || fail "pelmora did not take the open of a missing folder"
waitfor box_up || fail "no box for a missing folder"
waitfor focused "$box" || fail "the box did not get the focus"
xdotool keydown Return
waitfor box_gone || fail "the box stayed after Return"
xdotool windowactivate "$other" >/dev/null 2>&1 || true
waitfor focused "$other" || fail "the xterm did not get the focus"
xdotool keyup Return
dde '[open("C:\NOTHERE.FOL")]' || fail "pelmora did not take the second open of a missing folder"
waitfor box_up || fail "no second box for a missing folder"
keys_to "$box" Return
waitfor box_gone || fail "Return pressed after its release went elsewhere was taken for a repeat"
echo "PASS: sent keys with a reused time pressed anew, held keys repeat in their window, a key released elsewhere pressed anew"
