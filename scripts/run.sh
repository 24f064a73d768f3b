#!/usr/bin/env bash
# Sets up, builds and starts the program. Builds the program, the batch runner and the editor files
# only, in a folder of its own (build-run/, or BUILD_DIR), so no test is built and no test package
# is installed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export BUILD_DIR=${BUILD_DIR:-build-run}
scripts/build.sh -DQUILLMERE_BUILD_TESTS=OFF -DQUILLMERE_BUILD_BENCH=OFF
exec "$BUILD_DIR/bin/quillmere"
