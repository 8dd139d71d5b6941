#!/usr/bin/env bash
# End to end: pelmora read by assistive technology. An AT-SPI registry on the test's session bus,
# pelmora with Qt's accessibility bridge on, and desktop_atspi.py reading it with pyatspi.
#   desktop_atspi_e2e.sh <pelmora program> [--keys]
source "$(dirname "$0")/desktop_session.sh"
program=$1
shift

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
pids+=($!)
waitfor name_owned org.a11y.Bus || fail "the accessibility bus launcher did not start"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_pelmora "$program"
dde '[open("C:\E2E\DEMO.FOL")]' || fail "pelmora did not take the folder"
window=$(wait_window '^Pelmora - DEMO\.FOL$') || fail "no window titled 'Pelmora - DEMO.FOL'"
splash_gone "$window" || fail "the splash did not close"
activate "$window" || fail "the folder window has no focus"
/usr/bin/python3 "$(dirname "$0")/desktop_atspi.py" "$@" "$folder/MARKED" || fail "AT-SPI"
echo "PASS: AT-SPI reads the folder view, follows its focus, starts an item, reads the dialogs and a message box"
