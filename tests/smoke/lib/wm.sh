# SPDX-License-Identifier: GPL-3.0-or-later
# Smoke tests under a real window manager: openbox manages the windows and
# tint2 is the taskbar (a 30-pixel panel at the bottom, so the work area is
# 1280 x 770) and the tray. Source it after setting SMOKE_NAME, instead of
# xvfb.sh, which it loads; both run from their own configuration in $WORK,
# never the user's, and end before the X server does.
#
#   wm_init BIN_DIR            smoke_init, then openbox and tint2, ready
#   wm_clock_window PID        waits until the clock's window is managed; sets WIN
#   frame_of WIN               the window manager's frame around WIN
#   net_state WIN              the _NET_WM_STATE atoms of WIN, one a line
#   client_listed WIN          WIN is in the root's _NET_CLIENT_LIST
#   taskbar_shows WIN          a taskbar (tint2's rules) gives WIN an entry
#   active_window              the root's _NET_ACTIVE_WINDOW, decimal
#   wm_name WIN, net_wm_name WIN   the two titles, exactly
#   settings_pos FILE          prints "left,top" saved in a settings file
#   write_pos_settings DIR LEFT TOP [DATA LINES...]  a settings file whose
#                              [pos] matches the screen, so the place is used

. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

WM_PID=""
PANEL_PID=""
WM_DIR="$WORK/wm"
# Work area left by the panel on the 1280 x 800 screen.
WORK_W=1280
WORK_H=770

wm_cleanup() {
  set +e
  local pid
  # Clocks first (they may still talk to the window manager), then the
  # panel and the window manager, then what xvfb.sh cleans.
  for pid in "${CLOCK_PIDS[@]}"; do
    kill -0 "$pid" 2>/dev/null && kill -TERM "$pid" 2>/dev/null
  done
  for pid in "${CLOCK_PIDS[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  done
  for pid in $PANEL_PID $WM_PID; do
    kill -0 "$pid" 2>/dev/null && kill -TERM "$pid" 2>/dev/null
    for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  smoke_cleanup
}
trap wm_cleanup EXIT

wm_fail_logs() {
  local log
  for log in "$WM_DIR"/openbox.log "$WM_DIR"/tint2.log; do
    [ -s "$log" ] && { echo "--- $(basename "$log")" >&2; tail -n 10 "$log" >&2; }
  done
}

# The window manager is managing once the root names its check window and
# that window names openbox.
wm_ready() {
  kill -0 "$WM_PID" 2>/dev/null || return 2
  local check
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/{print $NF}')
  [ -n "$check" ] || return 1
  xprop -id "$check" _NET_WM_NAME 2>/dev/null | grep -q '"Openbox"'
}

# The panel is up once the window manager has taken its strut off the work area.
panel_ready() {
  kill -0 "$PANEL_PID" 2>/dev/null || return 2
  xprop -root _NET_WORKAREA 2>/dev/null | grep -q "= 0, 0, $WORK_W, $WORK_H\b"
}

write_openbox_config() {
  # The distribution's defaults (focus-stealing prevention, placement,
  # bindings) are what a user meets; only the number of desktops is fixed.
  if [ -f /etc/xdg/openbox/rc.xml ]; then
    sed 's|<number>[0-9]*</number>|<number>1</number>|' /etc/xdg/openbox/rc.xml >"$WM_DIR/rc.xml"
  else
    printf '<?xml version="1.0"?>\n<openbox_config xmlns="http://openbox.org/3.4/rc"/>\n' \
      >"$WM_DIR/rc.xml"
  fi
}

write_tint2_config() {
  cat >"$WM_DIR/tint2rc" <<'EOF'
panel_items = TS
panel_size = 100% 30
panel_position = bottom center horizontal
panel_layer = top
panel_dock = 0
strut_policy = follow_size
panel_window_name = tint2
disable_transparency = 1
taskbar_mode = single_desktop
taskbar_name = 0
systray_padding = 0 4 2
systray_icon_size = 24
EOF
}

wm_init() {
  smoke_init "${1:-}"
  local tool
  for tool in openbox tint2 wmctrl; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
  done
  mkdir -p "$WM_DIR"
  write_openbox_config
  write_tint2_config
  openbox --sm-disable --config-file "$WM_DIR/rc.xml" >"$WM_DIR/openbox.log" 2>&1 &
  WM_PID=$!
  wait_until 30 wm_ready || { wm_fail_logs; fail "openbox did not start managing"; }
  tint2 -c "$WM_DIR/tint2rc" >"$WM_DIR/tint2.log" 2>&1 &
  PANEL_PID=$!
  wait_until 30 panel_ready ||
    { wm_fail_logs; fail "the panel did not take its place: $(xprop -root _NET_WORKAREA)"; }
}

# frame_of WIN: the top-level ancestor of WIN (the window manager's frame),
# or WIN itself while it is not reparented.
frame_of() {
  local w=$1 parent root
  root=$(xwininfo -root | awk '/Window id:/{print $4}')
  while :; do
    parent=$(xwininfo -children -id "$w" 2>/dev/null | awk '/Parent window id:/{print $4}')
    [ -z "$parent" ] || [ "$((parent))" -eq "$((root))" ] && break
    w=$parent
  done
  printf '%d\n' "$w"
}

# A window is managed once the window manager has put it in its client list
# and it is viewable.
client_listed() {
  local id
  for id in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-fA-F]*'); do
    [ "$((id))" -eq "$(($1))" ] && return 0
  done
  return 1
}

managed_clock_window() {
  find_clock_window "$1" || return $?
  client_listed "$WIN" || return 1
  xprop -id "$WIN" WM_STATE 2>/dev/null | grep -q 'window state: Normal'
}

wm_clock_window() {
  WIN=""
  wait_until 30 managed_clock_window "$1" ||
    { kill -0 "$1" 2>/dev/null || fail "the clock (pid $1) ended at start"
      fail "the window manager does not manage a clock window of pid $1"; }
}

net_state() {
  xprop -id "$1" _NET_WM_STATE 2>/dev/null | sed -n 's/^_NET_WM_STATE(ATOM) = //p' | tr -d ' ' |
    tr ',' '\n'
}

has_state() { net_state "$1" | grep -qx "$2"; }

# The rules tint2 (and most taskbars) apply: a client gets an entry unless it
# asks to be skipped or is a dock, desktop, toolbar, menu or splash window.
taskbar_shows() {
  client_listed "$1" || return 1
  has_state "$1" _NET_WM_STATE_SKIP_TASKBAR && return 1
  ! xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null |
    grep -Eq '_NET_WM_WINDOW_TYPE_(DOCK|DESKTOP|TOOLBAR|MENU|SPLASH)'
}

active_window() {
  local id
  id=$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | awk '/window id/{print $NF}')
  [ -n "$id" ] && printf '%d\n' "$id"
}

# The two titles, exactly as stored (xprop escapes quotes and backslashes).
wm_name() { xprop -id "$1" WM_NAME 2>/dev/null | sed -n 's/^WM_NAME([A-Z_0-9]*) = "\(.*\)"$/\1/p'; }
net_wm_name() { xprop -id "$1" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME([A-Z_0-9]*) = "\(.*\)"$/\1/p'; }

settings_pos() { echo "$(settings_value "$1" Left),$(settings_value "$1" Top)"; }

# write_pos_settings DIR LEFT TOP [more [data] lines]: the place is taken at
# start only when [pos] describes this very screen layout.
write_pos_settings() {
  local dir=$1 left=$2 top=$3
  shift 3
  {
    printf '[pos]\r\nmonitorCount=1\r\ndesktopLeft=0\r\ndesktopTop=0\r\n'
    printf 'desktopWidth=1280\r\ndesktopHeight=800\r\nLeft=%s\r\nTop=%s\r\n[data]\r\n' "$left" "$top"
    local line
    for line in "$@"; do printf '%s\r\n' "$line"; done
  } >"$dir/s003All.dat"
}
