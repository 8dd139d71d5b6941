#!/usr/bin/env bash
# End to end: the setup program and pelmora working together under Xvfb with openbox, on a bus
# and an environment root of their own. The setup program installs the demo distribution (its
# dialogs answered with their default buttons, the second disk put in at the disk prompt); then
# pelmora's File > Import lists the group the setup program made, imports its items, and a
# double-click on the imported Welcome item starts the installed viewer on its document.
# Screenshots stay in the artefact directory.
#   install_import_e2e.sh <pelmora program> <install-launch> <built demo disks> <artefact directory>
set -euo pipefail

program=$1
launch=$2
disks=$3
artefacts=$4
mkdir -p "$artefacts"
rm -f "$artefacts"/together-*.png

source "$(dirname "$0")/session.sh"
shot() { import -window root "$artefacts/together-$1.png"; }

start_session openbox

# The installation, every step with its default button.
"$launch" "$disks/disk1" >"$work/install.log" 2>&1 &
install_pid=$!
pids+=("$install_pid")
for step in '^Setup$' '^Option Selection$' '^Destination Path$'; do
  dialog=$(visible_window "$step") || fail "the setup program shows no '$step' (log: $(cat "$work/install.log"))"
  answer "$dialog" || fail "Return did not answer '$step'"
done
# The prompt for the second disk, a message box over the Copying Files dialog.
visible_window '^Copying Files$' >/dev/null || fail "no Copying Files dialog"
box=$(message_box '^Demo Viewer Setup$') || fail "no disk prompt"
"$launch" --insert "$disks/disk2" >/dev/null
answer "$box" || fail "Return did not answer the disk prompt"
for step in '^Read Me$' '^Setup Success$'; do
  dialog=$(visible_window "$step") || fail "the setup program shows no '$step'"
  answer "$dialog" || fail "Return did not answer '$step'"
done
viewer=$(visible_window '^Demo Viewer - WELCOME.DTX$') || fail "the setup program did not open the welcome document"
xdotool windowclose "$viewer" 2>/dev/null || true
waitfor ended "$install_pid" || fail "the setup program did not end"
pm=$(visible_window '^Program Manager$') || fail "the stand-in the setup program started shows no window"
activate "$pm" || fail "the stand-in's window has no focus"
shot 1-installed-group
groups=$(progman_request GROUPS)
[[ "$groups" == "(b'Demo Viewer\\r\\n',)" ]] || fail "the setup program made no group 'Demo Viewer' alone: $groups"

# pelmora: File > Import..., the group the setup program made, every item.
"$program" >"$work/pelmora.log" 2>&1 &
pids+=($!)
frame=$(visible_window '^Pelmora - Untitled$') || fail "pelmora shows no window (log: $(cat "$work/pelmora.log"))"
splash_gone "$frame" || fail "the splash did not close"
activate "$frame" || fail "pelmora's window has no focus"
open_menu alt+f || fail "Alt+F opened no menu"
xdotool key i
groups_dialog=$(visible_window '^Program Manager Groups$') || fail "Import shows no groups dialog"
waitfor focused "$groups_dialog" || fail "the groups dialog has no focus"
shot 2-groups-dialog
answer "$groups_dialog" || fail "Return did not answer the groups dialog" # the proposed group: the only one
items_dialog=$(visible_window '^Program Manager Group Items$') || fail "Import shows no items dialog"
waitfor focused "$items_dialog" || fail "the items dialog has no focus"
xdotool key alt+s
shot 3-items-dialog
answer "$items_dialog" || fail "Return did not answer the items dialog"
activate "$frame" || fail "pelmora's window has no focus after the import"
# Two items, each an icon over its title, side by side in the first row.
info=$(xwininfo -id "$frame")
X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
imported() {
  shot 4-imported
  cells=$(convert "$artefacts/together-4-imported.png" -crop "200x60+$X+$((Y + 22))" +repage -threshold 50% -negate \
    -format '%[fx:int(mean*w*h+0.5)]' info:)
  ((cells > 300))
}
cells=""
waitfor imported || fail "the folder window shows no imported items ($cells dark pixels)"

# A double-click on the first cell's icon (the first non-white pixels below the menu bar) starts
# the installed viewer on its welcome document.
WIDTH=$(sed -n 's/.*Width: *//p' <<<"$info")
HEIGHT=$(sed -n 's/.*Height: *//p' <<<"$info")
icon=$(convert "$artefacts/together-4-imported.png" -crop "$((WIDTH - 20))x$((HEIGHT - 40))+$X+$((Y + 30))" +repage \
  -fuzz 10% -trim -format '%X %Y' info:)
read -r ix iy <<<"${icon//+/}" || true
[[ -n "$ix" && -n "$iy" ]] || fail "no imported item in the folder window"
xdotool mousemove $((X + ix + 16)) $((Y + 30 + iy + 16)) click --repeat 2 --delay 80 1
started=$(visible_window '^Demo Viewer - WELCOME.DTX$') || fail "the imported Welcome item did not start the viewer"
shot 5-started
xdotool windowclose "$started" 2>/dev/null || true
echo "PASS: installed, imported the group it made, and the imported item started (screenshots: $artefacts/together-*.png)"
