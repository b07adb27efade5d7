#!/usr/bin/env bash
# The folders of src/ stand in one order, bottom to top, and a file includes only
# headers of its own folder or of folders below it. This check fails, naming file
# and line, on an include of a higher folder or of a folder the order does not know.
# A call that has to go up goes through a service header of the lower folder.
#
# usage: scripts/check-layers.sh [source-folder]    (default: src/ of this checkout)
set -euo pipefail

layers="kit platform foundation ui editor model diagram codegen analysis document dialogs reports views commands app"

root="${1:-$(cd "$(dirname "$0")/.." && pwd)/src}"
if [[ ! -d "$root" ]]; then
    echo "check-layers: no folder $root" >&2
    exit 2
fi

cd "$root"
find . -mindepth 2 -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's|^\./||' | sort |
    xargs -r awk -v layers="$layers" '
        BEGIN {
            count = split(layers, names, " ")
            for (i = 1; i <= count; ++i)
                rank[names[i]] = i
        }
        FNR == 1 {
            folder = FILENAME
            sub(/\/.*/, "", folder)
            if (!(folder in rank)) {
                printf "%s: the folder %s is not in the layer order\n", FILENAME, folder > "/dev/stderr"
                ++faults
                nextfile
            }
        }
        /^[ \t]*#[ \t]*include[ \t]*"[^"]*\/[^"]*"/ {
            header = $0
            sub(/^[^"]*"/, "", header)
            sub(/".*/, "", header)
            target = header
            sub(/\/.*/, "", target)
            if (!(target in rank)) {
                printf "%s:%d: includes \"%s\", a folder not in the layer order\n", FILENAME, FNR, header > "/dev/stderr"
                ++faults
            } else if (rank[target] > rank[folder]) {
                printf "%s:%d: includes \"%s\": %s stands above %s\n", FILENAME, FNR, header, target, folder > "/dev/stderr"
                ++faults
            }
        }
        END {
            if (faults > 0) {
                printf "check-layers: %d include(s) against the layer order (%s)\n", faults, layers > "/dev/stderr"
                exit 1
            }
        }'
echo "check-layers: every include of $root points down"
