#!/usr/bin/env bash
# Total recall in the host against a slow simulated device: downloads, a
# project saved and reopened by a new host, uploads and a cancelled recall,
# under a virtual X server; prints the recall times and saves PNGs of the
# progress dialog and of the host before and after the restart:
# scripts/demo-host-recall.sh [output folder, default build-demo/shots].
exec "$(dirname "$0")/demo-tests.sh" vorn_test_host_recall_demo recall- "$@"
