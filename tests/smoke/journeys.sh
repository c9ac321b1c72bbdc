#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The paths a user takes through the real clock, under openbox with tint2 as
# taskbar, driven by the mouse and the keyboard as a hand would. Each journey
# is a row of the table below and runs on a clock of its own, started the
# same way (a fresh data folder, timer files written before the start, --at
# a known instant, or the time rig where the journey's typing must not eat
# into the wait for its timers); a journey that fails says what it saw, and
# the others still run. Nothing writes the clock's files while it runs.
# Usage: journeys.sh BIN_DIR [JOURNEY...]  (VP_TIME_RIG: tests/rig/time_rig.cpp built)
# With JOURNEY_SHOTS=DIR, a screenshot of the screen goes there before each
# menu key and skin button, and when a message window stays after OK, to
# see what a failing journey met.
set -uo pipefail
# The seconds are those of the clock's own local time.
export LC_ALL=C.UTF-8 TZ=UTC
SMOKE_NAME=journeys
. "$(dirname "$0")/lib/wm.sh"
wm_init "${1:-}"
BIN=$(cd "$1" && pwd)
shift
. "$(dirname "$0")/lib/timerfiles.sh"
. "$(dirname "$0")/lib/timerig.sh"

JOURNEYS=(
  "countdown_from_menu   a countdown from the menu's Start ends at its second, with a Standard alarm due meanwhile at its own; Pause, Restart and Stop from the menu"
  "countdown_from_button the skin's Start button starts, pauses and resumes the countdown, its Stop button stops it"
  "menu_items            every item of the clock's menu does what its caption says"
  "skin_buttons          every button of the nine-button sample skin does what it shows"
  "timers_from_options   a timer of each kind added through the options dialog fires, its message window with its text"
  "skin_by_mouse         a skin clicked in the file-open dialog is previewed, and OK puts it on the clock"
  "skin_by_keyboard      a skin chosen in the file-open dialog by keyboard alone goes on the clock"
  "language              another language file from the Language page captions the dialogs, and back"
)

AT_DAY=2026-12-09
WEEKDAY=$(date -d "$AT_DAY" +%w) # 0 = Sunday, the mask's first place
WIDE="$BIN/skins/wide-digital.gm1"
NIGHT="$BIN/skins/night-sky.gm1"
ROUND="$BIN/skins/round-analog.gm1"
ENGLISH="$BIN/lang_vp_english.str"
JAPANESE="$BIN/lang_vp_japanese.str"
# How late a window may come after its second on a busy machine.
SLACK_MS=1500

# ---------------------------------------------------------------- shared steps

# A clock of the journey's own, at AT, on the data folder the journey filled.
launch() {
  LAUNCH_MS=$(now_ms)
  clock_start "$DATA" --at "$1"
  wm_clock_window "$CLOCK_PID"
  MAIN=$WIN
  SHOWN_MS=$(now_ms)
}

since_launch() { local ms=$(($(now_ms) - LAUNCH_MS)); printf '+%d.%03d s' $((ms / 1000)) $((ms % 1000)); }
title_of() { xdotool getwindowname "$1" 2>/dev/null; }

# The clock's visible windows other than its face.
other_windows() {
  local w
  for w in $(xdotool search --all --pid "$CLOCK_PID" --onlyvisible --name '' 2>/dev/null); do
    [ "$w" = "$MAIN" ] || echo "$w"
  done
}
titled_window() {
  local w
  for w in $(other_windows); do
    case "$(title_of "$w")" in "$1"*) OTHER=$w; return 0 ;; esac
  done
  return 1
}
no_window_titled() { ! titled_window "$1"; }
# Any new window of the clock (under a window manager the root's children
# are its frames, so windows are found by their process).
new_window() { OTHER=$(other_windows | head -n 1); [ -n "$OTHER" ]; }

# expect_window CAPTION EARLIEST_MS LATEST_MS: a window of the clock whose
# title begins with CAPTION comes up in that span; sets MSG.
expect_window() {
  local caption=$1 earliest=$2 latest=$3
  while :; do
    kill -0 "$CLOCK_PID" 2>/dev/null || fail "the clock ended while waiting for \"$caption\""
    if titled_window "$caption"; then
      MSG=$OTHER
      [ "$(now_ms)" -ge "$earliest" ] ||
        fail "\"$caption\" came up at $(since_launch), $((earliest - $(now_ms))) ms before its time"
      return 0
    fi
    [ "$(now_ms)" -le "$latest" ] ||
      fail "no window \"$caption\" by $(since_launch) (due by +$(((latest - LAUNCH_MS) / 1000)) s); windows: $(for w in $(other_windows); do printf '"%s" ' "$(title_of "$w")"; done)"
    sleep 0.1
  done
}

# A click on the message window's OK button closes it. The window is placed
# once the window manager has framed it: the click waits until it stays in
# one place, and comes again if it met the window still on its way.
press_ok() {
  local x y w h attempt
  for attempt in 1 2; do
    wait_until 3 settled "$MSG"
    read -r x y w h < <(win_geometry "$MSG")
    xdotool mousemove $((x + w / 2)) $((y + h - 20)) sleep 0.1 click 1
    wait_until 3 unmapped "$MSG" && return 0
  done
  [ -n "${JOURNEY_SHOTS:-}" ] && import -window root "$JOURNEY_SHOTS/ok-stayed-$(now_ms).png"
  fail "the window \"$(title_of "$MSG")\" stayed after two clicks on OK, at $(win_geometry "$MSG")"
}
# settled WIN: its place and size the same over 0.3 s.
settled() {
  local before
  before=$(win_geometry "$1")
  sleep 0.3
  [ "$(win_geometry "$1")" = "$before" ]
}

# menu KEY...: the pop-up menu opened by a right-click on the face, then
# those keys, as a user goes through it. The menu is counted from its end
# (Up from nothing is its last item) or its start (Down); items that are
# off are passed over.
menu() {
  local x y w h
  read -r x y w h < <(win_geometry "$MAIN")
  [ -n "${JOURNEY_SHOTS:-}" ] && import -window root "$JOURNEY_SHOTS/before-menu-$(now_ms).png"
  open_popup_menu "$CLOCK_PID" "$MAIN" $((x + w / 2)) $((y + h / 2))
  local opened=$MENU
  if [ -n "${JOURNEY_SHOTS:-}" ]; then
    xdotool key --delay 120 "${@:1:$#-1}"
    sleep 0.3
    import -window root "$JOURNEY_SHOTS/menu-$(now_ms).png"
    xdotool key "${@: -1}"
  else
    xdotool key --delay 120 "$@"
  fi
  wait_until 5 unmapped "$opened" || fail "the menu stayed open after the keys $*"
}

# The skin's button NAME (as vp-skin names them) on the clock's face.
press_button() {
  local x y w h bx by bw bh
  read -r bx by bw bh < <("$VPSKIN" buttons "$SKIN" | awk -v n="$1" 'tolower($1) == n { print $2, $3, $4, $5 }')
  [ -n "${bh:-}" ] || fail "the skin $SKIN has no $1 button: $("$VPSKIN" buttons "$SKIN" | tr '\n' ';')"
  read -r x y w h < <(win_geometry "$MAIN")
  [ -n "${JOURNEY_SHOTS:-}" ] && import -window root "$JOURNEY_SHOTS/before-$1-$(now_ms).png"
  xdotool mousemove $((x + bx + bw / 2)) $((y + by + bh / 2)) sleep 0.2 click 1
}

face_shot() { import -window "$MAIN" "$1" 2>/dev/null || fail "no screenshot of the face"; }
# Whether two screenshots differ in any pixel.
differ() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1)" != 0 ]; }

iconic() { xprop -id "$MAIN" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }
normal() { xprop -id "$MAIN" WM_STATE 2>/dev/null | grep -q 'window state: Normal' && [ "$(map_state "$MAIN")" = IsViewable ]; }
above() { has_state "$MAIN" _NET_WM_STATE_ABOVE; }
not_above() { ! above; }
clock_at() { read -r CX CY _ _ < <(win_geometry "$MAIN"); }

# A drag on the face from its middle, 60 pixels right and down.
drag_face() {
  local x y w h
  read -r x y w h < <(win_geometry "$MAIN")
  drag $((x + w / 2)) $((y + h / 2)) $((x + w / 2 + 60)) $((y + h / 2 + 60))
}
moved_from() { local x y; read -r x y _ _ < <(win_geometry "$MAIN"); [ "$x,$y" != "$1" ]; }

exits_cleanly() {
  wait_exit "$CLOCK_PID" 20 || fail "the clock still runs 20 s after $1"
  [ "$EXIT_STATUS" = 0 ] || fail "$1 ended the clock with status $EXIT_STATUS"
}

# ---------------------------------------------------------------- journeys

# From the menu: Start > the first countdown (0:20), a Standard alarm at
# +12 s comes at its own second meanwhile, the countdown's message at its
# second. Then the second countdown (0:15): Pause holds it, Start > Restart
# resumes it, its message comes at the remaining seconds; started once more,
# Stop ends it without a message.
j_countdown_from_menu() {
  crlf_file "$DATA/s001Cont.dat" \
    "$(countdown 1 1 0000 20 00 "" "Tea is ready")" \
    "$(countdown 1 1 0000 15 00 "" "Second one")"
  crlf_file "$DATA/s001Stan.dat" "$(standard "$(today_mask)" 1 10 29 52 0 00 01 "" "Meanwhile")"
  # A steady colon: the face changes only with the countdown.
  write_pos_settings "$DATA" 100 100 "colonFrash=0"
  launch "$AT_DAY 10:29:40"

  # From the end: Exit, Options, Lock, Top; Pause and Stop are off while
  # nothing counts. Right opens Start on its first countdown.
  menu Up Up Up Up Up Right Return
  local started
  started=$(now_ms)
  expect_window "Standard timer (1)" $((LAUNCH_MS + 12000)) $((SHOWN_MS + 12000 + SLACK_MS))
  press_ok
  expect_window "Countdown" $((started + 19000)) $((started + 20000 + SLACK_MS))
  press_ok

  # The second countdown; two seconds in, Pause (above Stop while it counts).
  menu Up Up Up Up Up Right Down Return
  started=$(now_ms)
  sleep 2
  menu Up Up Up Up Up Up Return
  local paused
  paused=$(now_ms)
  holds 6 no_window_titled "Countdown" || fail "a paused countdown still ended"
  # Paused, Start holds Restart (Pause is off, Stop on).
  menu Up Up Up Up Up Up Right Return
  local resumed
  resumed=$(now_ms)
  # What was left at the pause, to within the second it was taken in.
  local left=$((15000 - (paused - started)))
  expect_window "Countdown" $((resumed + left - 2000)) $((resumed + left + 1000 + SLACK_MS))
  press_ok

  menu Up Up Up Up Up Right Down Return
  face_shot "$WORK/counting1.png"
  sleep 1.1
  face_shot "$WORK/counting2.png"
  differ "$WORK/counting1.png" "$WORK/counting2.png" || fail "the face did not count the countdown"
  menu Up Up Up Up Up Return
  holds 16 no_window_titled "Countdown" || fail "a stopped countdown still ended"
  kill -0 "$CLOCK_PID" 2>/dev/null || fail "the clock ended"
}

# The wide sample skin's Start button starts the countdown (its face counts
# each second), pauses and resumes it; its Stop button stops it.
j_countdown_from_button() {
  SKIN=$WIDE
  crlf_file "$DATA/s001Cont.dat" "$(countdown 1 1 0000 06 00 "" "Short one")"
  write_pos_settings "$DATA" 100 100 "skinFileMain=$SKIN"
  launch "$AT_DAY 10:29:40"

  face_shot "$WORK/before.png"
  press_button startpause
  local started
  started=$(now_ms)
  sleep 1.2
  face_shot "$WORK/counting1.png"
  sleep 1.1
  face_shot "$WORK/counting2.png"
  differ "$WORK/counting1.png" "$WORK/counting2.png" || fail "the face did not change while the countdown counted"
  press_button startpause # pause, about 3.5 s left
  holds 5 no_window_titled "Countdown" || fail "a paused countdown still ended"
  face_shot "$WORK/paused1.png"
  sleep 1.1
  face_shot "$WORK/paused2.png"
  differ "$WORK/paused1.png" "$WORK/paused2.png" && fail "the face of a paused countdown still changed"
  press_button startpause
  local resumed
  resumed=$(now_ms)
  expect_window "Countdown" $((resumed + 2000)) $((resumed + 4000 + SLACK_MS))
  press_ok

  press_button startpause
  sleep 2
  press_button stop
  holds 6 no_window_titled "Countdown" || fail "a stopped countdown still ended"
  [ $((resumed - started)) -gt 0 ] || fail "no time passed"
}

# A launcher entry that leaves a marker; the clipboard history kept.
launcher_entry() {
  printf '#!/bin/sh\ntouch "%s/launched"\n' "$MARKS" >"$WORK/launch-me.sh"
  chmod +x "$WORK/launch-me.sh"
  crlf_file "$DATA/s001Laun.dat" "$WORK/launch-me.sh"
}
launched() { [ -e "$MARKS/launched" ]; }

# Every item of the menu, from the top: Clipboard, Launcher, Move, Minimise,
# Start, (Pause, Stop), Top, Lock, Options, Exit.
j_menu_items() {
  launcher_entry
  write_pos_settings "$DATA" 200 150 "clipRecUse=1"
  launch "$AT_DAY 10:29:40"

  menu Down Down Right Return
  wait_until 10 launched || fail "the launcher item did not run its entry"

  menu Down Down Down Down Return
  wait_until 10 iconic || fail "Minimise did not minimise the clock ($(xprop -id "$MAIN" WM_STATE | tr '\n' ' '))"
  wait_until 5 taskbar_shows "$MAIN" || fail "the minimised clock has no taskbar entry"
  wmctrl -i -a "$MAIN"
  wait_until 10 normal || fail "activating the taskbar entry did not bring the clock back"

  menu Up Up Up Up Return
  wait_until 5 above || fail "Top did not keep the clock on top"
  menu Up Up Up Up Return
  wait_until 5 not_above || fail "Top again did not release the clock"

  menu Up Up Up Return
  local x y
  read -r x y _ _ < <(win_geometry "$MAIN")
  drag_face
  holds 1 win_at "$MAIN" "$x" "$y" || fail "a locked clock moved to $(win_geometry "$MAIN")"
  menu Up Up Up Return
  drag_face
  wait_until 5 moved_from "$x,$y" || fail "an unlocked clock did not follow the drag"

  menu Up Up Return
  wait_until 15 titled_window "Options" || fail "Options opened no options dialog"
  local options=$OTHER
  key_in "$options" Escape
  wait_until 5 unmapped "$options" || fail "Escape did not close the options"

  # Move offers 0, 0 (the default mode); Escape is its OK and moves the clock there.
  menu Down Down Down Return
  wait_until 10 titled_window "Move" || fail "Move opened no Move dialog"
  local move=$OTHER
  key_in "$move" Escape
  wait_until 5 unmapped "$move" || fail "Escape did not close the Move dialog"
  wait_until 5 win_at "$MAIN" 0 0 || fail "Escape on the Move dialog left the clock at $(win_geometry "$MAIN")"

  menu Up Return
  exits_cleanly "the menu's Exit"
}

# The wide sample skin's buttons, left to right: Move, Launcher, Minimise,
# Start/Pause, Stop (both above), Top, Lock, Option, Exit.
j_skin_buttons() {
  SKIN=$WIDE
  launcher_entry
  write_pos_settings "$DATA" 100 100 "skinFileMain=$SKIN"
  launch "$AT_DAY 10:29:40"

  press_button move
  wait_until 10 new_window || fail "the Move button opened no window"
  local move=$OTHER
  key_in "$move" Escape
  wait_until 5 unmapped "$move" || fail "Escape did not close the move window"

  press_button launcher
  wait_until 10 new_window || fail "the Launcher button opened no menu"
  xdotool key Down Return
  wait_until 10 launched || fail "the launcher menu's entry did not run"

  press_button top
  wait_until 5 above || fail "the Top button did not keep the clock on top"
  press_button top
  wait_until 5 not_above || fail "the Top button again did not release the clock"

  press_button lock
  local x y
  read -r x y _ _ < <(win_geometry "$MAIN")
  drag_face
  holds 1 win_at "$MAIN" "$x" "$y" || fail "a locked clock moved to $(win_geometry "$MAIN")"
  press_button lock
  drag_face
  wait_until 5 moved_from "$x,$y" || fail "an unlocked clock did not follow the drag"

  press_button option
  wait_until 15 titled_window "Options" || fail "the Option button opened no options dialog"
  local options=$OTHER
  key_in "$options" Escape
  wait_until 5 unmapped "$options" || fail "Escape did not close the options"

  press_button minimise
  wait_until 10 iconic || fail "the Minimise button did not minimise the clock"
  wmctrl -i -a "$MAIN"
  wait_until 10 normal || fail "activating the taskbar entry did not bring the clock back"

  press_button exit
  exits_cleanly "the Exit button"
}

# ---------------------------------------------------------------- the options dialog

# The options dialog, from the menu's Options item (two up from the end);
# sets DIALOG once it has the keyboard.
options_from_menu() {
  menu Up Up Return
  wait_until 15 titled_window "${1:-Options}" ||
    fail "Options opened no dialog titled \"${1:-Options}\"; windows: $(for w in $(other_windows); do printf '"%s" ' "$(title_of "$w")"; done)"
  DIALOG=$OTHER
  wait_until 5 has_focus "$DIALOG" || fail "the options dialog did not take the keyboard"
}

# Keys as a hand types them, into whatever has the focus (the first keys
# into a new window go through key_in, which waits for its focus).
keys() { xdotool key --delay 40 "$@"; }
# field STEPS TEXT [KEYS...]: those keys (xdotool commands may follow them),
# then STEPS Tab keys to an edit, whose text TEXT replaces. One xdotool for
# them all: each start of xdotool takes a third of a second.
field() {
  local steps=$1 text=$2 i
  shift 2
  local k=(key --delay 40 "$@")
  for ((i = 0; i < steps; i++)); do k+=(Tab); done
  xdotool "${k[@]}" ctrl+a type --delay 20 "$text"
}

# The machine's time when the rigged clock reads HH:MM:SS on AT_DAY.
day_ms() { date -u -d "$AT_DAY $1" +%s%3N; }
# expect_at CAPTION HH:MM:SS: that window comes at that second of the
# rigged clock.
expect_at() {
  local due=$(($(day_ms "$2") - RIG_WALL))
  expect_window "$1" "$due" $((due + 1000 + SLACK_MS))
}

# expect_text TEXT: the message window MSG is wide enough for its text line,
# which only the message text makes that long (at least 5 pixels a character
# besides the 48 pixels of icon and margin).
expect_text() {
  local w
  read -r _ _ w _ < <(win_geometry "$MSG")
  [ "$w" -ge $((48 + 5 * ${#1})) ] ||
    fail "the message window \"$(title_of "$MSG")\" is $w pixels wide, too narrow for its text \"$1\""
}

# A long text of each timer, so its message window shows whether it is there.
STANDARD_TEXT="Standard alarm set in the options: the tea has steeped, pour it now"
PERIODICAL_TEXT="Periodical timer set in the options: every minute from half past ten on"
SCHEDULE_TEXT="Schedule timer set in the options: on the ninth of December at ten thirty"
COUNTDOWN_TEXT="Countdown set in the options: three seconds are over, the eggs are done here"

# One timer of each kind through the options dialog, by keyboard, as
# wm_keyboard_journey reaches its fields: a Periodical timer from 10:31 to
# 10:32 every minute, a Standard alarm at 10:31:05, a Schedule timer at
# 10:31:10 today and a 0:03 countdown; Add on each page (its access key),
# OK. The clock runs on the time rig from 10:28, which leaves the typing
# three minutes however busy the machine; once OK is pressed its system
# clock is set on to 10:30:55. Each timer fires at its second with its
# text; the countdown, started from the menu's Start, after its three
# seconds.
j_timers_from_options() {
  [ -n "${VP_TIME_RIG:-}" ] && [ -f "$VP_TIME_RIG" ] ||
    fail "no time rig (VP_TIME_RIG names the built vp-time-rig.so)"
  rig_init
  write_pos_settings "$DATA" 100 100
  LAUNCH_MS=$(now_ms)
  rig_clock_start "$DATA" "$(day_ms 10:28:00)"
  wm_clock_window "$CLOCK_PID"
  MAIN=$WIN
  options_from_menu
  key_in "$DIALOG" Tab
  # Standard: from the list past Add, Delete, Delete all, Reset, the seven
  # day boxes and the mode button to the hour; from the second past the
  # repeat count, the message box, the file edit and its three buttons to
  # the message text.
  field 13 10; field 1 31; field 1 5; field 7 "$STANDARD_TEXT"
  # Periodical: the list, the four buttons and the seven days before the
  # start hour; then start minute, end hour and minute, the interval, and
  # the same seven steps to the message text.
  field 13 10 alt+a sleep 0.3 key --delay 40 ctrl+Tab
  field 1 31; field 1 10; field 1 32; field 1 1; field 7 "$PERIODICAL_TEXT"
  # Schedule: the list, the four buttons, the in-use box, year, month and
  # day (today's, as the page offers them) before the hour.
  field 10 10 alt+a sleep 0.3 key --delay 40 ctrl+Tab
  field 1 31; field 1 10; field 7 "$SCHEDULE_TEXT"
  # Countdown: the list, the four buttons and the in-use box before the
  # minutes; no repeat count, so six steps from the seconds to the text.
  field 7 0 alt+a sleep 0.3 key --delay 40 ctrl+Tab
  field 1 3; field 6 "$COUNTDOWN_TEXT"
  xdotool key --delay 40 alt+a sleep 0.3
  keys alt+o
  wait_until 10 unmapped "$DIALOG" || fail "OK did not close the options dialog"
  [ "$(rig_now_ms)" -lt "$(day_ms 10:30:50)" ] ||
    fail "filling in the four pages took until $(date -u -d @$(($(rig_now_ms) / 1000)) +%T) on the clock"
  # OK wrote each page's one line.
  local kind line
  for kind in \
    "s001Stan $(standard 1111111 1 10 31 05 0 00 01 "" "$STANDARD_TEXT")" \
    "s001Peri $(periodical 1111111 1 10 31 10 32 0001 00 01 "" "$PERIODICAL_TEXT")" \
    "s002Sche $(schedule 1 1 2026 12 09 10 31 10 00 01 "" "$SCHEDULE_TEXT")" \
    "s001Cont $(countdown 1 1 0000 03 00 "" "$COUNTDOWN_TEXT")"; do
    line=$(tr -d '\r' <"$DATA/${kind%% *}.dat" 2>/dev/null)
    [ "$line" = "${kind#* }" ] || fail "after OK ${kind%% *}.dat holds '$line', not '${kind#* }'"
  done
  rig_set_wall $(($(day_ms 10:30:55) - $(rig_now_ms)))

  expect_at "Periodical timer (1)" 10:31:00
  expect_text "$PERIODICAL_TEXT"
  press_ok
  expect_at "Standard timer (1)" 10:31:05
  expect_text "$STANDARD_TEXT"
  press_ok
  expect_at "Schedule timer (1)" 10:31:10
  expect_text "$SCHEDULE_TEXT"
  press_ok
  # The menu's Start offers the countdown added above.
  menu Up Up Up Up Up Right Return
  local started
  started=$(now_ms)
  expect_window "Countdown" $((started + 2000)) $((started + 3000 + SLACK_MS))
  expect_text "$COUNTDOWN_TEXT"
  press_ok
}

# The file-open dialog of a page's "..." button (two Tab steps from the page
# tabs, past the path edit), as Space presses it; sets CHOOSER.
chooser_from_page() {
  keys Tab Tab space
  wait_until 10 titled_window "${1:-Open}" ||
    fail "the \"...\" button opened no \"${1:-Open}\" window; windows: $(for w in $(other_windows); do printf '"%s" ' "$(title_of "$w")"; done)"
  CHOOSER=$OTHER
  wait_until 5 has_focus "$CHOOSER" || fail "the file-open dialog did not take the keyboard"
}
# Its preview panel: the top of the right-hand column, beside the two lists.
preview_shot() {
  local w
  read -r _ _ w _ < <(win_geometry "$CHOOSER")
  import -window "$CHOOSER" -crop "$((w - 560))x110+560+0" +repage "$1" 2>/dev/null ||
    fail "no screenshot of the file-open dialog"
}
previewed() { preview_shot "$WORK/preview.png" && differ "$WORK/empty.png" "$WORK/preview.png"; }
# From the drive list, where the dialog puts the focus, back past the
# folder list, the path edit and the type list to the file list.
to_file_list() { keys shift+Tab shift+Tab shift+Tab shift+Tab; }

face_size() { local w h; read -r _ _ w h < <(win_geometry "$MAIN"); echo "${w}x$h"; }
face_size_is() { [ "$(face_size)" = "$1" ]; }
# The size of a skin's face, as vp-skin renders it.
skin_size() { "$VPSKIN" render "$1" -o "$WORK/skin.png" >/dev/null && identify -format '%wx%h' "$WORK/skin.png"; }

# On the Skin page (the seventh), "..." opens the file-open dialog on the
# shipped skins; a click on the first, night-sky.gm1, shows its background in
# the preview panel, a click on OK puts its path in the page, and a click on
# the options' OK re-skins the clock: its face takes the new skin's size and
# picture.
j_skin_by_mouse() {
  write_pos_settings "$DATA" 100 100
  launch "$AT_DAY 10:29:40"
  local size night
  size=$(face_size)
  night=$(skin_size "$NIGHT") || fail "vp-skin cannot render $NIGHT"
  [ "$size" != "$night" ] || fail "the built-in face and night-sky.gm1 are both $size"
  options_from_menu
  key_in "$DIALOG" ctrl+Tab ctrl+Tab ctrl+Tab ctrl+Tab ctrl+Tab ctrl+Tab
  chooser_from_page
  preview_shot "$WORK/empty.png"
  local x y w h
  read -r x y w h < <(win_geometry "$CHOOSER")
  # The first row of the file list, at the top left.
  xdotool mousemove $((x + 40)) $((y + 47)) sleep 0.2 click 1
  wait_until 5 previewed || fail "a click on the first skin previewed nothing (its name: $(sed -n 1p <(ls "$BIN/skins")))"
  # Still shown a moment later: the panel was not just being redrawn.
  sleep 0.5
  previewed || fail "the preview of the clicked skin went away"
  face_shot "$WORK/face1.png"
  # OK, the first of the two buttons at the bottom right.
  xdotool mousemove $((x + w - 236)) $((y + h - 23)) sleep 0.2 click 1
  wait_until 5 unmapped "$CHOOSER" || fail "a click on OK left the file-open dialog open"
  read -r x y w h < <(win_geometry "$DIALOG")
  xdotool mousemove $((x + w - 356)) $((y + h - 19)) sleep 0.2 click 1
  wait_until 10 unmapped "$DIALOG" || fail "a click on OK left the options dialog open"
  wait_until 10 face_size_is "$night" || fail "the face is $(face_size) after OK, not night-sky's $night"
  face_shot "$WORK/face2.png"
  differ "$WORK/face1.png" "$WORK/face2.png" || fail "the face looks the same in the new skin"
  [ "$(settings_value "$DATA/s003All.dat" skinFileMain)" = "$NIGHT" ] ||
    fail "the settings name the skin '$(settings_value "$DATA/s003All.dat" skinFileMain)', not $NIGHT"
}

# The same by keyboard alone, from night-sky.gm1: the clock made active,
# Shift+F10 opens its menu; in the file-open dialog, which opens on the
# skin in use, Down goes to round-analog.gm1 and previews it, Return takes
# it, and Alt+O is the options' OK.
j_skin_by_keyboard() {
  write_pos_settings "$DATA" 100 100 "skinFileMain=$NIGHT"
  launch "$AT_DAY 10:29:40"
  local round
  round=$(skin_size "$ROUND") || fail "vp-skin cannot render $ROUND"
  face_size_is "$(skin_size "$NIGHT")" || fail "the clock did not start in night-sky.gm1 ($(face_size))"
  xdotool windowactivate "$MAIN" 2>/dev/null
  wait_until 10 has_focus "$MAIN" || fail "the clock did not take the keyboard"
  xdotool key shift+F10
  wait_until 10 new_window || fail "Shift+F10 did not open the clock's menu"
  local opened=$OTHER
  sleep 0.3 # the menu takes the keyboard a moment after it is shown
  keys Up Up Return
  wait_until 5 unmapped "$opened" || fail "the menu stayed open"
  wait_until 15 titled_window "Options" || fail "the menu's Options item opened no options dialog"
  DIALOG=$OTHER
  key_in "$DIALOG" ctrl+Tab ctrl+Tab ctrl+Tab ctrl+Tab ctrl+Tab ctrl+Tab
  chooser_from_page
  wait_until 5 previewed_any || fail "the skin in use is not previewed when the dialog opens"
  preview_shot "$WORK/empty.png"
  to_file_list
  keys Down
  wait_until 5 previewed || fail "Down to the next skin previewed nothing new"
  keys Return
  wait_until 5 unmapped "$CHOOSER" || fail "Return in the file list left the file-open dialog open"
  wait_until 5 has_focus "$DIALOG" || fail "the options dialog did not take the keyboard back"
  keys alt+o
  wait_until 10 unmapped "$DIALOG" || fail "Alt+O did not press the options' OK"
  wait_until 10 face_size_is "$round" || fail "the face is $(face_size) after OK, not round-analog's $round"
  [ "$(settings_value "$DATA/s003All.dat" skinFileMain)" = "$ROUND" ] ||
    fail "the settings name the skin '$(settings_value "$DATA/s003All.dat" skinFileMain)', not $ROUND"
}
# The preview panel shows something: not a single colour.
previewed_any() {
  preview_shot "$WORK/opening.png" &&
    [ "$(convert "$WORK/opening.png" -format '%k' info: 2>/dev/null)" -gt 8 ]
}

# On the Language page (the eighth), "..." opens the file-open dialog on the
# language file in use; Down goes to lang_vp_japanese.str, Return takes it,
# and Alt+O presses OK. The options dialog opens captioned in Japanese
# from then on, and so does the file-open dialog; the same way back (Up to
# the English file) gives the English captions again.
j_language() {
  write_pos_settings "$DATA" 100 100 "langFileName=$ENGLISH"
  launch "$AT_DAY 10:29:40"
  options_from_menu Options
  key_in "$DIALOG" ctrl+Tab ctrl+Tab ctrl+Tab ctrl+Tab ctrl+Tab ctrl+Tab ctrl+Tab
  chooser_from_page Open
  to_file_list
  keys Down Return
  wait_until 5 unmapped "$CHOOSER" || fail "Return in the file list left the file-open dialog open"
  wait_until 5 has_focus "$DIALOG" || fail "the options dialog did not take the keyboard back"
  keys alt+o
  wait_until 10 unmapped "$DIALOG" || fail "Alt+O did not press the options' OK"
  [ "$(settings_value "$DATA/s003All.dat" langFileName)" = "$JAPANESE" ] ||
    fail "the settings name the language file '$(settings_value "$DATA/s003All.dat" langFileName)', not $JAPANESE"

  options_from_menu "オプション"
  key_in "$DIALOG" ctrl+Tab ctrl+Tab ctrl+Tab ctrl+Tab ctrl+Tab ctrl+Tab ctrl+Tab
  chooser_from_page "ファイルを開く"
  to_file_list
  keys Up Return
  wait_until 5 unmapped "$CHOOSER" || fail "Return in the file list left the Japanese file-open dialog open"
  wait_until 5 has_focus "$DIALOG" || fail "the options dialog did not take the keyboard back"
  keys alt+o
  wait_until 10 unmapped "$DIALOG" || fail "Alt+O did not press the Japanese options' OK"
  [ "$(settings_value "$DATA/s003All.dat" langFileName)" = "$ENGLISH" ] ||
    fail "the settings name the language file '$(settings_value "$DATA/s003All.dat" langFileName)', not $ENGLISH"
  options_from_menu Options
  key_in "$DIALOG" Escape
  wait_until 5 unmapped "$DIALOG" || fail "Escape did not close the options"
}

# ---------------------------------------------------------------- the table

journey_cleanup() {
  set +e
  local pid
  for pid in "${CLOCK_PIDS[@]}"; do
    kill -0 "$pid" 2>/dev/null && kill -TERM "$pid" 2>/dev/null
  done
  for pid in "${CLOCK_PIDS[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null
  done
}

passed=0
failed=0
failures=()
for row in "${JOURNEYS[@]}"; do
  name=${row%% *}
  what=${row#* }
  what=${what#"${what%%[! ]*}"}
  if [ "$#" -gt 0 ] && ! printf '%s\n' "$@" | grep -qx "$name"; then continue; fi
  echo "--- $name: $what"
  # A journey of its own: a failure ends the journey, not the table.
  (
    trap journey_cleanup EXIT
    SMOKE_NAME="journeys/$name"
    DATA="$WORK/$name/data"
    MARKS="$WORK/$name/marks"
    mkdir -p "$DATA" "$MARKS"
    rm -f "$WORK"/clock-*.log
    "j_$name"
  )
  if [ "$?" = 0 ]; then
    echo "ok   $name"
    passed=$((passed + 1))
  else
    echo "FAIL $name"
    failed=$((failed + 1))
    failures+=("$name")
  fi
done
echo "journeys: $passed of $((passed + failed)) went through"
[ "$failed" = 0 ] || fail "journeys that failed: ${failures[*]}"
echo "PASS ($SMOKE_NAME): every journey"
