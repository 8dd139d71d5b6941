# Sourced by every end-to-end script: a work directory, the processes they start (append to pids)
# ended and the directory removed at exit, fail, waitfor, and start_session, which gives the
# script a display and a session bus nobody else uses and an environment root under the work
# directory; then helpers for windows, DDE and the files the scripts prepare. A script may
# define on_exit (run first at exit, while the display still runs) and on_fail (run by fail
# before the logs' tails are printed).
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
  sleep 0.2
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
# waitfor COMMAND...: tries the command for up to 10 s; false when it never succeeds.
waitfor() {
  for _ in $(seq 200); do "$@" && return 0; sleep 0.05; done
  return 1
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
    echo "${E2E_DISPLAY#:}" >"$work/display"
    sleep 0.5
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

# visible_window PATTERN: the id of the visible window whose name matches, waited for (at most
# 20 s); fails (status 1) when none comes.
visible_window() {
  local id=""
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n1 || true)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# wait_window PATTERN: the id of the first window, visible or not, whose name matches, waited for
# (at most 10 s); fails (status 1) when none comes.
wait_window() {
  local id=""
  for _ in $(seq 100); do
    id=$(xdotool search --name "$1" 2>/dev/null | head -n1 || true)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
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
