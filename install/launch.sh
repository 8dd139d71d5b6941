#!/usr/bin/env bash
# install-launch: runs the setup program of this build as if it lay on a disk in drive A:.
#   install-launch DIR            drive A: becomes the distribution directory DIR, then the
#                                 program starts as A:\INSTALL.EXE (A:\SETUP.EXE when DIR holds
#                                 SETUP.INF and no INSTALL.INF) and reads its script from there
#   install-launch --insert DIR   puts another disk in drive A: (for an "Insert disk" prompt)
# Drive A: is the link <root>/dosdevices/a:, root being $PELMORA_ROOT or
# ${XDG_DATA_HOME:-~/.local/share}/pelmora.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
usage() {
  echo "usage: install-launch [--insert] DIR" >&2
  exit 2
}
insert=""
if [[ "${1:-}" == --insert ]]; then
  insert=yes
  shift
fi
[[ $# -eq 1 ]] || usage
[[ -d "$1" ]] || { echo "install-launch: $1 is not a directory" >&2; exit 1; }
dir=$(cd "$1" && pwd)
root=${PELMORA_ROOT:-${XDG_DATA_HOME:-$HOME/.local/share}/pelmora}
drive="$root/dosdevices/a:"
mkdir -p "$root/dosdevices"
if [[ -e "$drive" && ! -L "$drive" ]]; then
  echo "install-launch: $drive is not a link; drive A: is left alone" >&2
  exit 1
fi
ln -sfn "$dir" "$drive"
if [[ -n "$insert" ]]; then
  echo "Drive A: now holds $dir"
  exit 0
fi
name=INSTALL
if ! compgen -G "$dir/[iI][nN][sS][tT][aA][lL][lL].[iI][nN][fF]" >/dev/null &&
  compgen -G "$dir/[sS][eE][tT][uU][pP].[iI][nN][fF]" >/dev/null; then
  name=SETUP
fi
# The program knows itself by the name it is started with: A:\INSTALL.EXE.
exec -a "$dir/$name.EXE" "$here/install"
