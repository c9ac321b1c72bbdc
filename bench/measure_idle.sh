#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the idle clock side by side with two reference clocks, each on
# its own Xvfb, all in the same run so that the ratios compare like with like:
#   builtin     the clock with its built-in skin (flashing colon, 2 frames/s)
#   round       the clock with the round-analog sample skin (seconds hand)
#   steady      the built-in skin with a steady colon (nothing finer than minutes)
#   steady30k   the same with 30,000 timer lines loaded (none due while measured)
#   xclock      xclock -render -update 1
#   oclock      oclock (analog, no seconds)
#   qtminute    bench/minute_window: a bare Qt 6 window that repaints two
#               digits' worth once a minute, the least a Qt program costs
#               for what the steady clock does
# Idle figures over SECONDS (default 60), after WARM seconds of start-up
# (default 65: the clock has been through every second of a minute once, so
# the pictures of its seconds hand are drawn; a clock runs for hours):
#   CPU    client + X server CPU time, as a share of one core
#   wake/s the client's context switches (voluntary and not, all threads),
#          and the voluntary ones alone (sleeps ended by a wake-up)
#   peak   the client's peak resident memory (VmHWM)
#   libs   the shared libraries (and plugins) the client has mapped by then
# First-window times over STARTS starts (default 5) of each program and of a
# bare frameless Qt 6 window (bench/bare_window): from exec to the mapping of
# its first window (bench/first_window).
# Usage: measure_idle.sh BUILD_DIR [SECONDS] [STARTS] [WARM]
set -euo pipefail

BUILD_DIR=$(cd "${1:?usage: measure_idle.sh BUILD_DIR [SECONDS] [STARTS] [WARM]}" && pwd)
IDLE_SECONDS=${2:-60}
STARTS=${3:-5}
WARM_SECONDS=${4:-65}
CLOCK="$BUILD_DIR/bin/vantoro-pendl"
BARE="$BUILD_DIR/bench/bare_window"
MINUTE_WINDOW="$BUILD_DIR/bench/minute_window"
FIRST_WINDOW="$BUILD_DIR/bench/first_window"
ROUND_SKIN="$BUILD_DIR/bin/skins/round-analog.gm1"
for tool in Xvfb xclock oclock; do
  command -v "$tool" >/dev/null || { echo "missing: $tool (scripts/setup.sh installs it)"; exit 2; }
done
[ -x "$CLOCK" ] || { echo "no clock at $CLOCK"; exit 2; }
[ -x "$FIRST_WINDOW" ] || { echo "no $FIRST_WINDOW (build the bench folder)"; exit 2; }

WORK=$(mktemp -d)
PIDS=()
cleanup() {
  local p
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${PIDS[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT
unset QT_QPA_PLATFORM WAYLAND_DISPLAY SESSION_MANAGER
export XDG_RUNTIME_DIR="$WORK/runtime" LC_ALL=C.UTF-8
mkdir -m 700 "$XDG_RUNTIME_DIR"

# start_xvfb VAR: a fresh Xvfb; its display goes to VAR, its pid to VAR_PID.
start_xvfb() {
  local n pid
  for n in $(shuf -i 500-899 -n 40); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then
      PIDS+=("$pid")
      printf -v "$1" ':%s' "$n"
      printf -v "${1}_PID" '%s' "$pid"
      return 0
    fi
  done
  echo "no free display"
  exit 1
}

# A data folder per clock case: settings and, for steady30k, timer files.
make_data() {
  local name=$1 dir="$WORK/data-$1"
  mkdir -p "$dir"
  case $name in
    round) printf '[data]\r\nskinFileMain=%s\r\n' "$ROUND_SKIN" >"$dir/s003All.dat" ;;
    steady | steady30k) printf '[data]\r\ncolonFrash=0\r\n' >"$dir/s003All.dat" ;;
  esac
  if [ "$name" = steady30k ]; then
    # 10,000 lines of each kind, due only in the hours twelve and thirteen
    # hours from now or in 2099: loaded and looked at, never due while measured.
    python3 - "$dir" <<'EOF'
import sys, datetime
d = sys.argv[1]
h = (datetime.datetime.now().hour + 12) % 24
def tail(header, file, msg):
    return "%04d_%04d_%04d_%s%s" % (len(file), header + 1 + len(file), len(msg), file, msg)
std, per, sch = [], [], []
for i in range(10000):
    f, m = "/home/user/Music/alarm_%d.mp3" % i, "wake up %d" % i
    std.append("1111111_0_%02d_%02d_%02d_0_01_01_" % (h, i % 60, (i * 7) % 60) + tail(42, f, m))
    per.append("1111111_0_%02d_00_%02d_00_%04d_01_01_" % ((h + 1) % 24, (h + 2) % 24, 7 + i % 50) + tail(48, f, m))
    sch.append("1_0_2099_%02d_%02d_03_00_00_01_01_" % (1 + i % 12, 1 + i % 28) + tail(45, f, m))
for name, lines in (("s001Stan.dat", std), ("s001Peri.dat", per), ("s002Sche.dat", sch)):
    with open("%s/%s" % (d, name), "w", newline="") as out:
        out.write("".join(l + "\r\n" for l in lines))
EOF
  fi
  echo "$dir"
}

command_for() {
  case $1 in
    xclock) echo "xclock -render -update 1" ;;
    oclock) echo "oclock" ;;
    bare) echo "$BARE" ;;
    qtminute) echo "$MINUTE_WINDOW" ;;
    *) echo "$CLOCK --data-dir $(make_data "$1")" ;;
  esac
}

# CPU time of all the process's threads in nanoseconds (schedstat: the tick
# counters of /proc/PID/stat are too coarse for a clock that sleeps).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{n += $1} END {printf "%.0f\n", n}'; }
# "VOLUNTARY TOTAL" context switches of all the client's threads: a
# voluntary one is a sleep ended by a wake-up; the others are preemptions,
# which a loaded machine adds.
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^voluntary_ctxt_switches/ {v += $2} /^(voluntary|nonvoluntary)_ctxt_switches/ {n += $2}
         END {print v + 0, n + 0}'
}

CASES=(builtin round steady steady30k xclock oclock)
[ -x "$MINUTE_WINDOW" ] && CASES+=(qtminute)
declare -A DISP XPID CPID
for c in "${CASES[@]}"; do
  start_xvfb d
  DISP[$c]=$d
  XPID[$c]=$d_PID
  # shellcheck disable=SC2046
  DISPLAY=$d $(command_for "$c") >/dev/null 2>&1 &
  CPID[$c]=$!
  PIDS+=("${CPID[$c]}")
done
sleep "$WARM_SECONDS"
declare -A C0 X0 S0
for c in "${CASES[@]}"; do
  C0[$c]=$(cpu_ns "${CPID[$c]}")
  X0[$c]=$(cpu_ns "${XPID[$c]}")
  S0[$c]=$(switches "${CPID[$c]}")
done
t0=$(date +%s.%N)
sleep "$IDLE_SECONDS"
t1=$(date +%s.%N)
RESULTS="$WORK/results"
: >"$RESULTS"
for c in "${CASES[@]}"; do
  c1=$(cpu_ns "${CPID[$c]}")
  x1=$(cpu_ns "${XPID[$c]}")
  read -r v1 n1 < <(switches "${CPID[$c]}")
  read -r v0 n0 <<<"${S0[$c]}"
  hwm=$(awk '/^VmHWM/{print $2}' "/proc/${CPID[$c]}/status")
  libs=$(awk '$6 ~ /\.so/ {print $6}' "/proc/${CPID[$c]}/maps" | sort -u | wc -l)
  echo "$c $((c1 - C0[$c])) $((x1 - X0[$c])) $((n1 - n0)) $hwm $((v1 - v0)) $libs" >>"$RESULTS"
done
for c in "${CASES[@]}"; do kill "${CPID[$c]}" "${XPID[$c]}" 2>/dev/null || true; done

# first_window CASE: FW_MS := milliseconds from exec to the mapping of its
# first window (bench/first_window), on a fresh Xvfb.
first_window() {
  local d
  start_xvfb d
  # shellcheck disable=SC2046
  FW_MS=$(DISPLAY=$d "$FIRST_WINDOW" $(command_for "$1") 2>/dev/null || echo -1)
  kill "$d_PID" 2>/dev/null || true
  wait "$d_PID" 2>/dev/null || true
}

FIRST="$WORK/first"
: >"$FIRST"
for c in builtin steady30k bare xclock oclock; do
  [ "$c" = bare ] && [ ! -x "$BARE" ] && continue
  times=()
  for _ in $(seq "$STARTS"); do
    first_window "$c"
    times+=("$FW_MS")
  done
  echo "$c ${times[*]}" >>"$FIRST"
done

awk -v a="$t0" -v b="$t1" -v warm="$WARM_SECONDS" -v results="$RESULTS" -v first="$FIRST" 'BEGIN {
  wall = b - a
  while ((getline line < results) > 0) {
    split(line, f, " ")
    name[++n] = f[1]
    cpu[f[1]] = 100 * (f[2] + f[3]) / 1e9 / wall
    client[f[1]] = 100 * f[2] / 1e9 / wall
    wake[f[1]] = f[4] / wall
    peak[f[1]] = f[5] / 1024
    vol[f[1]] = f[6] / wall
    libs[f[1]] = f[7]
  }
  while ((getline line < first) > 0) {
    k = split(line, f, " ")
    # median of the starts
    m = k - 1
    for (i = 2; i <= k; i++) v[i - 1] = f[i] + 0
    for (i = 1; i <= m; i++) for (j = i + 1; j <= m; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
    med[f[1]] = (m % 2) ? v[(m + 1) / 2] : (v[m / 2] + v[m / 2 + 1]) / 2
    lo[f[1]] = v[1]; hi[f[1]] = v[m]
  }
  printf "idle %.0f s after %s s of start-up, side by side; CPU = client + X server, %% of one core\n\n", wall, warm
  printf "| program | CPU %% | client CPU %% | wake-ups/s | of which voluntary | peak RSS MB | libraries mapped | first window ms (median, min-max) |\n"
  printf "|---|---|---|---|---|---|---|---|\n"
  for (i = 1; i <= n; i++) {
    c = name[i]
    fw = (c in med) ? sprintf("%d (%d-%d)", med[c], lo[c], hi[c]) : "-"
    printf "| %s | %.4f | %.4f | %.2f | %.2f | %.1f | %d | %s |\n", c, cpu[c], client[c], wake[c], vol[c], peak[c], libs[c], fw
  }
  if ("bare" in med)
    printf "| bare Qt window | | | | | | | %d (%d-%d) |\n", med["bare"], lo["bare"], hi["bare"]
  x = cpu["xclock"]; o = cpu["oclock"]
  printf "\nratios:\n"
  printf "  builtin   CPU / xclock  %.2f  (target <= 2,   wake-ups/s %.2f, target <= 4)\n", (x > 0 ? cpu["builtin"] / x : 0), wake["builtin"]
  printf "  round     CPU / xclock  %.2f  (target <= 1.3, wake-ups/s %.2f, target <= 2)\n", (x > 0 ? cpu["round"] / x : 0), wake["round"]
  printf "  steady    CPU / oclock  %.2f  (target <= 2,   wake-ups/s %.2f, target <= 0.1)\n", (o > 0 ? cpu["steady"] / o : 0), wake["steady"]
  printf "  steady30k CPU / oclock  %.2f  (target <= 2,   wake-ups/s %.2f, target <= 0.1)\n", (o > 0 ? cpu["steady30k"] / o : 0), wake["steady30k"]
  if ("qtminute" in cpu) {
    q = cpu["qtminute"]
    printf "  qtminute  CPU / oclock  %.2f  (a bare Qt window changing digits once a minute)\n", (o > 0 ? q / o : 0)
    printf "  steady    CPU / qtminute %.2f, steady30k CPU / qtminute %.2f\n", (q > 0 ? cpu["steady"] / q : 0), (q > 0 ? cpu["steady30k"] / q : 0)
  }
  printf "  peak RSS builtin %.1f MB (target <= 32)\n", peak["builtin"]
  if (("bare" in med) && med["bare"] > 0)
    printf "  first window builtin / bare Qt %.2f, steady30k / bare Qt %.2f (target <= 1.3)\n", med["builtin"] / med["bare"], med["steady30k"] / med["bare"]
}'
