#!/usr/bin/env bash
# Sets everything up and starts the clock. Extra arguments go to the clock,
# e.g.  scripts/start-clock.sh --at "2026-12-31 23:59:30"
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
exec "${VP_BUILD_DIR:-build}/bin/vantoro-pendl" "$@"
