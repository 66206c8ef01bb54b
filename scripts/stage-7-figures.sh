#!/usr/bin/env bash
# Performance figures, printed for the record and never a pass or fail on time: the tool's start-up
# under Wine against a bare window and against the floor dialog (scripts/bench-startup.sh, each
# ratio the median of three rounds of 11 interleaved starts of each program), and the reader
# against wc -l, awk and a plain script, first read of a process and repeated reads, with its peak
# memory and its Windows build under Wine (scripts/bench-reader.sh, 11 rounds of every reader once,
# interleaved). Each median is printed beside its goal, with the spread of the rounds. The stage
# fails only when a benchmark cannot be built or run.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "--- start-up to the shown dialog (goal: unchanged, zt47 at most 1.05 times the floor dialog)"
bash scripts/bench-startup.sh 11 | sed -n "/^=== medians/,\$p"
echo "--- reading a host file of a million entities"
bash scripts/bench-reader.sh 1000000 11
