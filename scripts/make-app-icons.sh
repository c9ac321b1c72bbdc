#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the application icon's PNG sizes for the hicolor theme from the
# SVG (needs rsvg-convert, Debian package librsvg2-bin). The PNGs are
# committed, so the build itself needs no SVG renderer; run this after
# changing the SVG.
set -euo pipefail
cd "$(dirname "$0")/../data/icons/hicolor"
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" scalable/apps/vantoro-pendl.svg \
    -o "${size}x${size}/apps/vantoro-pendl.png"
done
