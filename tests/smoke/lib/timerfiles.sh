# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced after xvfb.sh by smoke tests that hand-write timer files: the
# data and marker folders, and the timer lines as the clock stores them.

# timer_folders: DATA (the clock's data folder) and MARKS (where command
# timers leave marker files) under the test's own WORK folder.
timer_folders() {
  DATA="$WORK/data"
  MARKS="$WORK/marks"
  mkdir "$DATA" "$MARKS"
  case "$MARKS" in *"'"*) skip "the temporary folder's name holds a quote" ;; esac
}

# today_mask / other_mask: a week mask with only WEEKDAY set (0 = Sunday,
# the mask's first place), and one with every day but that.
today_mask() { local i m=""; for i in 0 1 2 3 4 5 6; do [ "$i" = "$WEEKDAY" ] && m+=1 || m+=0; done; echo "$m"; }
other_mask() { today_mask | tr 01 10; }

# tail_part HEADER_LENGTH FILE_TEXT MESSAGE: the text numbers and both texts;
# lengths count characters, and no text here leaves the 16-bit range.
tail_part() {
  local header=$1 file=$2 msg=$3
  printf '%04d_%04d_%04d_%s%s' "${#file}" $((header + 1 + ${#file})) "${#msg}" "$file" "$msg"
}
# standard MASK FLAG HH MM SS MODE ACTION REPEAT FILE MESSAGE
standard() { printf '%s_%s_%s_%s_%s_%s_%s_%s_' "$1" "$2" "$3" "$4" "$5" "$6" "$7" "$8"; tail_part 42 "$9" "${10}"; }
# periodical MASK FLAG SH SM EH EM INTERVAL ACTION REPEAT FILE MESSAGE
periodical() { printf '%s_%s_%s_%s_%s_%s_%s_%s_%s_' "$1" "$2" "$3" "$4" "$5" "$6" "$7" "$8" "$9"; tail_part 48 "${10}" "${11}"; }
# schedule IN_USE FLAG YYYY MM DD HH MI SS ACTION REPEAT FILE MESSAGE
schedule() {
  printf '%s_%s_%s_%s_%s_%s_%s_%s_%s_%s_' "$1" "$2" "$3" "$4" "$5" "$6" "$7" "$8" "$9" "${10}"
  tail_part 45 "${11}" "${12}"
}
# countdown IN_USE FLAG MINUTES SECONDS ACTION FILE MESSAGE
countdown() { printf '%s_%s_%s_%s_%s_' "$1" "$2" "$3" "$4" "$5"; tail_part 30 "$6" "$7"; }

# crlf_file FILE [--bom] LINE...: the lines as the clock writes them.
crlf_file() {
  local f=$1
  shift
  : >"$f"
  if [ "${1:-}" = --bom ]; then printf '\xef\xbb\xbf' >>"$f"; shift; fi
  local line
  for line in "$@"; do printf '%s\r\n' "$line" >>"$f"; done
}
# touching NAME: the command processor's text that leaves a marker file.
touching() { printf "%s touch '%s/%s'" -c "$MARKS" "$1"; }

# now_ms: the wall clock in milliseconds.
now_ms() { local t=${EPOCHREALTIME//[!0-9]/}; echo $((t / 1000)); }
