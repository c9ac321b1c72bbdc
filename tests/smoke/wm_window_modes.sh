#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The clock's window modes under a real window manager (openbox, tint2 as
# taskbar):
#  - shown, it has no taskbar entry and its titles read exactly
#    "Vantoro-Pendl"; with frmTopCheck=1 it is top-most from the start and
#    stays so;
#  - minimised, it is an iconic window with a taskbar entry titled with the
#    clock text;
#  - one activation restores it (wmctrl -a, a click on its tint2 entry,
#    _NET_ACTIVE_WINDOW from a pager), every time: shown again at its place,
#    top-most, without taskbar entry, titled "Vantoro-Pendl".
# Usage: wm_window_modes.sh BIN_DIR
set -uo pipefail
SMOKE_NAME=wm_window_modes
. "$(dirname "$0")/lib/wm.sh"
wm_init "${1:-}"

DATA="$WORK/data"
mkdir "$DATA"
write_pos_settings "$DATA" 300 200 frmTopCheck=1
clock_start "$DATA" --at "2026-11-05 14:03:09"
wm_clock_window "$CLOCK_PID"
MAIN=$WIN

wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'; }
describe() {
  echo "$(map_state "$MAIN"), WM_STATE $(wm_state "$MAIN"), at $(win_geometry "$MAIN")," \
    "WM_NAME '$(wm_name "$MAIN")', _NET_WM_NAME '$(net_wm_name "$MAIN")'," \
    "state [$(net_state "$MAIN" | tr '\n' ' ')], listed $(client_listed "$MAIN" && echo yes || echo no)," \
    "active $(active_window)"
}
titled() { [ "$(wm_name "$1")" = "$2" ] && [ "$(net_wm_name "$1")" = "$2" ]; }
clock_titled() {
  local t
  t=$(wm_name "$1")
  [[ $t =~ ^11/5\ 14:0[3-5]:[0-5][0-9]$ ]] && [ "$(net_wm_name "$1")" = "$t" ]
}

# shown: viewable, managed, at home, top-most, titled exactly, no taskbar entry
is_shown() {
  [ "$(map_state "$MAIN")" = IsViewable ] && [ "$(wm_state "$MAIN")" = Normal ] || return 1
  win_at "$MAIN" 300 200 || return 1
  titled "$MAIN" Vantoro-Pendl || return 1
  has_state "$MAIN" _NET_WM_STATE_ABOVE || return 1
  ! taskbar_shows "$MAIN"
}
is_minimised() {
  [ "$(wm_state "$MAIN")" = Iconic ] || return 1
  taskbar_shows "$MAIN" || return 1
  clock_titled "$MAIN"
}

wait_until 10 is_shown || fail "the clock did not start shown, top-most and off the taskbar: $(describe)"
holds 3 is_shown || fail "the started clock did not stay top-most and off the taskbar: $(describe)"

# The skin's Minimise button.
minimise() {
  click_skin_button "$MAIN" minimise
  wait_until 10 is_minimised || fail "$1: the Minimise button did not minimise the clock: $(describe)"
  xdotool mousemove 700 400
}
# restored LABEL: one activation brought the clock back as itself.
restored() {
  wait_until 10 is_shown || fail "$1: one activation did not restore the clock: $(describe)"
  holds 2 is_shown || fail "$1: the restored clock did not stay top-most and off the taskbar: $(describe)"
}

minimise "first minimise"
wmctrl -i -a "$MAIN"
restored "wmctrl -a"

minimise "second minimise"
# tint2's only task button is the panel's left end: the task list comes first.
xdotool mousemove 40 785 click 1
restored "a click on the taskbar entry"

minimise "third minimise"
xdotool windowactivate "$MAIN" 2>/dev/null
restored "_NET_ACTIVE_WINDOW from a pager"

kill -TERM "$CLOCK_PID"
wait_exit "$CLOCK_PID" 15 || fail "the clock did not end on SIGTERM"
[ "$EXIT_STATUS" = 0 ] || fail "SIGTERM ended the clock with status $EXIT_STATUS"
[ "$(settings_pos "$DATA/s003All.dat")" = "300,200" ] ||
  fail "the clock saved ($(settings_pos "$DATA/s003All.dat")), expected (300,200)"
echo "PASS: top-most and off the taskbar from the start; minimised three times, each restored by one activation"
