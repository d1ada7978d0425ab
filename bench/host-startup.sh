#!/usr/bin/env bash
# Start-up of the host: from starting the program until the editor's page is
# shown and painted for the first time (the memory model built on the way),
# fifteen runs of the Release build under a virtual X server, each on fresh
# settings; prints every run, the median and the spread in milliseconds.
# Usage: bench/host-startup.sh [build folder, default build/]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
host="$build/bundle/VORN_VCEzixeditor.bundle/Contents/MacOS/vorn_host"
if [ ! -x "$host" ]; then
  "$here/scripts/install-deps.sh"
  VORN_BUILD_DIR="$build" . "$here/scripts/release-build.sh"
  release_build vorn_bundle
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One X server for all runs, so its own start is not measured.
cat > "$work/runs.sh" <<'RUNS'
set -euo pipefail
host="$1"; work="$2"
for run in $(seq 1 15); do
  mkdir -p "$work/settings$run"
  start=$(date +%s%3N)
  XDG_CONFIG_HOME="$work/settings$run" "$host" --report-startup --screenshot "$work/shot$run.png" \
      2> "$work/log$run" || { cat "$work/log$run" >&2; exit 1; }
  shown=$(sed -n 's/^vorn_host: page shown at \([0-9]*\) ms$/\1/p' "$work/log$run")
  [ -n "$shown" ] || { echo "run $run: the page was not shown" >&2; cat "$work/log$run" >&2; exit 1; }
  echo $((shown - start))
done
RUNS
xvfb-run -a -s "-screen 0 1280x900x24" bash "$work/runs.sh" "$host" "$work" > "$work/times"
awk '{ printf "run %d: %d ms\n", NR, $1 }' "$work/times"
sort -n "$work/times" |
  awk '{ t[NR] = $1 } END { printf "median of %d: %d ms (%d to %d)\n", NR, t[int((NR + 1) / 2)], t[1], t[NR] }'
