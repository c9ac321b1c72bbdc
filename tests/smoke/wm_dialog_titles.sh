#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Titles and frames of the clock's dialogs under a real window manager:
#  - a timer's message window is titled exactly with its caption (WM_NAME
#    and _NET_WM_NAME, nothing appended), asks for no border icons, and stays so
#    while the clock is minimised and its own entry shows the title clock;
#  - a 218-character message wraps: the window stays inside the work area;
#  - the Move dialog is titled exactly "Move" and asks for a close box only.
# Usage: wm_dialog_titles.sh BIN_DIR
set -uo pipefail
export LC_ALL=C.UTF-8 TZ=UTC
SMOKE_NAME=wm_dialog_titles
. "$(dirname "$0")/lib/wm.sh"
wm_init "${1:-}"

DATA="$WORK/data"
mkdir "$DATA"
write_pos_settings "$DATA" 300 200

AT_DAY=2026-12-09
WEEKDAY=$(date -d "$AT_DAY" +%w)
today_mask() { local i m=""; for i in 0 1 2 3 4 5 6; do [ "$i" = "$WEEKDAY" ] && m+=1 || m+=0; done; echo "$m"; }
# standard HH MM SS MESSAGE: a 24-hour Standard timer for today, action 00
# (message only), with the message flag set.
standard() {
  local msg=$4
  printf '%s_1_%s_%s_%s_0_00_01_%04d_%04d_%04d_%s' "$(today_mask)" "$1" "$2" "$3" 0 43 "${#msg}" "$msg"
}
LONG=$(printf 'A very long reminder text that goes on and on %.0s' 1 2 3 4)
LONG="${LONG}until no window could show it all."
[ "${#LONG}" -eq 218 ] || fail "the long message is ${#LONG} characters, not 218"
printf '%s\r\n%s\r\n' "$(standard 10 29 50 "short one")" "$(standard 10 30 10 "$LONG")" \
  >"$DATA/s001Stan.dat"

clock_start "$DATA" --at "$AT_DAY 10:29:45"
wm_clock_window "$CLOCK_PID"
MAIN=$WIN

MSG=""
message_window() {
  local w
  kill -0 "$CLOCK_PID" 2>/dev/null || return 2
  for w in $(xdotool search --all --pid "$CLOCK_PID" --onlyvisible --name "$1" 2>/dev/null); do
    [ "$w" = "$MAIN" ] && continue
    client_listed "$w" || continue
    MSG=$w
    return 0
  done
  return 1
}
gone() { [ "$(map_state "$1")" != IsViewable ]; }
titles() { echo "WM_NAME '$(wm_name "$1")', _NET_WM_NAME '$(net_wm_name "$1")'"; }
titled() { [ "$(wm_name "$1")" = "$2" ] && [ "$(net_wm_name "$1")" = "$2" ]; }
actions() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | grep -o '_NET_WM_ACTION_[A-Z_]*' | tr '\n' ' '; }
allows() { actions "$1" | grep -qw "_NET_WM_ACTION_$2"; }
press_ok() {
  local x y w h
  read -r x y w h < <(win_geometry "$1")
  xdotool mousemove $((x + w / 2)) $((y + h - 20)) click 1
  wait_until 10 gone "$1" || fail "a click on OK did not close the message window"
}
# motif_functions WIN: the functions field of the window's _MOTIF_WM_HINTS
# when it sets one (flags bit 0), else "all".
motif_functions() {
  local flags functions
  read -r flags functions < <(xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null |
    sed -n 's/^_MOTIF_WM_HINTS([A-Z_]*) = \([0-9a-fx]*\), \([0-9a-fx]*\),.*/\1 \2/p')
  if [ -n "$flags" ] && [ $((flags & 1)) -eq 1 ] && [ $((functions & 1)) -eq 0 ]; then
    echo $((functions))
  else
    echo all
  fi
}
# Border icons are asked for through the Motif hints' functions (minimise 8,
# maximise 16, close 32); openbox deliberately keeps minimise and close
# whatever a window asks, so of its allowed actions only maximise can be
# checked. (fluxbox, xfwm4, kwin and mutter follow the hints.)
check_border_icons() { # WIN WHAT ALLOWED_MASK
  local f
  f=$(motif_functions "$1")
  [ "$f" != all ] && [ $((f & 56)) -eq "$3" ] ||
    fail "$2 asks for functions $f ($(xprop -id "$1" _MOTIF_WM_HINTS)), expected only $3 of minimise/maximise/close"
  allows "$1" MAXIMIZE_HORZ && fail "$2 can be maximised: $(actions "$1")"
  return 0
}
check_no_border_icons() { check_border_icons "$1" "the message window" 0; }

# --- first message (+5 s): exact title, no border icons
wait_until 40 message_window 'Standard timer' || fail "no message window for the first timer"
wait_until 10 titled "$MSG" "Standard timer (1)" ||
  fail "the first message window is titled $(titles "$MSG"), expected 'Standard timer (1)'"
check_no_border_icons "$MSG"
press_ok "$MSG"

# --- the clock minimised: its own entry shows the clock text, the next
# message (+25 s) keeps its own title and fits the work area
click_skin_button "$MAIN" minimise
clock_titled() { [[ $(wm_name "$MAIN") =~ ^12/9\ 10:[23][0-9]:[0-5][0-9]$ ]]; }
wait_until 10 clock_titled || fail "the minimised clock is titled $(titles "$MAIN"), expected the clock text"
xdotool mousemove 700 400
wait_until 40 message_window 'Standard timer' || fail "no message window for the long message"
wait_until 10 titled "$MSG" "Standard timer (2)" ||
  fail "with the clock minimised the message window is titled $(titles "$MSG"), expected 'Standard timer (2)'"
check_no_border_icons "$MSG"
read -r X Y W H < <(win_geometry "$(frame_of "$MSG")")
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + W)) -le "$WORK_W" ] && [ $((Y + H)) -le "$WORK_H" ] ||
  fail "the message window of a 218-character message is ${W}x${H} at ($X, $Y), beyond the ${WORK_W}x${WORK_H} work area"
press_ok "$MSG"

# --- restored, then the menu's Move item (the third): the Move dialog
wmctrl -i -a "$MAIN"
shown() { [ "$(wm_name "$MAIN")" = Vantoro-Pendl ] && [ "$(map_state "$MAIN")" = IsViewable ]; }
wait_until 10 shown || fail "the clock was not restored: $(titles "$MAIN")"
xdotool mousemove 340 240 click 3 sleep 1 key Down Down Down Return
wait_until 10 message_window 'Move' || fail "the Move item opened no dialog"
MOVE=$MSG
titled "$MOVE" Move || fail "the Move dialog is titled $(titles "$MOVE"), expected 'Move'"
check_border_icons "$MOVE" "the Move dialog" 32
key_in "$MOVE" Escape
wait_until 10 gone "$MOVE" || fail "Escape did not close the Move dialog"

echo "PASS: message windows and the Move dialog carry exactly their captions, no extra border icons, and fit the work area"
