# Sourced by the end-to-end scripts: a work directory, the processes they start (append to pids)
# ended and the directory removed at exit, fail, and start_session, which gives the script a
# display and a session bus nobody else uses and an environment root under the work directory.
work=$(mktemp -d /tmp/pelmora-e2e-XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  sleep 0.2
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# start_session [openbox]: Xvfb on a free display, a private bus; with openbox, that window
# manager runs on the display too.
start_session() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.05; done
  [[ -s "$work/display" ]] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$work/display")"
  local bus_address bus_pid
  { read -r bus_address; read -r bus_pid; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
  pids+=("$bus_pid")
  export DBUS_SESSION_BUS_ADDRESS=$bus_address
  export PELMORA_ROOT="$work/root" XDG_RUNTIME_DIR="$work" XDG_DATA_HOME="$work/data" \
    XDG_CONFIG_HOME="$work/config"
  unset XDG_CURRENT_DESKTOP WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb
  if [[ "${1:-}" == openbox ]]; then
    openbox >"$work/openbox.log" 2>&1 &
    pids+=($!)
    sleep 0.5
  fi
}

# dde_execute SERVICE TOPIC COMMAND: one execute command over DDE, its NUL included.
dde_execute() {
  local bytes="" c i
  for ((i = 0; i < ${#3}; i++)); do printf -v c '%d' "'${3:i:1}"; bytes+="$c,"; done
  dbus-send --session --print-reply --dest="org.pelmora.Dde.$1" /org/pelmora/Dde \
    org.pelmora.Dde.Execute "string:$2" "array:byte:${bytes}0" >/dev/null 2>&1
}
