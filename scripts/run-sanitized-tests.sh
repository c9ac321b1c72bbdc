#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The engine's unit tests (skin, timers, settings, lang, tools; those that
# link the engine alone) built with AddressSanitizer and
# UndefinedBehaviorSanitizer in a build folder of their own, so an
# out-of-bounds read or a signed overflow that the ordinary build would pass
# over fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR="${VP_ASAN_BUILD_DIR:-build-asan}"
AREAS=(skin timers settings lang tools)
SANITIZE="-fsanitize=address,undefined -fno-sanitize-recover=undefined"

# Warnings are the ordinary build's job: with the sanitizers' checks inlined,
# GCC's flow warnings (-Warray-bounds) report paths the code never takes.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVP_WERROR=OFF -DVP_BUILD_BENCH=OFF -DVP_UNIT_TEST_TIMEOUT=1800 \
  -DCMAKE_CXX_FLAGS="$SANITIZE -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="$SANITIZE" -DCMAKE_SHARED_LINKER_FLAGS="$SANITIZE" \
  -DCMAKE_MODULE_LINKER_FLAGS="$SANITIZE"

# Only the tests that link the engine alone: the windows and the platform's
# services would double the build for code these tests hardly reach.
targets=(sample-skins)
tests=()
for area in "${AREAS[@]}"; do
  for source in tests/"$area"/tst_*.cpp; do
    grep -q '#include "\(app\|dialogs\|options\|platform/linux\)/' "$source" && continue
    name=$(basename "$source" .cpp)
    # Its damaged-file rows make the reader reserve hundreds of megabytes
    # each; under the sanitizers' allocator it ran for over eight minutes.
    [ "$name" = tst_skinfilereader ] && continue
    targets+=("${area}_$name")
    tests+=("$area.$name")
  done
done
cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target "${targets[@]}"

cd "$BUILD_DIR"
# Qt's own caches live as long as the process; leaks are not this run's
# question.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1"
# The instrumented skin reader and range tests take minutes where the
# ordinary build takes seconds.
export QTEST_FUNCTION_TIMEOUT=1800000
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --output-on-failure --parallel "$(nproc)" -R "^($(IFS='|'; echo "${tests[*]}"))\$"
