#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A suspend across the autumn change (Berlin, 25 October 2026: 03:00 CEST
# becomes 02:00 CET): the clock runs at 02:59:50 CEST, its alarm of 02:59:53
# runs; then it is suspended for 20 min 10 s (SIGSTOP while the time rig
# moves both its clocks) and wakes at 02:20:00 CET. The alarm of 02:10:00,
# which fell in the repeated hour while it slept, is listed as missed and not
# run; the one of 02:20:06 runs at its second.
# Usage: time_suspend_autumn.sh BIN_DIR
set -uo pipefail
export LC_ALL=C.UTF-8 TZ=Europe/Berlin
SMOKE_NAME=time_suspend_autumn
. "$(dirname "$0")/lib/xvfb.sh"
smoke_init "${1:-}"
. "$(dirname "$0")/lib/timerfiles.sh"
timer_folders
. "$(dirname "$0")/lib/timerig.sh"
rig_init
[ -f /usr/share/zoneinfo/Europe/Berlin ] || skip "no zone file for Europe/Berlin"

# In UTC: 02:59:50 CEST is 00:59:50, 02:20:00 CET is 01:20:00.
utc_ms() { date -u -d "2026-10-25 $1" +%s%3N; }
crlf_file "$DATA/s001Stan.dat" \
  "$(standard 1111111 0 02 59 53 0 41 01 "$(appending before)" "")" \
  "$(standard 1111111 1 02 10 00 0 41 01 "$(appending asleep)" "in the repeated hour")" \
  "$(standard 1111111 0 02 20 06 0 41 01 "$(appending after)" "")"

rig_clock_start "$DATA" "$(utc_ms 00:59:50)"
clock_window "$CLOCK_PID"
wait_until 8 has_marks before 1 || fail "the alarm of 02:59:53 CEST did not run"
[ "$(rig_now_ms)" -lt "$(utc_ms 00:59:59)" ] || skip "the clock was too slow to start"
rig_suspend "$CLOCK_PID" $(($(utc_ms 01:20:00) - $(rig_now_ms)))
wait_until 5 missed_shown || fail "no missed-timers notice after a suspend across the autumn change"
wait_rig_ms "$(utc_ms 01:20:06)"
wait_until 3 has_marks after 1 || fail "the alarm of 02:20:06 CET did not run after the suspend"
holds 1 no_marks asleep || fail "the alarm that fell in the suspend ran late"
[ "$(mark_count before)" -eq 1 ] || fail "the alarm of 02:59:53 ran again"
[ "$(titled_windows 'Missed timers' | wc -l)" -eq 1 ] || fail "more than one missed-timers notice"
echo "PASS: a suspend across the autumn change lists the alarm of the repeated hour"
