#!/usr/bin/env bash
# End to end: the real pelmora under Xvfb, on a bus and an environment root of its own, opens a
# prepared folder through the shell's DDE open command; a screenshot of the screen must show the
# folder's icons in their grid cells with their titles beneath. The screenshot stays in the
# artefact directory.
#   pelmora_e2e.sh <pelmora program> <artefact directory>
set -euo pipefail

program=$1
artefacts=$2
mkdir -p "$artefacts"
shot="$artefacts/pelmora-folder.png"
rm -f "$shot"

source "$(dirname "$0")/session.sh"
start_session

# The folder: an item with an icon file of one colour, a batch file (the program icon) and a
# file that no program opens (the file icon), the last with a title that wraps.
folder="$work/root/drive_c/E2E"
mkdir -p "$folder"
write_red_icon "$folder/RED.ICO"
printf '@echo off\r\n' >"$folder/TOOL.BAT"
printf 'data\r\n' >"$folder/NOTES.XYZ"

{
  folder_header 3
  folder_item "red icon" 'C:\E2E\NOTES.XYZ' 'C:\E2E' 'C:\E2E\RED.ICO' '\x00\x00'
  folder_item "tool.bat" 'C:\E2E\TOOL.BAT' 'C:\E2E' '' '\xff\xff'
  folder_item "a title long enough to wrap" 'C:\E2E\NOTES.XYZ' 'C:\E2E' '' '\xff\xff'
} >"$folder/DEMO.FOL"

"$program" >"$work/pelmora.log" 2>&1 &
pids+=($!)

# The splash window, owned by the main frame, shows over it for its two seconds.
splash_shot="$artefacts/pelmora-splash.png"
rm -f "$splash_shot"
frame=$(wait_window '^Pelmora - Untitled$') || fail "no window titled 'Pelmora - Untitled' (log: $(cat "$work/pelmora.log"))"
# The splash: pelmora's other visible top-level window of some size (the window manager pelmora
# starts as the shell reparents them all, so they are found by class), shot until it shows its
# grey face and its text.
splash_painted() {
  local w g
  import -window root "$splash_shot"
  for w in $(xdotool search --onlyvisible --class pelmora 2>/dev/null); do
    g=$(xwininfo -id "$w" | awk '/Absolute upper-left X/{x=$NF}/Absolute upper-left Y/{y=$NF}/Width:/{w=$NF}/Height:/{h=$NF}END{print w "x" h "+" x "+" y, w, h}')
    read -r geometry sw sh <<<"$g"
    ((sw > 50 && sw < 400 && sh > 30 && sh < 200)) || continue
    grey=$(convert "$splash_shot" -crop "$geometry" +repage -fill black +opaque 'rgb(192,192,192)' \
      -fill white -opaque 'rgb(192,192,192)' -format '%[fx:mean]' info:)
    dark=$(convert "$splash_shot" -crop "$geometry" +repage -threshold 50% -negate -format '%[fx:int(mean*w*h+0.5)]' info:)
    awk -v g="$grey" -v d="$dark" 'BEGIN { exit !(g > 0.5 && d > 40) }'
    return
  done
  geometry="" grey="" dark=""
  return 1
}
geometry="" grey="" dark=""
waitfor splash_painted ||
  fail "no splash showing its face and text (grey share '$grey', $dark dark pixels at '$geometry')"

waitfor dde '[open("C:\E2E\DEMO.FOL")]' || fail "pelmora did not take the DDE open command (log: $(cat "$work/pelmora.log"))"
window=$(wait_window '^Pelmora - DEMO\.FOL$') || fail "no window titled 'Pelmora - DEMO.FOL'"
splash_gone "$window" || fail "the splash did not close"

# The red icon marks the first cell; the others follow one cell width (75 pixels) to the right.
red=""
red_icon() {
  import -window root "$shot"
  red=$(convert "$shot" -fill black +opaque 'rgb(255,0,0)' -trim -format '%w %h %X %Y' info:)
  [[ "$red" == "32 32 "* ]]
}
waitfor red_icon || fail "the chosen icon is not a 32x32 red square: $red"
read -r w h x y <<<"${red//+/}"
pixel() { convert "$shot" -format "%[pixel:p{$1,$2}]" info: | sed 's/srgb/rgb/'; }
# The program and file icons: a window outline with a navy title bar, black frame, white inside.
for cell in 1 2; do
  cx=$((x + cell * 75))
  [[ "$(pixel $((cx + 20)) $((y + 6)))" == "rgb(0,0,128)" ]] || fail "no icon title bar in cell $((cell + 1))"
  [[ "$(pixel $((cx + 2)) $((y + 20)))" == "rgb(0,0,0)" ]] || fail "no icon frame in cell $((cell + 1))"
done
# Each title: dark text pixels in the band below the icon, centred on the cell.
for cell in 0 1 2; do
  cx=$((x + cell * 75 - 16))
  dark=$(convert "$shot" -crop "60x26+$((cx + 6))+$((y + 33))" +repage -threshold 50% -negate \
    -format '%[fx:int(mean*w*h+0.5)]' info:)
  ((dark > 10)) || fail "no title text under cell $((cell + 1)) ($dark dark pixels)"
done
# The long title wraps onto a second line.
dark2=$(convert "$shot" -crop "70x12+$((x + 150 - 16 - 19))+$((y + 33 + 13))" +repage -threshold 50% -negate \
  -format '%[fx:int(mean*w*h+0.5)]' info:)
((dark2 > 10)) || fail "the long title has no second line ($dark2 dark pixels)"
echo "PASS: the splash showed over the frame and the folder's three items are shown (screenshots: $splash_shot, $shot)"
