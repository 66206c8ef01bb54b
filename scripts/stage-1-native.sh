#!/usr/bin/env bash
# Native build with AddressSanitizer and UndefinedBehaviorSanitizer; every unit and end-to-end test.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan -j"$(nproc)"
