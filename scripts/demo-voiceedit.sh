#!/usr/bin/env bash
# Shows the voice edit form as a person sees it: builds the demonstration
# program, runs it under a virtual X server and saves PNGs of the three pages
# bound to an in-memory device, one of compare mode and the image contact
# sheet: scripts/demo-voiceedit.sh [output folder, default build/shots].
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"

. "$here/scripts/release-build.sh"
out="${1:-$build/shots}"
release_build --fixtures vorn_demo_voiceedit
mkdir -p "$out"
# A real X server, so the pages are painted as on a desktop. The screen scale
# (default 2, as on a high-density screen) shows that the painted pictures
# stay sharp; VORN_DEMO_SCALE=1 shows the window at its own size.
QT_SCALE_FACTOR="${VORN_DEMO_SCALE:-2}" xvfb-run -a -s "-screen 0 1600x1200x24" \
    "$build/tests/bin/vorn_demo_voiceedit" "$out"
ls -1 "$out"/*.png
