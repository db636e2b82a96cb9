#!/usr/bin/env bash
# One place for set-up, building, running and testing.
#   ./dev.sh run [NAME]   install what is missing, build, start the painter on the sample design
#   ./dev.sh test         install what is missing, build plain and with sanitizers, run every test
#   ./dev.sh build        install what is missing and build (build/)
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake g++ make pkg-config libncurses-dev libvterm-dev libgtest-dev tmux)
JOBS=$(nproc 2>/dev/null || echo 2)

ensure_packages() {
    local missing=() p
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "These Debian packages are missing: ${missing[*]}" >&2
        echo "Install them with: sudo apt-get install ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing ${missing[*]} ..."
    export DEBIAN_FRONTEND=noninteractive
    if ! apt-get install -y --no-install-recommends "${missing[@]}"; then
        apt-get update
        apt-get install -y --no-install-recommends "${missing[@]}"
    fi
}

configure() {  # configure DIR [cmake options...]
    local dir=$1
    shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

build() {  # build DIR [cmake options...]
    configure "$@"
    cmake --build "$1" -j "$JOBS"
}

run_tests() {  # run_tests DIR
    (cd "$1" && ctest --output-on-failure -j "$JOBS" --timeout 300)
}

case "${1:-}" in
run)
    ensure_packages
    configure build
    cmake --build build -j "$JOBS" --target painter formrun vrmconv screens
    # The sample design gets a folder of its own; what the user changes there stays.
    mkdir -p build/sample
    for f in build/share/textpainter/samples/*; do
        [ -e "build/sample/${f##*/}" ] || cp "$f" build/sample/
    done
    cd build/sample
    COMSPEC="${COMSPEC:-${SHELL:-/bin/sh}}" exec ../bin/painter "${2:-SAMPLE}"
    ;;
test)
    ensure_packages
    build build -DTP_WERROR=ON
    run_tests build
    build build-sanitize -DTP_WERROR=ON -DTP_SANITIZE=ON
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_tests build-sanitize
    echo "All tests passed, plain and with sanitizers."
    ;;
build)
    ensure_packages
    build build
    ;;
*)
    echo "usage: ./dev.sh run | test | build" >&2
    exit 2
    ;;
esac
