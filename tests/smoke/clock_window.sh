#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the clock on an empty data folder under a private Xvfb, checks that
# its window is the built-in skin's 170 x 85 at (0, 0) and not blank, drags
# it, ends it with SIGTERM and checks that the new position was saved.
# Usage: clock_window.sh BIN_DIR
set -euo pipefail

SMOKE_NAME=clock_window
. "$(dirname "$0")/lib/xvfb.sh"
for tool in import convert; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
smoke_init "${1:-}"
DATA="$WORK/data"
mkdir "$DATA"

"$CLOCK" --data-dir "$DATA" --at "2026-11-05 14:03:09" >"$WORK/clock-main.log" 2>&1 &
CLOCK_PID=$!
CLOCK_PIDS+=("$CLOCK_PID")

WIN=""
for _ in $(seq 300); do
  WIN=$(xdotool search --onlyvisible --name '^Vantoro-Pendl$' 2>/dev/null | head -1 || true)
  [ -n "$WIN" ] && xwininfo -id "$WIN" | grep -q 'IsViewable' && break
  kill -0 "$CLOCK_PID" 2>/dev/null || { cat "$WORK/clock-main.log"; fail "the clock ended at start"; }
  sleep 0.1
done
[ -n "$WIN" ] || fail "no clock window"

geometry() { xwininfo -id "$WIN" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
  /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'; }
read -r X Y W H < <(geometry)
[ "$W" = 170 ] && [ "$H" = 85 ] || fail "window is ${W}x${H}, expected 170x85"
[ "$X" = 0 ] && [ "$Y" = 0 ] || fail "window at ($X, $Y), expected (0, 0)"

# The first paint may come a moment after the window is mapped.
COLOURS=0
face_drawn() {
  import -window "$WIN" "$WORK/shot.png" 2>/dev/null || return 1
  COLOURS=$(convert "$WORK/shot.png" -format '%k' info:)
  [ "$COLOURS" -gt 4 ]
}
wait_until 10 face_drawn || fail "the face is blank ($COLOURS colours)"

# Drag the face (not a button) by (200, 150).
xdotool mousemove 40 40 sleep 0.2 mousedown 1 sleep 0.2 mousemove 120 100 sleep 0.2 \
  mousemove 240 190 sleep 0.3 mouseup 1
wait_until 5 win_at "$WIN" 200 150 || fail "after the drag the window is at $(win_geometry "$WIN"), expected (200, 150)"

# Move it again by (-100, -50) and end the run with SIGTERM: the close path
# saves the new place.
xdotool mousemove 240 190 sleep 0.2 mousedown 1 sleep 0.2 mousemove 140 140 sleep 0.3 mouseup 1
wait_until 5 win_at "$WIN" 100 100 || fail "after the second drag the window is at $(win_geometry "$WIN"), expected (100, 100)"
read -r X Y W H < <(geometry)
kill -TERM "$CLOCK_PID"
for _ in $(seq 300); do kill -0 "$CLOCK_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$CLOCK_PID" 2>/dev/null && fail "the clock did not end on SIGTERM"
wait "$CLOCK_PID" || fail "the clock ended with an error status"
CLOCK_PID=""

SETTINGS="$DATA/s003All.dat"
[ -f "$SETTINGS" ] || fail "no settings file written"
grep -q "^Left=$X"$'\r'"\?$" "$SETTINGS" || fail "saved Left is not $X: $(grep -i '^left' "$SETTINGS")"
grep -q "^Top=$Y"$'\r'"\?$" "$SETTINGS" || fail "saved Top is not $Y: $(grep -i '^top' "$SETTINGS")"
echo "PASS: 170x85 at (0, 0), dragged to ($X, $Y) and saved"
