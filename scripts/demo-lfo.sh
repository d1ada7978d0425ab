#!/usr/bin/env bash
# The LFO add-on's windows in the host, played against the embedded simulated
# device under a virtual X server, from the Release bundle. The voice edit
# window opens from the toolbar on a normal voice and its controller-set
# button opens the common controller-set and LFO window; the envelope's
# fade-in corner is dragged 10 pixels to the right, element 2's switch of
# controller set 3 is pressed, FC1 is chosen as set 3's source, compare mode
# greys the switches and pop-ups, and the USER LFO button opens the User LFO
# window, where the total step is clicked to four steps, "Saw Up" is picked
# and the reset pressed. Then a drum voice opened by a double click on the
# library's Drum User page shows its controller-set window, where AS2 becomes
# set 4's source, and a plug-in voice from Plugin User 1 shows its window,
# where FC2 becomes set 2's source and the aftertouch-to-pitch dial is turned
# to 70; compare mode greys its three pop-ups and, with them, every control
# bound to a parameter of the compared voice. Saves, in the output folder:
#   lfo-common.png          the common controller-set and LFO window as opened
#   lfo-common-fadein.png   after the drag: the longer fade-in
#   lfo-compare.png         compare mode: switches and pop-ups greyed
#   lfo-userlfo.png         the User LFO window as opened: the voice's steps
#   lfo-userlfo-sawup.png   four steps, "Saw Up": a straight rise 0 to 127
#   lfo-userlfo-reset.png   after the reset: four steps at 64, "All 64" shown
#   lfo-drum.png            the drum controller-set window, AS2 chosen in set 4
#   lfo-plugin.png          the plug-in controller-set window, FC2 in set 2,
#                           the aftertouch-to-pitch dial at 70
#   lfo-plugin-compare.png  compare mode: the stored voice shown greyed, the
#                           pop-ups and every bound control
# each with a close-up of the window (-window), and the device's message log
# (lfo-device.log), which must hold the edits, accepted, and no reject:
# scripts/demo-lfo.sh [output folder, default build/shots].
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
. "$here/scripts/host-demo.sh"
host_demo vorn_test_host_app:HostLFODemonstration lfo "${1:-}"
# The fade-in time, element 2's controller-set switches, set 3's source (FC1);
# the user wave's four steps, its slope and last step after "Saw Up" and a
# step after the reset; drum set 4's source (AS2); plug-in set 2's source (FC2) and the
# aftertouch-to-pitch depth (70).
edits=('F0 7D 10 4B 40 06 06 [0-9A-F]{2} F7' 'F0 7D 10 4B 41 01 18 [0-9A-F]{2} F7'
       'F0 7D 10 4B 40 05 0A 06 F7'
       'F0 7D 10 4B 40 06 13 02 F7' 'F0 7D 10 4B 40 06 14 03 F7' 'F0 7D 10 4B 40 06 18 7F F7' 'F0 7D 10 4B 40 06 18 40 F7'
       'F0 7D 10 4B 46 05 0F 09 F7'
       'F0 7D 10 4B 4C 05 05 04 F7' 'F0 7D 10 4B 4C 10 0E 46 F7')
expect_accepted "$log" "${edits[@]}"
echo "the device accepted the ${#edits[@]} edits"
ls -1 "$out"/lfo-*.png
