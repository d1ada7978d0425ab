#!/usr/bin/env bash
# The voice edit window in the host, played against the simulated device:
# runs its demonstration tests under a virtual X server and saves PNGs of the
# drum page and of the host's page: scripts/demo-host-voiceedit.sh [output
# folder, default build-demo/shots].
exec "$(dirname "$0")/demo-tests.sh" vorn_test_host_voiceedit_demo host-voiceedit- "$@"
