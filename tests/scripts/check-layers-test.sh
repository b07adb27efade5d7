#!/usr/bin/env bash
# The layer check on small trees of its own: one whose includes all point down
# passes; an include of a higher folder, or of a folder the order does not know,
# fails and names the file and the line.
set -uo pipefail

check="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A tree in the real folder names: the kit at the bottom, the application on top.
make_tree() {
    local root="$1"
    mkdir -p "$root/kit" "$root/ui" "$root/model" "$root/app"
    printf '#pragma once\n' > "$root/kit/KitThing.h"
    printf '#pragma once\n#include "kit/KitThing.h"\n' > "$root/ui/Box.h"
    printf '#include "ui/Box.h"\n\n#include "kit/KitThing.h"\n#include "model/Item.h"\n#include <vector>\n' > "$root/model/Item.cpp"
    printf '#pragma once\n#include "ui/Box.h"\n' > "$root/model/Item.h"
    printf '#include "model/Item.h"\n#include "ui/Box.h"\n' > "$root/app/Main.cpp"
}

# Runs the check on a tree; sets output and status.
run_check() {
    output="$(bash "$check" "$1" 2>&1)"
    status=$?
}

make_tree "$work/good"
run_check "$work/good"
[[ $status -eq 0 ]] || fail "a tree whose includes point down fails: $output"

make_tree "$work/up"
printf '#include "ui/Box.h"\n// the box centres on the main window\n#include "app/Main.h"\n' > "$work/up/ui/Box.cpp"
run_check "$work/up"
[[ $status -ne 0 ]] || fail "an include of a higher folder passes"
grep -q '^ui/Box.cpp:3: includes "app/Main.h": app stands above ui$' <<<"$output" ||
    fail "the upward include is not named by file and line: $output"

make_tree "$work/indented"
printf '#ifdef SOMETHING\n  #  include "app/Main.h"\n#endif\n' > "$work/indented/model/Other.h"
run_check "$work/indented"
[[ $status -ne 0 ]] || fail "an indented upward include passes"
grep -q '^model/Other.h:2: ' <<<"$output" || fail "the indented include is not named: $output"

make_tree "$work/unknown"
printf '#include "gadgets/Thing.h"\n' > "$work/unknown/model/Other.cpp"
mkdir -p "$work/unknown/gadgets"
printf '#pragma once\n' > "$work/unknown/gadgets/Thing.h"
run_check "$work/unknown"
[[ $status -ne 0 ]] || fail "a folder outside the order passes"
grep -q '^model/Other.cpp:1: includes "gadgets/Thing.h", a folder not in the layer order$' <<<"$output" ||
    fail "the include of an unknown folder is not named: $output"
grep -q '^gadgets/Thing.h: the folder gadgets is not in the layer order$' <<<"$output" ||
    fail "the unknown folder itself is not named: $output"

run_check "$work/none"
[[ $status -ne 0 ]] || fail "a missing source folder passes"

if ((failures > 0)); then
    echo "$failures check(s) of the layer check failed" >&2
    exit 1
fi
echo "the layer check passes a tree that points down and names every include that does not"
