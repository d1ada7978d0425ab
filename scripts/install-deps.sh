#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the editor need,
# only when some are missing.
set -euo pipefail
# The forms name Arial, which Liberation Sans stands in for with the same
# metrics; the panels' captions are drawn in DejaVu Sans Condensed.
packages=(cmake ninja-build g++ lld qt6-base-dev qt6-tools-dev qt6-l10n-tools libgl1-mesa-dev
          libasound2-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb
          python3 fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 clang-format xdotool)
# One query for all of them: scripts/run.sh on a ready machine must not wait.
installed=$'\n'"$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)"$'\n'
missing=()
for p in "${packages[@]}"; do
  [[ "$installed" == *$'\n'"$p install ok installed"$'\n'* ]] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
