# shellcheck shell=bash
# Sourced by the host demonstrations after scripts/release-build.sh: runs a
# demonstration program of the Release tree under a virtual X server, its PNGs
# saved to a folder and the device's message log written beside them, and
# fails when the device rejected a message.
# run_host_demo PROGRAM OUTPUT-FOLDER LOG-NAME
run_host_demo() {
  local program="$1" out="$2" log="$2/$3"
  rm -f "$log"
  VORN_DEMO_SHOTS="$out" VORN_DEMO_DEVICE_LOG="$log" VORN_TEST_PLATFORM=xcb \
      xvfb-run -a -s "-screen 0 1600x1200x24" "$build/tests/bin/$program"
  if grep -E '  rejected: ' "$log" >&2; then
    echo "the device rejected messages: $log" >&2
    return 1
  fi
  echo "the device rejected nothing ($(wc -l < "$log") messages logged)"
}
