#!/usr/bin/env bash
# End to end: two real pelmoras under Xvfb and openbox. The shell's open command sent without
# waiting for the answer (dbus-send --type=method_call) opens a folder in the first; once the first
# ends, the second, which waited in line for the DDE service, opens the next folder; an
# EndSession(true) sent the same way ends it. Screenshots stay in the artefact directory.
#   pelmora_instances_e2e.sh <pelmora program> <artefact directory>
set -euo pipefail

program=$1
artefacts=$2
mkdir -p "$artefacts"
rm -f "$artefacts"/instances-*.png

source "$(dirname "$0")/session.sh"
start_session openbox

# Two folders of one and two items (counted strings, items without an icon).
mkdir -p "$work/root/drive_c"
item() { folder_item "$1" 'C:\NOTES.TXT' 'C:\' '' '\xff\xff'; }
{ folder_header 1; item "first"; } >"$work/root/drive_c/FIRST.FOL"
{ folder_header 2; item "next"; item "taken over"; } >"$work/root/drive_c/NEXT.FOL"

# Sends the open command and leaves at once.
open_folder() {
  local bytes="" c
  for ((i = 0; i < ${#1}; i++)); do printf -v c '%d' "'${1:i:1}"; bytes+="$c,"; done
  dbus-send --session --type=method_call --dest=org.pelmora.Dde.PELMORA /org/pelmora/Dde \
    org.pelmora.Dde.Execute string:system "array:byte:${bytes}0"
}
owner_is() {
  [[ "$(dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.GetConnectionUnixProcessID string:org.pelmora.Dde.PELMORA 2>/dev/null |
    awk '{print $2}')" == "$1" ]]
}
queued() {
  local names
  names=$(dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.ListQueuedOwners string:org.pelmora.Dde.PELMORA 2>/dev/null | grep -o ':[0-9.]*' | wc -l)
  ((names == $1))
}

"$program" >"$work/first.log" 2>&1 &
first=$!
pids+=("$first")
waitfor owner_is "$first" || fail "the first pelmora does not serve PELMORA"
"$program" >"$work/second.log" 2>&1 &
second=$!
pids+=("$second")
waitfor queued 2 || fail "the second pelmora does not wait for PELMORA"
owner_is "$first" || fail "the second pelmora took PELMORA from the first"

open_folder '[open("C:\FIRST.FOL")]'
window=$(wait_window '^Pelmora - FIRST\.FOL$') || fail "the first pelmora did not open FIRST.FOL"
for frame in $(xdotool search --name '^Pelmora - ' 2>/dev/null); do
  splash_gone "$frame" || fail "a splash did not close"
done
import -window root "$artefacts/instances-first.png"

kill "$first"
waitfor owner_is "$second" || fail "the second pelmora did not take PELMORA over"
open_folder '[open("C:\NEXT.FOL")]'
window=$(wait_window '^Pelmora - NEXT\.FOL$') || fail "the second pelmora did not open NEXT.FOL"
waitfor viewable "$window" || fail "the second pelmora's window is not shown"
import -window root "$artefacts/instances-taken-over.png"

dbus-send --session --type=method_call --dest="org.pelmora.Task.p$second" /org/pelmora/Task \
  org.pelmora.Task.EndSession boolean:true
waitfor ended "$second" || fail "EndSession(true) did not end the second pelmora"
echo "PASS"
