#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real clock and the real pointer.
#  - Cursor escape: the clock jumps one width away when the pointer comes
#    over it and goes home when the pointer leaves; a clock caught with the
#    left button, dragged and released stays there and escapes to the left
#    near the right edge; closing the menu and SIGTERM bring it home first.
#  - The system move (frmMoveCheck=2): with no window manager to move it the
#    clock still follows the pointer and is kept on the screen afterwards.
# Usage: clock_pointer.sh BIN_DIR
set -uo pipefail
SMOKE_NAME=clock_pointer
. "$(dirname "$0")/lib/xvfb.sh"
smoke_init "${1:-}"

away() { xdotool mousemove 640 700; }
# over X Y: the pointer comes to (X, Y) in two small steps, as a hand does.
over() { xdotool mousemove $(($1 - 10)) "$2" sleep 0.1 mousemove "$1" "$2"; }
expect_at() { # X Y WHAT
  wait_until 5 win_at "$WIN" "$1" "$2" || fail "$3: the clock is at $(win_geometry "$WIN"), expected ($1, $2)"
}

# --- cursor escape, from home (0, 0) on a 1280 wide screen
ESC="$WORK/escape"
mkdir "$ESC"
printf '[data]\r\ncursorEscape=1\r\n' >"$ESC/s003All.dat"
away
clock_start "$ESC"
ESCAPER=$CLOCK_PID
clock_window "$ESCAPER"
expect_at 0 0 "at start"

over 60 50
expect_at 170 0 "the pointer came over the clock (it should run one width right)"
away
expect_at 0 0 "the pointer left (it should come home)"

# caught on its escaped place, dragged by (800, 300) and released
over 60 50
expect_at 170 0 "the pointer came back"
xdotool mousemove 230 50 sleep 0.2 mousedown 1 sleep 0.2 mousemove 630 200 sleep 0.2 \
  mousemove 1030 350 sleep 0.3 mouseup 1
expect_at 970 300 "caught and dragged"
holds 0.5 win_at "$WIN" 970 300 ||
  fail "released with the pointer on it, the clock moved to $(win_geometry "$WIN")"
away
holds 0.5 win_at "$WIN" 970 300 ||
  fail "released and left, the clock moved to $(win_geometry "$WIN") (it should stay: that is its new home)"

# from there one more width would leave the screen: it escapes left
over 1030 340
expect_at 800 300 "the pointer came over the clock near the right edge (it should run left)"
away
expect_at 970 300 "the pointer left the clock escaped to the left"

# the menu opened on the escaped clock sends it home when it closes
over 1030 340
expect_at 800 300 "the pointer came back before the menu"
open_popup_menu "$ESCAPER" "$WIN" 860 340
xdotool key Escape
expect_at 970 300 "the menu closed"

# SIGTERM while escaped saves the home place
over 1030 340
expect_at 800 300 "the pointer came back before SIGTERM"
kill -TERM "$ESCAPER"
wait_exit "$ESCAPER" 15 || fail "the escaped clock did not end on SIGTERM"
[ "$EXIT_STATUS" = 0 ] || fail "SIGTERM ended the escaped clock with status $EXIT_STATUS"
[ "$(settings_value "$ESC/s003All.dat" Left),$(settings_value "$ESC/s003All.dat" Top)" = "970,300" ] ||
  fail "the escaped clock saved ($(settings_value "$ESC/s003All.dat" Left), $(settings_value "$ESC/s003All.dat" Top)), expected its home (970, 300)"

# --- system move without a window manager
SYS="$WORK/system move"
mkdir "$SYS"
printf '[data]\r\nfrmMoveCheck=2\r\nfrmMoveWindow=1\r\n' >"$SYS/s003All.dat"
away
clock_start "$SYS"
MOVER=$CLOCK_PID
clock_window "$MOVER"
expect_at 0 0 "system move clock at start"
drag 40 40 240 140
expect_at 200 100 "the system move by (200, 100)"
# the pointer stops at the screen's edge; the clamp keeps the whole clock on it
drag 240 140 1279 799
expect_at 1110 715 "the system move past the bottom right corner"
kill -0 "$MOVER" 2>/dev/null || fail "the system move ended the clock"

echo "PASS: cursor escape runs, returns, is caught and moved, comes home for the menu and the save; system move follows and clamps"
