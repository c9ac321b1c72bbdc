#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The quick countdown is an interval of its own: the clock evaluates at
# 10:29:00 and sleeps (the time rig moves its clocks on to 10:29:45, a
# suspend); a 20 s countdown started from the menu then ignores that the
# minute turned 45 s before, and a setting of the system clock 30 s forward
# two seconds in: it ends 20 s after its start, not before.
# Usage: time_countdown_jump.sh BIN_DIR
set -uo pipefail
export LC_ALL=C.UTF-8 TZ=UTC
SMOKE_NAME=time_countdown_jump
. "$(dirname "$0")/lib/xvfb.sh"
smoke_init "${1:-}"
. "$(dirname "$0")/lib/timerfiles.sh"
timer_folders
. "$(dirname "$0")/lib/timerig.sh"
rig_init

DAY=2026-12-09
utc_ms() { date -u -d "$DAY $1" +%s%3N; }
crlf_file "$DATA/s001Cont.dat" "$(countdown 1 0 0000 20 41 "$(appending countdown)" "")"

rig_clock_start "$DATA" "$(utc_ms 10:29:00.500)"
clock_window "$CLOCK_PID"
[ "$(rig_now_ms)" -lt "$(utc_ms 10:29:40)" ] || skip "the clock was too slow to start"
rig_suspend "$CLOCK_PID" $(($(utc_ms 10:29:45) - $(rig_now_ms)))

# From the end of the menu: Exit, Options, Lock, Top; Pause and Stop are
# off while nothing counts. Right opens Start on its first countdown.
read -r x y w h < <(win_geometry "$WIN")
open_popup_menu "$CLOCK_PID" "$WIN" $((x + w / 2)) $((y + h / 2))
xdotool key --delay 120 Up Up Up Up Up Right Return
STARTED=$(now_ms)
wait_until 5 unmapped "$MENU" || fail "the menu stayed open"
sleep 2
rig_set_wall 30000
holds 1 no_marks countdown || fail "the countdown ended when the clock was set 30 s forward"
wait_until $((25 - ($(now_ms) - STARTED) / 1000)) has_marks countdown 1 ||
  fail "the countdown did not end within 25 s of its start"
ENDED=$(now_ms)
[ $((ENDED - STARTED)) -ge 19000 ] ||
  fail "the 20 s countdown ended $((ENDED - STARTED)) ms after its start"
holds 1 has_marks countdown 1 && [ "$(mark_count countdown)" -eq 1 ] ||
  fail "the countdown's action ran $(mark_count countdown) times"
echo "PASS: a 20 s countdown ends $((ENDED - STARTED)) ms after its start, whatever the wall clock did"
