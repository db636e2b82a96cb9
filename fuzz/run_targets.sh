#!/usr/bin/env bash
# Runs fuzz targets of a TP_FUZZ build, each for the given time, and prints a table of
# what each did: executions, the final coverage (cov: edges, ft: features), the size
# of the corpus it reached, and what it found (crashes, leaks, timeouts, out of
# memory), with the inputs that show a finding.
#   run_targets.sh BUILD_DIR SECONDS FORKS [TARGET...]   (all targets when none named)
# The committed corpus (fuzz/corpus/NAME) seeds each run and is never written; new
# inputs go to BUILD_DIR/fuzz/corpus/NAME, findings to BUILD_DIR/fuzz/findings/NAME.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: run_targets.sh BUILD_DIR SECONDS FORKS [TARGET...]}" && pwd)
seconds=${2:?seconds}
forks=${3:?forks}
shift 3
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for d in "$here"/corpus/*/; do d=${d%/}; targets+=("${d##*/}"); done
fi

# Longer inputs where a run carries several files and keys.
max_len() {
    case $1 in
    painter | formrun | list_menu) echo 16384 ;;
    *) echo 8192 ;;
    esac
}

# Seconds one input may take before it counts as a finding (a timeout): every input
# here takes milliseconds, so one that takes far longer (a cost that grows with a width
# or a count it asks for) is a fault, not a slow run. The whole programs driven by keys
# get more room for their longer inputs.
time_limit() {
    case $1 in
    painter | formrun | list_menu) echo 5 ;;
    *) echo 2 ;;
    esac
}

rows=()
for t in "${targets[@]}"; do
    bin=$build/fuzz/fuzz_$t
    [ -x "$bin" ] || { echo "no fuzz target $t in $build/fuzz" >&2; exit 2; }
    work=$build/fuzz/corpus/$t
    found=$build/fuzz/findings/$t
    log=$build/fuzz/logs/$t.log
    mkdir -p "$work" "$found" "${log%/*}"
    echo "== $t: $seconds s, $forks processes (log: $log)" >&2
    # -fork: one process keeps the corpus and coverage, the others fuzz; a finding is
    # kept in $found and the run goes on.
    (cd "$found" && "$bin" -fork="$forks" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
        -max_total_time="$seconds" -timeout="$(time_limit "$t")" -rss_limit_mb=2048 -max_len="$(max_len "$t")" \
        -artifact_prefix="$found/" "$work" "$here/corpus/$t") >"$log" 2>&1 || true
    # The last status line: "#EXECS: cov: C ft: F corp: N exec/s: E oom/timeout/crash: O/T/C time: ..."
    status=$(grep -E '^#[0-9]+: cov:' "$log" | tail -n 1 || true)
    execs=$(sed -nE 's/^#([0-9]+):.*/\1/p' <<<"$status")
    cov=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$status")
    ft=$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$status")
    corp=$(sed -nE 's/.* corp: ([0-9]+).*/\1/p' <<<"$status")
    otc=$(sed -nE 's|.* oom/timeout/crash: ([0-9/]+).*|\1|p' <<<"$status")
    artifacts=$(find "$found" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'slow-unit-*' \) | sort)
    if [ -n "$artifacts" ]; then
        result="FOUND $(wc -l <<<"$artifacts") input(s) in $found"
    elif [ -z "$status" ]; then
        result="did not run: see $log"
    else
        result="nothing"
    fi
    rows+=("| $t | $seconds | ${execs:-?} | ${cov:-?} | ${ft:-?} | ${corp:-?} | ${otc:-?} | $result |")
done

echo
echo "Fuzz run: $forks processes per target, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores"
echo
echo "| target | seconds | executions | cov | ft | corpus | oom/timeout/crash | found |"
echo "|---|---|---|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"
