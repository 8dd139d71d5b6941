#!/usr/bin/env bash
# End to end: the real pelmora alone on a bare Xvfb (no window manager) is the shell and starts the
# session's window manager. Its frame, the About box and the Exit Windows dialog get captions and
# frames; Alt+F4 and the system menu's Close (Alt+Space, C) open Exit Windows; a program started
# from pelmora (xterm as File Manager) is framed too; the frame moves by its caption and sizes by
# its border under xdotool drags; the splash shows its drawn border; after Exit Windows the window
# manager is gone. Screenshots stay in the artefact directory.
#   pelmora_shell_e2e.sh <pelmora program> <artefact directory>
set -euo pipefail

program=$1
artefacts=$2
mkdir -p "$artefacts"
rm -f "$artefacts"/shell-*.png

source "$(dirname "$0")/session.sh"
# The display stays bare: no window manager runs until pelmora starts one.
start_session

wm_running && fail "the display has a window manager before pelmora starts"

# File Manager is xterm here: Launch File Manager starts an X client that is no program of ours.
mkdir -p "$work/root/drive_c/WINDOWS"
printf '#!/bin/sh\nexec xterm -geometry 60x10+600+500\n' >"$work/root/drive_c/WINDOWS/WINFILE.EXE"
chmod +x "$work/root/drive_c/WINDOWS/WINFILE.EXE"

"$program" >"$work/pelmora.log" 2>&1 &
pelmora=$!
pids+=("$pelmora")

find_window() { xdotool search --name "$1" 2>/dev/null | head -n1; }
frame=""
waitfor eval 'frame=$(find_window "^Pelmora - Untitled$"); [[ -n "$frame" ]]' || fail "no window titled 'Pelmora - Untitled'"

# The splash, a caption-less popup, shows a border of its own: its outermost pixels are the
# window-frame black, the pixels inside it the splash's button-face grey.
geometry() {  # x y width height of a window's inside, on the screen
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF}/Absolute upper-left Y/{y=$NF}/Width:/{w=$NF}/Height:/{h=$NF}END{print x, y, w, h}'
}
find_splash() {
  for w in $(xdotool search --onlyvisible --class pelmora 2>/dev/null); do
    read -r sx sy sw sh < <(geometry "$w")
    ((sw > 100 && sw < 400 && sh > 40 && sh < 200)) && return 0
  done
  return 1
}
ring_mean() {  # mean brightness of the rectangle's outline, inset by $5 pixels
  local x=$(($1 + $5)) y=$(($2 + $5)) w=$(($3 - 2 * $5)) h=$(($4 - 2 * $5))
  convert "$artefacts/shell-splash.png" -crop "${w}x${h}+${x}+${y}" +repage \
    \( +clone -shave 1x1 -fill black -colorize 100 -bordercolor white -border 1 \) \
    -compose multiply -composite -format '%[fx:mean*w*h/(2*(w+h)-4)]' info:
}
bordered_splash() {  # shoots the screen until the splash shows with its border
  find_splash || return 1
  import -window root "$artefacts/shell-splash.png"
  outer=$(ring_mean "$sx" "$sy" "$sw" "$sh" 0)
  inner=$(ring_mean "$sx" "$sy" "$sw" "$sh" 2)
  awk -v o="$outer" -v i="$inner" 'BEGIN { exit !(o < 0.1 && i > 0.6) }'
}
outer="" inner=""
waitfor bordered_splash || fail "no splash with a border (outline brightness '$outer', inside '$inner')"

# The session's window manager: pelmora's child, and the frame's focus back on pelmora.
waitfor wm_running || fail "no window manager after pelmora started alone"
wm=$(pgrep -P "$pelmora" | head -n1 || true)
[[ -n "$wm" && "$(cat /proc/"$wm"/comm)" == openbox ]] || fail "the window manager is no child of pelmora"
waitfor eval '[[ "$(xdotool getwindowfocus 2>/dev/null)" == "$frame" ]]' || fail "the frame has no focus"
splash_gone "$frame" || fail "the splash did not close"

# A framed window: the window manager says how wide its frame is; the caption band above the
# window is painted (not the black screen behind).
drawn_frame() {  # window, artefact name: true once it is framed and the caption painted
  local left right top bottom x y w h
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ',') painted=""
  read -r left right top bottom <<<"$extents"
  [[ -n "$bottom" ]] && ((top >= 15 && left >= 1 && right >= 1 && bottom >= 1)) || return 1
  read -r x y w h < <(geometry "$1")
  import -window root "$artefacts/shell-$2.png"
  painted=$(convert "$artefacts/shell-$2.png" -crop "${w}x$((top - 4))+${x}+$((y - top + 2))" +repage \
    -fill white +opaque black -format '%[fx:mean]' info:)
  awk -v p="$painted" 'BEGIN { exit !(p > 0.9) }'
}
framed() {  # window, artefact name
  extents="" painted=""
  waitfor drawn_frame "$1" "$2" || fail "$2 has no frame or no caption drawn (extents '$extents', painted $painted)"
}
framed "$frame" frame

# Help > About Pelmora...: a framed modal dialog; OK closes it.
xdotool key alt+h a
about=""
waitfor eval 'about=$(find_window "^About Pelmora$"); [[ -n "$about" ]]' || fail "no About box"
waitfor eval '[[ "$(xdotool getwindowfocus 2>/dev/null)" == "$about" ]]' || fail "the About box has no focus"
framed "$about" about
xdotool key Return
waitfor eval '[[ -z "$(xdotool search --onlyvisible --name "^About Pelmora$" 2>/dev/null)" ]]' || fail "OK left the About box"

# Exit Windows, by Alt+F4 and by the system menu's Close; Cancel keeps everything.
exit_dialog() {
  local dlg=""
  waitfor eval 'dlg=$(xdotool search --onlyvisible --name "^Exit Windows$" 2>/dev/null | head -n1); [[ -n "$dlg" ]]' ||
    fail "no Exit Windows dialog after $1"
  waitfor eval '[[ "$(xdotool getwindowfocus 2>/dev/null)" == "$dlg" ]]' || fail "Exit Windows has no focus"
  echo "$dlg"
}
waitfor eval '[[ "$(xdotool getwindowfocus 2>/dev/null)" == "$frame" ]]' || fail "the focus did not return to the frame"
xdotool key alt+F4
dlg=$(exit_dialog Alt+F4)
framed "$dlg" exit-windows
xdotool key Escape
waitfor eval '[[ "$(xdotool getwindowfocus 2>/dev/null)" == "$frame" ]]' || fail "Cancel did not return to the frame"
before=$(toplevels)
xdotool key alt+space
waitfor new_toplevel "$before" || fail "Alt+Space showed no system menu"
import -window root "$artefacts/shell-system-menu.png"
xdotool key c
dlg=$(exit_dialog "Alt+Space, C")
xdotool key Escape
waitfor eval '[[ "$(xdotool getwindowfocus 2>/dev/null)" == "$frame" ]]' || fail "Cancel did not return to the frame"
kill -0 "$pelmora" 2>/dev/null || fail "pelmora ended on Cancel"

# Moved by its caption, sized by its bottom-right grip, as a user drags them.
# The window manager reads the press, the moves and the release in the server's order, so the
# steps need no pauses; the frame's new geometry is waited for.
drag() {  # from x y, by dx dy, in steps
  xdotool mousemove "$1" "$2"
  xdotool mousedown 1
  for i in $(seq 10); do xdotool mousemove $(($1 + $3 * i / 10)) $(($2 + $4 * i / 10)); done
  xdotool mouseup 1
}
at() { [[ "$(geometry "$frame")" == "$*" ]]; }  # the frame's inside at x y width height
read -r x y w h < <(geometry "$frame")
drag $((x + w / 3)) $((y - 10)) 100 50
waitfor at $((x + 100)) $((y + 50)) "$w" "$h" ||
  fail "dragging the caption did not move the frame: $x,$y ${w}x$h -> $(geometry "$frame")"
read -r x2 y2 w2 h2 < <(geometry "$frame")
drag $((x2 + w2)) $((y2 + h2 + 3)) -120 -80
waitfor at "$x2" "$y2" $((w2 - 120)) $((h2 - 80)) ||
  fail "dragging the corner did not size the frame: $x2,$y2 ${w2}x$h2 -> $(geometry "$frame")"
import -window root "$artefacts/shell-moved.png"

# A program pelmora starts, xterm as File Manager, gets a frame of its own.
xdotool key ctrl+alt+f
xterm_window=""
waitfor eval 'xterm_window=$(xdotool search --onlyvisible --class xterm 2>/dev/null | head -n1); [[ -n "$xterm_window" ]]' ||
  fail "Launch File Manager started no xterm"
pids+=("$(xdotool getwindowpid "$xterm_window")")
framed "$xterm_window" xterm

# Exit Windows, confirmed: the session ends, and the window manager with it.
xdotool windowactivate --sync "$frame" 2>/dev/null || true
waitfor eval '[[ "$(xdotool getwindowfocus 2>/dev/null)" == "$frame" ]]' || fail "the frame did not take the focus back"
xdotool key alt+F4
dlg=$(exit_dialog "Alt+F4, at the end")
xdotool key Return
waitfor eval '! kill -0 "$pelmora" 2>/dev/null || [[ "$(cat /proc/"$pelmora"/stat 2>/dev/null | cut -d" " -f3)" == Z ]]' ||
  fail "pelmora did not end with the session"
waitfor eval '! kill -0 "$wm" 2>/dev/null' || fail "the window manager outlived the session"
wm_running && fail "a window manager still runs after Exit Windows"
echo "PASS: shell mode framed the frame, About, Exit Windows and xterm, moved and sized by drags, and ended the window manager (screenshots: $artefacts/shell-*.png)"
