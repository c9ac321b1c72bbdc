# SPDX-License-Identifier: GPL-3.0-or-later
# Shared helpers for the smoke tests that run the real clock under a private
# Xvfb. Source it after setting SMOKE_NAME; it creates $WORK (removed on
# exit), and the EXIT trap it installs stops every clock started through
# clock_start and then the X server, whatever way the script ends.
#
#   smoke_init BIN_DIR       checks the tools, sets CLOCK and VPSKIN, starts Xvfb
#   clock_start DATA_DIR     starts a clock; sets CLOCK_PID and CLOCK_LOG
#   clock_window PID         waits for that clock's window; sets WIN
#   wait_until SECONDS CMD   polls CMD every 0.1 s until it succeeds
#   holds SECONDS CMD        CMD succeeds at every check (each 0.1 s) for that long
#   click_skin_button WIN NAME  clicks a button of the built-in skin on window WIN
#   wait_exit PID SECONDS    waits for a clock to end; sets EXIT_STATUS
#   win_geometry WIN         prints "x y width height"
#   viewable_windows PID     lists that process's viewable top-level windows
#   open_popup_menu PID MAIN X Y  right-clicks there and waits for the menu; sets MENU
#   open_options PID MAIN    opens the options dialog from the menu; sets DIALOG
#   key_in WIN KEY...        once WIN has the keyboard focus, presses and releases those keys
#   wm_set_state WIN STATE   marks a window iconic or normal as a window manager would

SMOKE_NAME=${SMOKE_NAME:-smoke}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/vp-$SMOKE_NAME.XXXXXX")
XVFB_PID=""
CLOCK_PIDS=()
CLOCK_PID=""
CLOCK_LOG=""
WIN=""
EXIT_STATUS=""

# own_clock PID: that process is still one this script started. A clock that
# ended long ago may have left its number to another program by now, such as
# a clock of a test running beside this one.
own_clock() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  set -- $stat
  [ "$2" = "$$" ]
}

smoke_cleanup() {
  set +e # scripts that run with -e must still clean up whole
  local pid
  for pid in "${CLOCK_PIDS[@]}"; do
    own_clock "$pid" && kill -TERM "$pid" 2>/dev/null
  done
  for pid in "${CLOCK_PIDS[@]}"; do
    for _ in $(seq 30); do own_clock "$pid" || break; sleep 0.1; done
    own_clock "$pid" && kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  if [ -n "$XVFB_PID" ]; then
    kill -TERM "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
  fi
  rm -rf "$WORK"
}
trap smoke_cleanup EXIT
trap 'exit 130' INT TERM HUP

fail() {
  echo "FAIL ($SMOKE_NAME): $*" >&2
  local log
  if [ -n "$XVFB_PID" ] && ! kill -0 "$XVFB_PID" 2>/dev/null; then
    echo "--- Xvfb has ended:" >&2
    tail -n 20 "$WORK/xvfb.log" >&2
  fi
  for log in "$WORK"/clock-*.log; do
    [ -s "$log" ] || continue
    echo "--- $(basename "$log")" >&2
    tail -n 20 "$log" >&2
  done
  exit 1
}

skip() {
  echo "SKIP ($SMOKE_NAME): $*"
  exit 0
}

# A status of 2 from CMD means it can never succeed: stop waiting.
wait_until() {
  local seconds=$1 status
  shift
  local end=$((SECONDS + seconds))
  while :; do
    "$@"
    status=$?
    [ "$status" -eq 0 ] && return 0
    [ "$status" -eq 2 ] && return 1
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.1
  done
}

# holds SECONDS CMD: for what must not happen, where no event tells that it
# did not: CMD is checked every 0.1 s for that long and must hold each time.
holds() {
  local checks
  checks=$(awk -v s="$1" 'BEGIN { print int(s * 10) }')
  shift
  while [ "$checks" -gt 0 ]; do
    "$@" || return 1
    sleep 0.1
    checks=$((checks - 1))
  done
  "$@"
}

# The screen is 1280 x 800 unless XVFB_SCREEN says otherwise (WxHxDEPTH).
# Xvfb picks a free display number itself (-displayfd) and reports it once
# it accepts clients: two test runs can never end up on the same server, as
# they can when each guesses a number and looks for its socket.
# -noreset: the server must not restart (and refuse clients for a moment)
# each time the last clock has gone.
start_xvfb() {
  local n=""
  Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x800x24}" -nolisten tcp -noreset \
    3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  wait_until 20 xvfb_ready || fail "Xvfb did not start: $(tail -n 5 "$WORK/xvfb.log")"
  n=$(head -n 1 "$WORK/display")
  export DISPLAY=":$n"
  xdpyinfo >/dev/null 2>&1 || fail "Xvfb on $DISPLAY does not answer"
}

# The background shell may not have opened the display file yet: grep's
# status 2 (no such file) is "not yet", not "never".
xvfb_ready() {
  kill -0 "$XVFB_PID" 2>/dev/null || return 2
  grep -q '^[0-9][0-9]*$' "$WORK/display" 2>/dev/null || return 1
}

smoke_init() {
  local bin_dir=${1:?usage: $SMOKE_NAME.sh BIN_DIR}
  CLOCK="$bin_dir/vantoro-pendl"
  [ -x "$CLOCK" ] || fail "no vantoro-pendl in $bin_dir"
  VPSKIN="$bin_dir/vp-skin"
  [ -x "$VPSKIN" ] || fail "no vp-skin in $bin_dir"
  local tool
  for tool in Xvfb xdotool xwininfo xprop xdpyinfo; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
  done
  # Everything the clock or Qt might write stays in $WORK, and nothing
  # reaches the real desktop session.
  export HOME="$WORK/home"
  export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
  export XDG_DATA_HOME="$HOME/.local/share"
  export XDG_RUNTIME_DIR="$WORK/runtime"
  mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY XDG_SESSION_TYPE DBUS_SESSION_BUS_ADDRESS
  unset XDG_CURRENT_DESKTOP SESSION_MANAGER
  start_xvfb
}

# clock_start DATA_DIR [more arguments]
clock_start() {
  local data=$1
  shift
  CLOCK_LOG="$WORK/clock-$((${#CLOCK_PIDS[@]} + 1)).log"
  "$CLOCK" --data-dir "$data" "$@" >"$CLOCK_LOG" 2>&1 &
  CLOCK_PID=$!
  CLOCK_PIDS+=("$CLOCK_PID")
}

# The clock's own window: the one of that process with the program's title
# (a second clock has its own process id).
find_clock_window() {
  local pid=$1 w
  kill -0 "$pid" 2>/dev/null || return 2
  for w in $(xdotool search --all --pid "$pid" --name '^Vantoro-Pendl$' 2>/dev/null); do
    if [ "$(map_state "$w")" = IsViewable ]; then
      WIN=$w
      return 0
    fi
  done
  return 1
}

clock_window() {
  WIN=""
  wait_until 20 find_clock_window "$1" ||
    { kill -0 "$1" 2>/dev/null || fail "the clock (pid $1) ended at start"; fail "no clock window for pid $1"; }
}

# viewable_windows PID: the top-level windows of that process that are viewable.
viewable_windows() {
  local w
  for w in $(xwininfo -root -children 2>/dev/null | awk '$1 ~ /^0x/ {print $1}'); do
    xprop -id "$w" _NET_WM_PID 2>/dev/null | grep -q "= $1\$" || continue
    [ "$(map_state "$w")" = IsViewable ] && printf '%d\n' "$w"
  done
}

map_state() {
  xwininfo -id "$1" 2>/dev/null | awk '/Map State:/{print $NF}'
}

win_geometry() {
  xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'
}

win_at() {
  local x y w h
  read -r x y w h < <(win_geometry "$1")
  [ "$x" = "$2" ] && [ "$y" = "$3" ]
}

not_running() { ! kill -0 "$1" 2>/dev/null; }

# find_other PID MAIN [MIN_WIDTH]: a viewable window of clock PID other than
# its main window MAIN, at least MIN_WIDTH wide (a menu, a dialog); sets OTHER.
find_other() {
  local w x y width h
  kill -0 "$1" 2>/dev/null || return 2
  for w in $(viewable_windows "$1"); do
    [ "$w" = "$2" ] && continue
    read -r x y width h < <(win_geometry "$w")
    [ "$width" -ge "${3:-0}" ] || continue
    OTHER=$w
    return 0
  done
  return 1
}

# find_popup PID MAIN: the pop-up menu of clock PID; sets MENU.
find_popup() { find_other "$1" "$2" && MENU=$OTHER; }

# open_popup_menu PID MAIN X Y: right-clicks the screen point (X, Y) and waits
# until clock PID shows its pop-up menu; sets MENU. The menu takes the
# keyboard a moment after it is shown.
open_popup_menu() {
  local attempt
  MENU=""
  # A click that reaches a window still being mapped is lost: ask again.
  for attempt in 1 2 3; do
    xdotool mousemove "$3" "$4" sleep 0.2 click 3
    wait_until 5 find_popup "$1" "$2" && { sleep 0.3; return 0; }
  done
  fail "no pop-up menu after three right-clicks at ($3, $4)"
}

# open_options PID MAIN: the pop-up menu on the middle of the clock's face,
# then its Options item (the one above Exit, the last); waits for the dialog
# and sets DIALOG.
open_options() {
  local x y w h menu
  read -r x y w h < <(win_geometry "$2")
  open_popup_menu "$1" "$2" $((x + w / 2)) $((y + h / 2))
  menu=$MENU
  xdotool key Up Up Return
  wait_until 10 unmapped "$menu" || fail "the menu stayed open"
  wait_until 15 find_other "$1" "$2" 600 || fail "no options dialog after the menu's Options item"
  DIALOG=$OTHER
  sleep 0.5 # the dialog takes the keyboard a moment after it is shown
}
unmapped() { [ "$(map_state "$1")" != IsViewable ]; }

has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$(($1))" ]; }

# key_in WIN KEY...: keys typed into WIN as a keyboard types them, such as
# the Escape or Return that closes a dialog. Not xdotool key --window: it
# presses through the X server when WIN has the focus, but sends the release
# as an event to WIN, which the key has closed by then; xdotool stops at the
# X error, the server keeps the key down and repeats it into whatever takes
# the keyboard next (a pop-up menu closes as it opens).
key_in() {
  local win=$1
  shift
  wait_until 5 has_focus "$win" ||
    fail "window $win did not get the keyboard focus for the keys $* (it is on $(xdotool getwindowfocus 2>&1))"
  xdotool key "$@"
}

# wait_exit PID SECONDS: false when the process is still running after that.
wait_exit() {
  EXIT_STATUS=""
  wait_until "$2" not_running "$1" || return 1
  wait "$1" 2>/dev/null
  EXIT_STATUS=$?
  return 0
}

# drag FROM_X FROM_Y TO_X TO_Y (screen coordinates), in steps the way a hand
# moves, with the button held.
drag() {
  xdotool mousemove "$1" "$2" sleep 0.2 mousedown 1 sleep 0.2 \
    mousemove $((($1 + $3) / 2)) $((($2 + $4) / 2)) sleep 0.2 \
    mousemove "$3" "$4" sleep 0.3 mouseup 1
}

# skin_button NAME: the centre of the built-in skin's button NAME (as vp-skin
# names it) in the clock's own coordinates, from the skin's button table;
# sets BX and BY.
skin_button() {
  local x="" y="" w="" h=""
  read -r x y w h < <("$VPSKIN" buttons | awk -v n="$1" '$1 == n { print $2, $3, $4, $5 }') || true
  [ -n "$h" ] || fail "the built-in skin has no $1 button"
  BX=$((x + w / 2))
  BY=$((y + h / 2))
}

# click_skin_button WIN NAME: a left click on that button of the clock window WIN.
click_skin_button() {
  local x y w h
  skin_button "$2"
  read -r x y w h < <(win_geometry "$1")
  xdotool mousemove $((x + BX)) $((y + BY)) sleep 0.2 click 1
}

# settings_value FILE KEY: the value written for KEY (the file has CR LF lines).
settings_value() {
  tr -d '\r' <"$1" | awk -F= -v k="$2" '$1 == k { sub(/^[^=]*=/, ""); print; exit }'
}

# wm_set_state WIN iconic|normal: the part of a window manager the tests
# need. A window manager answers a client's request to minimise by marking
# the window iconic, and a click on the taskbar entry by marking it normal
# and clearing the hidden mark; Qt follows both through WM_STATE. No window
# manager runs here (xdotool windowactivate needs one), and xprop cannot
# give WM_STATE its own type, which Qt checks, hence the few lines of Xlib.
wm_set_state() {
  command -v python3 >/dev/null || skip "python3 is not installed"
  python3 - "$1" "$2" <<'PY'
import ctypes, ctypes.util, sys
x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong,
                              ctypes.c_int, ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
x.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long,
                                 ctypes.c_long, ctypes.c_int, ctypes.c_ulong,
                                 ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
                                 ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_void_p)]
x.XFree.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
d = x.XOpenDisplay(None)
if not d:
    sys.exit("cannot open the display")
w = int(sys.argv[1], 0)
state = {"normal": 1, "iconic": 3}[sys.argv[2]]
# Every atom first: a lookup is a round trip, which would send the requests
# before it on their own.
wm_state = x.XInternAtom(d, b"WM_STATE", 0)
net_state = x.XInternAtom(d, b"_NET_WM_STATE", 0)
hidden = x.XInternAtom(d, b"_NET_WM_STATE_HIDDEN", 0)
xa_atom = 4
if state == 1:
    # Restored: the hidden mark goes, the client's other marks stay.
    kind, fmt = ctypes.c_ulong(), ctypes.c_int()
    count, rest, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
    atoms = []
    if x.XGetWindowProperty(d, w, net_state, 0, 64, 0, xa_atom, ctypes.byref(kind),
                            ctypes.byref(fmt), ctypes.byref(count), ctypes.byref(rest),
                            ctypes.byref(data)) == 0 and data.value:
        if fmt.value == 32:
            values = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))
            atoms = [values[i] for i in range(count.value) if values[i] != hidden]
        x.XFree(data)
    kept = (ctypes.c_long * max(len(atoms), 1))(*atoms)
    x.XChangeProperty(d, w, net_state, xa_atom, 32, 0, kept, len(atoms))
value = (ctypes.c_long * 2)(state, 0)  # the state, no icon window
x.XChangeProperty(d, w, wm_state, wm_state, 32, 0, value, 2)
x.XCloseDisplay(d)
PY
}
