# Sourced by the end-to-end scripts: a work directory, the processes they start (append to pids)
# ended and the directory removed at exit, fail, and start_session, which gives the script a
# display and a session bus nobody else uses and an environment root under the work directory;
# then helpers for windows, DDE and the files the scripts prepare.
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
