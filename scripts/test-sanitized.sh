#!/usr/bin/env bash
# Builds the program and its tests with ASan and UBSan into build-asan/ (or SANITIZE_BUILD_DIR) and
# runs every test there once; any report of either sanitizer fails the test that caused it.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${SANITIZE_BUILD_DIR:-build-asan}
BUILD_DIR=$build_dir scripts/build.sh -DQUILLMERE_SANITIZE=ON -DQUILLMERE_WERROR=ON -DQUILLMERE_BUILD_BENCH=OFF
cd "$build_dir"
ctest --output-on-failure --parallel "$(nproc)" --timeout 900
