#!/usr/bin/env bash
# Instructions per byte of the console driver and of libvterm: each is fed the stream
# of console_throughput once under callgrind, counting only inside its feed function.
#   bench/console_callgrind.sh [path/to/console_throughput]
set -euo pipefail
bin=${1:-build-test/bin/console_throughput}
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
[ -x "$bin" ] || { echo "no benchmark at $bin (build it first)" >&2; exit 1; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for which in console vterm; do
    bytes=$(valgrind --tool=callgrind --collect-atstart=no --toggle-collect="*feed_${which}*" \
        --callgrind-out-file="$out" "$bin" --once "$which" 2>/dev/null | awk '/^bytes/ {print $2}')
    ir=$(awk '/^(summary|totals):/ {print $2; exit}' "$out")
    awk -v w="$which" -v ir="$ir" -v b="$bytes" \
        'BEGIN {printf "%-8s %12d instructions for %d bytes: %6.1f per byte\n", w, ir, b, ir / b}'
done
