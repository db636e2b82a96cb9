#!/usr/bin/env bash
# One place for set-up, building, running and testing.
#   ./dev.sh run [NAME]   install what is missing, build, start the painter on the sample design
#   ./dev.sh test         install what is missing, build plain and with sanitizers, run every test
#   ./dev.sh build        install what is missing and build the programs (build/)
#   ./dev.sh pictures     build the programs, then draw the README's pictures into docs/
#   ./dev.sh fuzz [SECONDS [FORKS [TARGET...]]]
#                         install clang and libFuzzer, build the fuzz targets (build-fuzz/),
#                         run each (or those named) SECONDS (60) in FORKS processes (all
#                         cores) and print a table of executions, coverage and findings
# Each mode has build folders of its own and gives every option of its own, so that
# nothing one mode chose stays in the other's cache: build/ holds the programs as they
# are installed, build-test/ and build-sanitize/ the tests and benchmarks.
set -euo pipefail
cd "$(dirname "$0")"

RUN_PACKAGES=(cmake g++ make pkg-config libncurses-dev libpng-dev zlib1g-dev nlohmann-json3-dev console-setup-linux)
TEST_PACKAGES=(libvterm-dev libgtest-dev tmux chromium python3 pyflakes3 gcc ncurses-term ansilove man-db groff-base)
FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}  # JOBS=4 ./dev.sh ... on a shared machine

ensure_packages() {  # ensure_packages PACKAGE...
    local missing=() p
    for p in "$@"; do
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

build() {  # build DIR [cmake options...]
    local dir=$1
    shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" -j "$JOBS"
}

build_programs() {
    build build -DBUILD_TESTING=OFF -DTP_BENCHMARKS=OFF -DTP_REQUIRE_TEST_LIBRARIES=OFF \
        -DTP_WERROR=OFF -DTP_SANITIZE=OFF -DTP_CHECK_UNDO=OFF
}

build_tests() {  # build_tests DIR SANITIZE
    build "$1" -DBUILD_TESTING=ON -DTP_BENCHMARKS=ON -DTP_REQUIRE_TEST_LIBRARIES=ON \
        -DTP_WERROR=ON -DTP_SANITIZE="$2" -DTP_CHECK_UNDO=ON
}

run_tests() {  # run_tests DIR
    (cd "$1" && ctest --output-on-failure -j "$JOBS" --timeout 300)
}

case "${1:-}" in
run)
    ensure_packages "${RUN_PACKAGES[@]}"
    build_programs
    # The sample design gets a folder of its own; what the user changes there stays.
    mkdir -p build/sample
    for f in build/share/textpainter/samples/*; do
        [ -e "build/sample/${f##*/}" ] || cp "$f" build/sample/
    done
    cd build/sample
    COMSPEC="${COMSPEC:-${SHELL:-/bin/sh}}" exec ../bin/painter "${2:-SAMPLE}"
    ;;
test)
    ensure_packages "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build_tests build-test OFF
    run_tests build-test
    build_tests build-sanitize ON
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_tests build-sanitize
    echo "All tests passed, plain and with sanitizers."
    ;;
build)
    ensure_packages "${RUN_PACKAGES[@]}"
    build_programs
    ;;
pictures)
    ensure_packages "${RUN_PACKAGES[@]}"
    build_programs
    cmake --build build -j "$JOBS" --target pictures
    ;;
fuzz)
    ensure_packages "${RUN_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
    # Everything instrumented for libFuzzer, with ASan and UBSan; no tests.
    build build-fuzz -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DTP_FUZZ=ON \
        -DBUILD_TESTING=OFF -DTP_BENCHMARKS=OFF -DTP_REQUIRE_TEST_LIBRARIES=OFF -DTP_WERROR=OFF -DTP_SANITIZE=OFF \
        -DTP_CHECK_UNDO=ON
    fuzz/run_targets.sh build-fuzz "${2:-60}" "${3:-$JOBS}" "${@:4}"
    ;;
*)
    echo "usage: ./dev.sh run | test | build | pictures | fuzz [SECONDS [FORKS [TARGET...]]]" >&2
    exit 2
    ;;
esac
