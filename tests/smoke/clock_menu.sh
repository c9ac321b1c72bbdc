#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The pop-up menu of the real clock: a right-click on the face opens it as its
# own override-redirect window at the pointer, Escape closes it and leaves
# the clock running, and a click on its Exit item saves everything (which
# nothing did before) and ends the program with status 0; so does the skin's
# Exit button.
# Usage: clock_menu.sh BIN_DIR
set -uo pipefail
SMOKE_NAME=clock_menu
. "$(dirname "$0")/lib/xvfb.sh"
smoke_init "${1:-}"

DATA="$WORK/data"
mkdir "$DATA"
SETTINGS="$DATA/s003All.dat"

clock_start "$DATA"
clock_window "$CLOCK_PID"
MAIN=$WIN

# A viewable window of the clock other than its main window.
MENU=""
find_menu() { find_popup "$CLOCK_PID" "$MAIN"; }
menu_gone() { ! find_menu; }

find_menu && fail "a second window is visible before the menu was asked for"

open_popup_menu "$CLOCK_PID" "$MAIN" 40 40
xwininfo -id "$MENU" | grep -q 'Override Redirect State: yes' ||
  fail "the menu window is not override-redirect"
read -r MX MY MW MH < <(win_geometry "$MENU")
[ "$MX" = 40 ] && [ "$MY" = 40 ] || fail "the menu opened at ($MX, $MY), expected at the pointer (40, 40)"
[ "$MW" -gt 40 ] && [ "$MH" -gt 100 ] || fail "the menu is only ${MW}x${MH}"

xdotool key Escape
wait_until 10 menu_gone || fail "Escape did not close the menu"
kill -0 "$CLOCK_PID" 2>/dev/null || fail "Escape on the menu ended the clock"
[ "$(map_state "$MAIN")" = IsViewable ] || fail "the clock is not visible after the menu closed"
win_at "$MAIN" 0 0 || fail "closing the menu moved the clock to $(win_geometry "$MAIN")"

# Nothing so far writes the settings section: only a save of everything does.
if [ -f "$SETTINGS" ] && grep -q '^\[data\]' "$SETTINGS"; then
  fail "section [data] was written before Exit"
fi

# Exit is the last item: click it with the mouse.
open_popup_menu "$CLOCK_PID" "$MAIN" 40 40
read -r MX MY MW MH < <(win_geometry "$MENU")
xdotool mousemove $((MX + MW / 2)) $((MY + MH - 12)) sleep 0.3 click 1
wait_exit "$CLOCK_PID" 20 || fail "the clock still runs 20 s after Exit was chosen"
[ "$EXIT_STATUS" = 0 ] || fail "Exit ended the clock with status $EXIT_STATUS"

[ -f "$SETTINGS" ] || fail "Exit wrote no s003All.dat"
grep -q '^\[pos\]' "$SETTINGS" || fail "s003All.dat has no section [pos]"
grep -q '^\[data\]' "$SETTINGS" || fail "s003All.dat has no section [data]"
[ "$(settings_value "$SETTINGS" Left)" = 0 ] || fail "saved Left is not 0"
[ "$(settings_value "$SETTINGS" frmMoveCheck)" = 1 ] || fail "saved frmMoveCheck is not the default 1"
[ "$(settings_value "$SETTINGS" fileSkin)" = 1 ] || fail "the last key, fileSkin, is not saved as 1"
for f in s001Stan.dat s001Peri.dat s002Sche.dat s001Cont.dat s001Laun.dat; do
  [ -f "$DATA/$f" ] || fail "Exit did not write $f"
done
# the settings, the five lists and the lock, and nothing half-written beside them
FILES=$(ls -A "$DATA" | tr '\n' ' ')
[ "$FILES" = ".vantoro-pendl.lock s001Cont.dat s001Laun.dat s001Peri.dat s001Stan.dat s002Sche.dat s003All.dat " ] ||
  fail "the data folder holds: $FILES"

# The skin's Exit button is the same way out; the lock set just before with
# the Lock button is saved with it.
clock_start "$DATA"
clock_window "$CLOCK_PID"
click_skin_button "$WIN" lock
click_skin_button "$WIN" exit
wait_exit "$CLOCK_PID" 20 || fail "the clock still runs 20 s after its Exit button"
[ "$EXIT_STATUS" = 0 ] || fail "the Exit button ended the clock with status $EXIT_STATUS"
[ "$(settings_value "$SETTINGS" frmMoveCheck)" = 0 ] || fail "the Exit button did not save the lock"

echo "PASS: menu at the pointer, Escape closes it, menu Exit and the Exit button save and end with status 0"
