#!/usr/bin/env bash
# Native build with AddressSanitizer and UndefinedBehaviorSanitizer; every unit and end-to-end test.
# Then the code that runs threads (the two-stage reader, the helper that faults the tables' blocks
# in, the thread and the monitor of os/) under ThreadSanitizer: the os tests, and the reader's and
# the tables' tests with every file read on two threads.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan -j"$(nproc)"

echo "--- ThreadSanitizer"
cmake --preset tsan >/dev/null
cmake --build --preset tsan --target os_tests exchange_tests
build/tsan/tests/os_tests
ZT47_TWO_STAGE_ALWAYS=1 build/tsan/tests/exchange_tests \
    --gtest_filter='TwoStageReading.*:JwwOpenTempFileTest.*:JwwReaderTest.*:JwwTableTest.*'
