#!/usr/bin/env bash
# The LFO add-on's windows in the host, played against the embedded simulated
# device under a virtual X server, from the Release bundle. The voice edit
# window opens from the toolbar on a normal voice and its controller-set
# button opens the common controller-set and LFO window; the envelope's
# fade-in corner is dragged 10 pixels to the right, element 2's switch of
# controller set 3 is pressed, FC1 is chosen as set 3's source, compare mode
# greys the switches and pop-ups, the USER LFO button opens the User LFO
# window, and the voice edit window opens the drum and plug-in controller-set
# windows on a drum and a plug-in voice. Saves, in the output folder:
#   lfo-common.png          the common controller-set and LFO window as opened
#   lfo-common-fadein.png   after the drag: the longer fade-in
#   lfo-compare.png         compare mode: switches and pop-ups greyed
#   lfo-userlfo.png         the User LFO window
#   lfo-drum.png            the drum controller-set window
#   lfo-plugin.png          the plug-in controller-set window
# each with a close-up of the window (-window), and the device's message log
# (lfo-device.log), which must hold the three edits, accepted, and no reject:
# scripts/demo-lfo.sh [output folder, default build/shots].
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
. "$here/scripts/release-build.sh"
. "$here/scripts/host-demo.sh"
out="$(realpath -m "${1:-$build/shots}")"
program=vorn_test_host_lfo_demo
release_build --fixtures vorn_bundle "$program"
mkdir -p "$out"

run_host_demo "$program" "$out" lfo-device.log
log="$out/lfo-device.log"
# The fade-in time, element 2's controller-set switches and set 3's source (FC1).
for edit in 'F0 7D 10 4B 40 06 06 [0-9A-F]{2} F7' 'F0 7D 10 4B 41 01 18 [0-9A-F]{2} F7' \
            'F0 7D 10 4B 40 05 0A 06 F7'; do
  if ! grep -E "in +$edit +accepted" "$log"; then
    echo "the device's log holds no accepted $edit: $log" >&2
    exit 1
  fi
done
echo "the device accepted the three edits"
ls -1 "$out"/lfo-*.png
