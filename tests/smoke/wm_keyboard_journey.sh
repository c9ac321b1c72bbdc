#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The clock worked without a mouse, under a window manager:
#  - with the clock active, the Menu key opens its pop-up menu and Escape
#    closes it; Shift+F10 opens it again, and its Options item (two up from
#    the end) opens the options dialog;
#  - in the dialog the keyboard alone reaches the Standard page's fields in
#    the order they stand on the screen, fills in a time one minute ahead and
#    a message, goes back to Add and presses it with Return, then goes on to
#    OK and presses that with Return;
#  - OK writes the one new line, and at its second the message window of the
#    first Standard timer comes up.
# Usage: wm_keyboard_journey.sh BIN_DIR
set -uo pipefail
export LC_ALL=C.UTF-8 TZ=UTC
SMOKE_NAME=wm_keyboard_journey
. "$(dirname "$0")/lib/wm.sh"
wm_init "${1:-}"
. "$(dirname "$0")/lib/timerfiles.sh"

DATA="$WORK/data"
mkdir "$DATA"
STANDARD="$DATA/s001Stan.dat"
write_pos_settings "$DATA" 300 200 cursorEscape=0 vpSaveLimit=0
AT="2026-12-09 10:29:10"
MESSAGE="Tea_time now"
EXPECTED="1111111_1_10_30_10_0_00_01_0000_0043_$(printf '%04d' ${#MESSAGE})_$MESSAGE"
DUE=60 # seconds after --at

LAUNCH_MS=$(now_ms)
clock_start "$DATA" --at "$AT"
wm_clock_window "$CLOCK_PID"
MAIN=$WIN
SHOWN_MS=$(now_ms)

title_of() { xdotool getwindowname "$1" 2>/dev/null; }
is_active() { [ "$(active_window)" = "$(($1))" ]; }
popup_shown() { find_popup "$CLOCK_PID" "$MAIN"; }
no_popup() { ! find_popup "$CLOCK_PID" "$MAIN"; }

# The keyboard goes to the active window: make it the clock.
activate_clock() {
  xdotool windowactivate "$MAIN" 2>/dev/null
  wait_until 10 is_active "$MAIN" || fail "the clock did not become the active window"
}

# --- the menu from the keyboard, twice (a menu that opened by chance would
# not close on Escape and open again on the other key)
activate_clock
xdotool key Menu
wait_until 10 popup_shown || fail "the Menu key did not open the clock's menu"
sleep 0.3 # the menu takes the keyboard a moment after it is shown
xdotool key Escape
wait_until 10 no_popup || fail "Escape did not close the clock's menu"
activate_clock
xdotool key shift+F10
wait_until 10 popup_shown || fail "Shift+F10 did not open the clock's menu"
sleep 0.3
xdotool key Up Up Return
options_window() {
  local w
  kill -0 "$CLOCK_PID" 2>/dev/null || return 2
  for w in $(xdotool search --all --pid "$CLOCK_PID" --onlyvisible --name '^Options' 2>/dev/null); do
    [ "$w" = "$MAIN" ] && continue
    client_listed "$w" || continue
    DIALOG=$w
    return 0
  done
  return 1
}
DIALOG=""
wait_until 15 options_window || fail "no options dialog after the menu's Options item"
wait_until 10 is_active "$DIALOG" || xdotool windowactivate --sync "$DIALOG"
wait_until 10 is_active "$DIALOG" || fail "the options dialog did not take the keyboard"
sleep 0.5 # the dialog takes the keyboard a moment after it is shown

# A close box only: the Motif functions allow close (32) of minimise (8),
# maximise (16) and close, and the window manager offers no maximising.
# (openbox keeps its minimise button whatever a window asks.)
motif_functions() {
  local flags functions
  read -r flags functions < <(xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null |
    sed -n 's/^_MOTIF_WM_HINTS([A-Z_]*) = \([0-9a-fx]*\), \([0-9a-fx]*\),.*/\1 \2/p')
  [ -n "$flags" ] && [ $((flags & 1)) -eq 1 ] && echo $((functions & 56))
}
[ "$(motif_functions "$DIALOG")" = 32 ] ||
  fail "the options dialog asks for more than a close box: $(xprop -id "$DIALOG" _MOTIF_WM_HINTS)"
xprop -id "$DIALOG" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE &&
  fail "the options dialog can be maximised: $(xprop -id "$DIALOG" _NET_WM_ALLOWED_ACTIONS)"

keys() { xdotool key --delay 40 "$@"; }
tabs() { local i; for ((i = 0; i < $2; i++)); do keys "$1"; done; }
type_into() { keys ctrl+a; xdotool type --delay 20 "$1"; }

# The focus starts on the page tabs, the Standard page shown. On the screen:
# the list, Add, Delete, Delete all, Reset, the seven day boxes, the mode
# button, then the hour.
tabs Tab 14
type_into 10
tabs Tab 1
type_into 30
tabs Tab 1
type_into 10
# The repeat count, the message box, the file edit and its three buttons,
# then the message text.
tabs Tab 7
type_into "$MESSAGE"
# Back the same way past the fields to Add (21 steps), Return; then forward
# again to the message text and on to OK (22 steps), Return.
tabs shift+Tab 21
keys Return
tabs Tab 22
keys Return
wait_until 10 unmapped "$DIALOG" || fail "Return did not press OK (the dialog stayed open)"

written() { [ -f "$STANDARD" ] && [ "$(tr -d '\r' <"$STANDARD")" = "$EXPECTED" ]; }
wait_until 5 written ||
  fail "after OK the Standard timer file holds '$(tr -d '\r' <"$STANDARD" 2>/dev/null)', not '$EXPECTED'"

# The message window of the first Standard timer, at its second.
CAPTION="Standard timer (1)"
message_window() {
  local w
  kill -0 "$CLOCK_PID" 2>/dev/null || return 2
  for w in $(xdotool search --all --pid "$CLOCK_PID" --onlyvisible --name '' 2>/dev/null); do
    [ "$w" = "$MAIN" ] && continue
    [ "$(title_of "$w")" = "$CAPTION" ] || continue
    MSG=$w
    return 0
  done
  return 1
}
MSG=""
LATEST_S=$(((SHOWN_MS + DUE * 1000 + 5000 - $(now_ms)) / 1000 + 1))
[ "$LATEST_S" -gt 0 ] || LATEST_S=1
wait_until "$LATEST_S" message_window || fail "no message window \"$CAPTION\" by its second (+$DUE s)"
[ "$(now_ms)" -ge $((LAUNCH_MS + DUE * 1000)) ] || fail "\"$CAPTION\" came up before its second"

# Return in the message window closes it; the clock ends cleanly.
wait_until 10 is_active "$MSG" || xdotool windowactivate "$MSG" 2>/dev/null
wait_until 10 is_active "$MSG" || fail "the message window did not take the keyboard"
keys Return
wait_until 5 unmapped "$MSG" || fail "Return did not close the message window"
kill -TERM "$CLOCK_PID"
wait_exit "$CLOCK_PID" 15 || fail "the clock still runs 15 s after SIGTERM"
[ "$EXIT_STATUS" = 0 ] || fail "SIGTERM ended the clock with status $EXIT_STATUS"
echo "PASS ($SMOKE_NAME): options opened, a Standard timer added and OK pressed by keyboard alone; it fired"
