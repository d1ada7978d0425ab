#!/usr/bin/env bash
# Installs what is missing, builds the Release build in build/ and starts the
# host with the editor on the embedded simulated device. Arguments go to the
# host (--help lists them). Without a display the host runs under a virtual
# X server, so --screenshot works on a machine without one.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
. "$here/scripts/release-build.sh"
# The bundle only: a tree the demonstrations switched the tests on in does
# not build the test suite here.
release_build vorn_bundle
host="$build/bundle/VORN_VCEzixeditor.bundle/Contents/MacOS/vorn_host"

headless=0
for argument in "$@"; do
  case "$argument" in --headless|--help|-h) headless=1 ;; esac
done
if [ "$headless" -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 ${VORN_SCREEN:-1280x900x24}" "$host" "$@"
fi
exec "$host" "$@"
