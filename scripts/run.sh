#!/usr/bin/env bash
# Builds Modelyard (optimised, no sanitizers) and starts it; the arguments go to the
# program. Installs missing Debian packages first.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh" build

build="$top/build/release"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j"$(nproc)" --target modelyard
exec "$build/modelyard" "$@"
