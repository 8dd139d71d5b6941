# Sourced by every end-to-end script: a work directory, the processes they start (append to pids)
# ended and the directory removed at exit, fail, waitfor, and start_session, which gives the
# script a display and a session bus nobody else uses and an environment root under the work
# directory; then waits on windows, focus, the splash, menus and saved files, and helpers for DDE
# and the files the scripts prepare. A script may define on_exit (run first at exit, while the
# display still runs) and on_fail (run by fail before the logs' tails are printed).
#   E2E_DISPLAY: a display number to use (":69"); otherwise Xvfb picks a free one
#   E2E_SCREEN: the screen size (default 1024x768)
set -euo pipefail

work=$(mktemp -d /tmp/pelmora-e2e-XXXXXX)
chmod 700 "$work"
pids=()
# Programs started for the test may run detached (the opener's pelmora, the setup program's
# Program Manager): they are found by the environment root they were given.
started_here() {
  local env pid
  for env in /proc/[0-9]*/environ; do
    if tr '\0' '\n' 2>/dev/null <"$env" | grep -qxF "PELMORA_ROOT=$work/root"; then
      pid=${env#/proc/}
      pid=${pid%/environ}
      [[ "$pid" != "$$" && "$pid" != "$BASHPID" ]] && echo "$pid"
    fi
  done
  return 0
}
cleanup() {
  if declare -F on_exit >/dev/null; then on_exit || true; fi
  mapfile -t -O "${#pids[@]}" pids < <(started_here)
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  # A moment to end on their own (a sanitizer's report, a saved profile), then the rest for good.
  waitfor -t 5 none_alive "${pids[@]}" || true
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  if declare -F on_fail >/dev/null; then on_fail || true; fi
  local log
  for log in "$work"/*.log; do [[ -s "$log" ]] && { echo "--- $log" >&2; tail -n 20 "$log" >&2; }; done
  exit 1
}
# waitfor [-t SECONDS] COMMAND...: tries the command until it succeeds, for up to SECONDS (30
# unless told: on a loaded machine a step of a second takes several); false when it never does.
waitfor() {
  local bound=30
  if [[ "$1" == -t ]]; then bound=$2; shift 2; fi
  local deadline=$((${EPOCHREALTIME/[.,]/} + bound * 1000000))
  until "$@"; do
    ((${EPOCHREALTIME/[.,]/} < deadline)) || return 1
    sleep 0.05 # the interval between two tries
  done
}
# ended PID: the process is gone, or a zombie its parent has not reaped yet.
ended() { [[ ! -e "/proc/$1" || "$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1)" == Z ]]; }
# none_alive PID...: every one of them has ended.
none_alive() {
  local pid
  for pid in "$@"; do ended "$pid" || return 1; done
}
# wm_running: a window manager runs: the root's check window names itself.
wm_running() {
  local id
  id=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
  [[ -n "$id" && "$(xprop -id "$id" _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')" == "$id" ]]
}

# start_session [openbox]: Xvfb, a private bus and the environment; with openbox, that window
# manager runs on the display too (waited for), without it the display is bare.
start_session() {
  exec 3>"$work/display"
  if [[ -n "${E2E_DISPLAY:-}" ]]; then
    Xvfb "$E2E_DISPLAY" -screen 0 "${E2E_SCREEN:-1024x768}x24" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    # The display number is written once the server answers on it.
    waitfor eval 'xprop -display "$E2E_DISPLAY" -root >/dev/null 2>&1' && echo "${E2E_DISPLAY#:}" >"$work/display"
  else
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1024x768}x24" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  fi
  pids+=($!)
  waitfor test -s "$work/display" || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$work/display")"
  # The bus's socket lies in the session's own runtime directory, as the default session bus's
  # does, so the bus admits only this user.
  mkdir -m 700 "$work/run"
  local bus_address bus_pid
  { read -r bus_address; read -r bus_pid; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 \
    --address="unix:path=$work/run/bus")
  pids+=("$bus_pid")
  export DBUS_SESSION_BUS_ADDRESS=$bus_address
  export PELMORA_ROOT="$work/root" XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME="$work/data" \
    XDG_CONFIG_HOME="$work/config" HOME="$work/home"
  mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
  unset XDG_CURRENT_DESKTOP WAYLAND_DISPLAY QT_SCALE_FACTOR
  export QT_QPA_PLATFORM=xcb
  if [[ "${1:-}" == openbox ]]; then
    openbox >"$work/openbox.log" 2>&1 &
    pids+=($!)
    waitfor wm_running || fail "openbox did not start"
  fi
}

# dde_execute SERVICE TOPIC COMMAND: one execute command over DDE, its NUL included.
dde_execute() {
  local bytes="" c i
  for ((i = 0; i < ${#3}; i++)); do printf -v c '%d' "'${3:i:1}"; bytes+="$c,"; done
  dbus-send --session --print-reply --dest="org.pelmora.Dde.$1" /org/pelmora/Dde \
    org.pelmora.Dde.Execute "string:$2" "array:byte:${bytes}0" >/dev/null 2>&1
}

# dde COMMAND: one execute command to pelmora's shell-open service.
dde() { dde_execute PELMORA system "$1"; }

# progman_request ITEM: Program Manager's answer to a DDE request, as gdbus prints it.
progman_request() {
  gdbus call --session --dest org.pelmora.Dde.PROGMAN --object-path /org/pelmora/Dde \
    --method org.pelmora.Dde.Request PROGMAN "$1" 1 2>&1 || true
}

# name_owned NAME: some connection owns the bus name.
name_owned() {
  dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q true
}

# Windows, by name: xdotool matches names as extended regular expressions, ignoring case.
# visible_window PATTERN: the id of the newest visible window whose name matches, waited for;
# fails (status 1) when none comes.
visible_window() {
  local pattern=$1 id=""
  waitfor eval 'id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | tail -n1); [[ -n "$id" ]]' || return 1
  echo "$id"
}
# wait_window PATTERN: the id of the first window, mapped or not, whose name matches, waited for;
# fails (status 1) when none comes.
wait_window() {
  local pattern=$1 id=""
  waitfor eval 'id=$(xdotool search --name "$pattern" 2>/dev/null | head -n1); [[ -n "$id" ]]' || return 1
  echo "$id"
}
# window_gone PATTERN: waits until no visible window's name matches; fails when one stays.
window_gone() {
  local pattern=$1
  waitfor eval '[[ -z "$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null)" ]]'
}
# viewable WINDOW: the window and every window it is inside are mapped.
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
# focused WINDOW: the window has the keyboard focus.
focused() { [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]]; }
# activate WINDOW: the window manager activates the window; waits until it has the focus.
activate() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
  waitfor focused "$1"
}
# frame_of WINDOW: the window's outer rectangle as the window manager frames it: x y width height.
frame_of() {
  local id=$1 extents l r t b
  extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r l r t b <<<"$extents"
  xwininfo -id "$id" | awk -v l="$l" -v r="$r" -v t="$t" -v b="$b" \
    '/Absolute upper-left X/{x=$NF}/Absolute upper-left Y/{y=$NF}/Width:/{w=$NF}/Height:/{h=$NF}
     END{print x-l, y-t, w+l+r, h+t+b}'
}
# open_demo_folder PROGRAM SOURCE: the demo folder of the source tree's examples copied to
# C:\FOLDERS ($folder), PROGRAM started and told to open it; $window is its frame once the
# splash has closed.
open_demo_folder() {
  folder="$work/root/drive_c/FOLDERS"
  mkdir -p "$folder"
  cp "$2/examples/pelmora/DEMO.FOL" "$2/examples/pelmora/WELCOME.TXT" "$folder/"
  "$1" >"$work/pelmora.log" 2>&1 &
  pids+=($!)
  waitfor dde '[open("C:\FOLDERS\DEMO.FOL")]' || fail "pelmora did not take the DDE open command"
  window=$(visible_window '^Pelmora - DEMO\.FOL$') || fail "no window titled 'Pelmora - DEMO.FOL'"
  splash_gone "$window" || fail "the splash window stayed"
}
# keys_to WINDOW KEY...: the keys (xdotool key's arguments) from the keyboard itself (XTEST),
# once WINDOW has the focus; fails when it never has. NOTE: never xdotool key --window: it
# chooses XTEST or XSendEvent for each event by the focus at that moment, so a press that opens or
# closes a dialog can go one way and its release the other; the server then keeps the key down
# and drops its next press.
keys_to() {
  local window=$1
  shift
  waitfor focused "$window" || return 1
  xdotool key "$@"
}
# toplevels: the ids of the mapped children of the root (frames, menus, popups), sorted.
toplevels() { xdotool search --onlyvisible --maxdepth 1 --name '' 2>/dev/null | sort; }
# new_toplevel BEFORE: a mapped child of the root shows that was not in BEFORE (toplevels' list).
new_toplevel() { [[ -n "$(comm -13 <(echo "$1") <(toplevels))" ]]; }
# splash_shown: one of pelmora's splash windows is mapped: named after the program alone (it has
# no caption of its own), and no menu.
splash_shown() {
  local w
  for w in $(xdotool search --onlyvisible --class '^pelmora$' 2>/dev/null); do
    [[ "$(xdotool getwindowname "$w" 2>/dev/null)" == pelmora ]] || continue
    xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: no' && return 0
  done
  return 1
}
# splash_gone FRAME: waits for the splash that pelmora shows as its main window FRAME first
# shows (before the frame is mapped) to have closed again, two seconds later.
splash_gone() {
  local frame=$1
  waitfor eval 'viewable "$frame" && ! splash_shown'
}
# menu_open: one of pelmora's popup menus is mapped: a window of its own that the window manager
# does not manage (its type hint is not to be relied on: a menu shown again may say "normal").
menu_open() {
  local w
  for w in $(xdotool search --onlyvisible --class '^pelmora$' 2>/dev/null); do
    xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' && return 0
  done
  return 1
}
# open_menu XDOTOOL-KEY-ARGUMENTS...: presses the keys (xdotool key's arguments) and waits for a
# menu to open; fails when none does.
open_menu() {
  xdotool key "$@"
  waitfor menu_open
}

# message_box CAPTION: the id of the visible message box whose caption matches (narrower than 600
# pixels, unlike a setup program's background of the same name), waited for; fails (status 1)
# when none comes.
message_box() {
  local caption=$1 box=""
  small_box() {
    local w width
    for w in $(xdotool search --onlyvisible --name "$caption" 2>/dev/null || true); do
      width=$(xdotool getwindowgeometry "$w" 2>/dev/null | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
      [[ -n "$width" && "$width" -lt 600 ]] && { box=$w; return 0; }
    done
    return 1
  }
  waitfor small_box || return 1
  echo "$box"
}
# answer WINDOW: Return, once the window has the focus, for its default button; waits for the
# window to close. Fails when it never has the focus or stays.
answer() {
  local window=$1
  waitfor focused "$window" || return 1
  xdotool key Return
  waitfor eval '! viewable "$window"'
}

# identity FILE: the file's inode, size and modification time, which a write or an atomic
# replace changes; "none" while there is no file.
identity() { stat -c '%i %s %y' "$1" 2>/dev/null || echo none; }
# rewrites FILE COMMAND...: runs the command, then waits for the file to be written anew (a
# save replaces it whole, so its identity differs from before); fails when it is not.
rewrites() {
  local file=$1 before
  shift
  before=$(identity "$file")
  "$@" || return 1
  waitfor eval '[[ "$(identity "$file")" != "$before" ]]'
}

# write_red_icon FILE: a .ICO file of one 32x32 image, opaque red.
write_red_icon() {
  {
    printf '\x00\x00\x01\x00\x01\x00'                                         # header: one image
    printf '\x20\x20\x00\x00\x01\x00\x20\x00\xa8\x10\x00\x00\x16\x00\x00\x00'  # 32x32, 32 bits
    printf '\x28\x00\x00\x00\x20\x00\x00\x00\x40\x00\x00\x00\x01\x00\x20\x00'  # BITMAPINFOHEADER
    printf '\x00%.0s' $(seq 24)
    printf '\x00\x00\xff\xff%.0s' $(seq 1024)                                 # red, opaque
    printf '\x00%.0s' $(seq 128)                                              # AND mask
  } >"$1"
}

# A folder file on standard output: folder_header COUNT, then folder_item for each item.
counted() { printf "\\x$(printf %02x ${#1})%s" "$1"; }
folder_header() { printf 'PLMD'; counted ""; printf "\\x$(printf %02x "$1")\\x00"; }
folder_item() {  # title, command line, directory, icon file, icon index (two bytes)
  counted "$1"; counted "$2"; printf '\x00\x00'; counted "$3"; counted "$4"; printf "$5"
}
