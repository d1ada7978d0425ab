#!/usr/bin/env bash
# The reverb detail window in the host, played against the embedded simulated
# device under a virtual X server, from the Release bundle. The voice edit
# window opens from the toolbar on a normal voice and its reverb detail button
# opens the reverb window; "Bypass" is chosen in its Type popup, then another
# reverb type; on the RETURN page the Return fader is turned to 100; compare
# mode is switched on from the toolbar; the window is closed and opened again.
# The program checks the device's log for the accepted type and return edits
# (F0 7D 10 4B 40 01 00 00 00 F7, F0 7D 10 4B 40 01 22 64 F7), the return
# level in the device's memory and no reject. Saves, in the output folder:
#   detail-reverb.png           the window as opened: the rows named after
#                               the current reverb type's parameters
#   detail-reverb-bypass.png    "Bypass" chosen: every row hidden
#   detail-reverb-other.png     another type: its rows back, under its names
#   detail-reverb-return.png    the RETURN page, the Return fader at 100
#   detail-reverb-compare.png   compare mode: the window greyed
#   detail-reverb-reopened.png  closed and opened again: the same window
# each with a close-up of the window (-window):
# scripts/demo-host-detaildialogs.sh [output folder, default build/shots].
exec "$(dirname "$0")/run-demo-tests.sh" vorn_test_host_app:HostDetailDialogsDemonstration detail- "$@"
