#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the clock and its tests need, builds everything (what
# start-clock.sh built already is not built again) and runs every test: unit,
# widget and the Xvfb smoke tests. VP_WERROR=ON makes warnings errors, as CI
# does; the build folder keeps that until VP_WERROR=OFF is given. Arguments
# go to ctest (-R REGEX runs only the tests it matches, -E REGEX leaves them out).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/setup-common.sh

vp_init_log run-tests
vp_install_packages "${VP_BUILD_PACKAGES[@]}" "${VP_TEST_PACKAGES[@]}"
vp_configure
vp_build "Building the tests and benchmarks"
echo "Running the tests"
cd "$VP_BUILD_DIR"
exec ctest --output-on-failure --parallel "$(nproc)" "$@"
