#!/usr/bin/env bash
# End to end: pelmora and the Program Manager stand-in under Xvfb with openbox, on a bus and an
# environment root of their own. A folder is exported into a group with File > Export > Folder
# As Group (the stand-in's window must list it), then File > New and File > Import bring the
# group's items into an empty folder, where the imported item shows its own icon and a
# double-click on it starts its program. Screenshots stay in the artefact directory.
#   progman_e2e.sh <pelmora program> <Program Manager stand-in> <artefact directory>
set -euo pipefail

program=$1
progman=$2
artefacts=$3
mkdir -p "$artefacts"
rm -f "$artefacts"/progman-*.png

source "$(dirname "$0")/session.sh"
shot() { import -window root "$artefacts/progman-$1.png"; }

start_session openbox

# The folder: a program that leaves a mark when it runs, shown with a red icon, and a document
# of no known type.
folder="$work/root/drive_c/E2E"
mkdir -p "$folder"
printf '#!/bin/sh\necho ran >"%s/marked"\n' "$work" >"$folder/MARK.EXE"
chmod +x "$folder/MARK.EXE"
printf 'data\r\n' >"$folder/NOTES.XYZ"
write_red_icon "$folder/RED.ICO"
{
  folder_header 2
  folder_item "Marker" 'C:\E2E\MARK.EXE' 'C:\E2E' 'C:\E2E\RED.ICO' '\x00\x00'
  folder_item "Notes" 'C:\E2E\NOTES.XYZ' 'C:\E2E' '' '\xff\xff'
} >"$folder/DEMO.FOL"

"$progman" >"$work/progman.log" 2>&1 &
pids+=($!)
visible_window '^Program Manager$' >/dev/null || fail "the stand-in shows no window (log: $(cat "$work/progman.log"))"
"$program" >"$work/pelmora.log" 2>&1 &
pids+=($!)
frame=$(visible_window '^Pelmora - Untitled$') || fail "pelmora shows no window (log: $(cat "$work/pelmora.log"))"
splash_gone "$frame" || fail "the splash did not close"

dde_execute PELMORA system '[open("C:\E2E\DEMO.FOL")]' || fail "pelmora did not take the DDE open command"
frame=$(visible_window '^Pelmora - DEMO\.FOL$') || fail "no window titled 'Pelmora - DEMO.FOL'"

# File > Export > Folder As Group..., into a new group.
activate "$frame" || fail "the folder window has no focus"
open_menu alt+f || fail "Alt+F opened no menu"
xdotool key e g
dialog=$(visible_window '^Program Manager Groups$') || fail "Folder As Group shows no groups dialog"
waitfor focused "$dialog" || fail "the groups dialog has no focus"
shot export-groups-dialog
xdotool type --delay 30 "E2E Demo"
xdotool key Return
waitfor eval '[[ "$(progman_request "E2E Demo")" == *Notes* ]]' || true
reply=$(progman_request 'E2E Demo')
[[ "$reply" == *Marker*MARK.EXE*RED.ICO*Notes*NOTES.XYZ* ]] ||
  fail "the group does not hold the exported items: $reply"
activate "$(visible_window '^Program Manager$')" || fail "the stand-in's window has no focus"
listed_text() {
  shot exported-group
  listed=$(convert "$artefacts/progman-exported-group.png" -threshold 50% -negate -format '%[fx:int(mean*w*h+0.5)]' info:)
  ((listed > 200))
}
listed=""
waitfor listed_text || fail "the stand-in's window shows no text ($listed dark pixels)"

# File > New, then File > Import... of that group, every item.
xdotool windowactivate --sync "$frame"
keys_to "$frame" ctrl+n
frame=$(visible_window '^Pelmora - Untitled$') || fail "File > New made no untitled folder"
waitfor focused "$frame" || fail "the untitled folder has no focus"
open_menu alt+f || fail "Alt+F opened no menu"
xdotool key i
dialog=$(visible_window '^Program Manager Groups$') || fail "Import shows no groups dialog"
waitfor focused "$dialog" || fail "the groups dialog has no focus"
xdotool type --delay 30 "E2E Demo"
xdotool key Return
dialog=$(visible_window '^Program Manager Group Items$') || fail "Import shows no items dialog"
waitfor focused "$dialog" || fail "the items dialog has no focus"
xdotool key alt+s
shot import-items-dialog
answer "$dialog" || fail "Return did not answer the items dialog"
red_icon() {
  shot imported
  red=$(convert "$artefacts/progman-imported.png" -fill black +opaque 'rgb(255,0,0)' -trim -format '%w %h %X %Y' info:)
  [[ "$red" == "32 32 "* ]]
}
red=""
waitfor red_icon || fail "the imported item does not show its red icon: $red"
read -r w h x y <<<"${red//+/}"

# A double-click on the imported item starts its program.
xdotool mousemove $((x + 16)) $((y + 16)) click --repeat 2 --delay 80 1
waitfor test -s "$work/marked" || fail "the imported item's program did not start (log: $(cat "$work/pelmora.log"))"
echo "PASS: the folder went to a group and came back; the imported item starts (screenshots: $artefacts)"
