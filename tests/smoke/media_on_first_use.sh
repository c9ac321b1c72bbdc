#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The media module is loaded when the clock first plays something:
#  - a running clock that has played nothing maps neither QtMultimedia, its
#    media module nor QtNetwork, nor any image-format plugin (its own
#    pictures are read as the BMP and PNG they are);
#  - a Standard timer that plays a sound loads the module, and the timer's
#    message window comes up ("Media error" instead where this machine
#    cannot play the sound); so in the build folder (the module beside the
#    program) and installed (staged; the module in the library folder);
#  - a copy of the clock without its module: each sound timer brings up
#    the media error message, the clock runs on, and standard error gives
#    the reason once.
# Usage: media_on_first_use.sh BIN_DIR
set -uo pipefail
export LC_ALL=C.UTF-8 TZ=UTC
SMOKE_NAME=media_on_first_use
. "$(dirname "$0")/lib/xvfb.sh"
smoke_init "${1:-}"
. "$(dirname "$0")/lib/timerfiles.sh"
timer_folders
command -v python3 >/dev/null || skip "python3 is not installed"
BIN_DIR=$(dirname "$CLOCK")
[ -f "$BIN_DIR/vantoro-pendl-media.so" ] || fail "no media module beside the clock in $BIN_DIR"

AT_DAY=2026-12-09
AT="$AT_DAY 10:29:45"
WEEKDAY=$(date -d "$AT_DAY" +%w)
TONE="$WORK/tone.wav"
python3 - "$TONE" <<'PY' || fail "cannot write the sound file"
import struct, sys
rate, ms = 8000, 400
samples = b"".join(struct.pack("<h", 800 if (i // 20) % 2 else -800) for i in range(rate * ms // 1000))
header = b"RIFF" + struct.pack("<I", 36 + len(samples)) + b"WAVEfmt " + \
    struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16) + b"data" + struct.pack("<I", len(samples))
open(sys.argv[1], "wb").write(header + samples)
PY

# Sound timers (action 01, with their message) at the given seconds after 10:29:00.
sound_timers() { # FILE SECOND...
  local file=$1 s lines=()
  shift
  for s in "$@"; do lines+=("$(standard "$(today_mask)" 1 10 29 "$s" 0 01 01 "$TONE" "tone_$s")"); done
  crlf_file "$file" "${lines[@]}"
}

# grep reads the maps itself: in a pipe, grep -q ending early would fail the
# pipe (pipefail) exactly when it found what it looked for.
MEDIA_LIBS='libQt6Multimedia|vantoro-pendl-media|libQt6Network|/imageformats/'
nothing_of_media_mapped() {
  kill -0 "$CLOCK_PID" 2>/dev/null || return 2
  ! grep -qE "$MEDIA_LIBS" "/proc/$CLOCK_PID/maps"
}
message_windows() {
  local w
  for w in $(xdotool search --all --pid "$CLOCK_PID" --onlyvisible --name '' 2>/dev/null); do
    [ "$w" = "$WIN" ] || echo "$w"
  done
}
find_message() { MSG=$(message_windows | head -n 1); [ -n "$MSG" ]; }
caption() { xdotool getwindowname "$MSG" 2>/dev/null; }
message_gone() { [ "$(map_state "$MSG")" != IsViewable ]; }
press_ok() {
  local x y w h
  read -r x y w h < <(win_geometry "$MSG")
  xdotool mousemove $((x + w / 2)) $((y + h - 20)) sleep 0.1 click 1
  wait_until 3 message_gone || fail "the message window \"$(caption)\" stayed after a click on OK"
}

# plays_with_module DATA MODULE WHERE: the clock $CLOCK on DATA maps nothing
# of media until its sound timer (+5 s), which loads MODULE.
plays_with_module() {
  local data=$1 module=$2 where=$3
  sound_timers "$data/s001Stan.dat" 50
  clock_start "$data" --at "$AT"
  clock_window "$CLOCK_PID"
  holds 2 nothing_of_media_mapped ||
    fail "the clock ($where) mapped media, network or image-plugin libraries before playing anything:
$(grep -oE "[^ ]*($MEDIA_LIBS)[^ ]*" "/proc/$CLOCK_PID/maps" | sort -u)"
  wait_until 15 find_message || fail "the sound timer (+5 s) of the clock ($where) brought up no message window"
  case "$(caption)" in
    "Standard timer (1)") ;;
    "Media error") echo "media_on_first_use: this machine cannot play the sound; the module was loaded all the same" ;;
    *) fail "the sound timer of the clock ($where) brought up \"$(caption)\"" ;;
  esac
  grep -qF "$module" "/proc/$CLOCK_PID/maps" ||
    fail "the sound timer of the clock ($where) ran without loading $module"
  grep -q "media module" "$CLOCK_LOG" && fail "the clock ($where) complained about its module: $(cat "$CLOCK_LOG")"
  kill -TERM "$CLOCK_PID"
  wait_exit "$CLOCK_PID" 15 || fail "the clock ($where) still runs 15 s after SIGTERM"
  [ "$EXIT_STATUS" = 0 ] || fail "the clock ($where) that played a sound ended with status $EXIT_STATUS"
}

# --- the clock in its build folder, the module beside it
plays_with_module "$DATA" "$BIN_DIR/vantoro-pendl-media.so" "build folder"

# --- the clock installed (staged, like install_package): the module in the
# library folder, found from the program's bin folder
BUILD_DIR=$(dirname "$BIN_DIR")
if command -v cmake >/dev/null && [ -f "$BUILD_DIR/CMakeCache.txt" ]; then
  PREFIX=$(sed -n 's/^CMAKE_INSTALL_PREFIX:[A-Z]*=//p' "$BUILD_DIR/CMakeCache.txt")
  LIBDIR=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$BUILD_DIR/CMakeCache.txt")
  DESTDIR="$WORK/stage" cmake --install "$BUILD_DIR" >"$WORK/install.log" 2>&1 ||
    fail "cmake --install failed: $(tail -n 5 "$WORK/install.log")"
  # Not in the prefix, the staged program looks for its language files in
  # its data folder first.
  mkdir "$WORK/data-installed"
  cp "$WORK/stage$PREFIX/share/vantoro-pendl"/*.str "$WORK/data-installed/"
  CLOCK="$WORK/stage$PREFIX/bin/vantoro-pendl"
  plays_with_module "$WORK/data-installed" "$WORK/stage$PREFIX/$LIBDIR/vantoro-pendl/vantoro-pendl-media.so" installed
else
  echo "media_on_first_use: no cmake or no build folder beside $BIN_DIR; the installed layout is not tried"
fi

# --- a copy of the clock without its module
mkdir "$WORK/alone" "$WORK/data-alone"
cp "$BIN_DIR/vantoro-pendl" "$BIN_DIR"/*.str "$WORK/alone/"
sound_timers "$WORK/data-alone/s001Stan.dat" 50 55
CLOCK="$WORK/alone/vantoro-pendl"
clock_start "$WORK/data-alone" --at "$AT"
clock_window "$CLOCK_PID"
for n in 1 2; do
  wait_until 15 find_message || fail "sound timer $n of the clock without its module brought up no message"
  [ "$(caption)" = "Media error" ] || fail "sound timer $n without the module brought up \"$(caption)\""
  press_ok
done
kill -0 "$CLOCK_PID" 2>/dev/null || fail "the clock without its module ended"
told=$(grep -c "the media module cannot be loaded" "$CLOCK_LOG")
[ "$told" = 1 ] || fail "the missing module was told $told times: $(cat "$CLOCK_LOG")"
grep -q "No such file" "$CLOCK_LOG" || fail "the log does not say why: $(cat "$CLOCK_LOG")"
kill -TERM "$CLOCK_PID"
wait_exit "$CLOCK_PID" 15 || fail "the clock without its module still runs 15 s after SIGTERM"
[ "$EXIT_STATUS" = 0 ] || fail "the clock without its module ended with status $EXIT_STATUS"

echo "PASS: nothing of media or network mapped until the first sound, the module loaded by the sound timer, a clock without its module tells the media error and runs on"
