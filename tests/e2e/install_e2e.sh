#!/usr/bin/env bash
# End to end: the real setup program under Xvfb with openbox, on a bus and an environment root of
# its own, installs the demo distribution with xdotool answering its dialogs, the second disk
# put in drive A: at the disk prompt. Then the installed files must equal the originals byte for
# byte, the group and items must be in the Program Manager stand-in and the document type in
# REG.DAT. A copy of the disk under the name SETUP must read SETUP.INF. Screenshots of the
# background window and of each dialog stay in the artefact directory.
#   install_e2e.sh <install-launch> <built demo disks> <demo sources> <artefact directory>
set -euo pipefail

launch=$1
disks=$2
sources=$3
artefacts=$4
mkdir -p "$artefacts"
rm -f "$artefacts"/install-*.png

source "$(dirname "$0")/session.sh"
on_fail() { [[ -n "${DISPLAY:-}" ]] && import -window root "$artefacts/install-failure.png" 2>/dev/null; }

# A display with a window manager and a session bus nobody else uses.
start_session openbox

shot() { import -window root "$artefacts/install-$1.png"; }
# The visible window whose title matches, waited for (at most 20 s); its id.
window() { visible_window "$1" || fail "no window titled '$1'"; }
# step TITLE SHOT: the dialog of that title, once it has the focus, shot, then answered.
step() {
  local dialog
  dialog=$(window "$1")
  waitfor focused "$dialog" || fail "'$1' has no focus"
  shot "$2"
  answer "$dialog" || fail "Return did not answer '$1'"
}
pixel() { convert "$artefacts/install-$1.png" -format "%[pixel:p{$2,$3}]" info: | sed 's/srgb/rgb/'; }

"$launch" "$disks/disk1" >"$work/install.log" 2>&1 &
install_pid=$!
pids+=("$install_pid")

welcome=$(window '^Setup$')
waitfor focused "$welcome" || fail "the welcome dialog has no focus"
# The background: the bitmap's navy at its bottom-left corner, 10 pixels in; the header text.
background_drawn() {
  shot 1-welcome
  dark=$(convert "$artefacts/install-1-welcome.png" -crop 380x50+10+10 +repage -threshold 50% -negate \
    -format '%[fx:int(mean*w*h+0.5)]' info:)
  [[ "$(pixel 1-welcome 12 756)" == "rgb(0,0,128)" ]] && ((dark > 500))
}
dark=""
waitfor background_drawn ||
  fail "no bitmap at the bottom left ($(pixel 1-welcome 12 756)) or no header text at the top left ($dark dark pixels)"
answer "$welcome" || fail "Return did not answer the welcome dialog"

step '^Option Selection$' 2-options
step '^Destination Path$' 3-destination

box=$(message_box '^Demo Viewer Setup$') || fail "no disk prompt"
window '^Copying Files$' >/dev/null
xdotool windowfocus "$box" 2>/dev/null || true
waitfor focused "$box" || fail "the disk prompt has no focus"
shot 4-insert-disk
"$launch" --insert "$disks/disk2" >/dev/null
answer "$box" || fail "Return did not answer the disk prompt"

step '^Read Me$' 5-readme
step '^Setup Success$' 6-success

# ExitRun opens the welcome document through its association, in the Demo Viewer.
viewer=$(window '^Demo Viewer - WELCOME.DTX$')
shot 7-viewer
waitfor ended "$install_pid" || fail "the setup program did not end"
status=0
wait "$install_pid" || status=$?
((status == 0)) || fail "the setup program ended with status $status"
xdotool windowclose "$viewer" 2>/dev/null || true

# The files, byte for byte.
dest="$work/root/drive_c/DEMO"
for f in VIEWER.SH WELCOME.DTX NOTES/NOTES.DTX SAMPLES/TOUR.DTX; do
  cmp -s "$sources/$(basename "$f")" "$dest/$f" || fail "$f differs from the original"
done
msexpand <"$disks/disk2/LOREM.DT_" >"$work/LOREM.DTX" 2>/dev/null
cmp -s "$work/LOREM.DTX" "$dest/SAMPLES/LOREM.DTX" || fail "LOREM.DTX differs from what mscompress packed"
# The association in REG.DAT.
regdat=$(tr -d '\r' <"$work/root/drive_c/WINDOWS/REG.DAT")
grep -qxF 'HKEY_CLASSES_ROOT\.dtx = DemoText' <<<"$regdat" || fail "no .dtx in REG.DAT: $regdat"
grep -qxF 'HKEY_CLASSES_ROOT\DemoText\shell\open\command = sh C:\DEMO\VIEWER.SH %1' <<<"$regdat" ||
  fail "no open command in REG.DAT: $regdat"
# The group and its items, as the stand-in answers a DDE request for the group.
request() {
  local bytes
  bytes=$(dbus-send --session --print-reply --dest=org.pelmora.Dde.PROGMAN /org/pelmora/Dde \
    org.pelmora.Dde.Request string:PROGMAN "string:$1" uint32:1 | grep -Eo '\b[0-9a-f]{2}\b' | tr -d '\n' || true)
  printf '%b' "$(sed 's/\(..\)/\\x\1/g' <<<"$bytes")" | tr -d '\000'
}
group=$(request 'Demo Viewer')
grep -qF '"Welcome","sh C:\DEMO\VIEWER.SH C:\DEMO\WELCOME.DTX",C:\DEMO' <<<"$group" ||
  fail "no Welcome item in the group: $group"
grep -qF '"Guided Tour","sh C:\DEMO\VIEWER.SH C:\DEMO\SAMPLES\TOUR.DTX"' <<<"$group" ||
  fail "no Guided Tour item in the group: $group"

# The group in the desktop's application menu, through the stand-in's mirror.
source "$(dirname "$0")/desktop_menu_check.sh"

# A copy of the disk named SETUP reads SETUP.INF: its background has the script's title.
mkdir -p "$work/setup-disk"
for f in "$disks/disk1"/*; do
  name=$(basename "$f")
  cp "$f" "$work/setup-disk/${name/INSTALL./SETUP.}"
done
"$launch" "$work/setup-disk" >"$work/install.log" 2>&1 &
pids+=($!)
welcome=$(window '^Setup$')
xdotool search --name '^Demo Viewer Setup$' >/dev/null 2>&1 || fail "SETUP.EXE did not read SETUP.INF"
waitfor focused "$welcome" || fail "the welcome dialog has no focus"
xdotool key Escape
step '^Setup Failed$' 8-setup-failed
echo "PASS: the demo installed from two disks, with its group and document type (screenshots: $artefacts/install-*.png)"
