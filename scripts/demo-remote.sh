#!/usr/bin/env bash
# The control surface against the simulated device, the remote switch on
# (test program only), its messages entering through the memory interface:
# start-up (initial messages, bank 0's motor faders and the master, "MIXER"),
# the first fader to 64 (the device's log shows F0 7D 10 4B 37 00 0B 40 F7
# accepted, the LCD the bank's fader values), the editor setting part 1's
# volume to 90 (motor fader E1 4B 5A), bank up, the jump to "VOICE" and the
# first encoder four steps up (F0 7D 10 4B 40 00 01 68 F7 at the device,
# "104" on the LCD), no reject. Saves, in the output folder:
#   remote-surface-lcd.png          the LCD's two rows after each step, labelled
#   remote-surface-transcript.txt   every message to the surface and the device, by step
# scripts/demo-remote.sh [output folder, default build/shots].
VORN_TEST_FIXTURES="$(cd "$(dirname "$0")/.." && pwd)/tests/core/remote/fixtures" \
    exec "$(dirname "$0")/run-demo-tests.sh" vorn_test_remote:SurfaceDemonstration remote-surface "$@"
