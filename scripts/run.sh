#!/usr/bin/env bash
# Builds Vantrell (installing only what the program needs) and starts it in
# this terminal. Arguments are passed to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
[ -f build/CMakeCache.txt ] && generator=()  # keep the build folder's own generator
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target vantrell >&2
echo "vantrell is built at $(pwd)/build/vantrell" >&2
exec ./build/vantrell "$@"
