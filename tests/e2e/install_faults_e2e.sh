#!/usr/bin/env bash
# End to end: the real setup program under Xvfb with openbox, on a bus and an environment root of
# its own, on disks the script makes, where a user's files or the disk are not what a setup
# program expects:
#   - the user's own PROGMAN.EXE in the Windows directory is kept, and is what Setup starts;
#   - a compressed file on the disk whose header is damaged (mode byte changed) ends the copy
#     with one message and Setup Failed, without asking for the disk it is on;
#   - a valid script padded past the 4 MiB bound is reported as unreadable, then Setup Failed.
# Screenshots of the messages stay in the artefact directory.
#   install_faults_e2e.sh <install-launch> <artefact directory>
set -euo pipefail

launch=$1
artefacts=$2
standin="$(cd "$(dirname "$launch")" && pwd)/pelmora-progman"
mkdir -p "$artefacts"
rm -f "$artefacts"/faults-*.png

source "$(dirname "$0")/session.sh"
on_fail() { [[ -n "${DISPLAY:-}" ]] && import -window root "$artefacts/faults-failure.png" 2>/dev/null; }

shot() { import -window root "$artefacts/faults-$1.png"; }
# The X server's input focus is on the window: the keys typed next go to it, after its focus-in.
focused() { [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]]; }
# confirm PATTERN [SHOT]: the visible window of that title, once it has the input focus, answered
# with its default button; SHOT names a screenshot taken first.
# NOTE: the keys alternate between Return and the keypad's Enter. A dialog closes on the press of
# Return; when the release then reaches no window of the program, its next press of Return looks
# like a repeat of a key held since the closed dialog, which the layer drops. Another key between
# them is never taken for such a repeat.
enter_key=Return
confirm() {
  local id
  id=$(visible_window "$1") || fail "no window titled '$1'"
  waitfor focused "$id" || fail "'$1' never got the focus"
  [[ -n "${2:-}" ]] && shot "$2"
  xdotool key "$enter_key"
  [[ "$enter_key" == Return ]] && enter_key=KP_Enter || enter_key=Return
}
ended() { ! kill -0 "$1" 2>/dev/null; }
# setup DISK: the setup program started from DISK in drive A:; its pid in $setup_pid.
setup() {
  "$launch" "$1" >>"$work/install.log" 2>&1 &
  setup_pid=$!
  pids+=("$setup_pid")
}
# finish: the setup program has ended, with status 0.
finish() {
  waitfor ended "$setup_pid" || fail "the setup program did not end"
  local status=0
  wait "$setup_pid" || status=$?
  ((status == 0)) || fail "the setup program ended with status $status"
}
# A script (lines on standard input) stored as a DOS editor writes it.
dos_text() { sed 's/$/\r/'; }

start_session openbox

# 1. The user's own Program Manager, there before any program of the build ran in this root.
windows="$PELMORA_ROOT/drive_c/WINDOWS"
mkdir -p "$windows"
cat >"$windows/PROGMAN.EXE" <<EOF
#!/bin/sh
# My own Program Manager: notes each start, then runs the stand-in.
echo started >>"\$(dirname "\$0")/MYPM.LOG"
progman='$standin'
exec "\$progman" "\$@"
EOF
chmod 755 "$windows/PROGMAN.EXE"
cp "$windows/PROGMAN.EXE" "$work/users-progman"

mkdir -p "$work/good"
echo "the tool" >"$work/good/TOOL.TXT"
dos_text >"$work/good/INSTALL.INF" <<'EOF'
[Display]
MessageBoxTitle=Faults Setup
[Parameters]
Directory=C:\GOOD
SectionCount=1
Section1=A
[A]
Directory=%O
FileCount=1
File1=%I\TOOL.TXT,%O\TOOL.TXT,9
AddGroup=Faults
EOF
setup "$work/good"
confirm '^Setup$'
confirm '^Destination Path$'
confirm '^Setup Success$' 1-success
finish
cmp -s "$work/users-progman" "$windows/PROGMAN.EXE" || fail "the user's PROGMAN.EXE was replaced: $(cat "$windows/PROGMAN.EXE")"
[[ -s "$windows/MYPM.LOG" ]] || fail "Setup did not start the user's PROGMAN.EXE"
[[ "$(progman_request GROUPS)" == *Faults* ]] || fail "no group Faults: $(progman_request GROUPS)"
cmp -s "$work/good/TOOL.TXT" "$PELMORA_ROOT/drive_c/GOOD/TOOL.TXT" || fail "TOOL.TXT was not installed"

# 2. A compressed file whose header is damaged: one message, then Setup Failed.
mkdir -p "$work/damaged"
seq 1 200 >"$work/damaged/DAMAGED.TXT"
mscompress "$work/damaged/DAMAGED.TXT"
rm "$work/damaged/DAMAGED.TXT"
mv "$work/damaged/DAMAGED.TXT_" "$work/damaged/DAMAGED.TX_"
[[ "$(head -c 9 "$work/damaged/DAMAGED.TX_" | tail -c 1)" == A ]] || fail "mscompress wrote no mode byte A"
printf 'B' | dd of="$work/damaged/DAMAGED.TX_" bs=1 seek=8 conv=notrunc status=none
dos_text >"$work/damaged/INSTALL.INF" <<'EOF'
[Display]
MessageBoxTitle=Faults Setup
[Parameters]
Directory=C:\DAMAGED
SectionCount=1
Section1=A
[A]
Directory=%O
FileCount=1
File1=%I\DAMAGED.TX_,%O\DAMAGED.TXT,692,1
EOF
setup "$work/damaged"
confirm '^Setup$'
confirm '^Destination Path$'
# An "Insert disk 1." prompt would come back after Return, and Setup Failed never.
confirm '^Faults Setup$' 2-damaged-message
confirm '^Setup Failed$' 3-damaged-failed
finish
[[ ! -e "$PELMORA_ROOT/drive_c/DAMAGED/DAMAGED.TXT" ]] || fail "a damaged file was installed"

# 3. A valid script padded with comment lines past the bound: said so, then Setup Failed.
mkdir -p "$work/big"
cp "$work/good/TOOL.TXT" "$work/big/"
{
  sed 's/C:\\GOOD/C:\\BIG/' "$work/good/INSTALL.INF"
  line="; $(printf '%098d' 0 | tr 0 -)"
  for _ in $(seq 50000); do echo "$line"; done | dos_text
} >"$work/big/INSTALL.INF"
(($(stat -c %s "$work/big/INSTALL.INF") > 4194304)) || fail "the padded script is not past the bound"
setup "$work/big"
confirm '^Application Message$' 4-unreadable-script
confirm '^Setup Failed$'
finish
[[ ! -e "$PELMORA_ROOT/drive_c/BIG" ]] || fail "the unread script installed something"
echo "PASS: the user's PROGMAN.EXE kept and started; a damaged file and an unreadable script end in Setup Failed (screenshots: $artefacts/faults-*.png)"
