#!/usr/bin/env bash
# The element, drum key and arpeggio detail windows in the host, played
# against the embedded simulated device under a virtual X server, from the
# Release bundle. Element 3's window opens from the voice edit window on a
# normal voice and its detail button opens "Element 3 Detail"; its level box
# is set to 100 and the next wave is chosen from the wave list its wave label
# opens. A drum voice of the drum user bank is loaded, C 1 is played on the
# drum key window and its detail button opens the drum key detail window,
# whose level is set to 100; C#1 is played; the voice edit window's drum
# arpeggio button opens the arpeggio window and its hold is switched on. The
# program checks the device's log for the edits (F0 7D 10 4B 41 02 20 64 F7,
# element 3's wave number, F0 7D 10 4B 47 0C 20 64 F7,
# F0 7D 10 4B 46 70 16 01 F7), the level in the device's memory and no
# reject. Saves, in the output folder:
#   detailforms-element3-osc.png          the OSC page: the wave name and the
#                                         EQ parameter names
#   detailforms-wave-list.png             the wave list, the next wave chosen
#   detailforms-element3-wave.png         the wave label showing that wave
#   detailforms-drumkey-c1.png            the drum key detail window on key
#                                         C 1, its level at 100
#   detailforms-drumkey-csharp1.png       the window following C#1
#   detailforms-drum-arpeggio-hold.png    the drum arpeggio window, hold on
# each with a close-up of the window (-window):
# scripts/demo-host-detailforms.sh [output folder, default build/shots].
exec "$(dirname "$0")/run-demo-tests.sh" vorn_test_host_app:HostDetailFormsDemonstration detailforms- "$@"
