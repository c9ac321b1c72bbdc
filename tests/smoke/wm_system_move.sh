#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The system move (frmMoveCheck=2) under a real window manager: openbox moves
# the clock while the button is held, a pause in the middle of the drag is
# not its end, and when the button is released the clock is clamped into the
# work area (taskbarPos=1: above the 30-pixel panel) and the place is saved
# at once, without another press on the clock. Twice, from two places.
# Usage: wm_system_move.sh BIN_DIR
set -uo pipefail
SMOKE_NAME=wm_system_move
. "$(dirname "$0")/lib/wm.sh"
wm_init "${1:-}"

DATA="$WORK/data"
mkdir "$DATA"
write_pos_settings "$DATA" 300 200 frmMoveCheck=2 frmMoveWindow=1 taskbarPos=1 vpSaveLimit=0
clock_start "$DATA"
wm_clock_window "$CLOCK_PID"
MAIN=$WIN
wait_until 10 win_at "$MAIN" 300 200 || fail "the clock did not start at (300, 200): $(win_geometry "$MAIN")"

SETTINGS="$DATA/s003All.dat"
saved_at() { [ "$(settings_pos "$SETTINGS")" = "$1,$2" ]; }
# The clock has left (X, Y): the window manager is moving it.
moved_from() { ! win_at "$MAIN" "$1" "$2"; }

# system_drag FROM_X FROM_Y TO_X TO_Y: press, go half way, rest there with
# the button held (longer than any quiet time), then on and release.
system_drag() {
  local mid_x=$((($1 + $3) / 2)) mid_y=$((($2 + $4) / 2)) old x y w h
  old=$(settings_pos "$SETTINGS")
  read -r x y w h < <(win_geometry "$MAIN")
  xdotool mousemove "$1" "$2" sleep 0.2 mousedown 1 sleep 0.2 mousemove $(($1 + 5)) $(($2 + 5)) \
    sleep 0.2 mousemove "$mid_x" "$mid_y"
  wait_until 10 moved_from "$x" "$y" ||
    { xdotool mouseup 1; fail "openbox did not move the clock with the pointer: $(win_geometry "$MAIN")"; }
  # The button is still held: the move has not ended, nothing is clamped or saved.
  holds 2 saved_at "${old%,*}" "${old#*,}" ||
    { xdotool mouseup 1; fail "the place was saved in the middle of the move: $(settings_pos "$SETTINGS")"; }
  xdotool mousemove $(($3 - 5)) $(($4 - 5)) sleep 0.2 mousemove "$3" "$4" sleep 0.2 mouseup 1
}

# menu_after WHICH: the left button's release went to the window manager,
# which had the pointer for the move, not to the clock; a right-click on the
# face must open the menu all the same, and Escape close it, the clock
# staying put.
menu_after() {
  local x y w h menu
  read -r x y w h < <(win_geometry "$MAIN")
  open_popup_menu "$CLOCK_PID" "$MAIN" $((x + w / 2)) $((y + h / 2))
  menu=$MENU
  xdotool key Escape
  wait_until 5 unmapped "$menu" || fail "Escape did not close the menu opened after $1"
  win_at "$MAIN" "$x" "$y" || fail "the menu after $1 moved the clock to $(win_geometry "$MAIN")"
}

# Down to a top of 755: half under the panel; the work area ends at 770.
system_drag 340 240 340 795
wait_until 10 win_at "$MAIN" 300 685 ||
  fail "after the move down the clock stands at $(win_geometry "$MAIN"), expected (300, 685) above the panel"
wait_until 10 saved_at 300 685 || fail "the end of the move saved ($(settings_pos "$SETTINGS")), expected (300,685)"
menu_after "the move down"

# Left, past the screen's edge.
system_drag 400 720 40 420
wait_until 10 win_at "$MAIN" 0 385 ||
  fail "after the move left the clock stands at $(win_geometry "$MAIN"), expected (0, 385)"
wait_until 10 saved_at 0 385 || fail "the end of the second move saved ($(settings_pos "$SETTINGS")), expected (0,385)"
menu_after "the move left"

kill -TERM "$CLOCK_PID"
wait_exit "$CLOCK_PID" 15 || fail "the clock did not end on SIGTERM"
[ "$(settings_pos "$SETTINGS")" = "0,385" ] || fail "SIGTERM saved ($(settings_pos "$SETTINGS")), expected (0,385)"
echo "PASS: two system moves under openbox, each clamped into the work area and saved when the button was released, the menu opening after each"
