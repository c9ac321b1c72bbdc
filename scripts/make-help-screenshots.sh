#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the help's pictures from the real clock under a private Xvfb: the
# clock with a sample skin, its menu, and the options dialog on its Standard
# timer page.
# The options shots can also be taken in other languages and scales for a
# layout review (they then go to OUT_DIR only, named by language and dpi).
#
# Usage: scripts/make-help-screenshots.sh [BIN_DIR] [OUT_DIR] [--review]
#   BIN_DIR   the built programs (default build/bin)
#   OUT_DIR   where the PNG files go (default data/help/images)
#   --review  also options-{en,ja}-{96,144}.png for English and Japanese at
#             96 and 144 dpi
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BIN=$(cd "${1:-$ROOT/build/bin}" && pwd)
OUT=${2:-$ROOT/data/help/images}
REVIEW=${3:-}
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
SMOKE_NAME=help-shots
# Room for the dialog at 144 dpi (1410 x 810 and its frame).
XVFB_SCREEN=1920x1200x24
. "$ROOT/tests/smoke/lib/xvfb.sh"
. "$ROOT/tests/smoke/lib/timerfiles.sh"
smoke_init "$BIN"
command -v import >/dev/null || fail "ImageMagick's import is not installed"

AT="2026-12-24 10:08:37"

# settings LANGUAGE_FILE: a data folder with the wide sample skin and that language.
new_data() {
  local data
  data=$(mktemp -d "$WORK/data.XXXX")
  printf '[pos]\r\nLeft=40\r\nTop=40\r\n[data]\r\nskinFileMain=%s\r\nlangFileName=%s\r\n' \
    "$BIN/skins/wide-digital.gm1" "$1" >"$data/s003All.dat"
  # Two alarms for the Standard page: weekdays 07:30 with a sound, every day
  # 12:15 with a message.
  crlf_file "$data/s001Stan.dat" \
    "$(standard 0111110 1 07 30 00 0 01 01 "/usr/share/sounds/alarm.ogg" "Good morning")" \
    "$(standard 1111111 1 12 15 00 0 00 01 "" "Lunch")"
  echo "$data"
}

# options_shot FILE [PAGE]: opens the options from the menu, shows page
# PAGE (0 = Standard, the first; 6 = Skin) and takes the picture.
options_shot() {
  local i
  open_options "$CLOCK_PID" "$MAIN"
  for ((i = 0; i < ${2:-0}; i++)); do xdotool key --window "$DIALOG" ctrl+Tab; done
  sleep 0.5
  import -window "$DIALOG" "$1" || return 1
  xdotool key Escape
  wait_until 10 unmapped "$DIALOG"
}

# --- the clock and its menu, in English
clock_start "$(new_data "$BIN/lang_vp_english.str")" --at "$AT"
clock_window "$CLOCK_PID"
MAIN=$WIN
sleep 0.5
import -window "$MAIN" "$OUT/clock.png" || fail "could not take the clock's picture"
read -r CX CY CW CH < <(win_geometry "$MAIN")
open_popup_menu "$CLOCK_PID" "$MAIN" $((CX + CW * 2 / 3)) $((CY + 20))
read -r MX MY MW MH < <(win_geometry "$MENU")
RIGHT=$((MX + MW > CX + CW ? MX + MW : CX + CW))
BOTTOM=$((MY + MH > CY + CH ? MY + MH : CY + CH))
import -window root -crop "$((RIGHT - CX + 8))x$((BOTTOM - CY + 8))+$((CX - 4))+$((CY - 4))" \
  "$OUT/menu.png" || fail "could not take the menu's picture"
xdotool key Escape
wait_until 10 unmapped "$MENU"
options_shot "$OUT/options.png" || echo "no options picture taken" >&2
kill -TERM "$CLOCK_PID"
wait_exit "$CLOCK_PID" 20 || fail "the clock did not end"

# --- the options in both languages at 96 and 144 dpi, for review
if [ "$REVIEW" = --review ]; then
  for lang in en ja; do
    file=$BIN/lang_vp_english.str
    [ "$lang" = ja ] && file=$BIN/lang_vp_japanese.str
    for dpi in 96 144; do
      QT_FONT_DPI=$dpi clock_start "$(new_data "$file")" --at "$AT"
      clock_window "$CLOCK_PID"
      MAIN=$WIN
      options_shot "$OUT/options-$lang-$dpi.png" 6 || echo "no options-$lang-$dpi.png" >&2
      kill -TERM "$CLOCK_PID"
      wait_exit "$CLOCK_PID" 20 || fail "the clock did not end"
    done
  done
fi
echo "pictures in $OUT"
