#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs every package the build and the tests need (only the missing ones)
# and builds everything into ./build, without running anything.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/setup-common.sh

vp_init_log setup
vp_install_packages "${VP_BUILD_PACKAGES[@]}" "${VP_TEST_PACKAGES[@]}"
vp_configure
vp_build "Building everything"
