#!/usr/bin/env bash
# Builds the system with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the whole test suite. Installs what it needs on a fresh Debian 12.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"

build="${VORN_TEST_BUILD_DIR:-$here/build-test}"
jobs="$(nproc)"
# Line tables (-g1) are all a sanitizer report needs to name file and line,
# and full debug information makes every compile markedly slower. A new
# warning fails this build, so that the count stays at zero.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORN_SANITIZE=ON -DVORN_WERROR=ON \
      -DVORN_BUILD_TESTS=ON -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$here/tests/support/lsan.supp"
cd "$build"
ctest --output-on-failure -j "$jobs"
