#!/usr/bin/env bash
# The voice edit window in the host, played against the simulated device:
# runs its demonstration tests under a virtual X server and saves PNGs of the
# drum page and of the host's page, taken while a key of the drum keyboard is
# held (the tests check it is drawn pressed): scripts/demo-host-voiceedit.sh
# [output folder, default build/shots].
exec "$(dirname "$0")/run-demo-tests.sh" vorn_test_host_app:HostVoiceEditDemonstration host-voiceedit- "$@"
