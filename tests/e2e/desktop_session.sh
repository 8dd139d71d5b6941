# Sourced by the desktop end-to-end tests: a display with a window manager, a session bus and an
# environment of their own, and a prepared folder. After sourcing: $work, $DISPLAY,
# DBUS_SESSION_BUS_ADDRESS, PELMORA_ROOT and the XDG homes are set; start_pelmora, dde,
# wait_window and fail are defined; $work/root/drive_c/E2E/DEMO.FOL holds four items (the last
# starts MARK.SH, which makes MARKED beside it).
#   E2E_SCREEN: the screen size (default 1024x768)
set -euo pipefail

work=$(mktemp -d /tmp/pelmora-desktop-e2e-XXXXXX)
pids=()
# Programs started for the test run detached (the opener's pelmora, the setup program's Program
# Manager): they are found by the environment root they were given.
started_here() {
  local env pid
  for env in /proc/[0-9]*/environ; do
    if tr '\0' '\n' <"$env" 2>/dev/null | grep -qxF "PELMORA_ROOT=$work/root"; then
      pid=${env#/proc/}
      pid=${pid%/environ}
      [[ "$pid" != "$$" && "$pid" != "$BASHPID" ]] && echo "$pid"
    fi
  done
  return 0
}
cleanup() {
  mapfile -t -O "${#pids[@]}" pids < <(started_here)
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  sleep 0.2
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  for log in "$work"/*.log; do [[ -s "$log" ]] && { echo "--- $log" >&2; tail -n 20 "$log" >&2; }; done
  exit 1
}

# E2E_DISPLAY names a display number to use (":69"); otherwise Xvfb picks a free one.
exec 3>"$work/display"
if [[ -n "${E2E_DISPLAY:-}" ]]; then
  Xvfb "$E2E_DISPLAY" -screen 0 "${E2E_SCREEN:-1024x768}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  echo "${E2E_DISPLAY#:}" >"$work/display"
  sleep 0.5
else
  Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1024x768}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
fi
pids+=($!)
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.05; done
[[ -s "$work/display" ]] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
{ read -r bus_address; read -r bus_pid; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
pids+=("$bus_pid")
export DBUS_SESSION_BUS_ADDRESS=$bus_address
export PELMORA_ROOT="$work/root" XDG_RUNTIME_DIR="$work" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
export HOME="$work/home"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
unset XDG_CURRENT_DESKTOP WAYLAND_DISPLAY QT_SCALE_FACTOR
export QT_QPA_PLATFORM=xcb
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 0.3

# The folder: an item with a 16-colour icon of its own, a batch file, a file no program opens and
# a host script.
folder="$work/root/drive_c/E2E"
mkdir -p "$folder"
{
  printf '\x00\x00\x01\x00\x01\x00'                                          # .ICO: one image
  printf '\x20\x20\x10\x00\x01\x00\x04\x00\xe8\x02\x00\x00\x16\x00\x00\x00'  # 32x32, 16 colours
  printf '\x28\x00\x00\x00\x20\x00\x00\x00\x40\x00\x00\x00\x01\x00\x04\x00'  # BITMAPINFOHEADER
  printf '\x00%.0s' $(seq 24)
  printf '\x00\x00\x00\x00\x00\x00\xff\x00'                                   # black, red
  printf '\x00\x00\x00\x00%.0s' $(seq 14)                                     # unused colours
  for row in $(seq 32); do                                                    # stripes, 2 px
    if (((row - 1) / 2 % 2)); then printf '\x11%.0s' $(seq 16); else printf '\x10%.0s' $(seq 16); fi
  done
  printf '\x00%.0s' $(seq 128)                                                # AND mask: opaque
} >"$folder/STRIPES.ICO"
printf '@echo off\r\n' >"$folder/TOOL.BAT"
printf 'data\r\n' >"$folder/NOTES.XYZ"
printf '#!/bin/sh\ntouch "$(dirname "$0")/MARKED"\n' >"$folder/MARK.SH"
chmod +x "$folder/MARK.SH"
counted() { printf "\\x$(printf %02x ${#1})%s" "$1"; }
item() { # title, command line, directory, icon file, icon index (two bytes)
  counted "$1"
  counted "$2"
  printf '\x00\x00'
  counted "$3"
  counted "$4"
  printf "$5"
}
{
  printf 'PLMD'
  counted ""
  printf '\x04\x00'
  item "Stripes" 'C:\E2E\NOTES.XYZ' 'C:\E2E' 'C:\E2E\STRIPES.ICO' '\x00\x00'
  item "Tool" 'C:\E2E\TOOL.BAT' 'C:\E2E' '' '\xff\xff'
  item "Notes" 'C:\E2E\NOTES.XYZ' 'C:\E2E' '' '\xff\xff'
  item "Marker" 'C:\E2E\MARK.SH' 'C:\E2E' '' '\xff\xff'
} >"$folder/DEMO.FOL"

# wait_window REGEX: the id of the first window whose name matches, within 10 s.
wait_window() {
  local id=""
  for _ in $(seq 100); do
    id=$(xdotool search --name "$1" 2>/dev/null | head -n1 || true)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
dde() { # one execute command to pelmora's shell-open service, its NUL included
  local bytes="" c
  for ((i = 0; i < ${#1}; i++)); do printf -v c '%d' "'${1:i:1}"; bytes+="$c,"; done
  dbus-send --session --print-reply --dest=org.pelmora.Dde.PELMORA /org/pelmora/Dde \
    org.pelmora.Dde.Execute string:system "array:byte:${bytes}0" >/dev/null 2>&1
}
# start_pelmora PROGRAM: starts it and waits for its shell-open service.
start_pelmora() {
  "$1" >>"$work/pelmora.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 200); do
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
      --method org.freedesktop.DBus.NameHasOwner org.pelmora.Dde.PELMORA 2>/dev/null | grep -q true && return 0
    sleep 0.05
  done
  fail "pelmora did not offer its shell-open service"
}
