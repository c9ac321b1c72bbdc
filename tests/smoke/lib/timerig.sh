# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced after xvfb.sh and timerfiles.sh by smoke tests that move a clock's
# time with the time rig (tests/rig/time_rig.cpp, preloaded into the clock
# only): the clock's wall clock and boot counter run this far from the
# machine's, and the machine's own clock is never touched.
#
#   rig_init                 checks the rig (VP_TIME_RIG) and writes no offsets
#   rig_clock_start DATA AT_MS [args]  starts a clock whose wall clock reads
#                            AT_MS (ms since 1970) at once; sets CLOCK_PID
#   rig_now_ms               what the rigged clock's wall clock reads now
#   rig_set_wall MS          sets its system clock MS forward (negative: back)
#   rig_suspend PID MS       stops the clock, moves both its clocks MS on and
#                            lets it go on: a suspend, as the clock sees it
#   wait_rig_ms AT_MS        sleeps until the rigged wall clock reads AT_MS
#   mark_lines NAME          the lines a command timer appended to a marker
#   mark_ms NAME             when it was written last, on the rigged clock
#   zone_namespace ZONE      clocks started from now on run in a private mount
#                            namespace where /etc/localtime leads to a file of
#                            ours (ZONE_FILE), holding ZONE
#   zone_switch ZONE         replaces that file with ZONE's, as timedatectl does

rig_init() {
  [ -n "${VP_TIME_RIG:-}" ] && [ -f "$VP_TIME_RIG" ] ||
    skip "no time rig (VP_TIME_RIG names the built vp-time-rig.so)"
  RIG_FILE="$WORK/time-rig"
  RIG_WALL=0
  RIG_BOOT=0
  rig_write
}

# Replaced in one rename: the rig never reads half a file.
rig_write() {
  printf '%s %s\n' "$RIG_WALL" "$RIG_BOOT" >"$RIG_FILE.new" && mv -f "$RIG_FILE.new" "$RIG_FILE"
}

rig_clock_start() {
  local data=$1 at=$2
  shift 2
  RIG_WALL=$((at - $(now_ms)))
  rig_write
  VP_TIME_RIG_FILE="$RIG_FILE" VP_TIME_RIG_PROGRAM=vantoro-pendl LD_PRELOAD="$VP_TIME_RIG" \
    clock_start "$data" "$@"
}

rig_now_ms() { echo $(($(now_ms) + RIG_WALL)); }

# The rig reads its file every 10 ms: give it that before going on.
rig_settle() { sleep 0.05; }

rig_set_wall() {
  RIG_WALL=$((RIG_WALL + $1))
  rig_write
  rig_settle
}

rig_suspend() {
  local pid=$1 ms=$2
  kill -STOP "$pid"
  RIG_WALL=$((RIG_WALL + ms))
  RIG_BOOT=$((RIG_BOOT + ms))
  rig_write
  rig_settle
  kill -CONT "$pid"
}

wait_rig_ms() {
  local left=$(($1 - $(rig_now_ms)))
  [ "$left" -gt 0 ] && sleep "$(awk -v ms="$left" 'BEGIN { printf "%.3f", ms / 1000 }')"
  return 0
}

mark_lines() { cat "$MARKS/$1" 2>/dev/null; }
mark_count() { mark_lines "$1" | wc -l; }
# When the marker was last written, on the rigged clock (the command ran on
# the machine's clock; the offset has not changed since).
mark_ms() { local t; t=$(stat -c %.3Y "$MARKS/$1") && echo $((${t/./} + RIG_WALL)); }
has_marks() { [ "$(mark_count "$1")" -ge "$2" ]; }

# A command timer that appends one line to the marker NAME.
appending() { printf "%s echo x >> '%s/%s'" -c "$MARKS" "$1"; }

# The clock's windows titled CAPTION, the clock itself left out.
titled_windows() {
  local w
  for w in $(xdotool search --all --pid "$CLOCK_PID" --onlyvisible --name "$1" 2>/dev/null); do
    [ "$w" != "$WIN" ] && echo "$w"
  done
}
missed_shown() { titled_windows 'Missed timers' | grep -q .; }
no_missed() { ! missed_shown; }
no_marks() { ! has_marks "$1" 1; }

zone_namespace() {
  command -v unshare >/dev/null || skip "unshare is not installed"
  local target
  target=$(readlink -f /etc/localtime 2>/dev/null)
  [ -L /etc/localtime ] && [ -f "$target" ] ||
    skip "/etc/localtime is not a link to a zone file"
  unshare -rm true 2>/dev/null || skip "no private mount namespaces for this user"
  ZONE_DIR="$WORK/zones"
  mkdir -p "$ZONE_DIR"
  ZONE_FILE="$ZONE_DIR/$(basename "$target")"
  cp "/usr/share/zoneinfo/$1" "$ZONE_FILE" || skip "no zone file for $1"
  # The link stays as it is; the folder it points into is ours. The clock
  # keeps its process id through the execs.
  {
    echo '#!/bin/sh'
    echo "exec unshare -rm sh -c 'mount --bind \"\$1\" \"\$2\" && shift 2 && exec \"\$@\"' sh \\"
    printf "  '%s' '%s' '%s' \"\$@\"\n" "$ZONE_DIR" "$(dirname "$target")" "$CLOCK"
  } >"$WORK/in-zone"
  chmod +x "$WORK/in-zone"
  CLOCK="$WORK/in-zone"
}

# zone_switch ZONE: the machine's zone becomes ZONE, as timedatectl leaves
# it: a new file renamed over the old.
zone_switch() {
  cp "/usr/share/zoneinfo/$1" "$ZONE_FILE.new" && mv -f "$ZONE_FILE.new" "$ZONE_FILE"
}
