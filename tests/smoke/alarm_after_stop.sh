#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# An alarm whose second passes while the clock cannot run still fires: the
# clock is stopped with SIGSTOP for 5 seconds across the second of a
# Standard alarm and then continued; the alarm's message window comes up,
# and a command alarm in the same gap runs exactly once.
# Usage: alarm_after_stop.sh BIN_DIR
set -uo pipefail
export LC_ALL=C.UTF-8 TZ=UTC
SMOKE_NAME=alarm_after_stop
. "$(dirname "$0")/lib/xvfb.sh"
smoke_init "${1:-}"

. "$(dirname "$0")/lib/timerfiles.sh"
timer_folders

AT_DAY=2026-12-09
AT="$AT_DAY 10:29:45"
WEEKDAY=$(date -d "$AT_DAY" +%w)
# The alarm at +7 s, the command (it appends a line to a file) at +8 s.
crlf_file "$DATA/s001Stan.dat" \
  "$(standard "$(today_mask)" 1 10 29 52 0 00 01 "" "after the stop")" \
  "$(standard "$(today_mask)" 0 10 29 53 0 41 01 "-c echo ran >> '$MARKS/count'" "")"

# The command waits behind the alarm's message action: a second, not a minute.
printf '[data]\r\notherTillCheck=1\r\notherTillSecond=1\r\n' >"$DATA/s003All.dat"

LAUNCH_MS=$(now_ms)
clock_start "$DATA" --at "$AT"
CLOCK=$CLOCK_PID
clock_window "$CLOCK"
kill -STOP "$CLOCK"
STOP_MS=$(now_ms)
# The clock's --at instant comes after the launch, so its alarm second (+7 s)
# starts no earlier than LAUNCH + 7 s: it must still lie ahead.
[ $((STOP_MS - LAUNCH_MS)) -lt 6000 ] ||
  skip "the clock took $((STOP_MS - LAUNCH_MS)) ms to show; the alarm second may have passed while it ran"
# Stopped for 5 s, and past the alarm seconds (at the latest STOP + 8 s + slack).
sleep 5
while [ $(($(now_ms) - STOP_MS)) -lt 5000 ]; do sleep 0.1; done
[ -e "$MARKS/count" ] && fail "the command ran while the clock was stopped"
kill -CONT "$CLOCK"
CONT_MS=$(now_ms)

message_up() {
  local w
  for w in $(xdotool search --all --pid "$CLOCK" --onlyvisible --name 'Standard timer' 2>/dev/null); do
    [ "$w" != "$WIN" ] && return 0
  done
  return 1
}
counted_once() { [ -e "$MARKS/count" ] && [ "$(wc -l <"$MARKS/count")" = 1 ]; }
# The alarm second may still lie ahead on a slow start: wait for it too.
LIMIT=$(((LAUNCH_MS + 7000 + 4000 - CONT_MS) / 1000 + 3))
wait_until "$LIMIT" message_up || fail "no alarm message window within ${LIMIT} s after SIGCONT"
wait_until 10 counted_once || fail "the command alarm in the gap did not run (or ran $(wc -l <"$MARKS/count" 2>/dev/null) times)"
# And never again.
sleep 2
counted_once || fail "the command alarm ran $(wc -l <"$MARKS/count") times"
kill -0 "$CLOCK" || fail "the clock ended"
echo "PASS: an alarm and a command whose seconds passed while the clock was stopped fire once after SIGCONT"
