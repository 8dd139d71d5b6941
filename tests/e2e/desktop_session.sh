# Sourced by the desktop end-to-end tests: the common session (session.sh) with openbox, and a
# prepared folder. After sourcing: $work, $DISPLAY, DBUS_SESSION_BUS_ADDRESS, PELMORA_ROOT, HOME
# and the XDG homes are set; start_pelmora and session.sh's helpers are defined;
# $work/root/drive_c/E2E/DEMO.FOL holds four items (the last starts MARK.SH, which makes MARKED
# beside it).
#   E2E_SCREEN, E2E_DISPLAY: as session.sh reads them
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"
start_session openbox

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
{
  folder_header 4
  folder_item "Stripes" 'C:\E2E\NOTES.XYZ' 'C:\E2E' 'C:\E2E\STRIPES.ICO' '\x00\x00'
  folder_item "Tool" 'C:\E2E\TOOL.BAT' 'C:\E2E' '' '\xff\xff'
  folder_item "Notes" 'C:\E2E\NOTES.XYZ' 'C:\E2E' '' '\xff\xff'
  folder_item "Marker" 'C:\E2E\MARK.SH' 'C:\E2E' '' '\xff\xff'
} >"$folder/DEMO.FOL"

# start_pelmora PROGRAM: starts it and waits for its shell-open service.
start_pelmora() {
  "$1" >>"$work/pelmora.log" 2>&1 &
  pids+=($!)
  waitfor name_owned org.pelmora.Dde.PELMORA || fail "pelmora did not offer its shell-open service"
}
