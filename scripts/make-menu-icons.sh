#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates the pop-up menu pictures resources/menu_*.png from
# scripts/menu-icons/make-menu-icons.cpp.
set -euo pipefail
cd "$(dirname "$0")/.."
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -fPIC -O1 scripts/menu-icons/make-menu-icons.cpp -o "$work/make-menu-icons" \
    $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$work/make-menu-icons" resources
ls resources/menu_*.png
