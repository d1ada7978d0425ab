#!/usr/bin/env bash
# The graphs of the element and drum key windows in the host, played against
# the embedded simulated device under a virtual X server, from the Release
# bundle. The voice edit window opens from the toolbar's
# library button, then its edit button, and element 1's window from its
# element button; the filter
# cutoff is dragged 55 pixels to the left, compare mode greys the curves and
# refuses the same drag, and the drum key window opens on a drum voice. Runs
# at screen scale 1 and 2 and saves, in the output folder:
#   graphs-element1[@2x].png          the screen with element 1's six graphs (new voice)
#   graphs-element1-dragged[@2x].png  after the drag: cutoff 200
#   graphs-element1-compare[@2x].png  compare mode: grey curves
#   graphs-drumkey[@2x].png           the drum key window's three graphs
# each with a close-up of the window (-window), and the device's message log
# (graphs-device[@2x].log), which must hold the cutoff edit, accepted, and no
# reject: scripts/demo-graphs.sh [output folder, default build/shots].
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
. "$here/scripts/release-build.sh"
out="$(realpath -m "${1:-$build/shots}")"
program=vorn_test_host_app:HostGraphsDemonstration
release_build --fixtures vorn_bundle "${program%%:*}"
mkdir -p "$out"

# The drag's edit: cutoff 200 at 43 00 01.
edit='F0 7D 10 4B 43 00 01 01 48 F7'
for scale in 1 2; do
  suffix=""
  [ "$scale" = 1 ] || suffix="@${scale}x"
  log="$out/graphs-device$suffix.log"
  rm -f "$log"
  echo "screen scale $scale"
  # The scaled screen has room for the host's window at twice its size.
  QT_SCALE_FACTOR="$scale" VORN_DEMO_SHOTS="$out" VORN_DEMO_DEVICE_LOG="$log" VORN_TEST_PLATFORM=xcb \
      run_demo "$program" xvfb-run -a -s "-screen 0 $((1600 * scale))x$((1200 * scale))x24"
  if ! grep -E "in +$edit +accepted" "$log"; then
    echo "the device's log holds no accepted cutoff edit: $log" >&2
    exit 1
  fi
  if grep -E '  rejected: ' "$log" >&2; then
    echo "the device rejected messages: $log" >&2
    exit 1
  fi
  echo "the device accepted the drag's edit and rejected nothing ($(wc -l < "$log") messages logged)"
done
ls -1 "$out"/graphs-*.png
