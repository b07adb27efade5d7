#!/usr/bin/env bash
# Builds Modelyard with AddressSanitizer and UndefinedBehaviorSanitizer, builds the
# benchmarks, and runs every test. Installs missing Debian packages first.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"

build="$top/build/test"
jobs=$(nproc)
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMODELYARD_SANITIZE=ON -DMODELYARD_BENCHMARKS=ON
cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure -j"$jobs"
