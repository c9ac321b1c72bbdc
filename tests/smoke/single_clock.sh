#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One clock per data folder, and the ways a clock is ended from outside or
# from its menu: a second start on the same folder shows the first and exits
# 0, a clock on another folder runs beside it, a killed clock does not block
# the next start, SIGHUP saves like a close, and the menu's last item (Exit)
# saves and ends the run.
# Usage: single_clock.sh BIN_DIR
set -euo pipefail

SMOKE_NAME=single_clock
. "$(dirname "$0")/lib/xvfb.sh"
smoke_init "${1:-}"
mkdir "$WORK/a" "$WORK/b"

clock_windows() { xdotool search --onlyvisible --name '^Vantoro-Pendl$' 2>/dev/null | wc -l; }
wait_windows() { # COUNT
  for _ in $(seq 300); do [ "$(clock_windows)" -ge "$1" ] && return 0; sleep 0.1; done
  fail "expected $1 clock window(s), see $(clock_windows)"
}
wait_end() { # PID LABEL
  for _ in $(seq 300); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$1" 2>/dev/null && fail "$2 did not end"
  wait "$1" || fail "$2 ended with status $?"
}

"$CLOCK" --data-dir "$WORK/a" >"$WORK/clock-first.log" 2>&1 &
FIRST=$!; CLOCK_PIDS+=("$FIRST")
wait_windows 1

# A second start on the same folder (named differently) gives way.
"$CLOCK" --data-dir "$WORK/a/../a/" >"$WORK/clock-second.log" 2>&1 &
SECOND=$!
wait_end "$SECOND" "the second clock on the same folder"
kill -0 "$FIRST" 2>/dev/null || fail "the first clock ended"
[ "$(clock_windows)" -eq 1 ] || fail "two clocks on one folder"

# Another folder: side by side.
"$CLOCK" --data-dir "$WORK/b" >"$WORK/clock-other.log" 2>&1 &
OTHER=$!; CLOCK_PIDS+=("$OTHER")
wait_windows 2

# SIGHUP takes the close path: the settings are written.
kill -HUP "$FIRST"
wait_end "$FIRST" "the clock on SIGHUP"
[ -f "$WORK/a/s003All.dat" ] || fail "SIGHUP did not save the settings"

# A clock killed outright leaves its lock behind; the next start is not blocked.
kill -KILL "$OTHER"; wait "$OTHER" 2>/dev/null || true
rm -f "$WORK/b/s003All.dat"
"$CLOCK" --data-dir "$WORK/b" >"$WORK/clock-after-kill.log" 2>&1 &
NEXT=$!; CLOCK_PIDS+=("$NEXT")
wait_windows 1
running() { kill -0 "$1" 2>/dev/null; }
holds 0.5 running "$NEXT" || fail "a killed clock blocked the next start"

# Menu item Move (third item): the move dialog opens modally; typed values
# and Enter move the clock.
WIN=$(xdotool search --onlyvisible --name '^Vantoro-Pendl$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$WIN")"
open_popup_menu "$NEXT" "$WIN" $((X + 40)) $((Y + 40))
xdotool key Down Down Down Return
DIALOG=""
for _ in $(seq 50); do
  DIALOG=$(xdotool search --onlyvisible --name '^Move$' 2>/dev/null | head -1 || true)
  [ -n "$DIALOG" ] && break
  sleep 0.1
done
[ -n "$DIALOG" ] || fail "the Move item opened no move dialog"
[ "$(xdotool getwindowfocus)" = "$DIALOG" ] || fail "the move dialog does not have the focus"
xdotool key ctrl+a sleep 0.1 type 300
xdotool key Tab sleep 0.1 key ctrl+a sleep 0.1 type 200
xdotool key Return
wait_until 5 win_at "$WIN" 300 200 ||
  fail "after the move dialog the clock is at $(win_geometry "$WIN"), expected (300, 200)"
eval "$(xdotool getwindowgeometry --shell "$WIN")"

# Right-click the face, pick the last item (Exit) with the keyboard.
open_popup_menu "$NEXT" "$WIN" $((X + 40)) $((Y + 40))
xdotool key Up sleep 0.2 key Return
wait_end "$NEXT" "the clock after the menu's Exit"
[ -f "$WORK/b/s003All.dat" ] || fail "Exit did not save the settings"
echo "PASS: one clock per folder, side by side on two, stale lock, SIGHUP, menu Move dialog and Exit"
