#!/usr/bin/env bash
# Makes the demo distribution from this folder: OUT/disk1 with the setup script, bitmap and
# read-me beside the first files, OUT/disk2 with the rest and the read-me again. The files are compressed with
# mscompress and named as the Windows compression tool names them (VIEWER.SH_, TOUR.DT_).
#   make-disks.sh OUT
set -euo pipefail
src=$(cd "$(dirname "$0")" && pwd)
out=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$out/disk1" "$out/disk2"
mkdir -p "$out/disk1" "$out/disk2"

cp "$src/INSTALL.INF" "$src/INSTALL.BMP" "$src/INSTALL.TXT" "$out/disk1/"
# Setup reads the read-me from the drive at its end, when the last disk is in it.
cp "$src/INSTALL.TXT" "$out/disk2/"
# A larger sample document, so the gauge moves in steps.
for i in $(seq 1 560); do
  printf 'Line %d of the lorem sample: lorem ipsum dolor sit amet, consectetur adipiscing elit.\r\n' "$i"
done >"$work/LOREM.DTX"
truncate -s 48000 "$work/LOREM.DTX"
cp "$src/VIEWER.SH" "$src/WELCOME.DTX" "$src/NOTES.DTX" "$src/TOUR.DTX" "$work/"

compress() {  # file disk: the compressed file on that disk, its name's last letter an underscore
  local name=$1 disk=$2
  mscompress "$work/$name"
  mv "$work/${name}_" "$out/$disk/${name%?}_"
}
compress VIEWER.SH disk1
compress WELCOME.DTX disk1
compress NOTES.DTX disk1
compress TOUR.DTX disk2
compress LOREM.DTX disk2
