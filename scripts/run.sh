#!/usr/bin/env bash
# Builds Vantrell (installing what it needs) and starts it in this terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target vantrell
exec ./build/vantrell "$@"
