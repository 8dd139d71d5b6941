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
# The message box: pelmora's visible top-level window captioned "Pelmora".
box() { xdotool search --onlyvisible --name '^Pelmora$' 2>/dev/null | head -n1 || true; }
wait_box() {
  for _ in $(seq 200); do [[ -n "$(box)" ]] && return 0; sleep 0.05; done
  return 1
}
# Answers the box on top with a real key press and release (focus set without the window manager,
# which may still be starting).
answer() {
  local w
  w=$(box)
  [[ -n "$w" ]] || return 0
  xdotool windowfocus --sync "$w" 2>/dev/null || true
  xdotool key Return 2>/dev/null || true
  sleep 0.3
}

served=""
for _ in $(seq 200); do
  if dde '[open("C:\NOTHERE.FOL")]'; then served=yes; break; fi
  sleep 0.1
done
[[ -n "$served" ]] || fail "pelmora did not take the DDE open command (log: $(cat "$work/pelmora.log"))"
wait_box || fail "no box for a missing folder"
answer
sleep 3  # the splash window closes after two seconds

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
xdotool keydown --window "$(box)" Return
sleep 0.5
dde '[open("C:\NOTHERE.FOL")]'
wait_box || fail "no box while Return was held"
sleep 1
[[ -n "$(box)" ]] || fail "a box closed at once while Return was held"
import -window root "$artefacts/pelmora-held-key.png"
xdotool keyup Return
sleep 0.3
for _ in $(seq 20); do [[ -z "$(box)" ]] && break; answer; done

# 3. A path far beyond the platform's limit: the invalid-path box, inside the screen.
long="C:\\$(head -c 30000 /dev/zero | tr '\0' 'A').FOL"
dde "[open(\"$long\")]" || fail "the DDE open of a long path was not answered"
wait_box || fail "no box for the long path"
sleep 0.3
import -window root "$artefacts/pelmora-long-path.png"
read -r bw bh < <(xwininfo -id "$(box)" | awk '/Width:/{w=$NF}/Height:/{h=$NF}END{print w, h}')
((bw <= 1024 && bh <= 768)) || fail "the box is ${bw}x${bh}, larger than the screen"
for _ in $(seq 20); do [[ -z "$(box)" ]] && break; answer; done

# 4. SIGTERM, as a session manager sends it: the placement is kept.
frame=$(xdotool search --onlyvisible --name '^Pelmora - Untitled$' | head -n1)
[[ -n "$frame" ]] || fail "no frame window"
xdotool windowmove "$frame" 123 97
sleep 1
kill -TERM "$pelmora"
for _ in $(seq 300); do kill -0 "$pelmora" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$pelmora" 2>/dev/null || fail "pelmora did not end on SIGTERM"
ini="$work/root/drive_c/WINDOWS/PELMORA.INI"
left=$(tr -d '\r' <"$ini" | awk -F= '/^Left=/{print $2}')
((left >= 100 && left <= 130)) || fail "the placement was not kept on SIGTERM (Left=$left)"
echo "PASS: FIFO refused, held key harmless, long path boxed within the screen, placement kept on SIGTERM"
