#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Alarms fire in the real running clock. The clock starts a few seconds
# before its timers (--at) on a data folder holding hand-written timer files:
#  - a Standard timer for today (24-hour) brings up the message window with
#    the shipped English texts at its second, on top and not blank; OK closes it;
#  - a Schedule timer for today and a Periodical timer whose window covers
#    the time fire at their seconds, the Periodical one on the new minute;
#  - timers for another weekday or another date, or not in use, stay silent;
#  - a command timer runs the command processor, which leaves a marker file;
#  - after SIGTERM the timer files are byte for byte what was written.
# Usage: timers_fire.sh BIN_DIR
set -uo pipefail
# The weekday and the seconds are those of the clock's own local time.
export LC_ALL=C.UTF-8 TZ=UTC
SMOKE_NAME=timers_fire
. "$(dirname "$0")/lib/xvfb.sh"
smoke_init "${1:-}"

. "$(dirname "$0")/lib/timerfiles.sh"
timer_folders

AT_DAY=2026-12-09
AT="$AT_DAY 10:29:45"
TOMORROW=2026-12-10
WEEKDAY=$(date -d "$AT_DAY" +%w) # 0 = Sunday, the mask's first place

# Offsets from the --at instant (10:29:45): Standard +3 s, the other weekday's
# Standard +6 s, Schedule +9 s, command +12 s, Periodical +15 s (10:30:00).
# A timer that must stay silent runs a command leaving its own marker and has
# the message flag set, so a wrong firing shows twice.
crlf_file "$DATA/s001Stan.dat" \
  "$(standard "$(today_mask)" 1 10 29 48 0 00 01 "" "Wake up_now, café ☕ 東京")" \
  "$(standard "$(other_mask)" 1 10 29 51 0 41 01 "$(touching wrong-weekday)" "not today")" \
  "$(standard "$(today_mask)" 0 10 29 57 0 41 01 "$(touching fired_by_41)" "")"
crlf_file "$DATA/s002Sche.dat" --bom \
  "$(schedule 1 1 ${TOMORROW//-/ } 10 29 54 41 01 "$(touching wrong-date)" "tomorrow")" \
  "$(schedule 1 1 ${AT_DAY//-/ } 10 29 54 00 01 "" "Termin_heute ü")" \
  "$(schedule 0 1 ${AT_DAY//-/ } 10 29 54 41 01 "$(touching not-in-use)" "kept only")"
crlf_file "$DATA/s001Peri.dat" \
  "$(periodical "$(other_mask)" 1 00 00 23 59 0001 41 01 "$(touching wrong-weekday-periodical)" "")" \
  "$(periodical "$(today_mask)" 1 10 00 11 00 0015 00 01 "" "quarter_hour")"
crlf_file "$DATA/s001Cont.dat" "$(countdown 1 1 0003 00 00 "" "tea_time")"
TIMER_FILES=(s001Stan.dat s002Sche.dat s001Peri.dat s001Cont.dat)
mkdir "$WORK/written"
for f in "${TIMER_FILES[@]}"; do cp "$DATA/$f" "$WORK/written/$f"; done

since_start() { local ms=$(($(now_ms) - LAUNCH_MS)); printf '+%d.%03d s' $((ms / 1000)) $((ms % 1000)); }

# The clock's time passes --at when its clock object is made, after the
# launch and before its window shows: a timer OFFSET seconds after --at is
# due from LAUNCH + OFFSET on, and at the latest by SHOWN + OFFSET plus a
# tick (the slack covers a busy machine).
LAUNCH_MS=$(now_ms)
clock_start "$DATA" --at "$AT"
CLOCK=$CLOCK_PID
clock_window "$CLOCK"
SHOWN_MS=$(now_ms)
STARTUP_MS=$((SHOWN_MS - LAUNCH_MS))
[ "$STARTUP_MS" -lt 2700 ] ||
  fail "the clock took ${STARTUP_MS} ms to show its window; the first timer (+3 s) may have passed unseen"
SLACK_MS=2000

# The message windows the clock shows now: its visible windows but the clock.
message_windows() {
  local w
  for w in $(xdotool search --all --pid "$CLOCK" --onlyvisible --name '' 2>/dev/null); do
    [ "$w" = "$WIN" ] || echo "$w"
  done
}
title_of() { xdotool getwindowname "$1" 2>/dev/null; }
# Titles are exactly the caption, in both title properties.
titled() { [ "$(title_of "$1")" = "$2" ] && [ "$(xprop -id "$1" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME([A-Z_0-9]*) = "\(.*\)"$/\1/p')" = "$2" ]; }

# expect_message CAPTION OFFSET: the only message window that comes up until
# then is CAPTION, and it comes at OFFSET seconds after --at. Sets MSG.
expect_message() {
  local caption=$1 offset=$2 w
  local earliest=$((LAUNCH_MS + offset * 1000)) latest=$((SHOWN_MS + offset * 1000 + SLACK_MS))
  MSG=""
  while :; do
    kill -0 "$CLOCK" 2>/dev/null || fail "the clock ended while waiting for \"$caption\""
    for w in $(message_windows); do
      titled "$w" "$caption" ||
        fail "a message window \"$(title_of "$w")\" came up at $(since_start) while waiting for \"$caption\" (+${offset} s)"
      [ "$(now_ms)" -ge "$earliest" ] || fail "\"$caption\" came up at $(since_start), before its second (+${offset} s)"
      MSG=$w
      return 0
    done
    [ "$(now_ms)" -le "$latest" ] ||
      fail "no message window \"$caption\" by $(since_start) (due at +${offset} s, window shown after ${STARTUP_MS} ms)"
    sleep 0.1
  done
}

# check_message: on top, centred on the only monitor (1280 x 800), and
# showing more than a blank face.
check_message() {
  local x y w h
  read -r x y w h < <(win_geometry "$MSG")
  [ "$w" -ge 240 ] || fail "the message window is ${w} pixels wide, less than 240"
  [ "$x" = $(((1280 - w) / 2)) ] && [ "$y" = $(((800 - h) / 2)) ] ||
    fail "the message window ($w x $h) is at ($x, $y), not centred on the screen"
  xprop -id "$MSG" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "the message window is not kept on top"
  if command -v import >/dev/null && command -v convert >/dev/null; then
    import -window "$MSG" "$WORK/message.png" 2>/dev/null || fail "no screenshot of the message window"
    local colours
    colours=$(convert "$WORK/message.png" -format '%k' info: 2>/dev/null)
    [ "${colours:-0}" -gt 4 ] || fail "the message window looks blank (${colours:-no} colours)"
  fi
}

message_gone() { [ "$(map_state "$MSG")" != IsViewable ]; }
# press_ok: a click on the OK button, centred at the bottom of the window.
press_ok() {
  local x y w h
  read -r x y w h < <(win_geometry "$MSG")
  xdotool mousemove $((x + w / 2)) $((y + h - 20)) sleep 0.1 click 1
  wait_until 3 message_gone || fail "the message window \"$(title_of "$MSG")\" stayed after a click on OK"
}

# --- Standard, 24-hour, today: the message window with the English texts
expect_message "Standard timer (1)" 3
check_message
press_ok

# --- the other weekday's Standard (+6 s) stays silent; Schedule fires
expect_message "Schedule timer (2)" 9
check_message
press_ok

# --- the command (+12 s) runs /bin/sh
marker_there() { [ -e "$MARKS/fired_by_41" ]; }
wait_until $(((SHOWN_MS + 12000 + SLACK_MS - $(now_ms)) / 1000 + 1)) marker_there ||
  fail "the command timer left no marker file by $(since_start) (due at +12 s)"
[ "$(now_ms)" -ge $((LAUNCH_MS + 12000)) ] || fail "the command timer ran at $(since_start), before its second (+12 s)"
[ -n "$(message_windows)" ] && fail "the command timer without message flag showed \"$(title_of "$(message_windows | head -1)")\""

# --- Periodical on the new minute (10:30:00)
expect_message "Periodical timer (2)" 15
check_message
press_ok

# nothing queued behind: no other window comes up
no_message() { [ -z "$(message_windows)" ]; }
holds 1.5 no_message || fail "after the last timer a message window \"$(title_of "$(message_windows | head -1)")\" came up"
for mark in wrong-weekday wrong-date not-in-use wrong-weekday-periodical; do
  [ -e "$MARKS/$mark" ] && fail "a timer that must stay silent fired (marker $mark)"
done
[ "$(ls "$MARKS")" = fired_by_41 ] || fail "unexpected files in the marker folder: $(ls "$MARKS" | tr '\n' ' ')"

# --- SIGTERM: a clean end, and the timer files as they were written
kill -TERM "$CLOCK"
wait_exit "$CLOCK" 15 || fail "the clock still runs 15 s after SIGTERM"
[ "$EXIT_STATUS" = 0 ] || fail "SIGTERM ended the clock with status $EXIT_STATUS"
for f in "${TIMER_FILES[@]}"; do
  [ -f "$DATA/$f" ] || fail "$f is gone after the run"
  cmp -s "$WORK/written/$f" "$DATA/$f" ||
    fail "$f changed in the run:
$(diff <(od -c "$WORK/written/$f") <(od -c "$DATA/$f") | head -20)"
done

echo "PASS: Standard, Schedule and Periodical timers fire at their seconds with the English texts, silent ones stay silent, the command runs, the timer files are unchanged"
