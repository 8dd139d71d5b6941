#!/usr/bin/env bash
# End to end under Xvfb with openbox: pelmora's window placement in PELMORA.INI round-trips from
# every state the window is closed in, over real starts of the program:
#  - normal (first start without a profile, and after the user moved the window): the next start
#    has the same frame;
#  - started maximised, restored by the user, closed: the profile holds the restored rectangle
#    (not the maximised frame, nothing grown by the window manager's frame), the next start has it;
#  - maximised by the user, closed: the next start is maximised and restoring it gives the rectangle;
#  - minimised, closed: "ShowCommand" is 2, the next start is minimised and restoring it gives the
#    rectangle.
# Screenshots stay in the artefact directory.
#   pelmora_placement_e2e.sh <pelmora program> <artefact directory>
set -euo pipefail

program=$1
artefacts=$2
mkdir -p "$artefacts"

source "$(dirname "$0")/session.sh"
for tool in openbox xdotool xwininfo xprop import; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (deps/install)"
done

start_session openbox
ini="$PELMORA_ROOT/drive_c/WINDOWS/PELMORA.INI"

frame_is() { [[ "$(frame_of "$1")" == "$2" ]]; }
frame_is_not() { [[ "$(frame_of "$1")" != "$2" ]]; }
net_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null; }
maximised() { net_state "$1" | grep -q _NET_WM_STATE_MAXIMIZED_HORZ; }
normal() { ! net_state "$1" | grep -q -e _NET_WM_STATE_MAXIMIZED -e _NET_WM_STATE_HIDDEN; }
iconic() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }
# The splash is gone: the program shows no window but its main window.
splash_gone() { [[ "$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | wc -l)" -le 1 ]]; }
ended() { ! kill -0 "$1" 2>/dev/null; }
# The placement the profile holds, in frame_of's form, and its show command.
saved_frame() {
  awk -F= '/^Left=/{l=$2}/^Top=/{t=$2}/^Right=/{r=$2}/^Bottom=/{b=$2}
           END{if (l != "" && t != "" && r != "" && b != "") print l, t, r - l, b - t}' "$ini" | tr -d '\r'
}
saved_show() { sed -n 's/^ShowCommand=//p' "$ini" | tr -d '\r'; }
write_placement() {  # show command, then x y width height
  printf '[Window]\r\nShowCommand=%s\r\nLeft=%s\r\nTop=%s\r\nRight=%s\r\nBottom=%s\r\n' \
    "$1" "$2" "$3" $(($2 + $4)) $(($3 + $5)) >"$ini"
}

# start NAME: starts pelmora; sets pid and id (its main window, mapped or iconic).
start() {
  "$program" >"$work/pelmora-$1.log" 2>&1 &
  pid=$!
  id=$(wait_window '^Pelmora - Untitled$') || fail "$1: no main window"
}
# settled NAME: the main window is mapped and its splash has gone.
settled() {
  visible_window '^Pelmora - Untitled$' >/dev/null || fail "$1: the main window is not shown"
  waitfor splash_gone "$pid" || fail "$1: the splash window stays"
}
close_main() {  # Alt+F4 to the main window; the program ends, having saved its placement
  xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
  xdotool key alt+F4
  waitfor ended "$pid" || fail "$1: the program did not end after Alt+F4"
}
toggle_maximised() {  # a double click on the title bar, as the user maximises and restores
  local x y w
  read -r x y w _ <<<"$(frame_of "$id")"
  xdotool mousemove --sync $((x + w / 2)) $((y + 6)) click --repeat 2 --delay 80 1
}
expect_frame() {  # NAME FRAME: the main window comes to have that frame
  waitfor frame_is "$id" "$2" || fail "$1: the frame is $(frame_of "$id"), not $2 (profile: $(tr '\r\n' '  ' <"$ini"))"
}
expect_saved() {  # NAME SHOW FRAME: the profile holds that placement
  [[ "$(saved_show)" == "$2" && "$(saved_frame)" == "$3" ]] ||
    fail "$1: the profile holds $(tr '\r\n' '  ' <"$ini"), not ShowCommand=$2 and $3"
}

# Normal: the first start has no profile; what it saves, the next start shows.
start first
settled first
first=$(frame_of "$id")
close_main first
expect_saved "first start" 1 "$first"
start second
settled second
expect_frame "after a normal close" "$first"
# Moved by the user: the new place is saved and shown again.
xdotool windowmove --sync "$id" 150 110
waitfor frame_is_not "$id" "$first" || fail "the window did not move"
moved=$(frame_of "$id")
close_main moved
expect_saved "after a move" 1 "$moved"
start moved-again
settled moved-again
expect_frame "after a move and a restart" "$moved"
close_main moved-again
echo "normal: $first, moved: $moved, both shown again at the next start"

# Started maximised, restored by the user: the restored rectangle is the saved one, and it is what
# is saved and shown next.
rect="120 90 640 480"
write_placement 3 $rect
start maximised
settled maximised
waitfor maximised "$id" || fail "a start with ShowCommand=3 is not maximised"
import -window root "$artefacts/placement-started-maximised.png"
toggle_maximised
waitfor normal "$id" || fail "a double click on the title bar did not restore the window"
expect_frame "restored after a maximised start" "$rect"
close_main restored
expect_saved "restored after a maximised start" 1 "$rect"
start after-restore
settled after-restore
normal "$id" || fail "the start after the restore is not normal"
expect_frame "the start after the restore" "$rect"
echo "started maximised, restored: $rect, saved and shown again"

# Maximised by the user and closed: the next start is maximised, and a restore gives the rectangle.
toggle_maximised
waitfor maximised "$id" || fail "a double click on the title bar did not maximise the window"
close_main maximised
expect_saved "closed maximised" 3 "$rect"
start maximised-again
settled maximised-again
waitfor maximised "$id" || fail "the start after a maximised close is not maximised"
toggle_maximised
waitfor normal "$id" || fail "the second maximised start did not restore"
expect_frame "restored after a maximised close" "$rect"
import -window root "$artefacts/placement-restored.png"
echo "closed maximised: started maximised, restored to $rect"

# Minimised: the session's end closes it (Alt+F4 cannot reach an iconic window); the next start is
# minimised and restoring it gives the rectangle.
xdotool windowminimize --sync "$id"
waitfor iconic "$id" || fail "the window did not minimise"
kill -TERM "$pid"
waitfor ended "$pid" || fail "the program did not end at SIGTERM"
expect_saved "closed minimised" 2 "$rect"
start minimised
waitfor iconic "$id" || fail "the start after a minimised close is not minimised"
xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
waitfor normal "$id" || fail "activating the minimised window did not restore it"
settled restored-from-minimised
expect_frame "restored after a minimised start" "$rect"
close_main restored-from-minimised
expect_saved "restored after a minimised start" 1 "$rect"
echo "closed minimised: started minimised, restored to $rect"
echo "PASS"
