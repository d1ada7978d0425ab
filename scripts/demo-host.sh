#!/usr/bin/env bash
# Shows the editor in its host under a virtual X server and saves PNGs:
#   host-first-run.png   the host as scripts/run.sh starts it on fresh
#                        settings: the page, connected to the simulated device;
#   host-test-addon.png  a bundle copy with the test add-on: its menus, two
#                        editors placed at chosen rectangles, project saved;
#   host-reopened.png    a new host process with --project: the editors back
#                        at those rectangles on screen; the project saved
#                        again holds the same state, window layout included.
# Usage: scripts/demo-host.sh [output folder, default build/shots]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
. "$here/scripts/release-build.sh"
out="${1:-$build/shots}"
release_build --fixtures vorn_bundle vorn_test_bundle_host vorn_test_preset_store
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

host="$build/bundle/VORN_VCEzixeditor.bundle/Contents/MacOS/vorn_host"
copy="$build/tests/bundles/vorn_test_bundle_host/VORN_VCEzixeditor.bundle/Contents/MacOS/vorn_host"
screen="-screen 0 1400x1000x24"
# The device's presets as received before, where the host program reads them,
# so no preset receive dialog covers the windows.
export XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_DATA_HOME/VORN host"
cp "$build/tests/fixtures/TALVO-VORNPRESETS" "$XDG_DATA_HOME/VORN host/"

echo "1. first run on fresh settings"
XDG_CONFIG_HOME="$work/first" xvfb-run -a -s "$screen" "$host" --screenshot "$out/host-first-run.png"

echo "2. the test add-on's editors placed and the project saved"
mkdir -p "$work/copy"
XDG_CONFIG_HOME="$work/copy" xvfb-run -a -s "$screen" "$copy" \
    --place 20,30,420,300 --place 470,60,360,260 --report-windows \
    --save-on-exit "$work/placed.vornprj" --screenshot "$out/host-test-addon.png" > "$work/placed.windows"

echo "3. a new host process opens the project"
XDG_CONFIG_HOME="$work/copy" xvfb-run -a -s "$screen" "$copy" --project "$work/placed.vornprj" --report-windows \
    --save-on-exit "$work/again.vornprj" --screenshot "$out/host-reopened.png" > "$work/again.windows"
sed 's/^/  placed:   /' "$work/placed.windows"
sed 's/^/  reopened: /' "$work/again.windows"
[ -s "$work/placed.windows" ] || { echo "the host reported no editor window" >&2; exit 1; }
if ! diff <(sort "$work/placed.windows") <(sort "$work/again.windows") >&2; then
  echo "the editor windows came back at other rectangles" >&2
  exit 1
fi
echo "every editor window came back at its rectangle on screen"
if cmp -s "$work/placed.vornprj" "$work/again.vornprj"; then
  echo "the project saved again is the same, byte for byte ($(stat -c %s "$work/placed.vornprj") bytes)"
else
  echo "the project saved again differs from the first" >&2
  exit 1
fi
ls -1 "$out"/host-{first-run,test-addon,reopened}.png
