#!/usr/bin/env bash
# The unit tests again, as Windows executables: the MinGW-w64 build of every unit test that the
# Windows tree has (the portable layers: util, os) runs under Wine with the ANSI code page 932,
# so the Windows build is shown to read and write the same bytes as the native one.
# ZT47_MINGW_BUILD names an already configured MinGW build tree to use instead of the preset's.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${ZT47_MINGW_BUILD:-build/mingw}
if [ -z "${ZT47_MINGW_BUILD:-}" ]; then
    cmake --preset mingw >/dev/null
fi

# Build only the test executables, so a layer that only the program needs cannot hold them up.
known_targets=$(cmake --build "$build" --target help | sed -n 's/^\([A-Za-z0-9_]*\): .*/\1/p')
tests=()
while read -r name; do
    if grep -qx "$name" <<<"$known_targets"; then
        tests+=("$name")
    fi
done < <(ctest --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: *//p')
if ((${#tests[@]} == 0)); then
    echo "no unit tests in the Windows build" >&2
    exit 1
fi
echo "--- building ${tests[*]}"
cmake --build "$build" -j2 --target "${tests[@]}"

source scripts/wine-env.sh
echo "--- running them under Wine (code page 932)"
LC_ALL=ja_JP.UTF-8 ctest --test-dir "$build" --output-on-failure -R "^($(IFS='|'; echo "${tests[*]}"))\$"
