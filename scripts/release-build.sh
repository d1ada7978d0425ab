# shellcheck shell=bash
# Sourced by scripts/run.sh and the demonstrations, after they set $here: the
# one Release tree they share (build/, or $VORN_BUILD_DIR) and the function
# that builds targets in it.
build="${VORN_BUILD_DIR:-$here/build}"

# release_build [--fixtures] TARGET...
# Configures the tree only when it is not configured yet (the build step
# configures again when a CMake file changed); --fixtures switches the test
# fixtures on, once, for the demonstrations, and a later run of run.sh keeps
# them. Only the targets named are built.
release_build() {
  local fixtures=OFF
  if [ "${1:-}" = --fixtures ]; then
    fixtures=ON
    shift
  fi
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORN_BUILD_TESTS="$fixtures" >/dev/null
  elif [ "$fixtures" = ON ] && ! grep -qx 'VORN_BUILD_TESTS:BOOL=ON' "$build/CMakeCache.txt"; then
    cmake -S "$here" -B "$build" -DVORN_BUILD_TESTS=ON >/dev/null
  fi
  cmake --build "$build" -j "${VORN_BUILD_JOBS:-$(nproc)}" --target "$@"
}

# A demonstration is a test program, or one test suite of it: PROGRAM:SUITE.
# run_demo DEMO COMMAND... runs COMMAND with the program and, for a suite,
# the filter that picks it, e.g. run_demo "$demo" xvfb-run -a.
run_demo() {
  local demo="$1" filter=()
  shift
  [[ "$demo" != *:* ]] || filter=(--gtest_filter="${demo#*:}.*")
  "$@" "$build/tests/bin/${demo%%:*}" "${filter[@]}"
}
