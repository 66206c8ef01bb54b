#!/usr/bin/env bash
# Performance figures, printed for the record and never a pass or fail on time: the tool's start-up
# under Wine against a bare window and against the floor dialog (scripts/bench-startup.sh), and the
# reader against wc -l, awk and a plain script, first read of a process and repeated reads, with its
# peak memory and its Windows build under Wine (scripts/bench-reader.sh), each ratio the median of
# three rounds. Each ratio is printed beside its goal. The stage fails only when a benchmark
# cannot be built or run.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "--- start-up to the shown dialog"
bash scripts/bench-startup.sh 9 | sed -n "/^=== medians/,\$p"
echo "--- reading a host file of a million entities"
bash scripts/bench-reader.sh
