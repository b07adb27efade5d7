#!/usr/bin/env bash
# Installs the Debian 12 packages that Modelyard needs, when missing.
#   install-deps.sh build   what building the program needs (scripts/run.sh)
#   install-deps.sh test    that, and the tools that tests and benchmarks compare with
#                           (scripts/test.sh; the default)
#   install-deps.sh fuzz    that, and clang with its sanitizer and libFuzzer run-times,
#                           for the optional libFuzzer build
# The names are Debian's real package names, so that a machine with everything
# installed is recognised as such: nothing is installed then, and neither root nor
# sudo is needed.
set -euo pipefail

build_packages=(
    g++ cmake make
    qt6-base-dev qt6-svg-dev libxcb1-dev
    libcurl4-openssl-dev libcrypt-dev
    fonts-dejavu-core
)
test_packages=(
    libgtest-dev libgmock-dev libbenchmark-dev
    poppler-utils unrtf sqlite3 libxml2-utils
    openjdk-17-jdk-headless
    universal-ctags graphviz
    xvfb openbox xdotool x11-utils imagemagick
)
fuzz_packages=(
    clang libclang-rt-14-dev
)

case "${1:-test}" in
    build) packages=("${build_packages[@]}") ;;
    test) packages=("${build_packages[@]}" "${test_packages[@]}") ;;
    fuzz) packages=("${build_packages[@]}" "${test_packages[@]}" "${fuzz_packages[@]}") ;;
    *)
        echo "usage: $0 [build|test|fuzz]" >&2
        exit 2
        ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
