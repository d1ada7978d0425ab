# shellcheck shell=bash
# Sourced by the host demonstrations after they set $here: builds the bundle
# and a demonstration program in the Release tree (scripts/release-build.sh),
# runs the program under a virtual X server, its PNGs saved to a folder and
# the device's message log written beside them, and fails when the device
# rejected a message.
. "$here/scripts/release-build.sh"

# host_demo PROGRAM[:SUITE] NAME [OUTPUT-FOLDER, default build/shots]
# Installs what the demonstrations need first. Sets $out to the folder and
# $log to the device's log in it, NAME-device.log.
host_demo() {
  local program="$1" name="$2"
  "$here/scripts/install-deps.sh"
  out="$(realpath -m "${3:-$build/shots}")"
  log="$out/$name-device.log"
  release_build --fixtures vorn_bundle "${program%%:*}"
  mkdir -p "$out"
  run_host_demo "$program" "$out" "$name-device.log"
}

# run_host_demo PROGRAM[:SUITE] OUTPUT-FOLDER LOG-NAME
run_host_demo() {
  local program="$1" out="$2" log="$2/$3"
  rm -f "$log"
  VORN_DEMO_SHOTS="$out" VORN_DEMO_DEVICE_LOG="$log" VORN_TEST_PLATFORM=xcb \
      run_demo "$program" xvfb-run -a -s "-screen 0 1600x1200x24"
  if grep -E '  rejected: ' "$log" >&2; then
    echo "the device rejected messages: $log" >&2
    return 1
  fi
  echo "the device rejected nothing ($(wc -l < "$log") messages logged)"
}

# expect_accepted LOG EDIT...
# Fails unless the device's log holds every edit (an extended regular
# expression of its bytes), accepted.
expect_accepted() {
  local log="$1" edit
  shift
  for edit in "$@"; do
    if ! grep -E "in +$edit +accepted" "$log"; then
      echo "the device's log holds no accepted $edit: $log" >&2
      return 1
    fi
  done
}
