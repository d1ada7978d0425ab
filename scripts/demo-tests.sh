#!/usr/bin/env bash
# Runs one demonstration test program (Release build in build-demo/) under a
# virtual X server, its PNGs saved to the folder:
# scripts/demo-tests.sh PROGRAM PNG-PREFIX [output folder, default
# build-demo/shots]. The demo-*.sh scripts name their program here.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
program="$1"
prefix="$2"
"$here/scripts/install-deps.sh"

build="${VORN_DEMO_BUILD_DIR:-$here/build-demo}"
out="$(realpath -m "${3:-$build/shots}")"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORN_BUILD_TESTS=ON >/dev/null
cmake --build "$build" -j "${VORN_DEMO_JOBS:-4}" --target "$program"
mkdir -p "$out"
VORN_DEMO_SHOTS="$out" VORN_TEST_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1200x24" \
    "$build/tests/bin/$program"
ls -1 "$out/$prefix"*.png
