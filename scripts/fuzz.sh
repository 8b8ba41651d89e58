#!/bin/sh
# Builds the libFuzzer harnesses with clang-16 (in build/fuzz) and runs each for a bounded time.
# Usage: scripts/fuzz.sh [seconds per harness, default 10]
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-10}"
jobs="${JOBS:-4}"

CC=clang-16 CXX=clang++-16 cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=Debug \
  -DSTRIKER_FUZZ=ON -DSTRIKER_TESTS=OFF -DSTRIKER_BENCH=OFF >/dev/null
cmake --build build/fuzz -j "$jobs"

# New inputs go to a scratch corpus; the seeds in the tree are only read.
run() {
  harness="$1"
  shift
  corpus="build/fuzz/corpus/$harness"
  mkdir -p "$corpus"
  echo "fuzzing $harness for ${seconds}s"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "build/fuzz/Fuzz/$harness" -max_total_time="$seconds" -print_final_stats=1 "$corpus" "$@" 2>build/fuzz/$harness.log \
    || { tail -n 60 "build/fuzz/$harness.log"; echo "$harness found a problem; see build/fuzz/$harness.log"; exit 1; }
  grep -E '^stat::number_of_executed_units' "build/fuzz/$harness.log" || true
}

run TouchScriptFuzz Fuzz/Seeds/TouchScript
run ContentFuzz Fuzz/Seeds/Content Tests/Fixtures/Engine/Content
