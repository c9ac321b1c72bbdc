#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Without a display the clock says so in one line on standard error and ends
# with status 3 before it starts anything, instead of being aborted by Qt:
# with neither DISPLAY nor WAYLAND_DISPLAY set, with an X display no server
# answers at, and with a Wayland display no compositor answers at.
# QT_QPA_PLATFORM is unset in every case. No X server is needed.
# Usage: no_display.sh BIN_DIR (the build's bin folder)
set -uo pipefail
SMOKE_NAME=no_display
HERE=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib/xvfb.sh
source "$HERE/lib/xvfb.sh"

BIN_DIR=$(cd "${1:?usage: no_display.sh BIN_DIR}" && pwd)
CLOCK="$BIN_DIR/vantoro-pendl"
[ -x "$CLOCK" ] || fail "no clock at $CLOCK"

# expect_no_display NAME TEXT [VAR=VALUE...]: the clock, with only those of
# the display variables set, ends at once with status 3 and one line on
# standard error that holds TEXT.
expect_no_display() {
  local name=$1 text=$2 status
  shift 2
  env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM "$@" \
    timeout 30 "$CLOCK" --data-dir "$WORK/data-$name" >"$WORK/$name.out" 2>"$WORK/$name.err"
  status=$?
  [ "$status" != 124 ] || fail "$name: the clock did not end"
  [ "$status" = 3 ] || fail "$name: status $status, not 3; it said: $(cat "$WORK/$name.err")"
  [ "$(wc -l <"$WORK/$name.err")" = 1 ] ||
    fail "$name: not one line on standard error: $(cat "$WORK/$name.err")"
  grep -q "^vantoro-pendl: " "$WORK/$name.err" || fail "$name: the line does not name the program"
  grep -qF -- "$text" "$WORK/$name.err" ||
    fail "$name: '$(cat "$WORK/$name.err")' does not say '$text'"
  [ ! -s "$WORK/$name.out" ] || fail "$name: wrote to standard output: $(cat "$WORK/$name.out")"
  [ ! -e "$WORK/data-$name" ] || fail "$name: the clock made its data folder before giving up"
}

# Also on a desktop that calls itself Wayland: the session type alone is no display.
expect_no_display none "neither DISPLAY nor WAYLAND_DISPLAY is set"
expect_no_display wayland-session "neither DISPLAY nor WAYLAND_DISPLAY is set" \
  XDG_SESSION_TYPE=wayland

# A display number no X server holds here.
n=640
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
expect_no_display x11-gone "cannot open the X display :$n" DISPLAY=":$n"

mkdir -p "$WORK/run"
chmod 700 "$WORK/run"
expect_no_display wayland-gone "the Wayland display wayland-vp does not answer" \
  XDG_RUNTIME_DIR="$WORK/run" WAYLAND_DISPLAY=wayland-vp

echo "no_display: every case ended with status 3 and one line"
