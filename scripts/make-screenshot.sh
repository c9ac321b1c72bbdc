#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the screenshot the AppStream metainfo and the README show: the real
# clock, started under a private Xvfb with a sample skin at a fixed time, on
# a plain desktop background. Run after a build; writes
# docs/screenshots/clock.png (commit it).
#   scripts/make-screenshot.sh [BUILD_DIR] [SKIN_NAME]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BIN_DIR=$(cd "${1:-$ROOT/build}/bin" && pwd)
SKIN=${2:-round-analog}
OUT="$ROOT/docs/screenshots/clock.png"
SMOKE_NAME=screenshot
set +e # the helpers report through fail, as in the smoke tests
# shellcheck source=../tests/smoke/lib/xvfb.sh
source "$ROOT/tests/smoke/lib/xvfb.sh"
command -v import >/dev/null || fail "import (ImageMagick) is not installed"
command -v display >/dev/null || fail "display (ImageMagick) is not installed"
smoke_init "$BIN_DIR"
[ -f "$BIN_DIR/skins/$SKIN.gm1" ] || fail "no skin $SKIN in $BIN_DIR/skins"

# A desktop-like background: a soft vertical gradient drawn as a PPM.
python3 - "$WORK/background.ppm" <<'PY'
import sys
w, h = 1280, 800
top, bottom = (58, 96, 138), (20, 34, 56)
rows = bytearray()
for y in range(h):
    t = y / (h - 1)
    rows += bytes(round(a + (b - a) * t) for a, b in zip(top, bottom)) * w
open(sys.argv[1], "wb").write(b"P6 %d %d 255\n" % (w, h) + bytes(rows))
PY
# (display reports failure even when it has set the root window's background)
display -window root "$WORK/background.ppm" 2>/dev/null

# Once to write the settings, then with the sample skin chosen.
DATA="$WORK/data"
clock_start "$DATA"
clock_window "$CLOCK_PID"
kill -TERM "$CLOCK_PID"
wait_exit "$CLOCK_PID" 20 || fail "the clock did not end"
python3 - "$DATA/s003All.dat" "$BIN_DIR/skins/$SKIN.gm1" <<'PY'
import sys
path, skin = sys.argv[1], sys.argv[2]
lines = open(path, "rb").read().decode("utf-8-sig").split("\r\n")
wanted = {"skinFileMain": skin, "Left": "400", "Top": "200"}  # away from the screen's edges
lines = [k + "=" + wanted[k] if (k := l.split("=", 1)[0]) in wanted else l for l in lines]
open(path, "wb").write("\r\n".join(lines).encode("utf-8"))
PY
clock_start "$DATA" --at "2026-12-13 10:08:37"
clock_window "$CLOCK_PID"
sleep 1.5 # let the face draw a few ticks; a picture, not a test
read -r x y w h < <(win_geometry "$WIN")
# An area of the desktop around the clock, 16:9, at least 640 x 360.
cw=$((w * 2 > 640 ? w * 2 : 640))
ch=$((cw * 9 / 16))
[ "$ch" -lt $((h + 80)) ] && ch=$((h + 80)) && cw=$((ch * 16 / 9))
cx=$((x + w / 2 - cw / 2)); cy=$((y + h / 2 - ch / 2))
[ "$cx" -lt 0 ] && cx=0
[ "$cy" -lt 0 ] && cy=0
mkdir -p "$(dirname "$OUT")"
import -window root -crop "${cw}x${ch}+${cx}+${cy}" +repage "$OUT" || fail "import failed"
echo "wrote $OUT (${cw}x${ch})"
