#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Time sync sets back a clock that ran 1 h 3 min ahead: what the clock's
# face passes again is evaluated again. The clock runs at 10:05:50 (UTC)
# with a Periodical timer every minute from 09:00 to 11:00 and alarms at
# 10:05:53 and 09:03:04; at 10:05:54 its system clock is set back by 1 h
# 3 min (the time rig, preloaded into the clock only). The Periodical timer
# runs at once for the new minute and at 09:03:00, the alarm of 09:03:04,
# which never ran, runs at its second; the one of 10:05:53 not again.
# Usage: time_set_back.sh BIN_DIR
set -uo pipefail
export LC_ALL=C.UTF-8 TZ=UTC
SMOKE_NAME=time_set_back
. "$(dirname "$0")/lib/xvfb.sh"
smoke_init "${1:-}"
. "$(dirname "$0")/lib/timerfiles.sh"
timer_folders
. "$(dirname "$0")/lib/timerig.sh"
rig_init

DAY=2026-12-09
utc_ms() { date -u -d "$DAY $1" +%s%3N; }
crlf_file "$DATA/s001Stan.dat" \
  "$(standard 1111111 0 10 05 53 0 41 01 "$(appending ahead)" "")" \
  "$(standard 1111111 0 09 03 04 0 41 01 "$(appending behind)" "")"
crlf_file "$DATA/s001Peri.dat" \
  "$(periodical 1111111 0 09 00 11 00 0001 41 01 "$(appending minute)" "")"

rig_clock_start "$DATA" "$(utc_ms 10:05:50)"
clock_window "$CLOCK_PID"
wait_until 8 has_marks ahead 1 || fail "the alarm of 10:05:53 did not run"
wait_rig_ms "$(utc_ms 10:05:54)"
[ "$(rig_now_ms)" -lt "$(utc_ms 10:05:59)" ] || skip "the clock was too slow to start"
MINUTES=$(mark_count minute)
rig_set_wall $((-(3600 + 180) * 1000))
BACK_MS=$(rig_now_ms)
wait_until 3 has_marks minute $((MINUTES + 1)) ||
  fail "the Periodical timer did not run for the minute the clock was set back into"
wait_rig_ms "$(utc_ms 09:03:00)"
wait_until 3 has_marks minute $((MINUTES + 2)) || fail "the Periodical timer did not run at 09:03:00"
wait_rig_ms "$(utc_ms 09:03:04)"
wait_until 3 has_marks behind 1 || fail "the alarm of 09:03:04 did not run after the clock was set back"
holds 1 has_marks minute $((MINUTES + 2)) && [ "$(mark_count minute)" -eq $((MINUTES + 2)) ] ||
  fail "the Periodical timer ran $(($(mark_count minute) - MINUTES)) times after the set-back, not 2"
[ "$(mark_count ahead)" -eq 1 ] || fail "the alarm of 10:05:53 ran again"
[ "$(mark_count behind)" -eq 1 ] || fail "the alarm of 09:03:04 ran $(mark_count behind) times"
missed_shown && fail "a missed-timers notice came up"
echo "PASS: after the clock is set back 1 h 3 min its timers run again at their seconds (set back at $(date -u -d @$((BACK_MS / 1000)) +%T))"
