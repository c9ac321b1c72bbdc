#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the running clock while it sits idle: CPU time used over a period
# (from /proc/PID/stat, as a share of one core) and resident memory (VmRSS
# and VmHWM from /proc/PID/status). Runs under its own Xvfb on an empty data
# folder. Usage: idle_clock.sh BIN_DIR [SECONDS]   (default 60)
set -euo pipefail

BIN_DIR=${1:?usage: idle_clock.sh BIN_DIR [SECONDS]}
SECONDS_IDLE=${2:-60}
CLOCK="$BIN_DIR/vantoro-pendl"

WORK=$(mktemp -d)
XVFB_PID=""
CLOCK_PID=""
cleanup() {
  [ -n "$CLOCK_PID" ] && kill "$CLOCK_PID" 2>/dev/null && wait "$CLOCK_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

for n in $(shuf -i 500-899 -n 20); do
  [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  if kill -0 "$XVFB_PID" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then
    export DISPLAY=":$n"
    break
  fi
  XVFB_PID=""
done
[ -n "$XVFB_PID" ] || { echo "no free display"; exit 1; }
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR" "$WORK/data"

"$CLOCK" --data-dir "$WORK/data" >/dev/null 2>&1 &
CLOCK_PID=$!
sleep 3 # start-up is not part of the idle figure

HZ=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$CLOCK_PID/stat"; }
t0=$(cpu_ticks); s0=$(date +%s.%N)
sleep "$SECONDS_IDLE"
t1=$(cpu_ticks); s1=$(date +%s.%N)
rss=$(awk '/^VmRSS/{print $2}' "/proc/$CLOCK_PID/status")
hwm=$(awk '/^VmHWM/{print $2}' "/proc/$CLOCK_PID/status")

awk -v t="$((t1 - t0))" -v hz="$HZ" -v a="$s0" -v b="$s1" -v rss="$rss" -v hwm="$hwm" 'BEGIN {
  wall = b - a; cpu = t / hz;
  printf "idle for %.1f s: CPU %.2f s = %.2f%% of one core\n", wall, cpu, 100 * cpu / wall;
  printf "resident memory: %.1f MB now, %.1f MB peak\n", rss / 1024, hwm / 1024;
}'
