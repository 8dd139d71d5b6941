# Sourced by install_e2e.sh once the demo is installed, in its session: the group the setup
# program made appears in the desktop's application menu as the freedesktop menu tools read it
# (python3-xdg on LXDE's menu), its Welcome entry starts the installed viewer on its document,
# and deleting the group removes it from the menu. The document type it registered is the host's. Uses install_e2e.sh's fail and window.
read_menu() { XDG_MENU_PREFIX=lxde- "$(dirname "${BASH_SOURCE[0]}")/../peers/progman/read_menu.py" "$@"; }
menu=$(read_menu)
grep -q $'^Demo Viewer\tWelcome\t' <<<"$menu" || fail "no Welcome entry in the menu's Demo Viewer group: $menu"
grep -q $'^Demo Viewer\tGuided Tour\t' <<<"$menu" || fail "no Guided Tour entry in the menu: $menu"
# The document type the script wrote to REG.DAT is the host's too.
[[ -f "$XDG_DATA_HOME/applications/pelmora-type-demotext.desktop" ]] || fail "no host entry for the .dtx type"
grep -q 'glob pattern="\*.dtx"' "$XDG_DATA_HOME/mime/packages/pelmora-type-demotext.xml" || fail "no host MIME type for .dtx"
for entry in "$XDG_DATA_HOME"/applications/pelmora-*.desktop "$XDG_DATA_HOME"/desktop-directories/*.directory; do
  desktop-file-validate "$entry" || fail "$entry is not a valid desktop entry"
done
read_menu --run 'Demo Viewer' Welcome || fail "the Welcome entry did not run"
menu_viewer=$(window '^Demo Viewer - WELCOME\.DTX$')
import -window root "$artefacts/install-9-menu-entry.png"
xdotool windowclose "$menu_viewer" 2>/dev/null || true
command='[DeleteGroup(Demo Viewer)]'
bytes=""
for ((i = 0; i < ${#command}; i++)); do printf -v c '%d' "'${command:i:1}"; bytes+="$c,"; done
dbus-send --session --print-reply --dest=org.pelmora.Dde.PROGMAN /org/pelmora/Dde org.pelmora.Dde.Execute \
  string:PROGMAN "array:byte:${bytes}0" >/dev/null || fail "Program Manager refused to delete the group"
# The stand-in mirrors a moment after a command.
waitfor eval '[[ -z "$(read_menu)" ]]' || fail "the deleted group stays in the menu: $(read_menu)"
echo "ok: the installed group was in the desktop's menu, its entry started the viewer, and it left with the group"
