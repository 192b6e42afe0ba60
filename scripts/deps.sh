#!/usr/bin/env bash
# Installs the Debian packages Vantrell needs, when missing.
#   deps.sh        what building and running the program needs
#   deps.sh test   that and what the tests, benchmarks, man page, package
#                  check and fuzz targets need
set -euo pipefail
packages=(g++ cmake libncurses-dev libcli11-dev nlohmann-json3-dev libtomlplusplus-dev scdoc dpkg-dev file)
if [ "${1:-}" = test ]; then
  packages+=(ninja-build googletest libgtest-dev libbenchmark-dev tmux python3
             groff-base man-db lintian clang libclang-rt-14-dev
             chromium python3-pil fonts-dejavu-core)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
