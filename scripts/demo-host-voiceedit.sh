#!/usr/bin/env bash
# The voice edit window in the host, played against the simulated device:
# runs its demonstration tests under a virtual X server and saves PNGs of the
# drum page and of the host's page: scripts/demo-host-voiceedit.sh [output
# folder, default build-demo/shots].
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"

build="${VORN_DEMO_BUILD_DIR:-$here/build-demo}"
out="$(realpath -m "${1:-$build/shots}")"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORN_BUILD_TESTS=ON >/dev/null
cmake --build "$build" -j "${VORN_DEMO_JOBS:-4}" --target vorn_test_host_voiceedit_demo
mkdir -p "$out"
VORN_DEMO_SHOTS="$out" VORN_TEST_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1200x24" \
    "$build/tests/bin/vorn_test_host_voiceedit_demo"
ls -1 "$out"/host-voiceedit-*.png
