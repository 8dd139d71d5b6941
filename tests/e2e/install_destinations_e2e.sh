#!/usr/bin/env bash
# End to end: what the real setup program does with what it finds at a destination, under Xvfb
# with openbox, every dialog answered with its default button.
#  - killed half-way through a large file (by the kernel, at a file size limit): the older file
#    stays, nothing of the copy is left, and the next run installs cleanly;
#  - a directory of the user's files with the name of a file to install: a message, then Setup
#    Failed, the directory untouched and nothing moved aside;
#  - an older program file keeps its mode, and a destination that is a link is written through.
# A screenshot of the message for the directory stays in the artefact directory.
#   install_destinations_e2e.sh <install-launch> <artefact directory>
set -euo pipefail

launch=$1
artefacts=$2
mkdir -p "$artefacts"
rm -f "$artefacts"/install-destinations-*.png

source "$(dirname "$0")/session.sh"
on_fail() { [[ -n "${DISPLAY:-}" ]] && import -window root "$artefacts/install-destinations-failure.png" 2>/dev/null; }

start_session openbox

# disk NAME DIRECTORY FILE...: a distribution directory whose script installs each FILE (lying
# beside it) into DIRECTORY.
disk() {
  local dir="$work/$1" target=$2 n=0 files=""
  shift 2
  mkdir -p "$dir"
  for f in "$@"; do
    n=$((n + 1))
    files+="File$n=%I\\$f,%O\\$f,$(stat -c %s "$dir/$f")"$'\n'
  done
  printf '%s' "[Main Window]
WindowTitle=Destinations Setup
[Display]
MessageBoxTitle=Destinations Message
[Parameters]
Directory=$target
SectionCount=1
Section1=Main
[Main]
Directory=%O
FileCount=$n
$files" | sed 's/$/\r/' >"$dir/INSTALL.INF"
}

# run_setup DISK [COMMAND...]: runs the setup program from the disk (under COMMAND, as prlimit)
# and answers each of its dialogs with Return until it ends; the titles answered, one a line, go
# to $work/answered, and its exit status to $work/status.
run_setup() {
  local dir="$work/$1"
  shift
  : >"$work/answered"
  "$@" "$launch" "$dir" >"$work/install.log" 2>&1 &
  local pid=$! id="" name=""
  pids+=("$pid")
  # One of the program's dialogs has the focus, or the program has ended.
  dialog_or_end() {
    ended "$pid" && return 0
    id=$(xdotool getwindowfocus 2>/dev/null || true)
    name=$(xdotool getwindowname "$id" 2>/dev/null || true)
    case "$name" in
      Setup | "Option Selection" | "Destination Path" | "Destinations Message" | "Setup Failed" | "Setup Success")
        return 0 ;;
    esac
    return 1
  }
  while waitfor -t 60 dialog_or_end && ! ended "$pid"; do
    echo "$name" >>"$work/answered"
    [[ "$name" == "Destinations Message" ]] && import -window root "$artefacts/install-destinations-message.png"
    answer "$id" || fail "Return did not close '$name' (answered: $(answered))"
  done
  ended "$pid" || fail "the setup program did not end (answered: $(answered))"
  local status=0
  wait "$pid" || status=$?
  echo "$status" >"$work/status"
}
answered() { tr '\n' ' ' <"$work/answered"; }
# Names in a host directory, hidden ones included, one a line, sorted.
names() { (cd "$1" && ls -A | sort); }

drive_c="$work/root/drive_c"
mkdir -p "$drive_c"

# 1. Killed half-way: 8 MB to copy, 1 MB allowed.
mkdir -p "$work/big" "$drive_c/KILLED"
head -c 8388608 /dev/urandom >"$work/big/BIG.DAT"
disk big 'C:\KILLED' BIG.DAT
echo "the older file" >"$drive_c/KILLED/BIG.DAT"
run_setup big prlimit --fsize=1048576
(($(cat "$work/status") == 128 + 25)) || fail "the setup program was not cut short (status $(cat "$work/status"))"
[[ "$(names "$drive_c/KILLED")" == "BIG.DAT" ]] || fail "the killed copy left: $(names "$drive_c/KILLED" | tr '\n' ' ')"
[[ "$(cat "$drive_c/KILLED/BIG.DAT")" == "the older file" ]] || fail "the older BIG.DAT was not kept"
run_setup big
grep -qx "Setup Success" "$work/answered" || fail "the second run did not succeed: $(answered)"
[[ "$(names "$drive_c/KILLED")" == "BIG.DAT" ]] || fail "the second run left: $(names "$drive_c/KILLED" | tr '\n' ' ')"
cmp -s "$work/big/BIG.DAT" "$drive_c/KILLED/BIG.DAT" || fail "BIG.DAT differs from the original"

# 2. A directory of the user's files where a file goes.
mkdir -p "$work/clash" "$drive_c/CLASH/DATA"
echo "new data" >"$work/clash/DATA"
disk clash 'C:\CLASH' DATA
echo "the user's letter" >"$drive_c/CLASH/DATA/LETTER.DOC"
run_setup clash
[[ "$(answered)" == *"Destinations Message Setup Failed "* ]] ||
  fail "no message and Setup Failed for the directory: $(answered)"
[[ -d "$drive_c/CLASH/DATA" && "$(cat "$drive_c/CLASH/DATA/LETTER.DOC")" == "the user's letter" ]] ||
  fail "the directory of the user's files was changed"
[[ "$(names "$drive_c/CLASH")" == "DATA" ]] || fail "beside the directory: $(names "$drive_c/CLASH" | tr '\n' ' ')"

# 3. An older program's mode, and a link written through.
mkdir -p "$work/kept" "$drive_c/KEPT" "$drive_c/ELSEWHERE"
printf '#!/bin/sh\necho new\n' >"$work/kept/TOOL.SH"
echo "new text" >"$work/kept/LINKED.TXT"
disk kept 'C:\KEPT' TOOL.SH LINKED.TXT
printf '#!/bin/sh\necho old\n' >"$drive_c/KEPT/TOOL.SH"
chmod 0755 "$drive_c/KEPT/TOOL.SH"
echo "old text" >"$drive_c/ELSEWHERE/REAL.TXT"
ln -s "$drive_c/ELSEWHERE/REAL.TXT" "$drive_c/KEPT/LINKED.TXT"
run_setup kept
grep -qx "Setup Success" "$work/answered" || fail "the install over older files did not succeed: $(answered)"
[[ "$(stat -c %a "$drive_c/KEPT/TOOL.SH")" == 755 ]] || fail "TOOL.SH lost its mode: $(stat -c %a "$drive_c/KEPT/TOOL.SH")"
cmp -s "$work/kept/TOOL.SH" "$drive_c/KEPT/TOOL.SH" || fail "TOOL.SH is not the new one"
[[ -L "$drive_c/KEPT/LINKED.TXT" ]] || fail "LINKED.TXT is no longer a link"
[[ "$(cat "$drive_c/ELSEWHERE/REAL.TXT")" == "new text" ]] || fail "the link's target kept the old text"
[[ "$(names "$drive_c/KEPT")" == "$(printf 'LINKED.TXT\nTOOL.SH')" ]] ||
  fail "beside the files: $(names "$drive_c/KEPT" | tr '\n' ' ')"
echo "PASS: a killed copy left nothing, a directory was not moved, a mode and a link were kept"
