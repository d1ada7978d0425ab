#!/usr/bin/env bash
# The application's toolbar and menus in the host, played against the
# embedded simulated device under a virtual X server, from the Release
# bundle: the voice edit window opened through the library and edit buttons,
# voice 5 of Normal User 1 loaded and its volume turned, compare mode on (the
# stored voice sent) and off (the edited voice sent back), the voice stored
# as "Demo Pad" through the store dialog, the library saved under a new name
# and the manual asked for. Saves, in the output folder:
#   application-compare.png        the host in compare mode, Store disabled
#   application-store-dialog.png   the store dialog with "Demo Pad"
#   application-saved.png          the host after Save As, the file's name shown
# each with a close-up (-window), and the device's message log
# (application-device.log), which must hold no reject:
# scripts/demo-application.sh [output folder, default build/shots].
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
. "$here/scripts/host-demo.sh"
host_demo vorn_test_host_app:HostApplicationDemonstration application "${1:-}"
ls -1 "$out"/application-*.png
