#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for a
# bounded time: scripts/fuzz.sh [seconds per fuzzer, default 60] [fuzzer ...]
# (all of them when none is named).
# Findings (crash-*, leak-*, timeout-*) land in build-fuzz/findings/<fuzzer>/.
# scripts/fuzz.sh --check-seeds builds nothing: it fails when a target has no
# seed files or a seed that is a link.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
# Every target the fuzz folders declare, so a new one is never left out.
mapfile -t all < <(sed -n 's/^vorn_add_fuzzer(NAME vorn_fuzz_\([a-z_]*\).*/\1/p' "$here"/fuzz/*/CMakeLists.txt)

# A target's seeds lie in corpus/ beside the CMakeLists.txt that declares it;
# a folder that declares several targets gives each corpus/<fuzzer>/, never
# the shared corpus/ (which would pass the others' seeds off as its own).
seeds_of() {
  local declared
  declared="$(grep -lE "^vorn_add_fuzzer\(NAME vorn_fuzz_$1( |$)" "$here"/fuzz/*/CMakeLists.txt)"
  if [ "$(grep -c '^vorn_add_fuzzer(' "$declared")" -gt 1 ]; then
    echo "$(dirname "$declared")/corpus/$1"
  else
    echo "$(dirname "$declared")/corpus"
  fi
}

if [ "${1:-}" = "--check-seeds" ]; then
  status=0
  for name in "${all[@]}"; do
    seeds="$(seeds_of "$name")"
    if [ -z "$(find "$seeds" -type f ! -name .gitattributes 2>/dev/null)" ]; then
      echo "$name: no seed files in ${seeds#"$here/"}" >&2
      status=1
    fi
    # A link may lead out of the tree or break in an archive of it.
    while read -r link; do
      echo "$name: ${link#"$here/"} is a link, not a file" >&2
      status=1
    done < <(find "$seeds" -type l 2>/dev/null)
  done
  exit $status
fi

seconds="${1:-60}"
names=("${@:2}")
[ ${#names[@]} -gt 0 ] || names=("${all[@]}")
"$here/scripts/install-deps.sh"

packages=(clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

build="${VORN_FUZZ_BUILD_DIR:-$here/build-fuzz}"
jobs="${VORN_FUZZ_JOBS:-$(nproc)}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++ -DVORN_FUZZ=ON -DVORN_BUILD_TESTS=OFF
cmake --build "$build" -j "$jobs" --target "${names[@]/#/vorn_fuzz_}"

# The fuzzer runtime pulls in libstdc++ ahead of the shared ASan runtime,
# which interposes all the same: nothing of libstdc++ runs before it.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:verify_asan_link_order=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
status=0
for name in "${names[@]}"; do
  # The fuzzer adds what it learns to a working corpus, never to the seeds.
  corpus="$build/corpus/$name"
  findings="$build/findings/$name"
  mkdir -p "$corpus" "$findings"
  seeds=("$(seeds_of "$name")")
  # Inputs may grow as long as the longest seed (a whole editor state is),
  # so no seed is cut short before it reaches the parser.
  longest="$(find "${seeds[@]}" -type f ! -name .gitattributes -printf '%s\n' | sort -n | tail -n 1)"
  max_len=$(( ${longest:-0} > 4096 ? longest : 4096 ))
  echo "== fuzzing $name for ${seconds} s"
  "$build/fuzz/bin/vorn_fuzz_$name" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
      -artifact_prefix="$findings/" "$corpus" "${seeds[@]}" || status=1
done
exit $status
