#!/usr/bin/env bash
# Total recall in the host against a slow simulated device: downloads, a
# project saved and reopened by a new host, uploads and a cancelled recall,
# under a virtual X server; prints the recall times and saves PNGs:
#   recall-download-progress.png  the progress dialog half way through;
#   recall-before-restart.png     the edit voice the download brought;
#   recall-host-process.png       a new host process on the saved project,
#                                 its drum voice back in the voice edit window;
#   recall-after-restart.png      the editor restarted on the project, after
#                                 uploading a renamed drum voice as the current one.
# Usage: scripts/demo-host-recall.sh [output folder, default build/shots].
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
. "$here/scripts/release-build.sh"
out="$(realpath -m "${1:-$build/shots}")"
moments=(before-restart host-process after-restart)
for moment in "${moments[@]}"; do rm -f "$out/recall-$moment.png"; done
"$here/scripts/run-demo-tests.sh" vorn_test_host_app:HostRecallDemonstration recall- "$out"

# Each moment shows its own state: no two of its pictures may be the same.
for ((i = 0; i < ${#moments[@]}; ++i)); do
  for ((j = i + 1; j < ${#moments[@]}; ++j)); do
    first="$out/recall-${moments[i]}.png"
    second="$out/recall-${moments[j]}.png"
    if [ ! -f "$first" ] || [ ! -f "$second" ]; then
      echo "a picture of the recall is missing" >&2
      exit 1
    fi
    if cmp -s "$first" "$second"; then
      echo "$(basename "$first") and $(basename "$second") show the same screen" >&2
      exit 1
    fi
  done
done
echo "the pictures before the restart, of the new host process and after the restart differ"
