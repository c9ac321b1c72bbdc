#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A change of the machine's time zone is taken at once: the clock runs in
# UTC at 11:59:55 with an alarm for 21:00:50; at 12:00:00 the zone becomes
# Asia/Tokyo (21:00:00 there) the way timedatectl changes it, a new zone file
# renamed over the old one (in a private mount namespace, so the machine's
# own zone stays). The clock is then suspended for 40 s (the time rig moves
# its clocks) so as not to wait: the alarm, 50 s after the change, runs at
# its second, once.
# Usage: time_zone_change.sh BIN_DIR
set -uo pipefail
export LC_ALL=C.UTF-8
unset TZ # the C library reads the zone from /etc/localtime
SMOKE_NAME=time_zone_change
. "$(dirname "$0")/lib/xvfb.sh"
smoke_init "${1:-}"
. "$(dirname "$0")/lib/timerfiles.sh"
timer_folders
. "$(dirname "$0")/lib/timerig.sh"
rig_init
zone_namespace Etc/UTC

DAY=2026-12-09
utc_ms() { date -u -d "$DAY $1" +%s%3N; }
crlf_file "$DATA/s001Stan.dat" "$(standard 1111111 0 21 00 50 0 41 01 "$(appending alarm)" "")"

rig_clock_start "$DATA" "$(utc_ms 11:59:55)"
clock_window "$CLOCK_PID"
wait_rig_ms "$(utc_ms 12:00:00)"
zone_switch Asia/Tokyo
rig_settle
[ "$(rig_now_ms)" -lt "$(utc_ms 12:00:40)" ] ||
  skip "the machine was too slow to switch the zone before the alarm's time"
rig_suspend "$CLOCK_PID" 40000
DUE_MS=$(utc_ms 12:00:50)
wait_until 14 has_marks alarm 1 ||
  fail "the alarm 50 s after the zone change did not run (clock at $(date -u -d @$(($(rig_now_ms) / 1000)) +%T) UTC)"
RAN_MS=$(mark_ms alarm)
[ "$RAN_MS" -ge "$DUE_MS" ] || fail "the alarm ran $((DUE_MS - RAN_MS)) ms before its second"
[ "$RAN_MS" -lt $((DUE_MS + 3000)) ] || fail "the alarm ran $((RAN_MS - DUE_MS)) ms late"
holds 2 has_marks alarm 1 && [ "$(mark_count alarm)" -eq 1 ] ||
  fail "the alarm ran $(mark_count alarm) times"
missed_shown && fail "a missed-timers notice came up"
kill -0 "$CLOCK_PID" || fail "the clock ended"
echo "PASS: an alarm 50 s after a change of zone runs at its second in the new zone"
