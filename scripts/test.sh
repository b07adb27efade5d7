#!/usr/bin/env bash
# Checks first that every include of src/ points down the folder order, then runs
# every test twice: in a build with AddressSanitizer and UndefinedBehaviorSanitizer
# (build/test, with the benchmarks built as well), then in an optimised build without
# them (build/release-test), where the optimiser and the plain allocator show what
# the sanitizers hide. Installs missing Debian packages first.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/check-layers.sh"
"$top/scripts/install-deps.sh" test
jobs=$(nproc)

sanitized="$top/build/test"
cmake -S "$top" -B "$sanitized" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMODELYARD_SANITIZE=ON -DMODELYARD_BENCHMARKS=ON
cmake --build "$sanitized" -j"$jobs"
ctest --test-dir "$sanitized" --output-on-failure -j"$jobs"

optimised="$top/build/release-test"
cmake -S "$top" -B "$optimised" -DCMAKE_BUILD_TYPE=Release -DMODELYARD_SANITIZE=OFF -DMODELYARD_BENCHMARKS=OFF
cmake --build "$optimised" -j"$jobs"
ctest --test-dir "$optimised" --output-on-failure -j"$jobs"
