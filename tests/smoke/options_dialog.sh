#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The options dialog of the real clock: opened from the clock's menu, it
# shows over a clock that keeps ticking; choosing another skin and the
# Japanese language file and pressing OK re-skins the clock at once (its
# window takes the new skin's size) and writes both paths to the settings
# file; the next opening is captioned from the Japanese file.
# Usage: options_dialog.sh BIN_DIR
set -uo pipefail
SMOKE_NAME=options_dialog
. "$(dirname "$0")/lib/xvfb.sh"
smoke_init "${1:-}"

BIN=$(cd "$(dirname "$CLOCK")" && pwd)
DATA="$WORK/data"
mkdir "$DATA"
SETTINGS="$DATA/s003All.dat"
WIDE="$BIN/skins/wide-digital.gm1"
ROUND="$BIN/skins/round-analog.gm1"
ENGLISH="$BIN/lang_vp_english.str"
JAPANESE="$BIN/lang_vp_japanese.str"
for f in "$WIDE" "$ROUND" "$ENGLISH" "$JAPANESE"; do
  [ -f "$f" ] || fail "missing shipped file $f"
done
printf '[pos]\r\nLeft=0\r\nTop=0\r\n[data]\r\nskinFileMain=%s\r\nlangFileName=%s\r\n' \
  "$WIDE" "$ENGLISH" >"$SETTINGS"

clock_start "$DATA"
clock_window "$CLOCK_PID"
MAIN=$WIN
read -r _ _ W H < <(win_geometry "$MAIN")
[ "$W $H" = "400 124" ] || fail "the clock does not show the wide skin (${W}x$H)"

title_of() { xprop -id "$1" _NET_WM_NAME 2>/dev/null | sed -n 's/.*= "\(.*\)"$/\1/p'; }

open_options "$CLOCK_PID" "$MAIN"
# Qt adds the program's name to the title.
case "$(title_of "$DIALOG")" in Options*) ;; *) fail "the dialog is titled '$(title_of "$DIALOG")', not Options" ;; esac
# The clock goes on ticking under the open dialog: its picture changes.
import -window "$MAIN" "$WORK/before.png" 2>/dev/null
changed() {
  import -window "$MAIN" "$WORK/now.png" 2>/dev/null
  ! cmp -s "$WORK/before.png" "$WORK/now.png"
}
command -v import >/dev/null && { wait_until 5 changed || fail "the clock stopped while the options were open"; }

# Skin page (seventh): the path edit takes the focus after the tab bar.
xdotool key --window "$DIALOG" ctrl+Tab ctrl+Tab ctrl+Tab ctrl+Tab ctrl+Tab ctrl+Tab
sleep 0.3
xdotool key --window "$DIALOG" Tab ctrl+a
xdotool type --window "$DIALOG" --delay 5 "$ROUND"
# Language page (eighth).
xdotool key --window "$DIALOG" ctrl+Tab
sleep 0.3
xdotool key --window "$DIALOG" Tab ctrl+a
xdotool type --window "$DIALOG" --delay 5 "$JAPANESE"
sleep 0.3
# Enter in an edit presses nothing: the dialog stays.
xdotool key --window "$DIALOG" Return
sleep 0.5
[ "$(map_state "$DIALOG")" = IsViewable ] || fail "Enter in the path edit closed the dialog"

# OK is the first of the four buttons at the bottom right (100 pixels each
# at 96 dpi, inside a 4-pixel margin and the frame).
read -r DX DY DW DH < <(win_geometry "$DIALOG")
xdotool mousemove $((DX + DW - 6 - 350)) $((DY + DH - 19)) sleep 0.2 click 1
wait_until 10 unmapped "$DIALOG" || fail "OK did not close the dialog"

re_skinned() {
  local w h
  read -r _ _ w h < <(win_geometry "$MAIN")
  [ "$w $h" = "240 240" ]
}
wait_until 10 re_skinned || fail "the clock was not re-skinned: $(win_geometry "$MAIN")"
[ "$(settings_value "$SETTINGS" skinFileMain)" = "$ROUND" ] ||
  fail "skinFileMain is '$(settings_value "$SETTINGS" skinFileMain)' after OK"
[ "$(settings_value "$SETTINGS" langFileName)" = "$JAPANESE" ] ||
  fail "langFileName is '$(settings_value "$SETTINGS" langFileName)' after OK"

# The next opening speaks Japanese; Escape closes it and changes nothing.
cp "$SETTINGS" "$WORK/saved.dat"
open_options "$CLOCK_PID" "$MAIN"
case "$(title_of "$DIALOG")" in オプション*) ;; *) fail "the reopened dialog is titled '$(title_of "$DIALOG")'" ;; esac
xdotool key Escape
wait_until 10 unmapped "$DIALOG" || fail "Escape did not close the dialog"
cmp -s "$SETTINGS" "$WORK/saved.dat" || fail "Escape changed the settings file"
kill -0 "$CLOCK_PID" 2>/dev/null || fail "the clock ended"
re_skinned || fail "Escape changed the clock's size"
echo "PASS ($SMOKE_NAME)"
