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
# A shared machine is noisy: the whole comparison runs three times (ROUNDS), each ratio is taken
# from the figures of one round, and each ratio's median is printed beside its goal, with the
# three values.
#
#   bash scripts/bench-reader.sh [ENTITIES] [ROUNDS]      (default 1000000 and 3)
#
# Builds what it needs (native release preset, MinGW preset). Prints figures only; it fails only
# when something cannot be built or run.
set -euo pipefail
cd "$(dirname "$0")/.."
entities=${1:-1000000}
rounds=${2:-3}
runs=5

cmake --preset release >/dev/null
cmake --build --preset release --target JwwReader_bench reader-time >/dev/null
build=${ZT47_MINGW_BUILD:-build/mingw}
if [ -z "${ZT47_MINGW_BUILD:-}" ]; then
    cmake --preset mingw >/dev/null
fi
cmake --build "$build" -j2 --target reader-time >/dev/null

work=$(mktemp -d)
source scripts/wine-env.sh
trap 'rm -rf "$work"; zt47_wine_cleanup' EXIT
file=$work/JWC_TEMP.TXT
build/release/bench/reader-time/reader-time --write "$file" "$entities" utf8
windows_file=$(winepath -w "$file")
bytes=$(stat -c %s "$file")
native=build/release/bench/reader-time/reader-time
windows=(env LC_ALL=ja_JP.UTF-8 wine "$build/bench/reader-time/reader-time.exe")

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
median_of_firsts() { # COMMAND... (prints the median of five first reads, each in a new process)
    for _ in $(seq "$runs"); do "$@" 1 | tr -d '\r' | median_of; done | sort -n |
        sed -n "$(((runs + 1) / 2))p"
}
ratio() { awk "BEGIN {printf \"%.2f\", $1 / $2}"; }
# The reader made to read on one thread whatever the file's size, for the gain of the two stages.
native_one_thread() { "$native" "$1" "$2" one-thread; }

# The ratios, one line each ("NAME VALUE"), of one round of the whole comparison; its figures go
# to standard error.
one_round() {
    local wc_s awk_s script_s native_s native_first_s one_thread_first_s wine_s wine_first_s
    local before after
    wc_s=$(fastest 3 wc -l "$file")
    awk_s=$(fastest 3 env LC_ALL=C awk '{n+=NF} END {print n}' "$file")
    script_s=""
    if command -v python3 >/dev/null; then
        script_s=$(fastest 1 python3 bench/support/plain-reader.py "$file")
    fi
    native_s=$("$native" "$file" "$runs" | median_of)
    native_first_s=$(median_of_firsts "$native" "$file")
    one_thread_first_s=$(median_of_firsts native_one_thread "$file")
    read -r before after _ < <(build/release/bench/JwwReader_bench --read-peak "$file")
    wine_s=$("${windows[@]}" "$windows_file" "$runs" | tr -d '\r' | median_of)
    wine_first_s=$(median_of_firsts "${windows[@]}" "$windows_file")
    printf '  wc -l %s s, awk %s s, script %s s; OpenTempFile repeated %s s, first %s s ' \
        "$wc_s" "$awk_s" "${script_s:--}" "$native_s" "$native_first_s" >&2
    printf '(on one thread %s s); ' "$one_thread_first_s" >&2
    printf 'under Wine repeated %s s, first %s s; peak %s MB\n' "$wine_s" "$wine_first_s" \
        "$(((after - before) / 1000000))" >&2
    echo "first_awk $(ratio "$native_first_s" "$awk_s")"
    echo "one_thread_first $(ratio "$one_thread_first_s" "$native_first_s")"
    echo "repeated_awk $(ratio "$native_s" "$awk_s")"
    echo "repeated_wc $(ratio "$native_s" "$wc_s")"
    [ -n "$script_s" ] && echo "script_first $(ratio "$script_s" "$native_first_s")"
    echo "wine_first $(ratio "$wine_first_s" "$native_first_s")"
    echo "wine_repeated $(ratio "$wine_s" "$native_s")"
    echo "peak_file $(ratio $((after - before)) "$bytes")"
}

echo "=== reading $entities entities ($((bytes / 1000000)) MB, UTF-8 with mark), $rounds rounds"
results=$work/ratios.txt
: >"$results"
for round in $(seq "$rounds"); do
    echo "--- round $round"
    one_round >>"$results"
done

# NAME, what it compares, and its goal: the median of the rounds beside the goal, then the values.
report() { # NAME TEXT GOAL
    local values median
    values=$(sed -n "s/^$1 //p" "$results")
    [ -n "$values" ] || return 0
    median=$(sort -n <<<"$values" | sed -n "$((($(wc -l <<<"$values") + 1) / 2))p")
    printf '  %-40s %6s  %-18s (%s)\n' "$2" "$median" "$3" "$(tr '\n' ' ' <<<"$values" | sed 's/ $//')"
}
echo "=== medians of $rounds rounds (each ratio from one round; the rounds' values in brackets)"
report first_awk "first read: OpenTempFile / awk" "goal: at most 1.0"
report repeated_awk "repeated: OpenTempFile / awk" "goal: at most 1.0"
report repeated_wc "repeated: OpenTempFile / wc -l" ""
report one_thread_first "first read: on one thread / two stages" ""
report script_first "first read: script / OpenTempFile" "goal: at least 12"
report wine_first "first read: Windows under Wine / native" "goal: at most 1.3"
report wine_repeated "repeated: Windows under Wine / native" ""
report peak_file "peak memory / file size" "goal: at most 2.3"
