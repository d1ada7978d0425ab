#!/usr/bin/env bash
# The dialogs that talk to the device, in the host, played against the
# embedded simulated device under a virtual X server, from the Release
# bundle: a first start without a preset store (the preset receive dialog,
# the presets received, no dialog at the second start), MIDI channel 3 chosen
# in the setup dialog and a note played on it, Normal User 1 received and
# transmitted back, element 1's wave chosen from the wave list, a drum key's
# voice list left with Cancel, and the about box. Saves, in the output folder:
#   dialogs-first-start.png        the preset receive dialog over the host
#   dialogs-presets-received.png   the same at 100 %
#   dialogs-setup.png              the setup dialog on MIDI channel 3
#   dialogs-received.png           the receive dialog after Normal User 1
#   dialogs-transmitted.png        the transmit dialog after Normal User 1
#   dialogs-wave-list.png          the wave list on "0101:EP Noise 1"
#   dialogs-wave-chosen.png        element 1's window showing that wave
#   dialogs-voice-list.png         a drum key's voice list on another bank
#   dialogs-about.png              the about box
# each with a close-up (-window), and the device's message log
# (dialogs-device.log), which must hold no reject:
# scripts/demo-dialogs.sh [output folder, default build/shots].
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
. "$here/scripts/host-demo.sh"
host_demo vorn_test_host_dialogs_demo dialogs "${1:-}"
ls -1 "$out"/dialogs-*.png
