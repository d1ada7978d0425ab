#!/usr/bin/env bash
# The voice library window in the host, played against the embedded simulated
# device under a virtual X server, from the Release bundle: the banks as
# pages at the start, a total recall of every bank, voice 3 renamed in place,
# monitor mode on and voice 6 heard on the device, voice 8 opened in the
# voice edit window by a double click, voices 3 to 5 copied and pasted at 20
# and dragged onto voice 10 with the X server's pointer, and the icon mode
# chosen from the context menu; then, in a new host, the library saved as a
# file after three voices were renamed, that file opened in the import window,
# voices 2 to 4 dragged from it onto voice 10 of Normal User 2, import voice
# 6 heard on the device, and a second import window opened empty. Saves, in
# the output folder:
#   library-start.png          the library window as the default editor
#   library-renamed.png        voice 3 renamed "Warm Pad", the caption marked
#   library-voice-opened.png   the voice edit window on voice 8
#   library-dragged.png        voices 3 to 5 moved to 7 to 9, selected
#   library-context-menu.png   the context menu over the list
#   library-list-mode.png      the pages as icons
#   import-opened.png          the library and the import window side by side
#   import-dragged.png         the file's voices 2 to 4 at 10 to 12 of Normal User 2
#   import-monitored.png       import voice 6 chosen with Monitor checked
#   import-second-window.png   a second import window, empty
# each with a close-up (-window), and the device's message log
# (library-device.log), which must hold no reject:
# scripts/demo-library.sh [output folder, default build/shots].
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
. "$here/scripts/host-demo.sh"
host_demo vorn_test_host_app:HostLibraryDemonstration library "${1:-}"
ls -1 "$out"/library-*.png "$out"/import-*.png
