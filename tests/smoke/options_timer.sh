#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A Standard timer set through the real options dialog fires. The clock
# starts at a known instant (--at) with no timers; from its menu the options
# dialog opens on the Standard page, where the keyboard alone fills the edit
# area with a time one minute ahead and a message, presses Add and then OK.
# OK writes the new line to the Standard timer file at once, and at that
# second the message window comes up, titled for the first Standard timer.
# Usage: options_timer.sh BIN_DIR
set -uo pipefail
# The seconds are those of the clock's own local time.
export LC_ALL=C.UTF-8 TZ=UTC
SMOKE_NAME=options_timer
. "$(dirname "$0")/lib/xvfb.sh"
smoke_init "${1:-}"

DATA="$WORK/data"
mkdir "$DATA"
STANDARD="$DATA/s001Stan.dat"
AT="2026-12-09 10:29:10"
# Every day, 24-hour form, 10:30:10, message shown, no action, once.
MESSAGE="Tea_time now"
EXPECTED="1111111_1_10_30_10_0_00_01_0000_0043_$(printf '%04d' ${#MESSAGE})_$MESSAGE"
DUE=60 # seconds after --at

. "$(dirname "$0")/lib/timerfiles.sh"
since_start() { local ms=$(($(now_ms) - LAUNCH_MS)); printf '+%d.%03d s' $((ms / 1000)) $((ms % 1000)); }

# The clock's time passes --at after the launch and before its window shows:
# the timer is due from LAUNCH + DUE on, and at the latest by SHOWN + DUE
# plus a tick (the slack covers a busy machine).
LAUNCH_MS=$(now_ms)
clock_start "$DATA" --at "$AT"
clock_window "$CLOCK_PID"
MAIN=$WIN
SHOWN_MS=$(now_ms)
SLACK_MS=2000

title_of() { xdotool getwindowname "$1" 2>/dev/null; }

open_options "$CLOCK_PID" "$MAIN"
case "$(title_of "$DIALOG")" in Options*) ;; *) fail "the dialog is titled '$(title_of "$DIALOG")', not Options" ;; esac

keys() { xdotool key --window "$DIALOG" --delay 40 "$@"; }
tabs() { local i; for ((i = 0; i < $1; i++)); do keys Tab; done; }
# type_into TEXT: replaces the text of the edit that has the focus.
type_into() { keys ctrl+a; xdotool type --window "$DIALOG" --delay 20 "$1"; }

# To the next page and back: the Standard page, the focus on the page
# control. Then the page in the order of the screen: the list, Add, Delete,
# Delete all, Reset, the seven day boxes and the mode button come before
# the hour.
keys ctrl+Tab ctrl+shift+Tab
tabs 14
type_into 10
tabs 1
type_into 30
tabs 1
type_into 10
# Past the repeat count, the message box, the file edit and the three
# action buttons to the message text; then back past the fields to Add
# (21 steps), and forward again past the message text to OK (22 steps).
tabs 7
type_into "$MESSAGE"
backtabs() { local i; for ((i = 0; i < $1; i++)); do keys shift+Tab; done; }
backtabs 21
keys space
tabs 22
keys space
wait_until 10 unmapped "$DIALOG" || fail "OK did not close the dialog"

# OK saved the lists: exactly the one new line.
written() { [ -f "$STANDARD" ] && [ "$(tr -d '\r' <"$STANDARD")" = "$EXPECTED" ]; }
wait_until 5 written ||
  fail "after OK the Standard timer file holds '$(tr -d '\r' <"$STANDARD" 2>/dev/null)', not '$EXPECTED'"

# The clock's windows besides its face: the message window when it comes.
message_windows() {
  local w
  for w in $(xdotool search --all --pid "$CLOCK_PID" --onlyvisible --name '' 2>/dev/null); do
    [ "$w" = "$MAIN" ] || echo "$w"
  done
}
CAPTION="Standard timer (1)"
EARLIEST=$((LAUNCH_MS + DUE * 1000))
LATEST=$((SHOWN_MS + DUE * 1000 + SLACK_MS))
MSG=""
while [ -z "$MSG" ]; do
  kill -0 "$CLOCK_PID" 2>/dev/null || fail "the clock ended while waiting for its timer"
  for w in $(message_windows); do
    [ "$(title_of "$w")" = "$CAPTION" ] ||
      fail "a window \"$(title_of "$w")\" came up at $(since_start) while waiting for \"$CAPTION\""
    [ "$(now_ms)" -ge "$EARLIEST" ] || fail "\"$CAPTION\" came up at $(since_start), before its second (+$DUE s)"
    MSG=$w
  done
  [ -n "$MSG" ] || [ "$(now_ms)" -le "$LATEST" ] ||
    fail "no message window \"$CAPTION\" by $(since_start) (due at +$DUE s)"
  [ -n "$MSG" ] || sleep 0.1
done

# OK in the message window closes it; the clock ends cleanly.
read -r X Y W H < <(win_geometry "$MSG")
xdotool mousemove $((X + W / 2)) $((Y + H - 20)) sleep 0.1 click 1
wait_until 3 unmapped "$MSG" || fail "the message window stayed after a click on OK"
kill -TERM "$CLOCK_PID"
wait_exit "$CLOCK_PID" 15 || fail "the clock still runs 15 s after SIGTERM"
[ "$EXIT_STATUS" = 0 ] || fail "SIGTERM ended the clock with status $EXIT_STATUS"
written || fail "the Standard timer file changed at exit: '$(tr -d '\r' <"$STANDARD")'"
echo "PASS ($SMOKE_NAME): a Standard timer added through the options dialog fired at its second"
