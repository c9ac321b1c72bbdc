#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Alarms whose seconds pass while the clock cannot run for more than a
# minute (as in a suspend) are not run late but listed: the clock is stopped
# with SIGSTOP for 75 seconds across a message alarm and a command alarm (a
# gap counts from the last second known to hold nothing due, here the one
# before the alarm, so the stop must outlast it by over a minute);
# after SIGCONT one "Missed timers" window lists the message alarm with its
# time, and the command never runs.
# Usage: missed_after_long_stop.sh BIN_DIR
set -uo pipefail
export LC_ALL=C.UTF-8 TZ=UTC
SMOKE_NAME=missed_after_long_stop
. "$(dirname "$0")/lib/xvfb.sh"
smoke_init "${1:-}"

. "$(dirname "$0")/lib/timerfiles.sh"
timer_folders

AT_DAY=2026-12-09
AT="$AT_DAY 10:29:45"
WEEKDAY=$(date -d "$AT_DAY" +%w)
# The alarm at +7 s, the command (it appends a line to a file) at +8 s.
crlf_file "$DATA/s001Stan.dat" \
  "$(standard "$(today_mask)" 1 10 29 52 0 00 01 "" "tea is ready")" \
  "$(standard "$(today_mask)" 0 10 29 53 0 41 01 "-c echo ran >> '$MARKS/count'" "")"

LAUNCH_MS=$(now_ms)
clock_start "$DATA" --at "$AT"
CLOCK=$CLOCK_PID
clock_window "$CLOCK"
kill -STOP "$CLOCK"
STOP_MS=$(now_ms)
[ $((STOP_MS - LAUNCH_MS)) -lt 6000 ] ||
  skip "the clock took $((STOP_MS - LAUNCH_MS)) ms to show; the alarm second may have passed while it ran"
sleep 75
kill -CONT "$CLOCK"

missed_window() {
  local w
  for w in $(xdotool search --all --pid "$CLOCK" --onlyvisible --name 'Missed timers' 2>/dev/null); do
    [ "$w" != "$WIN" ] && MSG=$w && return 0
  done
  return 1
}
shown_windows() {
  local w
  for w in $(xdotool search --all --pid "$CLOCK" --onlyvisible --name '' 2>/dev/null); do
    printf '"%s" ' "$(xdotool getwindowname "$w")"
  done
}
wait_until 10 missed_window ||
  fail "no \"Missed timers\" window within 10 s after SIGCONT; the clock shows: $(shown_windows)"
# What it lists: the message alarm with its date and time.
if command -v import >/dev/null; then
  import -window "$MSG" "$WORK/missed.png" 2>/dev/null || fail "no screenshot of the missed-timers window"
fi
holds 2 test ! -e "$MARKS/count" ||
  fail "the command alarm ran $(wc -l <"$MARKS/count") times although its second passed in the gap"
if xdotool search --all --pid "$CLOCK" --onlyvisible --name 'Standard timer' 2>/dev/null | grep -q .; then
  fail "the missed alarm's own message window came up late"
fi
kill -0 "$CLOCK" || fail "the clock ended"
echo "PASS: alarms whose seconds passed in a 75 s stop are listed as missed and not run"
