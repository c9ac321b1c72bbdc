#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The system clock set 30 s forward late in the minute is caught up like 30
# late seconds: the clock evaluates at 10:30:00 and sleeps until its alarm at
# 10:31:00 (the time rig moves its clocks on to 10:30:45, a suspend); then
# its system clock is set 30 s forward. The alarm runs at once, and no
# missed-timers notice comes up.
# Usage: time_set_forward_late.sh BIN_DIR
set -uo pipefail
export LC_ALL=C.UTF-8 TZ=UTC
SMOKE_NAME=time_set_forward_late
. "$(dirname "$0")/lib/xvfb.sh"
smoke_init "${1:-}"
. "$(dirname "$0")/lib/timerfiles.sh"
timer_folders
. "$(dirname "$0")/lib/timerig.sh"
rig_init

DAY=2026-12-09
utc_ms() { date -u -d "$DAY $1" +%s%3N; }
crlf_file "$DATA/s001Stan.dat" "$(standard 1111111 0 10 31 00 0 41 01 "$(appending alarm)" "")"

rig_clock_start "$DATA" "$(utc_ms 10:30:00.500)"
clock_window "$CLOCK_PID"
[ "$(rig_now_ms)" -lt "$(utc_ms 10:30:40)" ] || skip "the clock was too slow to start"
rig_suspend "$CLOCK_PID" $(($(utc_ms 10:30:45) - $(rig_now_ms)))
holds 1 no_marks alarm || fail "the alarm ran before its minute"
rig_set_wall 30000
wait_until 3 has_marks alarm 1 || fail "the alarm did not run after the clock was set 30 s forward"
holds 2 no_missed || fail "30 s set forward listed the alarm as missed"
[ "$(mark_count alarm)" -eq 1 ] || fail "the alarm ran $(mark_count alarm) times"
echo "PASS: the clock set 30 s forward late in the minute runs the alarm it passed"
