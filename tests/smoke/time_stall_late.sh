#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A wake that comes late is caught up wherever in the minute: the clock
# evaluates at 10:30:00 and sleeps until its alarm at 10:30:59 (the time rig
# moves its clocks 56 s on, a suspend, so as not to wait); then it is
# stopped from 10:30:58.6 for 2.4 s. The alarm runs at once when it goes on,
# and no missed-timers notice comes up: only 2.4 s were late, not a minute.
# Usage: time_stall_late.sh BIN_DIR
set -uo pipefail
export LC_ALL=C.UTF-8 TZ=UTC
SMOKE_NAME=time_stall_late
. "$(dirname "$0")/lib/xvfb.sh"
smoke_init "${1:-}"
. "$(dirname "$0")/lib/timerfiles.sh"
timer_folders
. "$(dirname "$0")/lib/timerig.sh"
rig_init

DAY=2026-12-09
utc_ms() { date -u -d "$DAY $1" +%s%3N; }
crlf_file "$DATA/s001Stan.dat" "$(standard 1111111 0 10 30 59 0 41 01 "$(appending alarm)" "")"

rig_clock_start "$DATA" "$(utc_ms 10:30:00.500)"
clock_window "$CLOCK_PID"
[ "$(rig_now_ms)" -lt "$(utc_ms 10:30:55)" ] || skip "the clock was too slow to start"
rig_suspend "$CLOCK_PID" $(($(utc_ms 10:30:57) - $(rig_now_ms)))
wait_rig_ms "$(utc_ms 10:30:58.600)"
kill -STOP "$CLOCK_PID"
STOPPED=$(rig_now_ms)
sleep 2.4
kill -CONT "$CLOCK_PID"
GONE_ON=$(rig_now_ms)
[ "$STOPPED" -lt "$(utc_ms 10:30:59)" ] && [ "$GONE_ON" -gt "$(utc_ms 10:31:00)" ] ||
  skip "the stop did not cover second 59 ($STOPPED..$GONE_ON)"
wait_until 3 has_marks alarm 1 || fail "the alarm did not run after a 2.4 s stall over its second"
holds 2 no_missed || fail "a 2.4 s stall listed the alarm as missed"
[ "$(mark_count alarm)" -eq 1 ] || fail "the alarm ran $(mark_count alarm) times"
echo "PASS: a 2.4 s stall over second 59, a minute after the last evaluation, runs the alarm late"
