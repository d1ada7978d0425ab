#!/usr/bin/env bash
# The voice edit form bound to the device's memory interface on the shipped
# description: runs the demonstration tests under a virtual X server and saves
# a PNG of the normal page: scripts/demo-document.sh [output folder, default
# build/shots].
exec "$(dirname "$0")/run-demo-tests.sh" vorn_test_core_memapi:VoiceEditDemonstration document- "$@"
