#!/usr/bin/env bash
# The reader of the host's file on a generated file of a million entities of every kind (UTF-8
# with mark), against other readers of the same file in the same run: `wc -l` (reading the bytes
# and finding the line ends), `awk '{n+=NF}'` (splitting every line into fields), a plain
# split-and-convert script (bench/support/plain-reader.py); the reader's peak memory against the
# file's size; and the same reader in the Windows build under Wine.
#
# The reader is timed two ways: repeated reads in one process (the median of five, as the reader
# benchmark does), where the allocator may hand back memory it has already touched; and the first
# read of a fresh process (the median of five processes), which is what the tool does once per run
# and which pays for every fresh page of its tables.
#
#   bash scripts/bench-reader.sh [ENTITIES]      (default 1000000)
#
# Builds what it needs (native release preset, MinGW preset). Prints figures only; it fails only
# when something cannot be built or run.
set -euo pipefail
cd "$(dirname "$0")/.."
entities=${1:-1000000}
runs=5

cmake --preset release >/dev/null
cmake --build --preset release --target JwwReader_bench reader-time >/dev/null
build=${ZT47_MINGW_BUILD:-build/mingw}
if [ -z "${ZT47_MINGW_BUILD:-}" ]; then
    cmake --preset mingw >/dev/null
fi
cmake --build "$build" -j2 --target reader-time >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
file=$work/JWC_TEMP.TXT
build/release/bench/reader-time/reader-time --write "$file" "$entities" utf8

# The fastest of N runs of a command, in seconds.
fastest() { # N COMMAND...
    local n=$1 best="" t
    shift
    for _ in $(seq "$n"); do
        t=$({ TIMEFORMAT=%R; time "$@" >/dev/null; } 2>&1)
        if [ -z "$best" ] || awk "BEGIN {exit !($t < $best)}"; then best=$t; fi
    done
    echo "$best"
}
median_of() { sed -n 's/^median \([0-9.]*\) s.*/\1/p'; }
ratio() { awk "BEGIN {printf \"%.2f\", $1 / $2}"; }

wc_s=$(fastest 3 wc -l "$file")
awk_s=$(fastest 3 env LC_ALL=C awk '{n+=NF} END {print n}' "$file")
script_s=""
if command -v python3 >/dev/null; then
    script_s=$(fastest 1 python3 bench/support/plain-reader.py "$file")
fi
native_s=$(build/release/bench/reader-time/reader-time "$file" "$runs" | median_of)
median_of_firsts() { # COMMAND... (prints the median of five first reads, each in a new process)
    for _ in $(seq "$runs"); do "$@" 1 | tr -d '\r' | median_of; done | sort -n |
        sed -n "$(((runs + 1) / 2))p"
}
native_first_s=$(median_of_firsts build/release/bench/reader-time/reader-time "$file")
read -r before after _ < <(build/release/bench/JwwReader_bench --read-peak "$file")
bytes=$(stat -c %s "$file")

source scripts/wine-env.sh
windows_file=$(winepath -w "$file")
wine_s=$(LC_ALL=ja_JP.UTF-8 wine "$build/bench/reader-time/reader-time.exe" "$windows_file" \
    "$runs" | tr -d '\r' | median_of)
wine_first_s=$(median_of_firsts env LC_ALL=ja_JP.UTF-8 wine \
    "$build/bench/reader-time/reader-time.exe" "$windows_file")

echo "=== reading $entities entities ($((bytes / 1000000)) MB, UTF-8 with mark)"
printf '  %-34s %8s s\n' "wc -l (fastest of 3)" "$wc_s" "awk '{n+=NF}' (fastest of 3)" "$awk_s"
[ -n "$script_s" ] && printf '  %-34s %8s s\n' "plain script reader" "$script_s"
printf '  %-44s %8s s\n' "OpenTempFile, native, repeated (median of $runs)" "$native_s" \
    "OpenTempFile, Windows under Wine, repeated" "$wine_s" \
    "OpenTempFile, native, first read of a process" "$native_first_s" \
    "OpenTempFile, Windows under Wine, first read" "$wine_first_s"
echo "  repeated: OpenTempFile / wc -l        $(ratio "$native_s" "$wc_s")"
echo "  repeated: OpenTempFile / awk          $(ratio "$native_s" "$awk_s")   (goal: at most 1.3)"
echo "  repeated: Windows under Wine / native $(ratio "$wine_s" "$native_s")"
echo "  first read: OpenTempFile / awk        $(ratio "$native_first_s" "$awk_s")   (goal: at most 1.5)"
[ -n "$script_s" ] &&
    echo "  first read: script / OpenTempFile     $(ratio "$script_s" "$native_first_s")  (goal: at least 10)"
echo "  first read: Windows under Wine / native $(ratio "$wine_first_s" "$native_first_s") (goal: at most 1.3)"
echo "  peak memory / file size               $(ratio $((after - before)) "$bytes")   (goal: at most 2.3)"
