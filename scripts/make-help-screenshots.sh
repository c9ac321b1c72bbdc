#!/usr/bin/env bash
# Takes the help's pictures from the real clock under a private Xvfb: the
# clock with a sample skin, its menu, and the options dialog on its Skin page.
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
smoke_init "$BIN"
command -v import >/dev/null || fail "ImageMagick's import is not installed"

AT="2026-12-24 10:08:37"

# settings LANGUAGE_FILE: a data folder with the wide sample skin and that language.
new_data() {
  local data
  data=$(mktemp -d "$WORK/data.XXXX")
  printf '[pos]\r\nLeft=40\r\nTop=40\r\n[data]\r\nskinFileMain=%s\r\nlangFileName=%s\r\n' \
    "$BIN/skins/wide-digital.gm1" "$1" >"$data/s003All.dat"
  echo "$data"
}

OTHER=""
find_other_window() {
  local w
  kill -0 "$CLOCK_PID" 2>/dev/null || return 2
  for w in $(viewable_windows "$CLOCK_PID"); do
    [ "$w" = "$MAIN" ] && continue
    OTHER=$w
    return 0
  done
  return 1
}

# A window of the clock's other than the main one, at least WIDTH wide.
find_wide_window() {
  local w x y width h
  kill -0 "$CLOCK_PID" 2>/dev/null || return 2
  for w in $(viewable_windows "$CLOCK_PID"); do
    [ "$w" = "$MAIN" ] && continue
    read -r x y width h < <(win_geometry "$w")
    [ "$width" -ge "$1" ] || continue
    OTHER=$w
    return 0
  done
  return 1
}

open_menu() {
  local x y w h
  read -r x y w h < <(win_geometry "$MAIN")
  xdotool mousemove $((x + w * 2 / 3)) $((y + 20)) sleep 0.2 click 3
  wait_until 10 find_other_window || fail "no menu after a right-click on the face"
  sleep 0.3 # the menu takes the keyboard once it is up
}

# options_shot FILE: opens the options from the menu (Options is the item
# above Exit, the last one), shows the Skin page and takes the picture.
options_shot() {
  open_menu
  xdotool key Up Up Return
  wait_until 15 find_wide_window 400 || { echo "no options dialog appeared" >&2; return 1; }
  local dialog=$OTHER
  sleep 0.5
  # The Skin page is the seventh tab: Ctrl+Tab six times from the first.
  xdotool key --window "$dialog" ctrl+Tab ctrl+Tab ctrl+Tab ctrl+Tab ctrl+Tab ctrl+Tab
  sleep 0.5
  import -window "$dialog" "$1" || return 1
  xdotool key Escape
  wait_until 10 dialog_gone "$dialog"
}
dialog_gone() { [ "$(map_state "$1")" != IsViewable ]; }

# --- the clock and its menu, in English
clock_start "$(new_data "$BIN/lang_vp_english.str")" --at "$AT"
clock_window "$CLOCK_PID"
MAIN=$WIN
sleep 0.5
import -window "$MAIN" "$OUT/clock.png" || fail "could not take the clock's picture"
open_menu
read -r MX MY MW MH < <(win_geometry "$OTHER")
read -r CX CY CW CH < <(win_geometry "$MAIN")
RIGHT=$((MX + MW > CX + CW ? MX + MW : CX + CW))
BOTTOM=$((MY + MH > CY + CH ? MY + MH : CY + CH))
import -window root -crop "$((RIGHT - CX + 8))x$((BOTTOM - CY + 8))+$((CX - 4))+$((CY - 4))" \
  "$OUT/menu.png" || fail "could not take the menu's picture"
xdotool key Escape
sleep 0.3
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
      options_shot "$OUT/options-$lang-$dpi.png" || echo "no options-$lang-$dpi.png" >&2
      kill -TERM "$CLOCK_PID"
      wait_exit "$CLOCK_PID" 20 || fail "the clock did not end"
    done
  done
fi
echo "pictures in $OUT"
