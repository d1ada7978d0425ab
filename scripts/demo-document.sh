#!/usr/bin/env bash
# The voice edit form bound to the device's memory interface on the shipped
# description: runs the demonstration tests under a virtual X server and saves
# a PNG of the normal page: scripts/demo-document.sh [output folder, default
# build-demo/shots].
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"

build="${VORN_DEMO_BUILD_DIR:-$here/build-demo}"
out="$(realpath -m "${1:-$build/shots}")"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORN_BUILD_TESTS=ON >/dev/null
cmake --build "$build" -j "${VORN_DEMO_JOBS:-4}" --target vorn_test_document_demo
mkdir -p "$out"
VORN_DEMO_SHOTS="$out" VORN_TEST_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1200x24" \
    "$build/tests/bin/vorn_test_document_demo"
ls -1 "$out"/document-*.png
