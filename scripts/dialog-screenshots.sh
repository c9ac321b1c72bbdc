#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pictures of the dialogs: every options page, the file chooser and the move
# dialog, in both shipped languages, at 96 and 144 dots per inch, in a light
# and a dark palette, once at 1x and once at 2x device pixels. The same run
# fails when a caption is cut off anywhere (tests/options/tst_dialogfit.cpp).
# Usage: scripts/dialog-screenshots.sh BUILD_DIR [OUT_DIR]
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR [OUT_DIR]}" && pwd)
out=${2:-$build/dialog-shots}
test_program="$build/tests/options_tst_dialogfit"
[ -x "$test_program" ] || { echo "build options_tst_dialogfit first" >&2; exit 1; }
status=0
for scale in 1 2; do
  mkdir -p "$out/${scale}x"
  QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$scale VP_SHOT_DIR="$out/${scale}x" \
    "$test_program" -silent || status=1
done
echo "pictures in $out ($(find "$out" -name '*.png' | wc -l) files)"
exit "$status"
