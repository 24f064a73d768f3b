#!/usr/bin/env bash
# Builds everything (program, tests, benchmarks) with GCC and with clang, warnings as errors, in each
# build type named (Release when none is), each in its own folder below build-check/, JOBS compile
# jobs at a time (all cores when unset). Runs no tests: it shows that a packager's build of that type
# goes through with either of Debian's compilers.
set -euo pipefail
cd "$(dirname "$0")/.."
types=("$@")
((${#types[@]})) || types=(Release)
for type in "${types[@]}"; do
  for compiler in gcc clang; do
    if [ "$compiler" = gcc ]; then cc=gcc cxx=g++; else cc=clang cxx=clang++; fi
    dir="build-check/$compiler-$type"
    echo "Building $type with $compiler in $dir"
    CC=$cc CXX=$cxx cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DQUILLMERE_WERROR=ON >/dev/null
    cmake --build "$dir" --parallel "${JOBS:-$(nproc)}" >"$dir.log" 2>&1 || { tail -n 50 "$dir.log"; exit 1; }
  done
done
