#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the clock needs, builds the programs, the media module, the
# shipped files and the sample skins (not the tests), and starts the clock.
# Extra arguments go to the clock, e.g.
#   scripts/start-clock.sh --at "2026-12-31 23:59:30"
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/setup-common.sh

vp_init_log start-clock
vp_install_packages "${VP_BUILD_PACKAGES[@]}"
vp_configure
vp_build "Building the clock" programs
echo "Starting the clock ($VP_BUILD_DIR/bin/vantoro-pendl)"
exec "$VP_BUILD_DIR/bin/vantoro-pendl" "$@"
