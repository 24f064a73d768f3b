#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, ASan and UBSan into build-fuzz/ (or FUZZ_BUILD_DIR) and
# runs one of them, or every one ("all"), for the given seconds each, starting from the seed corpus
# kept beside the target in fuzz/<target>/corpus. New inputs go to a scratch corpus, never into the
# tree; a crash leaves its input in the build folder and makes the script fail.
#   scripts/fuzz.sh regex 60
#   scripts/fuzz.sh all 20
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: scripts/fuzz.sh TARGET|all SECONDS}
seconds=${2:?usage: scripts/fuzz.sh TARGET|all SECONDS}
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}

if [ ! -f "$build_dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DQUILLMERE_FUZZ=ON -DQUILLMERE_SANITIZE=ON \
    -DQUILLMERE_BUILD_TESTS=OFF -DQUILLMERE_BUILD_BENCH=OFF
fi
if [ "$target" = all ]; then
  cmake --build "$build_dir" --parallel "$(nproc)" --target quillmere_fuzzers
  targets=$(cd fuzz && for d in */corpus; do echo "${d%/corpus}"; done)
else
  cmake --build "$build_dir" --parallel "$(nproc)" --target "fuzz_$target"
  targets=$target
fi

artifacts=$(realpath "$build_dir")/fuzz-artifacts
mkdir -p "$artifacts"
for t in $targets; do
  scratch=$(mktemp -d)
  log=$artifacts/$t.log
  echo "== fuzz_$t for ${seconds}s"
  # Each input is given at most 10 s and 2 GB; a slower or larger one counts as a fault.
  if ! ASAN_OPTIONS=detect_leaks=1 "$build_dir/fuzz/fuzz_$t" "$scratch" "fuzz/$t/corpus" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
      -artifact_prefix="$artifacts/$t-" >"$log" 2>&1; then
    tail -n 60 "$log"
    rm -rf "$scratch"
    echo "fuzz_$t failed; its input is in $artifacts" >&2
    exit 1
  fi
  rm -rf "$scratch"
  runs=$(grep -m1 '^stat::number_of_executed_units' "$log" | awk '{print $2}')
  rate=$(grep -m1 '^stat::average_exec_per_sec' "$log" | awk '{print $2}')
  echo "fuzz_$t: $runs inputs, $rate per second"
done
