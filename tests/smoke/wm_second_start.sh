#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A second start on the same data folder brings the running clock to the
# front under a real window manager (openbox prevents focus stealing), and
# exits: once while the first clock is minimised (it comes back restored),
# once while another window covers it.
# Usage: wm_second_start.sh BIN_DIR
set -uo pipefail
SMOKE_NAME=wm_second_start
. "$(dirname "$0")/lib/wm.sh"
wm_init "${1:-}"

mkdir "$WORK/a" "$WORK/b"
write_pos_settings "$WORK/a" 300 200
write_pos_settings "$WORK/b" 300 200
clock_start "$WORK/a"
FIRST=$CLOCK_PID
wm_clock_window "$FIRST"
A=$WIN

wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'; }
# stack_index WIN: its place in the window manager's stacking order (0 = bottom).
stack_index() {
  local i=0 id
  for id in $(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | grep -o '0x[0-9a-fA-F]*'); do
    [ "$((id))" -eq "$(($1))" ] && { echo "$i"; return 0; }
    i=$((i + 1))
  done
  echo -1
}
describe() {
  echo "first: $(map_state "$A") $(wm_state "$A") at $(win_geometry "$A"), stacked $(stack_index "$A");" \
    "other: stacked $(stack_index "$B"); active $(active_window)"
}
in_front() {
  [ "$(map_state "$A")" = IsViewable ] && [ "$(wm_state "$A")" = Normal ] || return 1
  [ "$(stack_index "$A")" -gt "$(stack_index "$B")" ] || return 1
  [ "$(active_window)" = "$((A))" ]
}
second_start() {
  "$CLOCK" --data-dir "$WORK/a" >"$WORK/clock-second.log" 2>&1 &
  local pid=$!
  wait_exit "$pid" 30 || { kill -KILL "$pid"; fail "$1: the second start did not end"; }
  [ "$EXIT_STATUS" = 0 ] || fail "$1: the second start ended with status $EXIT_STATUS"
}

# Minimised (the skin's Minimise button), then a second clock on another
# folder opens at the same place.
click_skin_button "$A" minimise
iconic() { [ "$(wm_state "$A")" = Iconic ]; }
wait_until 10 iconic || fail "the Minimise button did not minimise the first clock"
xdotool mousemove 700 400
clock_start "$WORK/b"
OTHER=$CLOCK_PID
wm_clock_window "$OTHER"
B=$WIN

second_start "while minimised"
wait_until 20 in_front || fail "a second start did not bring the minimised clock back to the front: $(describe)"

# The other clock is brought forward (as a pager does) and covers the first one.
wmctrl -i -a "$B"
other_in_front() { [ "$(stack_index "$B")" -gt "$(stack_index "$A")" ]; }
wait_until 10 other_in_front || fail "activating the other clock did not raise it: $(describe)"
second_start "while covered"
wait_until 20 in_front || fail "a second start did not bring the covered clock to the front: $(describe)"

kill -0 "$FIRST" 2>/dev/null || fail "the first clock ended"
echo "PASS: a second start brings the first clock to the front, restored from minimised and from under another window"
