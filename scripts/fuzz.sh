#!/usr/bin/env bash
# Builds the fuzz targets (clang's libFuzzer, with AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/, replays every kept failing
# input in fuzz/regressions/, then runs each target for SECONDS (default 60),
# all targets at once. Exits non-zero on a crash, a sanitizer report, an
# input that runs past its time limit (a run that never ends), a spinning key
# stream or a memory blow-up; the failing inputs are then copied into
# fuzz/regressions/<target>/, to be committed so that the fault stays found.
#
#   fuzz.sh [SECONDS] [TARGET...]   targets: data_file key_stream command_line disclose_batch cards_file
#   fuzz.sh --replay                only build and replay fuzz/regressions/
#   fuzz.sh --seeds                 rewrite fuzz/corpus/ from the program's encoder
#
# Inputs the fuzzer finds go to build-fuzz/corpus/<target>/ (kept between
# runs; the seeds in fuzz/corpus/<target>/ are read as well), its logs to
# build-fuzz/logs/<target>.log, failing inputs first to build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
./scripts/deps.sh test

all_targets=(data_file key_stream command_line disclose_batch cards_file)
mode=fuzz
seconds=60
if [ "${1:-}" = --replay ]; then
  mode=replay
  shift
elif [ "${1:-}" = --seeds ]; then
  mode=seeds
  shift
elif [[ "${1:-}" =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")
for t in "${targets[@]}"; do
  case " ${all_targets[*]} " in
    *" $t "*) ;;
    *) echo "fuzz.sh: no target '$t' (targets: ${all_targets[*]})" >&2; exit 2 ;;
  esac
done

jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTRELL_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$jobs"

if [ "$mode" = seeds ]; then
  build-fuzz/fuzz/make_seeds fuzz/corpus
  echo "seeds written to fuzz/corpus/"
  exit 0
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Per-target limits: one input may take this long (a million-cycle run in
# the key stream takes several seconds under the sanitizers).
timeout_of() {
  case $1 in
    key_stream) echo 30 ;;
    *) echo 10 ;;
  esac
}

# Flags of every run of a target.
flags_of() {
  local t=$1
  echo "-timeout=$(timeout_of "$t") -rss_limit_mb=2048"
  case $t in
    # Sessions need many keys: longer inputs soon.
    key_stream) echo "-dict=$root/fuzz/key_stream.dict -max_len=1024 -len_control=20" ;;
  esac
}

status=0

# Every kept failing input must now pass.
for t in "${targets[@]}"; do
  dir=fuzz/regressions/$t
  [ -d "$dir" ] || continue
  mapfile -t inputs < <(find "$dir" -type f ! -name '*.md' | sort)
  [ ${#inputs[@]} -gt 0 ] || continue
  # shellcheck disable=SC2046
  if build-fuzz/fuzz/${t}_fuzz $(flags_of "$t") "${inputs[@]}" >"build-fuzz/replay-$t.log" 2>&1; then
    echo "fuzz $t: ${#inputs[@]} kept inputs replayed, all pass"
  else
    echo "fuzz $t: a kept input in $dir fails again (build-fuzz/replay-$t.log):"
    tail -n 30 "build-fuzz/replay-$t.log"
    status=1
  fi
done
if [ "$mode" = replay ]; then exit $status; fi

mkdir -p build-fuzz/logs
pids=()
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t" "build-fuzz/artifacts/$t"
  # shellcheck disable=SC2046
  build-fuzz/fuzz/${t}_fuzz $(flags_of "$t") -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$root/build-fuzz/artifacts/$t/" \
    "$root/build-fuzz/corpus/$t" "$root/fuzz/corpus/$t" >"build-fuzz/logs/$t.log" 2>&1 &
  pids+=($!)
done

for i in "${!targets[@]}"; do
  t=${targets[$i]}
  rc=0
  wait "${pids[$i]}" || rc=$?
  # The scratch folder of a target that crashed is left behind.
  rm -rf /dev/shm/vfz-"${pids[$i]}"-* /tmp/vfz-"${pids[$i]}"-*
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "build-fuzz/logs/$t.log" | tail -n 1)
  corpus=$(find "build-fuzz/corpus/$t" -type f | wc -l)
  found=()
  for f in "build-fuzz/artifacts/$t"/crash-* "build-fuzz/artifacts/$t"/timeout-* \
           "build-fuzz/artifacts/$t"/leak-* "build-fuzz/artifacts/$t"/oom-*; do
    [ -e "$f" ] && found+=("$f")
  done
  if [ $rc -eq 0 ] && [ ${#found[@]} -eq 0 ]; then
    echo "fuzz $t: ${runs:-?} inputs in ${seconds} s, no failure (corpus $corpus)"
    continue
  fi
  status=1
  echo "fuzz $t: FAILED (status $rc) after ${runs:-?} inputs; see build-fuzz/logs/$t.log"
  grep -E "ERROR|SUMMARY|spins|runtime error|Test unit written" "build-fuzz/logs/$t.log" | head -n 20 || true
  mkdir -p "fuzz/regressions/$t"
  for f in "${found[@]}"; do
    cp "$f" "fuzz/regressions/$t/"
    echo "  kept as fuzz/regressions/$t/$(basename "$f")"
    rm -f "$f"
  done
done
exit $status
