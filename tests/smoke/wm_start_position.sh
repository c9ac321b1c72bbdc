#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Under a real window manager the clock starts where it was left, and knows
# it: over several starts (the window manager places the frame a moment
# after it reparents the clock, so one lucky start proves nothing) the clock
# stands at its saved (300, 200), a right-click at (340, 240) opens the menu
# there, the skin's Exit button works right away, and both ways out (Exit,
# SIGTERM) save (300, 200) again.
# Usage: wm_start_position.sh BIN_DIR   (VP_WM_STARTS sets the number of starts, 8 by default)
set -uo pipefail
SMOKE_NAME=wm_start_position
. "$(dirname "$0")/lib/wm.sh"
wm_init "${1:-}"

STARTS=${VP_WM_STARTS:-8}
[ "$STARTS" -ge 8 ] || STARTS=8
# The built-in skin's Exit button: 16 x 12 at (149, 6) on the face.
EXIT_X=$((300 + 149 + 8))
EXIT_Y=$((200 + 6 + 6))

# The clock's pop-up menu: a viewable override-redirect window of that process.
MENU=""
find_menu() {
  local w
  kill -0 "$CLOCK_PID" 2>/dev/null || return 2
  for w in $(xdotool search --all --pid "$CLOCK_PID" 2>/dev/null); do
    [ "$(map_state "$w")" = IsViewable ] || continue
    xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
    MENU=$w
    return 0
  done
  return 1
}
no_menu() { ! find_menu; }

FAULTS=()
fault() { FAULTS+=("start $1: $2"); }

for run in $(seq "$STARTS"); do
  DATA="$WORK/data-$run"
  mkdir "$DATA"
  # Every other start keeps the clock on top: that path sets its flags twice.
  if [ $((run % 2)) -eq 0 ]; then
    write_pos_settings "$DATA" 300 200 frmTopCheck=1
  else
    write_pos_settings "$DATA" 300 200
  fi
  xdotool mousemove 700 600
  clock_start "$DATA"
  wm_clock_window "$CLOCK_PID"
  read -r X Y W H < <(win_geometry "$WIN")
  [ "$X,$Y" = "300,200" ] || fault "$run" "the window stands at ($X, $Y), expected (300, 200)"

  if [ $((run % 2)) -eq 1 ]; then
    # The Exit button, pressed as soon as the window is managed.
    xdotool mousemove "$EXIT_X" "$EXIT_Y" click 1
    if ! wait_exit "$CLOCK_PID" 15; then
      fault "$run" "the Exit button did nothing"
      kill -TERM "$CLOCK_PID"
      wait_exit "$CLOCK_PID" 15 || fail "start $run: the clock does not end on SIGTERM either"
    fi
  else
    xdotool mousemove 340 240 click 3
    if wait_until 10 find_menu; then
      read -r MX MY _ < <(win_geometry "$MENU")
      [ "$MX,$MY" = "340,240" ] || fault "$run" "a right-click at (340, 240) opened the menu at ($MX, $MY)"
      xdotool key Escape
      wait_until 10 no_menu || fail "start $run: Escape does not close the menu"
    else
      fault "$run" "a right-click on the face opened no menu"
    fi
    kill -TERM "$CLOCK_PID"
    wait_exit "$CLOCK_PID" 15 || fail "start $run: the clock does not end on SIGTERM"
  fi
  [ "$EXIT_STATUS" = 0 ] || fault "$run" "the clock ended with status $EXIT_STATUS"
  SAVED=$(settings_pos "$DATA/s003All.dat")
  [ "$SAVED" = "300,200" ] || fault "$run" "the clock saved ($SAVED), expected (300,200)"
done

if ((${#FAULTS[@]})); then
  printf '  %s\n' "${FAULTS[@]}" >&2
  fail "$(printf '%s\n' "${FAULTS[@]}" | cut -d: -f1 | sort -u | wc -l) of $STARTS starts under openbox went wrong"
fi
echo "PASS: $STARTS starts under openbox at (300, 200); menu at the pointer, Exit works at once, the place is saved"
