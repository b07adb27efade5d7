#!/usr/bin/env bash
# The program's windows on a real X server, as a new user meets them: a first start
# with empty settings, a second start, and a start with a model file named on the
# command line (relative to the folder it starts in). Xvfb with openbox stands in
# for the desktop; xwininfo, xprop and xdotool look at the windows from outside,
# and import (ImageMagick) leaves a screenshot of each step.
#   windows-test.sh PROGRAM SAMPLE_MODEL_WRITER SCREENSHOT_FOLDER
# Exit code 77 (CTest's skip) when Xvfb is not installed.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")
writer=$(realpath "$2")
shots=$3

if ! command -v Xvfb >/dev/null 2>&1; then
    echo "SKIP: Xvfb is not installed (scripts/install-deps.sh test installs it)"
    exit 77
fi
for tool in openbox xdotool xwininfo xprop import; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "FAIL: $tool is missing (scripts/install-deps.sh test installs it)"
        exit 1
    fi
done

work=$(mktemp -d /tmp/modelyard-x11-XXXXXX)
mkdir -p "$shots" "$work/data" "$work/config" "$work/models"
server=""
manager=""
running=""
failures=0
checks=0

finish() {
    for pid in $running $manager $server; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap finish EXIT

fail() {
    echo "FAIL: $*"
    checks=$((checks + 1))
    failures=$((failures + 1))
}

check() {
    local what=$1
    shift
    if "$@"; then
        echo "ok: $what"
        checks=$((checks + 1))
    else
        fail "$what"
    fi
}

# A server of its own, on the first free display.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
server=$!
exec 3>&-
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "FAIL: Xvfb did not start"
    cat "$work/xvfb.log"
    exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"
openbox >"$work/openbox.log" 2>&1 &
manager=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done
read -r screenWidth screenHeight < <(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')

# Geometry of a window's client area on the screen: x y width height mapped.
geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} /Map State:/ {m=$3}
        END {print x, y, w, h, m}'
}

# The program's shown window whose title matches, waiting for it; empty when none came.
findWindow() {
    local pattern=$1 id
    for _ in $(seq 300); do
        id=$(xdotool search --all --onlyvisible --pid "$running" --name "$pattern" 2>/dev/null | head -n1)
        [ -n "$id" ] && { echo "$id"; return; }
        sleep 0.1
    done
}

# The clients, bottom to top, as the window manager stacks them.
stackingOrder() {
    xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'
}

above() {
    local lower=$1 upper=$2 position=0 lowerAt=-1 upperAt=-1 id
    for id in $(stackingOrder); do
        [ $((id)) -eq $((lower)) ] && lowerAt=$position
        [ $((id)) -eq $((upper)) ] && upperAt=$position
        position=$((position + 1))
    done
    [ "$lowerAt" -ge 0 ] && [ "$upperAt" -gt "$lowerAt" ]
}

start() {
    (cd "$work" && LSAN_OPTIONS="suppressions=$here/lsan.supp" exec "$program" --data-dir "$work/data" --config-dir "$work/config" "$@") \
        >>"$work/program.log" 2>&1 &
    running=$!
}

# SIGTERM, as a logout sends it: the program ends by itself, with code 0.
stop() {
    kill -TERM "$running"
    local code=0
    for _ in $(seq 300); do
        kill -0 "$running" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$running" 2>/dev/null; then
        fail "the program did not end on SIGTERM"
        kill -KILL "$running"
    fi
    wait "$running"
    code=$?
    running=""
    check "the program ended on SIGTERM with code 0 (it gave $code)" test "$code" -eq 0
}

shoot() {
    import -window root "$shots/$1.png" && echo "screenshot: $shots/$1.png"
}

# The main window is shown, and at least half the screen wide and high.
checkMainWindow() {
    local step=$1 main x y w h mapped
    # The hints come with the start-up event, after the main window was shown and
    # the splash window (of the same title) went.
    [ -n "$(findWindow '^Hints$')" ] || fail "$step: the start-up hints were not shown"
    # The window of that title that is shown, the largest when there are more: the
    # splash window of a moment ago may still be known to the server.
    main=""
    local best=-1 id
    for id in $(xdotool search --all --pid "$running" --name '^Modelyard' 2>/dev/null); do
        read -r x y w h mapped < <(geometry "$id")
        if [ "$mapped" = IsViewable ] && [ $((w * h)) -gt "$best" ]; then
            best=$((w * h))
            main=$id
        fi
        [ -z "$main" ] && [ "$best" -lt 0 ] && main=$id
    done
    if [ -z "$main" ]; then
        fail "$step: no main window was shown"
        return
    fi
    read -r x y w h mapped < <(geometry "$main")
    check "$step: the main window is mapped ($mapped)" test "$mapped" = IsViewable
    check "$step: the main window is ${w}x$h at $x,$y, at least half the screen" \
        test "$w" -ge $((screenWidth / 2)) -a "$h" -ge $((screenHeight / 2))
    mainWindow=$main
}

# 1. A first start with empty settings.
start
checkMainWindow "first start"
sleep 1
shoot first-start
stop
check "the first start's settings are written" grep -q "^Width=[1-9]" "$work/config/modelyard.ini"

# 2. The second start, with what the first one stored.
start
checkMainWindow "second start"
sleep 1
shoot second-start
stop

# 3. A model file named relative to the folder the program starts in.
"$writer" "$work/models/orders.mod" >>"$work/program.log" 2>&1 || fail "the sample model could not be written"
start models/orders.mod
checkMainWindow "with a model"
diagram=$(findWindow 'Class Diagram')
if [ -z "$diagram" ]; then
    fail "the model's class diagram did not open"
else
    read -r x y w h mapped < <(geometry "$diagram")
    read -r mx my mw mh _ < <(geometry "$mainWindow")
    check "the class diagram (${w}x$h at $x,$y) is inside the screen" \
        test "$x" -ge 0 -a "$y" -ge 0 -a $((x + w)) -le "$screenWidth" -a $((y + h)) -le "$screenHeight"
    # Its frame (title bar included) clears the main window's menu bar and tool bar.
    read -r _ _ frameTop _ < <(xprop -id "$diagram" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    check "the class diagram's frame is inside the main window, below its menu bar and tool bar" \
        test "$x" -ge "$mx" -a $((y - frameTop)) -ge $((my + 40)) -a $((x + w)) -le $((mx + mw)) -a $((y + h)) -le $((my + mh))
    check "the class diagram has a size to work in" test "$w" -ge 300 -a "$h" -ge 200
    check "the class diagram stands above the main window" above "$mainWindow" "$diagram"
    sleep 1
    shoot model-open
    # The main window activated, and a dialog over it (Open, the tool bar's second
    # button) shown and cancelled: the owned window is still in front of it.
    xdotool windowactivate --sync "$mainWindow" 2>/dev/null
    sleep 0.5
    check "with the main window active the class diagram still stands above it" above "$mainWindow" "$diagram"
    shown=$(xdotool search --all --onlyvisible --pid "$running" --name '.' 2>/dev/null | wc -l)
    xdotool mousemove --window "$mainWindow" 34 32 click 1
    for _ in $(seq 100); do
        [ "$(xdotool search --all --onlyvisible --pid "$running" --name '.' 2>/dev/null | wc -l)" -gt "$shown" ] && break
        sleep 0.1
    done
    check "the tool bar's Open button shows the open dialog" \
        test "$(xdotool search --all --onlyvisible --pid "$running" --name '.' 2>/dev/null | wc -l)" -gt "$shown"
    shoot model-dialog
    xdotool key Escape
    sleep 1
    check "after the dialog the class diagram still stands above the main window" above "$mainWindow" "$diagram"
    shoot model-after-dialog
fi
stop
leftovers=$(find "$work/models" -name '*.tmp-*' | wc -l)
check "no temporary file is left beside the model" test "$leftovers" -eq 0

if [ "$failures" -gt 0 ]; then
    echo "--- program output"
    cat "$work/program.log"
fi
echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
