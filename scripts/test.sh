#!/usr/bin/env bash
# Builds Vantrell and runs every test (unit, headless screen and end-to-end),
# checks the install and the Debian package in a scratch folder, then builds
# and runs the tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and gives each fuzz target a short run.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh test
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTRELL_TESTS=ON -DVANTRELL_BENCHMARKS=ON >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")
./scripts/check_package.sh build

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTRELL_SANITIZE=ON -DVANTRELL_TESTS=ON -DVANTRELL_BENCHMARKS=OFF >/dev/null
cmake --build build-asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure -j "$jobs")

# The fuzz targets (clang, libFuzzer): kept failing inputs replayed, then a
# short run of each, all at once.
./scripts/fuzz.sh 20
