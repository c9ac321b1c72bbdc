#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The other-settings page of the real options dialog under a window manager:
#  - checking the clock's transparency box shows the stored value its
#    disabled slider kept, and moving the slider shows the new opacity on the
#    clock at once, before OK;
#  - with stay-on-top checked too, OK makes the clock top-most
#    (_NET_WM_STATE_ABOVE) and translucent (_NET_WM_WINDOW_OPACITY) without
#    a restart, it stays so, and the settings file holds the values;
#  - a second opening that tries another value and ends with Escape leaves
#    the clock and the settings file as OK left them.
# The controls are reached by access keys that a language file gives them
# (a copy of the shipped English one), as a translator may.
# Usage: wm_options_window.sh BIN_DIR
set -uo pipefail
export LC_ALL=C.UTF-8
SMOKE_NAME=wm_options_window
. "$(dirname "$0")/lib/wm.sh"
wm_init "${1:-}"

BIN=$(cd "$(dirname "$CLOCK")" && pwd)
ENGLISH="$BIN/lang_vp_english.str"
[ -f "$ENGLISH" ] || fail "missing shipped file $ENGLISH"
DATA="$WORK/data"
mkdir "$DATA"
SETTINGS="$DATA/s003All.dat"
KEYS="$WORK/access-keys.str"
# Alt+Q: stay on top, Alt+J: the clock's transparency, Alt+K: OK.
sed -e 's/^cus_chkTop=/cus_chkTop=\&Q /' -e 's/^cus_chkTransMain=/cus_chkTransMain=\&J /' \
  -e 's/^opt_btnOk=/opt_btnOk=\&K /' "$ENGLISH" >"$KEYS"
[ "$(grep -c '=&[QJK] ' "$KEYS")" = 3 ] || fail "the shipped English file lacks a caption the test needs"
write_pos_settings "$DATA" 300 200 frmTopCheck=0 transMainCheck=0 transMainCount=200 \
  vpSaveLimit=0 cursorEscape=0 "langFileName=$KEYS"

clock_start "$DATA"
wm_clock_window "$CLOCK_PID"
MAIN=$WIN

# n of 255 as the window system's 32-bit opacity (0xffffffff is 255 x 16843009).
OPAQUE=$((255 * 16843009))
STORED=$((200 * 16843009))
HALF=$((127 * 16843009))
opacity() {
  local v
  v=$(xprop -id "$1" _NET_WM_WINDOW_OPACITY 2>/dev/null | sed -n 's/^_NET_WM_WINDOW_OPACITY(CARDINAL) = //p')
  echo "${v:-$OPAQUE}"
}
opacity_is() { [ "$(opacity "$MAIN")" = "$1" ]; }
above() { has_state "$MAIN" _NET_WM_STATE_ABOVE; }
describe() { echo "opacity $(opacity "$MAIN"), state [$(net_state "$MAIN" | tr '\n' ' ')]"; }

DIALOG=""
options_window() {
  local w
  kill -0 "$CLOCK_PID" 2>/dev/null || return 2
  for w in $(xdotool search --all --pid "$CLOCK_PID" --onlyvisible --name '^Options' 2>/dev/null); do
    [ "$w" = "$MAIN" ] && continue
    client_listed "$w" || continue
    DIALOG=$w
    return 0
  done
  return 1
}
focused() { [ "$(active_window)" = "$DIALOG" ]; }
# The menu's Options item (above Exit, the last), then the last page.
open_other_settings() {
  open_popup_menu "$CLOCK_PID" "$MAIN" 340 240
  xdotool key Up Up Return
  wait_until 15 options_window || fail "no options dialog after the menu's Options item"
  wait_until 10 focused || xdotool windowactivate --sync "$DIALOG"
  wait_until 10 focused || fail "the options dialog did not take the keyboard"
  local i
  for i in 1 2 3 4 5 6 7 8; do xdotool key ctrl+Tab; done
}

opacity_is "$OPAQUE" && ! above || fail "the clock did not start opaque and ordinary: $(describe)"

# --- first opening: stay on top, the clock at 127 tried live, then OK
open_other_settings
xdotool key alt+q alt+j
wait_until 10 opacity_is "$STORED" || fail "checking the box did not show the stored 200 on the clock: $(describe)"
# The slider is enabled now: Tab reaches it; from its end, eight page steps of 16.
xdotool key Tab End
for i in 1 2 3 4 5 6 7 8; do xdotool key Page_Down; done
wait_until 10 opacity_is "$HALF" || fail "moving the slider did not show on the clock: $(describe)"
above && fail "stay-on-top took effect before OK"
xdotool key alt+k
wait_until 10 unmapped "$DIALOG" || fail "OK did not close the dialog"
wait_until 10 above || fail "after OK the clock is not top-most: $(describe)"
holds 3 opacity_is "$HALF" || fail "after OK the clock did not keep its opacity: $(describe)"
above || fail "the clock did not stay top-most: $(describe)"
for kv in frmTopCheck=1 transMainCheck=1 transMainCount=127; do
  [ "$(settings_value "$SETTINGS" "${kv%%=*}")" = "${kv#*=}" ] ||
    fail "the settings file holds ${kv%%=*}=$(settings_value "$SETTINGS" "${kv%%=*}") after OK, not ${kv#*=}"
done

# --- second opening: the box unchecked shows the clock opaque, Escape takes it back
cp "$SETTINGS" "$WORK/after-ok.dat"
open_other_settings
xdotool key alt+j
wait_until 10 opacity_is "$OPAQUE" || fail "unchecking the box did not show on the clock: $(describe)"
xdotool key Escape
wait_until 10 unmapped "$DIALOG" || fail "Escape did not close the dialog"
wait_until 10 opacity_is "$HALF" || fail "Escape did not take the tried opacity back: $(describe)"
holds 2 opacity_is "$HALF" || fail "the clock did not keep its stored opacity: $(describe)"
above || fail "Escape changed the clock's stay-on-top state: $(describe)"
cmp -s "$SETTINGS" "$WORK/after-ok.dat" || fail "Escape changed the settings file"
kill -0 "$CLOCK_PID" 2>/dev/null || fail "the clock ended"
echo "PASS ($SMOKE_NAME)"
