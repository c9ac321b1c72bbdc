#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Alarms in the desktop's notifications, in the real running clock, on a
# private session bus whose notification service is the tests' own, under
# openbox with tint2 as the taskbar
# (vp-test-notifications, which writes down what it gets and plays the user):
#  - with the option on, a fired timer's message window brings a notice with
#    the same texts and the Snooze and Dismiss actions, and the window, left
#    behind another, is marked as demanding attention;
#  - the notice's Dismiss closes the message window;
#  - its Snooze closes the window, and the message comes back (window and
#    notice) after the 1-minute snooze, and its notice's Dismiss closes it.
# Taking a notice back when its window closes is left to tst_alarmnotifier:
# openbox here may abort while windows are activated, and closing needs it.
# Usage: wm_desktop_notifications.sh BIN_DIR
set -uo pipefail
export LC_ALL=C.UTF-8 TZ=UTC
SMOKE_NAME=wm_desktop_notifications
. "$(dirname "$0")/lib/wm.sh"
wm_init "${1:-}"
. "$(dirname "$0")/lib/timerfiles.sh"
timer_folders

SERVICE=${VP_TEST_NOTIFICATIONS:-$(dirname "$CLOCK")/../tests/vp-test-notifications}
[ -x "$SERVICE" ] || fail "no notification stand-in at $SERVICE (VP_TEST_NOTIFICATIONS)"
for tool in dbus-daemon dbus-send; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

# The bus and the service end with the test, after the clock.
BUS_PID=""
SERVICE_PID=""
bus_cleanup() {
  set +e
  local pid
  for pid in "${CLOCK_PIDS[@]}"; do kill -0 "$pid" 2>/dev/null && kill -TERM "$pid" 2>/dev/null; done
  [ -n "$SERVICE_PID" ] && kill -TERM "$SERVICE_PID" 2>/dev/null && wait "$SERVICE_PID" 2>/dev/null
  [ -n "$BUS_PID" ] && kill -TERM "$BUS_PID" 2>/dev/null && wait "$BUS_PID" 2>/dev/null
  wm_cleanup
}
trap bus_cleanup EXIT

dbus-daemon --session --nofork --print-address=3 3>"$WORK/bus-address" >"$WORK/bus.log" 2>&1 &
BUS_PID=$!
bus_ready() { kill -0 "$BUS_PID" 2>/dev/null || return 2; [ -s "$WORK/bus-address" ]; }
wait_until 10 bus_ready || fail "no private session bus: $(cat "$WORK/bus.log")"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$WORK/bus-address")
export DBUS_SESSION_BUS_ADDRESS

NOTICES="$WORK/notices.log"
"$SERVICE" --log "$NOTICES" >"$WORK/service.log" 2>&1 &
SERVICE_PID=$!
# grep says 2 for a file not written yet, which is "not yet" here.
service_ready() { kill -0 "$SERVICE_PID" 2>/dev/null || return 2; grep -qsx ready "$NOTICES" || return 1; }
wait_until 30 service_ready ||
  fail "the notification stand-in did not start: $(cat "$WORK/service.log" "$NOTICES" 2>&1)"

AT_DAY=2026-12-09
AT="$AT_DAY 07:29:55"
WEEKDAY=$(date -d "$AT_DAY" +%w)
# Two message-only alarms, at +5 s and +15 s.
crlf_file "$DATA/s001Stan.dat" \
  "$(standard "$(today_mask)" 1 07 30 00 0 00 01 "" "Stretch_first")" \
  "$(standard "$(today_mask)" 1 07 30 10 0 00 01 "" "Tea & <biscuits>")"
crlf_file "$DATA/s003All.dat" "[data]" "desktopNotify=1" "snoozeMinutes=1"

clock_start "$DATA" --at "$AT"
CLOCK=$CLOCK_PID
wm_clock_window "$CLOCK"

message_windows() {
  local w
  for w in $(xdotool search --all --pid "$CLOCK" --onlyvisible --name '' 2>/dev/null); do
    [ "$w" = "$WIN" ] || echo "$w"
  done
}
title_of() { xdotool getwindowname "$1" 2>/dev/null; }
# find_message CAPTION: the clock's message window with that title; sets MSG.
find_message() {
  local w
  kill -0 "$CLOCK" 2>/dev/null || return 2
  for w in $(message_windows); do
    [ "$(title_of "$w")" = "$1" ] && { MSG=$w; return 0; }
  done
  return 1
}
expect_message() {
  MSG=""
  wait_until "$2" find_message "$1" ||
    fail "no message window \"$1\" within $2 s; windows: $(for w in $(message_windows); do printf '"%s" ' "$(title_of "$w")"; done)"
}
message_gone() { [ "$(map_state "$MSG")" != IsViewable ]; }

# notices_count N: the service has had at least N notices.
notices_count() { [ "$(grep -c '^notify ' "$NOTICES")" -ge "$1" ]; }
# notice N: the Nth notice's line ("notify ID<TAB>SUMMARY<TAB>BODY<TAB>KEYS").
notice() { grep '^notify ' "$NOTICES" | sed -n "${1}p"; }
expect_notice() {
  local n=$1 body=$2 line
  wait_until 10 notices_count "$n" || fail "notice $n never reached the service; it has: $(cat "$NOTICES")"
  line=$(notice "$n")
  local expected
  expected=$(printf 'Standard timer (%s)\t%s\tsnooze,dismiss' "$3" "$body")
  [ "$(cut -f2- <<<"$line")" = "$expected" ] ||
    fail "notice $n reads \"$(cut -f2- <<<"$line")\", not \"$expected\""
  NOTICE_ID=$(cut -f1 <<<"$line" | cut -d' ' -f2)
}
# choose KEY: the user picks that action on the newest notice.
choose() {
  dbus-send --session --print-reply --dest=org.freedesktop.Notifications /control \
    org.vantoro_pendl.tests.Control.InvokeLast "string:$1" >"$WORK/choose.log" 2>&1 ||
    fail "the stand-in did not take the action $1: $(cat "$WORK/choose.log")"
}
# The window manager's taskbar mark of a window that waits for the user.
demands_attention() { xprop -id "$MSG" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_DEMANDS_ATTENTION; }

# --- the first alarm: window and notice with the same texts; Dismiss closes it
expect_message "Standard timer (1)" 20
expect_notice 1 'It is time. (24-hour timer)\n07h 30m 00s\nStretch_first' 1
# Left open behind another window, it keeps the taskbar's mark.
xdotool windowactivate --sync "$WIN" >/dev/null 2>&1
wait_until 5 demands_attention ||
  fail "the message window, left behind the clock, is not marked as demanding attention: $(xprop -id "$MSG" _NET_WM_STATE 2>&1); the focus is on $(xdotool getwindowfocus 2>&1), the clock is $WIN"
choose dismiss
wait_until 5 message_gone || fail "the notice's Dismiss left the message window \"$(title_of "$MSG")\" open"

# --- the second: Snooze closes it, and it comes back after a minute
expect_message "Standard timer (2)" 20
expect_notice 2 'It is time. (24-hour timer)\n07h 30m 10s\nTea & <biscuits>' 2
CHOSEN_MS=$(now_ms)
choose snooze
wait_until 5 message_gone || fail "the notice's Snooze left the message window open"
# Snoozed to the second it was chosen in, so it may come up to a second
# before a full minute has passed since.
since_snooze() { echo $((($(now_ms) - CHOSEN_MS) / 1000)); }
# A window found is early only if the time is still short of it after the look.
no_message_yet() {
  [ -z "$(message_windows)" ] || [ "$(now_ms)" -ge $((CHOSEN_MS + 58000)) ]
}
quiet_while_snoozed() {
  while [ "$(now_ms)" -lt $((CHOSEN_MS + 58000)) ]; do
    no_message_yet || return 1
    sleep 0.2
  done
}
quiet_while_snoozed ||
  fail "a message window \"$(title_of "$(message_windows | head -n 1)")\" came back $(since_snooze) s after the snooze, before the minute was over"
expect_message "Standard timer (2)" 10
expect_notice 3 'It is time. (24-hour timer)\n07h 30m 10s\nTea & <biscuits>' 2

# --- its Dismiss closes the message that came back
choose dismiss
wait_until 5 message_gone || fail "the notice's Dismiss left the snoozed message open"
kill -0 "$CLOCK" 2>/dev/null || fail "the clock ended"
echo "PASS ($SMOKE_NAME)"
