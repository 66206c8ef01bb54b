#!/usr/bin/env bash
# Sets up the machine, builds every tree and runs every test: native with sanitizers, the Windows
# build under Wine, and the fuzzers for a bounded time. Each stage is a script of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
for stage in scripts/stage-*.sh; do
    echo "=== $stage"
    bash "$stage"
done
