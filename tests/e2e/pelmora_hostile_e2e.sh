#!/usr/bin/env bash
# End to end, as a hostile user would try it: the real pelmora under Xvfb opens a FIFO through
# the shell's DDE open command (a box at once, the service still answering), survives a Return
# left held down (later boxes stay up), shows a 30,000-character path in a box that fits the
# screen, and keeps its placement when a session manager's SIGTERM ends it. Screenshots stay in
# the artefact directory.
#   pelmora_hostile_e2e.sh <pelmora program> <artefact directory>
set -euo pipefail

program=$1
artefacts=$2
mkdir -p "$artefacts"

source "$(dirname "$0")/session.sh"
on_exit() { xdotool keyup Return 2>/dev/null || true; }
start_session

"$program" >"$work/pelmora.log" 2>&1 &
pelmora=$!
pids+=("$pelmora")

# Sends one execute command (its NUL included) with a reply time-out; false when unanswered.
dde() {
  local bytes
  bytes=$(printf '%s' "$1" | od -An -tu1 -v | tr -s ' \n' ',,' | sed 's/^,//')
  timeout 10 dbus-send --session --print-reply --reply-timeout=3000 --dest=org.pelmora.Dde.PELMORA \
    /org/pelmora/Dde org.pelmora.Dde.Execute string:system "array:byte:${bytes}0" >/dev/null 2>&1
}
# The message box on top: pelmora's newest visible top-level window captioned "Pelmora" (a box
# that shows while another is up is modal over it).
box() { xdotool search --onlyvisible --name '^Pelmora$' 2>/dev/null | sort -n | tail -n1 || true; }
wait_box() { waitfor eval '[[ -n "$(box)" ]]'; }
# focus_box WINDOW: the focus set on it without the window manager (which may still be starting),
# waited for.
focus_box() {
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  waitfor focused "$1"
}
# Answers the box on top with a real key press and release, and waits for it to close.
answer() {
  local w
  w=$(box)
  [[ -n "$w" ]] || return 0
  focus_box "$w" || true
  xdotool key Return 2>/dev/null || true
  waitfor eval '! viewable "$w"' || true
}

waitfor dde '[open("C:\NOTHERE.FOL")]' || fail "pelmora did not take the DDE open command (log: $(cat "$work/pelmora.log"))"
wait_box || fail "no box for a missing folder"
answer
frame=$(wait_window '^Pelmora - Untitled$') || fail "no frame window"
splash_gone "$frame" || fail "the splash did not close"

# 1. A FIFO where a folder should be: refused at once, as an unreadable file is.
mkfifo "$work/root/drive_c/FIFO.FOL"
dde '[open("C:\FIFO.FOL")]' || fail "the DDE open of a FIFO was not answered"
wait_box || fail "no box for the FIFO"
import -window root "$artefacts/pelmora-fifo.png"
dde '[open("C:\NOTHERE.FOL")]' || fail "the DDE service stopped answering while the FIFO's box is up"
answer
answer
for _ in $(seq 20); do [[ -z "$(box)" ]] && break; answer; done

# 2. Return left held down by a press without its release: later boxes still stay up.
dde '[open("C:\NOTHERE.FOL")]'
wait_box || fail "no box before the held key"
first=$(box)
focus_box "$first" || fail "the box before the held key has no focus"
xdotool keydown --window "$first" Return
waitfor eval '! viewable "$first"' || fail "the Return going down did not answer the box"
dde '[open("C:\NOTHERE.FOL")]'
wait_box || fail "no box while Return was held"
second=$(box)
# The server repeats the held key into the window with the focus; xev, listening on the box
# too, sees the repeats come.
xev -id "$second" -event keyboard >"$work/repeats.log" 2>&1 &
pids+=($!)
waitfor eval '(($(grep -c "KeyPress event" "$work/repeats.log") >= 3))' ||
  fail "the held Return did not repeat into the next box"
[[ -n "$(box)" ]] || fail "a box closed at once while Return was held"
import -window root "$artefacts/pelmora-held-key.png"
xdotool keyup Return
for _ in $(seq 20); do [[ -z "$(box)" ]] && break; answer; done

# 3. A path far beyond the platform's limit: the invalid-path box, inside the screen.
long="C:\\$(head -c 30000 /dev/zero | tr '\0' 'A').FOL"
dde "[open(\"$long\")]" || fail "the DDE open of a long path was not answered"
wait_box || fail "no box for the long path"
focus_box "$(box)" || fail "the box for the long path has no focus"
import -window root "$artefacts/pelmora-long-path.png"
read -r bw bh < <(xwininfo -id "$(box)" | awk '/Width:/{w=$NF}/Height:/{h=$NF}END{print w, h}')
((bw <= 1024 && bh <= 768)) || fail "the box is ${bw}x${bh}, larger than the screen"
for _ in $(seq 20); do [[ -z "$(box)" ]] && break; answer; done

# 4. SIGTERM, as a session manager sends it: the placement is kept.
frame=$(visible_window '^Pelmora - Untitled$') || fail "no frame window"
where() { xwininfo -id "$frame" | awk '/Absolute upper-left X/{x=$NF}/Absolute upper-left Y/{y=$NF}END{print x, y}'; }
before=$(where)
xdotool windowmove "$frame" 123 97
waitfor eval '[[ "$(where)" != "$before" ]]' || fail "the frame did not move"
kill -TERM "$pelmora"
waitfor ended "$pelmora" || fail "pelmora did not end on SIGTERM"
ini="$work/root/drive_c/WINDOWS/PELMORA.INI"
left=$(tr -d '\r' <"$ini" | awk -F= '/^Left=/{print $2}')
((left >= 100 && left <= 130)) || fail "the placement was not kept on SIGTERM (Left=$left)"
echo "PASS: FIFO refused, held key harmless, long path boxed within the screen, placement kept on SIGTERM"
