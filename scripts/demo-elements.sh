#!/usr/bin/env bash
# The element and drum key editors in the host, played against the embedded
# simulated device under a virtual X server, from the Release bundle: element
# 1's filter type set to HPF24D from its popup; on a drum voice, D 1 played
# and chosen on the drum key keyboard, its level turned to 100, the window
# closed and opened again. Saves, in the output folder:
#   elements-element1-hpf24d.png    the screen with element 1's window, high-pass filter
#   elements-drumkey-d1.png         the drum key window on D 1, level 100
#   elements-drumkey-reopened.png   the same window opened again, still on D 1
# each with a close-up of the window (-window), and the device's message log
# (elements-device.log), which must hold both edits, accepted, and no reject:
# scripts/demo-elements.sh [output folder, default build/shots].
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
. "$here/scripts/host-demo.sh"
host_demo vorn_test_host_app:HostElementEditorsDemonstration elements "${1:-}"
expect_accepted "$log" 'F0 7D 10 4B 43 00 00 06 F7' 'F0 7D 10 4B 47 0E 20 64 F7'
echo "the device accepted both edits"
ls -1 "$out"/elements-*.png
