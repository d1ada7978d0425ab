#!/usr/bin/env bash
# Runs one demonstration test program (from the Release build in build/, the
# test fixtures switched on there) under a virtual X server, its PNGs saved to
# the folder: scripts/run-demo-tests.sh PROGRAM[:SUITE] PNG-PREFIX [output
# folder, default build/shots]. The demo-*.sh scripts name their program here.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -lt 2 ]; then
  echo "usage: $0 PROGRAM[:SUITE] PNG-PREFIX [output folder]" >&2
  exit 2
fi
program="$1"
prefix="$2"
"$here/scripts/install-deps.sh"
. "$here/scripts/release-build.sh"
out="$(realpath -m "${3:-$build/shots}")"
release_build --fixtures "${program%%:*}"
mkdir -p "$out"
VORN_DEMO_SHOTS="$out" VORN_TEST_PLATFORM=xcb run_demo "$program" xvfb-run -a -s "-screen 0 1600x1200x24"
ls -1 "$out/$prefix"*.png
