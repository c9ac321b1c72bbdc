#!/usr/bin/env bash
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

DATA="$WORK/data"
MARKS="$WORK/marks"
mkdir "$DATA" "$MARKS"
case "$MARKS" in *"'"*) skip "the temporary folder's name holds a quote" ;; esac

AT_DAY=2026-12-09
AT="$AT_DAY 10:29:45"
WEEKDAY=$(date -d "$AT_DAY" +%w)
mask() { local i m=""; for i in 0 1 2 3 4 5 6; do [ "$i" = "$WEEKDAY" ] && m+=1 || m+=0; done; echo "$m"; }
tail_part() {
  local header=$1 file=$2 msg=$3
  printf '%04d_%04d_%04d_%s%s' "${#file}" $((header + 1 + ${#file})) "${#msg}" "$file" "$msg"
}
# standard FLAG HH MM SS ACTION FILE MESSAGE (24-hour, today, repeat 1)
standard() { printf '%s_%s_%s_%s_%s_0_%s_01_' "$(mask)" "$1" "$2" "$3" "$4" "$5"; tail_part 42 "$6" "$7"; }
# The alarm at +7 s, the command (it appends a line to a file) at +8 s.
printf '%s\r\n%s\r\n' \
  "$(standard 1 10 29 52 00 "" "after the stop")" \
  "$(standard 0 10 29 53 41 "-c echo ran >> '$MARKS/count'" "")" >"$DATA/s001Stan.dat"

# The command waits behind the alarm's message action: a second, not a minute.
printf '[data]\r\notherTillCheck=1\r\notherTillSecond=1\r\n' >"$DATA/s003All.dat"

now_ms() { local t=${EPOCHREALTIME//[!0-9]/}; echo $((t / 1000)); }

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
