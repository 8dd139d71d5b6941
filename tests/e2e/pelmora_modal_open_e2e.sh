#!/usr/bin/env bash
# End to end: the shell's open command arriving while pelmora asks a question. Under Xvfb with
# openbox, folder A.FOL is open with its second item current; Delete brings up the prompt, and
# while it is up the command to open B.FOL arrives over DDE, as the file manager sends it. It is
# answered at once but waits: Yes deletes A's second item, pelmora asks to save A, and only then
# B opens, with all its items. Screenshots stay in the artefact directory.
#   pelmora_modal_open_e2e.sh <pelmora program> <artefact directory>
set -euo pipefail

program=$1
artefacts=$2
mkdir -p "$artefacts"

source "$(dirname "$0")/session.sh"
start_session openbox

folder="$work/root/drive_c/FOLDERS"
mkdir -p "$folder"
items() {  # the folder file of the titles given, each with its own command
  folder_header $#
  for title in "$@"; do folder_item "$title" "${title^^}.EXE" "" "" '\xff\xff'; done
}
items apple banana cherry >"$folder/A.FOL"
items plum quince rhubarb >"$folder/B.FOL"
# The titles a folder file holds, in order.
titles() { grep -aoE 'apple|banana|cherry|plum|quince|rhubarb' "$1" | tr '\n' ' ' | sed 's/ $//'; }
shot() { import -window root "$artefacts/pelmora-modal-open-$1.png"; }

"$program" >"$work/pelmora.log" 2>&1 &
pids+=($!)
waitfor dde '[open("C:\FOLDERS\A.FOL")]' || fail "pelmora did not take the DDE open command"
window=$(visible_window '^Pelmora - A\.FOL$') || fail "no window titled 'Pelmora - A.FOL'"
# The splash closes by itself; keys then go to the folder.
splash_gone "$window" || fail "the splash window stayed"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true

# banana, the second item, becomes current; Delete asks about it.
keys_to "$window" Right
prompt() { xdotool search --onlyvisible --name '^Delete$' 2>/dev/null | head -n1; }
prompt_up() { [[ -n "$(prompt)" ]]; }
keys_to "$window" Delete
waitfor prompt_up || fail "no Delete prompt"

# The file manager opens B.FOL while the prompt is up: the command is answered, the prompt stays
# and A stays open.
dde '[open("C:\FOLDERS\B.FOL")]' || fail "the open command was not answered while the prompt was up"
shot open-arrived
prompt_up || fail "the Delete prompt went away when the open command arrived"
xdotool search --name '^Pelmora - A\.FOL$' >/dev/null || fail "B.FOL opened under the Delete prompt"

# Yes deletes banana from A; opening B then asks to save A (Yes).
xdotool windowactivate --sync "$(prompt)" >/dev/null 2>&1 || true
xdotool key y
save_prompt() { xdotool search --onlyvisible --name '^Pelmora$' 2>/dev/null | head -n1; }
save_prompt_up() { [[ -n "$(save_prompt)" ]]; }
waitfor save_prompt_up || fail "pelmora did not ask to save A.FOL before opening B.FOL"
shot save-prompt
xdotool windowactivate --sync "$(save_prompt)" >/dev/null 2>&1 || true
xdotool key y
window=$(visible_window '^Pelmora - B\.FOL$') || fail "B.FOL never opened once the prompt had ended"
shot opened-b

a_saved() { [[ "$(titles "$folder/A.FOL")" == "apple cherry" ]]; }
waitfor a_saved || fail "A.FOL holds '$(titles "$folder/A.FOL")', not 'apple cherry'"
# B as it is open: saved again (a new file replaces it), it still holds all its items.
inode=$(stat -c %i "$folder/B.FOL")
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
keys_to "$window" ctrl+s
b_written() { [[ "$(stat -c %i "$folder/B.FOL")" != "$inode" ]]; }
waitfor b_written || fail "File > Save did not write B.FOL"
[[ "$(titles "$folder/B.FOL")" == "plum quince rhubarb" ]] ||
  fail "B.FOL holds '$(titles "$folder/B.FOL")', not 'plum quince rhubarb'"
echo "PASS: the open command waited for the Delete prompt (screenshots: $artefacts/pelmora-modal-open-*.png)"
