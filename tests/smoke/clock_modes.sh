#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Minimising and restoring the real clock: the skin's Minimise button takes
# the skip-taskbar mark off the clock's window (so it gets a taskbar entry)
# and titles it with the running clock text; when the window system
# restores it, it is the clock again at the same place without a taskbar
# entry, still translucent as its settings say, and the menu's Minimise item
# minimises it again. No window manager runs here, so nobody iconifies the
# window; wm_window_modes.sh checks that part under openbox.
# Usage: clock_modes.sh BIN_DIR
set -uo pipefail
SMOKE_NAME=clock_modes
. "$(dirname "$0")/lib/xvfb.sh"
smoke_init "${1:-}"

DATA="$WORK/data"
mkdir "$DATA"
# A place saved under this very screen layout (one 1280 x 800 screen), stay
# on top, and a hand-written opacity of 300, of which the low 8 bits (44) count.
printf '[pos]\r\nmonitorCount=1\r\ndesktopLeft=0\r\ndesktopTop=0\r\ndesktopWidth=1280\r\ndesktopHeight=800\r\nLeft=300\r\nTop=200\r\n[data]\r\nfrmTopCheck=1\r\ntransMainCheck=1\r\ntransMainCount=300\r\n' \
  >"$DATA/s003All.dat"

clock_start "$DATA" --at "2026-11-05 14:03:09"
clock_window "$CLOCK_PID"
MAIN=$WIN
read -r X Y W H < <(win_geometry "$MAIN")
[ "$X,$Y,$W,$H" = "300,200,170,85" ] || fail "the clock opened as ${W}x${H} at ($X, $Y), expected 170x85 at (300, 200)"

# Qt hands the opacity to the window system as a fraction of 0xffffffff.
opacity_is_44() {
  local v
  v=$(xprop -id "$1" _NET_WM_WINDOW_OPACITY 2>/dev/null | awk '/= /{print $NF}')
  [ -n "$v" ] && [ "$v" -ge 741092390 ] && [ "$v" -le 741092400 ]
}
on_top() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_ABOVE; }
wait_until 5 opacity_is_44 "$MAIN" ||
  fail "opacity is not 44/255: $(xprop -id "$MAIN" _NET_WM_WINDOW_OPACITY)"
on_top "$MAIN" || fail "frmTopCheck=1 did not keep the clock on top: $(xprop -id "$MAIN" _NET_WM_STATE)"

# The clock's window, whatever its title and state: the top-level window of
# that process with the background's size.
main_window() {
  local w x y ww hh
  for w in $(xwininfo -root -children 2>/dev/null | awk '$1 ~ /^0x/ {print $1}'); do
    xprop -id "$w" _NET_WM_PID 2>/dev/null | grep -q "= $CLOCK_PID\$" || continue
    read -r x y ww hh < <(win_geometry "$w")
    [ "$ww" = 170 ] && [ "$hh" = 85 ] && { printf '%d\n' "$w"; return 0; }
  done
  return 1
}
title() { xprop -id "$1" WM_NAME 2>/dev/null | sed -n 's/^WM_NAME([A-Z_0-9]*) = "\(.*\)"$/\1/p'; }

# Minimised: iconic to the window system (unmapped, or marked hidden where
# no window manager unmaps it), an ordinary window (a taskbar entry) rather
# than a utility window, titled with the clock text.
is_minimised() {
  local w
  w=$(main_window) || return 1
  xprop -id "$w" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR && return 1
  title "$w" | grep -Eq '^11/5 14:0[34]:[0-5][0-9]$'
}
is_shown() {
  local w
  w=$(main_window) || return 1
  [ "$(map_state "$w")" = IsViewable ] || return 1
  # (a hidden mark may linger: clearing it is a window manager's job)
  xprop -id "$w" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR || return 1
  [ "$(title "$w")" = Vantoro-Pendl ] || return 1
  win_at "$w" 300 200
}
describe() {
  local w
  w=$(main_window) || { echo "no window"; return; }
  echo "$(map_state "$w") at $(win_geometry "$w"), title '$(title "$w")'," \
    "$(xprop -id "$w" _NET_WM_WINDOW_TYPE _NET_WM_STATE 2>&1 | tr '\n' ' ')"
}
title_differs() { [ "$(title "$(main_window)")" != "$1" ]; }

press_minimise() { click_skin_button "$(main_window)" minimise; }

press_minimise
wait_until 10 is_minimised ||
  fail "the Minimise button did not minimise the clock: $(describe)"
MIN=$(main_window)
FIRST=$(title "$MIN")
wait_until 5 title_differs "$FIRST" || fail "the minimised title stays '$FIRST': the title clock does not run"
wm_set_state "$MIN" iconic || fail "could not mark the window iconic"
holds 0.5 is_minimised || fail "the clock left the minimised state when the window system confirmed it"

wm_set_state "$MIN" normal || fail "could not restore the window"
wait_until 10 is_shown ||
  fail "the clock did not come back as itself at (300, 200): $(describe)"
kill -0 "$CLOCK_PID" 2>/dev/null || fail "the clock ended while restoring"
# (Whether it is on top again cannot be seen reliably here: a mapped window
# asks the window manager for that, and none runs.)
wait_until 5 opacity_is_44 "$(main_window)" || fail "the restored clock lost its opacity: $(describe)"

# Back in the shown state, the menu's Minimise item (the fourth; the three
# above it are always enabled) minimises again.
open_popup_menu "$CLOCK_PID" "$(main_window)" 340 240
xdotool key Down Down Down Down sleep 0.2 key Return
wait_until 10 is_minimised || fail "the menu's Minimise did not minimise the restored clock: $(describe)"
MIN=$(main_window)
wm_set_state "$MIN" iconic || fail "could not mark the window iconic"
holds 0.5 is_minimised || fail "the clock left the minimised state a second time: $(describe)"
wm_set_state "$MIN" normal || fail "could not restore the window"
wait_until 10 is_shown || fail "the clock did not come back a second time: $(describe)"

kill -TERM "$CLOCK_PID"
wait_exit "$CLOCK_PID" 15 || fail "the clock did not end on SIGTERM"
[ "$EXIT_STATUS" = 0 ] || fail "SIGTERM ended the clock with status $EXIT_STATUS"
[ "$(settings_value "$DATA/s003All.dat" Left),$(settings_value "$DATA/s003All.dat" Top)" = "300,200" ] ||
  fail "the saved place after minimising is not (300, 200)"

echo "PASS: on top with opacity 44; Minimise button minimises with the clock title, restore brings the clock back at (300, 200)"
