#!/usr/bin/env bash
# The plug-in boards' native-parameter windows and the plug-in element window
# in the host, played against the embedded simulated device under a virtual
# X server, from the Release bundle. A voice of the first plug-in user bank is
# loaded and its board set to XQR715-QH on the voice edit window's plug-in
# page; the native-parameter button opens the QH window, where the unison
# switch is switched on with a click on its fader. Choosing XQR715-ZB from
# the board popup closes the QH window and opens the wide ZB one; the plug-in
# detail button opens the plug-in element window, whose LFO speed is set to
# 100. The ZB window is closed and XQR715-QH chosen again: no board window
# opens, as none was showing. The program checks the device's log for the
# edits (F0 7D 10 4B 4C 20 00 01 F7, F0 7D 10 4B 4C 10 06 64 F7), the values
# in the device's memory and no reject. Saves, in the output folder:
#   boards-plugin-page.png        the voice edit window's plug-in page, the
#                                 board popup showing XQR715-QH
#   boards-qh.png                 the XQR715-QH window's first page
#   boards-qh-unison-on.png       the same page, the unison switch on
#   boards-board-list.png         the board popup's list, open
#   boards-zb.png                 the XQR715-ZB window's first page
#   boards-plugin-element.png     the plug-in element window, LFO speed 100
# each with a close-up of the window (-window):
# scripts/demo-host-boards.sh [output folder, default build/shots].
exec "$(dirname "$0")/run-demo-tests.sh" vorn_test_host_app:HostBoardsDemonstration boards- "$@"
