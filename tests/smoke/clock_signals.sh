#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Ending the real clock with signals, and one clock per data folder.
#  - A release after a drag keeps the place at once; SIGTERM saves the whole
#    settings file (every key, in order, with the state held in memory) and
#    the next start opens at the saved place, still locked.
#  - A second start on the same data folder ends at once with status 0 and
#    brings the minimised first clock back; a clock on another data folder
#    runs beside it (and, saving only at exit, keeps a dragged place until
#    it ends); after kill -9 the folder can be used again at once.
#  - SIGINT (with the pop-up menu open) and SIGHUP end a clock as SIGTERM
#    does; a place saved under another screen layout is not used; damaged
#    settings and timer files give defaults and a whole file at the end.
# Usage: clock_signals.sh BIN_DIR
set -uo pipefail
SMOKE_NAME=clock_signals
. "$(dirname "$0")/lib/xvfb.sh"
smoke_init "${1:-}"

DATA="$WORK/data"
OTHER="$WORK/other data"
mkdir "$DATA" "$OTHER"
SETTINGS="$DATA/s003All.dat"

# ends PID SIGNAL: the clock ends on that signal with status 0 in time.
ends() {
  kill "-$2" "$1" 2>/dev/null || fail "clock $1 was gone before $2"
  wait_exit "$1" 15 || fail "clock $1 still runs 15 s after $2"
  [ "$EXIT_STATUS" = 0 ] || fail "$2 ended clock $1 with status $EXIT_STATUS"
}

# --- first run: drag, lock, SIGTERM
clock_start "$DATA"
FIRST=$CLOCK_PID
clock_window "$FIRST"
win_at "$WIN" 0 0 || fail "a clock without settings opened at $(win_geometry "$WIN"), expected (0, 0)"

drag 40 40 440 340
wait_until 5 win_at "$WIN" 400 300 || fail "after the drag the clock is at $(win_geometry "$WIN"), expected (400, 300)"
# the release alone keeps the place, before any other save
position_saved() {
  [ "$(settings_value "$SETTINGS" Left 2>/dev/null),$(settings_value "$SETTINGS" Top 2>/dev/null)" = "400,300" ]
}
wait_until 5 position_saved || fail "releasing the mouse after the drag did not save Left=400, Top=300"
grep -q '^\[data\]' "$SETTINGS" && fail "releasing the mouse wrote section [data] too"

# The Lock button locks the clock in memory only.
click_skin_button "$WIN" lock
data_unsaved() { ! grep -q '^frmMoveCheck' "$SETTINGS"; }
holds 0.5 data_unsaved || fail "the Lock button saved the settings"

ends "$FIRST" TERM
EXPECTED="$WORK/expected.dat"
cat >"$EXPECTED" <<'EOF'
[pos]
monitorCount=1
desktopLeft=0
desktopTop=0
desktopWidth=1280
desktopHeight=800
Left=400
Top=300
[data]
skinFileMain=
skinFilePop=
langFileName=*
frmTopCheck=0
frmMoveCheck=0
frmMoveWindow=0
clipRecUse=1
clipRecCount=10
clipRecSize=48
clipRecText=1
clipRecBitmap=1
clipRecLength=1
baseColorCheck=0
baseColorHLS_H=0
baseColorHLS_S=0
baseColorGray=0
cstrColorCheck=0
cstrColorHLS_H=0
cstrColorHLS_S=0
popMoveCount=0
popMoveLeft=0
popMoveTop=0
soundTillCheck=0
soundTillSecond=30
otherTillCheck=0
otherTillSecond=10
countDrawPos=1
timeDiffeCheck=0
timeDiffeHr=0
timeDiffeMn=0
timeDiffeSd=0
tmrLimitCheck1=0
tmrLimitOpenHr1=0
tmrLimitOpenMn1=0
tmrLimitEndHr1=6
tmrLimitEndMn1=0
tmrLimitCheck2=0
tmrLimitOpenHr2=12
tmrLimitOpenMn2=0
tmrLimitEndHr2=18
tmrLimitEndMn2=0
transMainCheck=0
transMainCount=255
transOptCheck=0
transOptCount=255
transOpenCheck=0
transOpenCount=255
transMsgCheck=0
transMsgCount=255
sleepCheck=0
sleepMinute=60
cursorEscape=0
titleChange=1
miniTasktray=0
vpSaveLimit=0
taskbarPos=0
hourHalf=0
colonFrash=1
listColumn=0
messagePos=0
handsSmooth=0
fileMCI=1
fileSkin=1
snoozeMinutes=5
desktopNotify=0
EOF
[ -f "$SETTINGS" ] || fail "SIGTERM left no s003All.dat"
tr -d '\r' <"$SETTINGS" | sed 's/^langFileName=.*/langFileName=*/' >"$WORK/saved.dat"
diff -u "$EXPECTED" "$WORK/saved.dat" >"$WORK/settings.diff" ||
  fail "s003All.dat after SIGTERM is not every key in order with the locked state:
$(cat "$WORK/settings.diff")"
[ "$(grep -c $'\r$' "$SETTINGS")" = "$(wc -l <"$SETTINGS")" ] || fail "s003All.dat has lines without CR LF"

# --- second run: the saved place, still locked
clock_start "$DATA"
SECOND=$CLOCK_PID
clock_window "$SECOND"
MAIN=$WIN
win_at "$MAIN" 400 300 || fail "the clock reopened at $(win_geometry "$MAIN"), expected the saved (400, 300)"
drag 440 340 640 540
holds 0.5 win_at "$MAIN" 400 300 || fail "the locked clock moved to $(win_geometry "$MAIN") on a drag"

# --- one clock per data folder: a second start gives way and brings the
# minimised clock back.
click_skin_button "$MAIN" minimise
# No window manager runs here to iconify the window: minimised is the clock's
# own part, its skip-taskbar mark taken off (wm_window_modes.sh covers the rest).
is_minimised() { ! xprop -id "$MAIN" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_SKIP_TASKBAR; }
wait_until 10 is_minimised || fail "the Minimise button did not minimise the clock"
clock_start "$DATA"
wait_exit "$CLOCK_PID" 10 || fail "a start while the clock is minimised still runs after 10 s"
[ "$EXIT_STATUS" = 0 ] || fail "a start while the clock is minimised ended with status $EXIT_STATUS"
shown_again() {
  local w
  for w in $(viewable_windows "$SECOND"); do
    [ "$(xprop -id "$w" WM_NAME | sed -n 's/^WM_NAME([A-Z_0-9]*) = "\(.*\)"$/\1/p')" = Vantoro-Pendl ] || continue
    # without a taskbar entry again
    xprop -id "$w" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR || continue
    win_at "$w" 400 300 && return 0
  done
  return 1
}
wait_until 10 shown_again || fail "a second start did not bring the minimised clock back at (400, 300)"
kill -0 "$SECOND" 2>/dev/null || fail "the second start ended the running clock"
[ "$(viewable_windows "$SECOND" | wc -l)" = 1 ] || fail "the running clock shows more than one window"

# A clock on another data folder runs beside it. That one saves only at the
# end (vpSaveLimit=1), so a release after a drag writes nothing.
printf '[data]\r\nvpSaveLimit=1\r\n' >"$OTHER/s003All.dat"
clock_start "$OTHER"
BESIDE=$CLOCK_PID
clock_window "$BESIDE"
win_at "$WIN" 0 0 || fail "the clock on the other folder opened at $(win_geometry "$WIN"), expected (0, 0)"
drag 40 40 140 540
wait_until 5 win_at "$WIN" 100 500 || fail "the other clock was dragged to $(win_geometry "$WIN"), expected (100, 500)"
place_unsaved() { ! grep -qi '^left=' "$OTHER/s003All.dat"; }
holds 0.5 place_unsaved || fail "with vpSaveLimit=1 a release saved the position"
kill -0 "$BESIDE" 2>/dev/null || fail "a clock on another data folder did not keep running"
kill -0 "$SECOND" 2>/dev/null || fail "a clock on another data folder ended the first one"

# --- kill -9 leaves no lock behind
kill -KILL "$SECOND"
wait "$SECOND" 2>/dev/null
clock_start "$DATA"
AFTER=$CLOCK_PID
clock_window "$AFTER"
win_at "$WIN" 400 300 || fail "after kill -9 the clock opened at $(win_geometry "$WIN"), expected (400, 300)"
running() { kill -0 "$1" 2>/dev/null; }
holds 1 running "$AFTER" || fail "a clock started after kill -9 did not keep running (stale lock?)"
clock_start "$DATA"
wait_exit "$CLOCK_PID" 10 || fail "the clock started after kill -9 does not hold its data folder"
[ "$EXIT_STATUS" = 0 ] || fail "a second start beside the new clock ended with status $EXIT_STATUS"

# --- SIGINT and SIGHUP end the way SIGTERM does
# unlock in memory (Lock button), then SIGINT has to write it
click_skin_button "$WIN" lock
lock_unsaved() { [ "$(settings_value "$SETTINGS" frmMoveCheck)" = 0 ]; }
holds 0.5 lock_unsaved || fail "the Lock button saved the settings"
# with the pop-up menu open (a nested event loop)
xdotool mousemove 440 340 sleep 0.2 click 3
menu_open() { [ "$(viewable_windows "$AFTER" | wc -l)" -ge 2 ]; }
wait_until 10 menu_open || fail "no pop-up menu opened before SIGINT"
ends "$AFTER" INT
[ "$(settings_value "$SETTINGS" frmMoveCheck)" = 1 ] || fail "SIGINT did not save the unlocked state"
grep -q '^fileSkin' "$OTHER/s003All.dat" && fail "the other clock wrote its settings before it was asked to end"
ends "$BESIDE" HUP
grep -q '^fileSkin=1' "$OTHER/s003All.dat" || fail "SIGHUP did not save the other clock's settings"
[ "$(settings_value "$OTHER/s003All.dat" Left),$(settings_value "$OTHER/s003All.dat" Top)" = "100,500" ] ||
  fail "SIGHUP did not save the other clock's place (100, 500)"
[ "$(settings_value "$OTHER/s003All.dat" vpSaveLimit)" = 1 ] || fail "SIGHUP lost vpSaveLimit=1"
[ "$(settings_value "$SETTINGS" frmMoveCheck)" = 1 ] || fail "the other clock's save reached this data folder"

# --- a place saved under another screen layout is not used
sed -i 's/^desktopWidth=1280/desktopWidth=1920/' "$SETTINGS"
clock_start "$DATA"
clock_window "$CLOCK_PID"
win_at "$WIN" 0 0 || fail "a place saved on a 1920 wide desktop was used on a 1280 wide one: $(win_geometry "$WIN")"
ends "$CLOCK_PID" TERM

# --- damaged files: the clock starts with defaults and saves a whole file
{
  head -c 2000 /dev/urandom
  printf '\n[pos]\nLeft=abc\nTop=99999999999999999999\n[data]\nfrmMoveCheck=\xff\xfe\nlangFileName=/dev/zero\n'
} >"$SETTINGS"
printf 'not a timer line\0\1\n' >"$DATA/s001Stan.dat"
clock_start "$DATA"
clock_window "$CLOCK_PID"
win_at "$WIN" 0 0 || fail "with a damaged settings file the clock opened at $(win_geometry "$WIN")"
holds 1 running "$CLOCK_PID" || fail "the clock did not keep running on damaged files"
ends "$CLOCK_PID" TERM
for key in Left Top frmMoveCheck langFileName fileSkin; do
  [ "$(grep -a -c "^$key=" "$SETTINGS")" = 1 ] || fail "the save after damaged settings does not hold $key once"
done
[ "$(settings_value "$SETTINGS" frmMoveCheck)" = 1 ] || fail "a damaged frmMoveCheck did not read as its default 1"

echo "PASS: release and SIGTERM save, restart at the saved place, one clock per folder, no stale lock, SIGINT and SIGHUP"
