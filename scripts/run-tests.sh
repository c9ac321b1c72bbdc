#!/usr/bin/env bash
# Sets everything up and runs every test (unit, widget and the Xvfb smoke tests).
set -euo pipefail
cd "$(dirname "$0")/.."
# Warnings fail the build here, unlike an everyday build.
export VP_WERROR="${VP_WERROR:-ON}"
bash scripts/setup.sh
cd "${VP_BUILD_DIR:-build}"
ctest --output-on-failure --parallel "$(nproc)"
