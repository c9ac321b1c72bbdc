#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when clang-tidy (.clang-tidy) finds anything in src/. It reads the
# compile commands of the build folder, which must have been built (Qt's
# generated headers): run scripts/setup.sh or scripts/run-tests.sh first.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${VP_BUILD_DIR:-build}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "check-tidy: no $build/compile_commands.json; build first (scripts/setup.sh)" >&2
  exit 1
fi
exec run-clang-tidy -p "$build" -j "$(nproc)" -quiet "$PWD/src/"
