#!/usr/bin/env bash
# The control surface against the simulated device, the remote switch on
# (test program only): the surface gets its initial messages, the common
# volume goes four steps up through parameter access (the device's log shows
# F0 7D 10 4B 40 00 01 68 F7 accepted, no reject) and its value "104" is
# written into the LCD's lower first field. Saves, in the output folder:
#   remote-surface-lcd.png          the LCD's two rows from the row copy
#   remote-surface-transcript.txt   every message to the surface and the device
# scripts/demo-remote.sh [output folder, default build/shots].
VORN_TEST_FIXTURES="$(cd "$(dirname "$0")/.." && pwd)/tests/core/remote/fixtures" \
    exec "$(dirname "$0")/demo-tests.sh" vorn_test_remote_demo remote-surface "$@"
