#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# vp-skin render draws the same face twice for the same instant, writes every
# source picture with "images", and refuses bad arguments with status 2.
# Usage: vp_skin_render.sh BIN_DIR
set -u
bin="$1/vp-skin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

[ -x "$bin" ] || fail "no vp-skin in $1"

at="2026-02-14 10:09:35.500"
"$bin" render --data-dir "$work" --at "$at" --tick 5 -o "$work/a.png" || fail "first render failed"
"$bin" render --data-dir "$work" --at "$at" --tick 5 -o "$work/b.png" || fail "second render failed"
[ -s "$work/a.png" ] || fail "no picture written"
cmp -s "$work/a.png" "$work/b.png" || fail "two renders of the same instant differ"
[ "$(head -c 8 "$work/a.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "output is not a PNG"

"$bin" render --at "$at" --tick 0 -o "$work/c.png" || fail "third render failed"
cmp -s "$work/a.png" "$work/c.png" && fail "the dimmed colon does not show in the second half of a second"

"$bin" render --at "$at" --countdown running,754 --pointer 150,31 --pressed lock -o "$work/d.png" \
    || fail "render with countdown, pointer and pressed button failed"
cmp -s "$work/a.png" "$work/d.png" && fail "countdown and pressed button change nothing"

# the data folder's settings file reaches the face: 12-hour display
mkdir -p "$work/data12"
printf '[data]\r\nhourHalf=1\r\n' > "$work/data12/s003All.dat"
"$bin" render --data-dir "$work/data12" --at "$at" --tick 5 -o "$work/e.png" || fail "render with settings failed"
cmp -s "$work/a.png" "$work/e.png" && fail "the stored 12-hour setting does not change the face"

"$bin" images -o "$work/img" || fail "images failed"
for f in base0 base9 digit1 digit3 string1 string3 hand1 hand3 button0 button12; do
    [ -s "$work/img/$f.bmp" ] || fail "images did not write $f.bmp"
done
[ "$(ls "$work/img" | wc -l)" -eq 32 ] || fail "images wrote $(ls "$work/img" | wc -l) files, expected 32"

expect_usage_error() {
    local out status
    out=$("$bin" "$@" 2>&1 >/dev/null)
    status=$?
    [ $status -eq 2 ] || fail "vp-skin $* exited $status, expected 2"
    [ -n "$out" ] || fail "vp-skin $* printed no reason"
    [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "vp-skin $* printed more than one line"
}
expect_usage_error
expect_usage_error frobnicate
expect_usage_error render --at "$at"
expect_usage_error render --at "yesterday" -o "$work/x.png"
expect_usage_error render --at "$at" --tick -1 -o "$work/x.png"
expect_usage_error render --at "$at" --tick five -o "$work/x.png"
expect_usage_error render --at "$at" --countdown running -o "$work/x.png"
expect_usage_error render --at "$at" --countdown sleeping,10 -o "$work/x.png"
expect_usage_error render --at "$at" --pointer 3 -o "$work/x.png"
expect_usage_error render --at "$at" --pressed nine -o "$work/x.png"
expect_usage_error render --at "$at" --bogus -o "$work/x.png"
expect_usage_error render --at "$at" -o
expect_usage_error images
[ -e "$work/x.png" ] && fail "a refused render wrote a picture"

echo "vp_skin_render: ok"
