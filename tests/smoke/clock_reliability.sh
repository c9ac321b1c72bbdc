#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a damaged or crowded data folder must not do to the real clock.
#  - Leftovers at the lock path (an empty file, garbage, a dangling link) do
#    not stop a start.
#  - Temporaries of interrupted saves are removed at start; other files stay.
#  - A second clock with another runtime folder on the same data folder
#    gives way with status 1 and says why.
#  - With the file-size limit below the settings file's size (a full disk),
#    SIGTERM ends the clock at once without a box, the old file stays whole,
#    no temporary is left, and the next start tells what was not saved.
# Usage: clock_reliability.sh BIN_DIR
set -uo pipefail
SMOKE_NAME=clock_reliability
. "$(dirname "$0")/lib/xvfb.sh"
smoke_init "${1:-}"

DATA="$WORK/data"
mkdir "$DATA"
LOCK="$DATA/.vantoro-pendl.lock"

ends_on_term() { # PID LABEL
  kill -TERM "$1" 2>/dev/null || fail "$2: the clock was gone before SIGTERM"
  wait_exit "$1" 15 || fail "$2: the clock still runs 15 s after SIGTERM"
  [ "$EXIT_STATUS" = 0 ] || fail "$2: SIGTERM ended the clock with status $EXIT_STATUS"
}

# --- whatever a crash or a stranger left at the lock path
for kind in empty garbage dangling; do
  rm -f "$LOCK"
  case $kind in
    empty) : >"$LOCK" ;;
    garbage) printf '\377\000zz not a process\n' >"$LOCK" ;;
    dangling) ln -s "$WORK/gone/nowhere" "$LOCK" ;;
  esac
  clock_start "$DATA"
  clock_window "$CLOCK_PID"
  [ -f "$LOCK" ] && [ ! -L "$LOCK" ] || fail "$kind lock: no plain lock file while the clock runs"
  [ -e "$WORK/gone" ] && fail "$kind lock: the link's target was created"
  ends_on_term "$CLOCK_PID" "$kind lock"
done

# --- leftovers of interrupted saves; a clock from another runtime folder
printf 'half a settings file' >"$DATA/.s003All.dat.AbC123"
printf 'half a picture' >"$DATA/.bmp0004.dat.x1Y2z3"
printf 'not ours' >"$DATA/.notes.dat.AbC123"
{ printf '[pos]\r\nLeft=100\r\n[data]\r\nvpSaveLimit=1\r\n; '; head -c 8000 /dev/zero | tr '\0' 'k'; printf '\r\n'; } \
  >"$DATA/s003All.dat"
clock_start "$DATA"
FIRST=$CLOCK_PID
clock_window "$FIRST"
[ -e "$DATA/.s003All.dat.AbC123" ] && fail "a temporary of the settings file is left at start"
[ -e "$DATA/.bmp0004.dat.x1Y2z3" ] && fail "a temporary of a history picture is left at start"
[ -e "$DATA/.notes.dat.AbC123" ] || fail "a file that is not the writer's was removed"

mkdir -m 700 "$WORK/runtime2"
XDG_RUNTIME_DIR="$WORK/runtime2" "$CLOCK" --data-dir "$DATA" >"$WORK/clock-refused.log" 2>&1 &
REFUSED=$!
CLOCK_PIDS+=("$REFUSED")
# It explains itself in a box too; answer it.
box_of_refused() {
  kill -0 "$REFUSED" 2>/dev/null || return 0
  local w
  w=$(xdotool search --all --pid "$REFUSED" --name '^Vantoro-Pendl$' 2>/dev/null | head -1)
  [ -n "$w" ] && xdotool key --window "$w" Return 2>/dev/null
  return 1
}
wait_until 20 box_of_refused || fail "the second clock on the folder did not end"
wait_exit "$REFUSED" 5 || fail "the second clock on the folder did not end"
[ "$EXIT_STATUS" = 1 ] || fail "the refused start ended with status $EXIT_STATUS, expected 1"
grep -q "already runs on the data folder" "$WORK/clock-refused.log" ||
  fail "the refused start did not say why"
grep -q "process $FIRST" "$WORK/clock-refused.log" || fail "the refusal does not name the running clock"
kill -0 "$FIRST" 2>/dev/null || fail "the first clock ended"

# --- SIGTERM on a full disk: move the clock so the settings must be saved,
# then let no file grow past 4 kB.
eval "$(xdotool getwindowgeometry --shell "$WIN")"
drag $((X + 30)) $((Y + 30)) $((X + 230)) $((Y + 130))
sleep 0.5
BEFORE=$(sha256sum <"$DATA/s003All.dat")
prlimit --pid "$FIRST" --fsize=4096 || skip "the file-size limit of the clock cannot be lowered"
START=$(date +%s%N)
ends_on_term "$FIRST" "full disk"
MS=$((($(date +%s%N) - START) / 1000000))
echo "SIGTERM with a full disk: the clock ended after $MS ms"
[ "$(sha256sum <"$DATA/s003All.dat")" = "$BEFORE" ] || fail "the settings file changed on the full disk"
LEFT=$(find "$DATA" -name '.*.dat.??????' ! -name '.notes.dat.AbC123' | wc -l)
[ "$LEFT" = 0 ] || fail "a failed save left $LEFT temporaries"
grep -q "not saved" "$CLOCK_LOG" || fail "the failed save was not reported on stderr"

clock_start "$DATA"
NEXT=$CLOCK_PID
clock_window "$NEXT"
wait_until 10 grep -q "When the clock last ended, a save failed" "$CLOCK_LOG" ||
  fail "the next start did not tell what was not saved"
ends_on_term "$NEXT" "after the full disk"
echo "PASS: lock leftovers, leftover temporaries, another runtime folder, SIGTERM on a full disk"
