#!/usr/bin/env bash
# End to end: pelmora on a screen of device pixel ratio 2 (QT_SCALE_FACTOR=2) against the same
# folder and About box at ratio 1. At 2 the layout is the same in logical units (every position
# and size doubled), the titles are drawn in the scaled font (twice as wide), and the 16-colour
# icon is scaled without blurring: its 64 by 64 pixels hold only the icon's own two colours. The
# setup program's background keeps its bitmap in logical units too, with the bitmap's own colours.
#   desktop_hidpi_e2e.sh <pelmora program> <artefact directory> <install-launch> <demo disk 1> <its bitmap>
E2E_SCREEN=2400x1600
source "$(dirname "$0")/desktop_session.sh"
program=$1
artefacts=$2
setup=$3
disk=$4
bitmap=$5
mkdir -p "$artefacts"

# box FILE COLOUR [CROP]: width height x y of the pixels of that colour (inside CROP).
box() {
  local crop=${3:-}
  convert "$1" ${crop:+-crop "$crop" +repage} -fill black +opaque "$2" -fill white -opaque "$2" -trim \
    -format '%w %h %X %Y' info: | tr -d '+'
}
# shoot SCALE: the folder window and the About box at that scale, as $artefacts/hidpi-<SCALE>-*.png.
shoot() {
  local scale=$1 pid window about
  QT_SCALE_FACTOR=$scale "$program" >>"$work/pelmora.log" 2>&1 &
  pid=$!
  pids+=($pid)
  waitfor dde '[open("C:\E2E\DEMO.FOL")]' || fail "pelmora did not take the folder at scale $scale"
  window=$(wait_window '^Pelmora - DEMO\.FOL$') || fail "no folder window at scale $scale"
  splash_gone "$window" || fail "the splash did not close at scale $scale"
  activate "$window" || fail "the folder window has no focus at scale $scale"
  # The window shot until its red icon shows, at its scaled size.
  waitfor eval 'import -window "$window" "$artefacts/hidpi-$scale-folder.png" &&
    [[ "$(box "$artefacts/hidpi-$scale-folder.png" "rgb(255,0,0)")" == "$((32 * scale)) $((32 * scale)) "* ]]' ||
    fail "the folder window shows no red icon at scale $scale"
  open_menu --clearmodifiers alt+h || fail "Alt+H opened no menu at scale $scale"
  xdotool key a
  about=$(visible_window '^About Pelmora$') || fail "no About box at scale $scale"
  waitfor focused "$about" || fail "the About box has no focus at scale $scale"
  import -window "$about" "$artefacts/hidpi-$scale-about.png"
  answer "$about" || fail "Return did not close the About box at scale $scale"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}
shoot 1
shoot 2

# shoot_setup SCALE: the setup program's background with its first dialog.
shoot_setup() {
  "$setup" "$disk" >>"$work/install.log" 2>&1 &
  pids+=($!)
  # NOTE: the condition below runs inside waitfor, where $1 is waitfor's own: it reads $scale.
  local scale=$1 size=$((400 * $1)) setup_pids
  visible_window '^Setup$' >/dev/null || fail "no setup dialog at scale $1"
  # The screen shot until the background's bitmap shows in its bottom-left corner.
  waitfor eval 'import -window root "$artefacts/hidpi-$scale-setup.png" &&
    (($(convert "$artefacts/hidpi-$scale-setup.png" -crop "${size}x${size}+0+$((1600 - size))" +repage \
      -fill black +opaque "rgb(0,0,128)" -fill white -opaque "rgb(0,0,128)" -format "%[fx:int(mean*w*h)]" info:) > 1000))' ||
    fail "no background bitmap at scale $1"
  mapfile -t setup_pids < <(started_here)
  for pid in "${setup_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  waitfor none_alive "${setup_pids[@]}" || fail "the setup program did not end at scale $1"
}
QT_SCALE_FACTOR=1 shoot_setup 1
QT_SCALE_FACTOR=2 shoot_setup 2

near() { # a b: b within 2 pixels of twice a
  local d=$(($2 - 2 * $1))
  ((d >= -2 && d <= 2))
}
read -r w1 h1 x1 y1 <<<"$(box "$artefacts/hidpi-1-folder.png" 'rgb(255,0,0)')"
read -r w2 h2 x2 y2 <<<"$(box "$artefacts/hidpi-2-folder.png" 'rgb(255,0,0)')"
[[ "$w1 $h1" == "32 32" ]] || fail "the icon at scale 1 is $w1x$h1"
[[ "$w2 $h2" == "64 64" ]] || fail "the icon at scale 2 is ${w2}x$h2, not 64x64"
near "$x1" "$x2" && near "$y1" "$y2" || fail "the icon moved: ($x1,$y1) at 1, ($x2,$y2) at 2"
colours=$(convert "$artefacts/hidpi-2-folder.png" -crop "64x64+$x2+$y2" +repage -unique-colors -format '%w' info:)
((colours == 2)) || fail "the icon scaled by 2 has $colours colours, not its own 2"
# The next cell's program icon, by its navy title bar in the icon band.
read -r _ _ nx1 _ <<<"$(box "$artefacts/hidpi-1-folder.png" 'rgb(0,0,128)' "400x32+$((x1 + 40))+$y1")"
read -r _ _ nx2 _ <<<"$(box "$artefacts/hidpi-2-folder.png" 'rgb(0,0,128)' "800x64+$((x2 + 80))+$y2")"
near "$((x1 + 40 + nx1))" "$((x2 + 80 + nx2))" || fail "the grid's cells differ: next icon at $((x1 + 40 + nx1)) and $((x2 + 80 + nx2))"
# The current item's title on its highlight: twice as wide and as high, below the icon.
read -r tw1 th1 tx1 ty1 <<<"$(box "$artefacts/hidpi-1-folder.png" 'rgb(0,0,128)' "120x40+$((x1 - 44))+$((y1 + 32))")"
read -r tw2 th2 tx2 ty2 <<<"$(box "$artefacts/hidpi-2-folder.png" 'rgb(0,0,128)' "240x80+$((x2 - 88))+$((y2 + 64))")"
near "$tw1" "$tw2" && near "$th1" "$th2" || fail "the title is ${tw1}x$th1 at 1 and ${tw2}x$th2 at 2"
for scale in 1 2; do
  read -r aw ah <<<"$(identify -format '%w %h' "$artefacts/hidpi-$scale-about.png")"
  eval "about$scale='$aw $ah'"
done
read -r aw1 ah1 <<<"$about1"
read -r aw2 ah2 <<<"$about2"
near "$aw1" "$aw2" && near "$ah1" "$ah2" || fail "the About box is ${aw1}x$ah1 at 1 and ${aw2}x$ah2 at 2"
# The background's bitmap at the bottom left: twice the size, its own colours and no others.
read -r bw1 bh1 _ _ <<<"$(box "$artefacts/hidpi-1-setup.png" 'rgb(0,0,128)' "400x400+0+$((1600 - 400))")"
read -r bw2 bh2 _ _ <<<"$(box "$artefacts/hidpi-2-setup.png" 'rgb(0,0,128)' "800x800+0+$((1600 - 800))")"
near "$bw1" "$bw2" && near "$bh1" "$bh2" || fail "the background's bitmap is ${bw1}x$bh1 at 1 and ${bw2}x$bh2 at 2"
own=$(convert "$bitmap" -unique-colors -format '%w' info:)
shown=$(convert "$artefacts/hidpi-2-setup.png" -crop "$((bw2 - 4))x$((bh2 - 4))+22+$((1600 - 20 - bh2 + 2))" +repage \
  -unique-colors -format '%w' info:)
((shown <= own)) || fail "the bitmap scaled by 2 shows $shown colours, its file has $own"
echo "PASS: at scale 2 the folder, the About box and the setup background keep their logical layout; icons stay sharp"
