#!/bin/sh
# Demo Viewer: shows a text document in a window of its own (xmessage), or on the terminal
# when there is no display.
#   sh VIEWER.SH FILE
file=${1:-}
if [ -z "$file" ] || [ ! -r "$file" ]; then
  echo "Demo Viewer: no document to show${file:+ ($file)}" >&2
  exit 1
fi
title="Demo Viewer - $(basename "$file")"
if [ -n "${DISPLAY:-}" ] && command -v xmessage >/dev/null 2>&1; then
  tr -d '\r' <"$file" | xmessage -title "$title" -buttons Close:0 -default Close -file -
  exit
fi
tr -d '\r' <"$file"
