#!/usr/bin/env bash
# Start-up of the host: from starting the program until the editor's page is
# shown and painted for the first time (the memory model built on the way),
# fifteen runs of the Release build under a virtual X server, each on fresh
# settings; prints every run, the median and the spread in milliseconds, then
# the median of each part of the start (as the host reports it, counted from
# the process's start) and of the host's peak memory.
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

# The parts as the host names them, in the order of the first run.
cat "$work"/log* | awk '
  match($0, /^vorn_host: start part .*: [0-9]+ ms, ended at [0-9]+ ms$/) {
    line = substr($0, length("vorn_host: start part ") + 1)
    name = line; sub(/: [0-9]+ ms, ended at [0-9]+ ms$/, "", name)
    ms = line; sub(/^.*: /, "", ms); sub(/ ms, ended.*$/, "", ms)
    if (!(name in count)) order[++parts] = name
    took[name, ++count[name]] = ms
  }
  /^vorn_host: peak memory VmHWM: [0-9]+ kB$/ { peak[++peaks] = $5 }
  function median(values, n,    i, j, t) {
    for (i = 2; i <= n; ++i)
      for (j = i; j > 1 && values[j - 1] > values[j]; --j) { t = values[j]; values[j] = values[j - 1]; values[j - 1] = t }
    return values[int((n + 1) / 2)]
  }
  END {
    for (p = 1; p <= parts; ++p) {
      n = count[order[p]]
      delete v
      for (i = 1; i <= n; ++i) v[i] = took[order[p], i] + 0
      printf "part %s: median %d ms of %d\n", order[p], median(v, n), n
    }
    delete v
    for (i = 1; i <= peaks; ++i) v[i] = peak[i] + 0
    if (peaks) printf "peak memory VmHWM: median %d kB of %d\n", median(v, peaks), peaks
  }'
