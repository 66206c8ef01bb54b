#!/usr/bin/env bash
# Sets up the machine, builds every tree and runs every test: native with sanitizers, the Windows
# build under Wine, and the fuzzers for a bounded time. Each stage is a script of its own
# (scripts/stage-*.sh, run in name order); every stage runs even after one has failed, the time
# of each is printed, and the exit status is non-zero when any failed.
set -uo pipefail
cd "$(dirname "$0")/.."

started=$SECONDS
bash scripts/install-deps.sh || exit 1
summary=("$(printf '%-28s %-4s %5d s' install-deps.sh ok $((SECONDS - started)))")

failed=0
for stage in scripts/stage-*.sh; do
    echo "=== $stage"
    begin=$SECONDS
    if bash "$stage"; then
        status=ok
    else
        status=FAIL
        failed=$((failed + 1))
    fi
    elapsed=$((SECONDS - begin))
    echo "=== $stage: $status after $elapsed s"
    summary+=("$(printf '%-28s %-4s %5d s' "$(basename "$stage")" "$status" "$elapsed")")
done

echo "=== timings"
printf '    %s\n' "${summary[@]}"
printf '    %-33s %5d s\n' total $((SECONDS - started))
[ "$failed" -eq 0 ]
