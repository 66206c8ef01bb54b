#!/usr/bin/env bash
# The reader of the host's file on a generated file of a million entities of every kind (UTF-8
# with mark), against other readers of the same file in the same run: `wc -l` (reading the bytes
# and finding the line ends), `awk '{n+=NF}'` (splitting every line into fields), a plain
# split-and-convert script (bench/support/plain-reader.py); the reader's peak memory against the
# file's size; and the same reader in the Windows build under Wine.
#
# The reader is timed two ways: the first read of a fresh process, which is what the tool does once
# per run and which pays for every fresh page of its tables; and repeated reads in one process (the
# median of the five reads after a first), where the allocator may hand back memory it has already
# touched.
#
# A shared machine is noisy: the comparison runs in ROUNDS rounds, and each round runs every reader
# once, one after the other, each in a process of its own, so that a busy moment falls on all of
# them alike. Each ratio is taken from the figures of one round; the median of the rounds' ratios
# is printed beside its goal, with their spread (the least and the greatest), and whether the
# median meets the goal. The seconds of each reader follow, as medians with their spreads.
#
#   bash scripts/bench-reader.sh [ENTITIES] [ROUNDS]      (default 1000000 and 11)
#
# Builds what it needs (native release preset, MinGW preset). Prints figures only; it fails only
# when something cannot be built or run.
set -euo pipefail
cd "$(dirname "$0")/.."
entities=${1:-1000000}
rounds=${2:-11}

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

# The wall time of one run of a command, in seconds.
seconds_of() {
    { TIMEFORMAT=%R; time "$@" >/dev/null; } 2>&1
}
# What reader-time printed as the median ("median") or as the median after the first ("repeated").
printed() { # WHICH
    tr -d '\r' | sed -n "s/^$1 \([0-9.]*\) s.*/\1/p"
}
ratio() { awk "BEGIN {printf \"%.2f\", $1 / $2}"; }

# One round: every reader once, in turn; "NAME SECONDS" lines, and the peak memory in bytes.
one_round() {
    echo "wc $(seconds_of wc -l "$file")"
    echo "awk $(seconds_of env LC_ALL=C awk '{n+=NF} END {print n}' "$file")"
    if command -v python3 >/dev/null; then
        echo "script $(seconds_of python3 bench/support/plain-reader.py "$file")"
    fi
    echo "first $("$native" "$file" 1 | printed median)"
    echo "one_thread $("$native" "$file" 1 one-thread | printed median)"
    echo "repeated $("$native" "$file" 6 | printed repeated)"
    echo "wine_first $("${windows[@]}" "$windows_file" 1 | printed median)"
    echo "wine_repeated $("${windows[@]}" "$windows_file" 6 | printed repeated)"
    local before after
    read -r before after _ < <(build/release/bench/JwwReader_bench --read-peak "$file")
    echo "peak $((after - before))"
}

# The ratios of one round's figures, "NAME VALUE" each.
round_ratios() { # ROUND-FILE
    local -A s
    while read -r name value; do s[$name]=$value; done <"$1"
    echo "first_awk $(ratio "${s[first]}" "${s[awk]}")"
    echo "repeated_awk $(ratio "${s[repeated]}" "${s[awk]}")"
    [ -n "${s[script]:-}" ] && echo "script_first $(ratio "${s[script]}" "${s[first]}")"
    echo "peak_file $(ratio "${s[peak]}" "$bytes")"
    echo "wine_first $(ratio "${s[wine_first]}" "${s[first]}")"
    echo "wine_repeated $(ratio "${s[wine_repeated]}" "${s[repeated]}")"
    echo "one_thread_first $(ratio "${s[one_thread]}" "${s[first]}")"
    echo "first_wc $(ratio "${s[first]}" "${s[wc]}")"
}

echo "=== reading $entities entities ($((bytes / 1000000)) MB, UTF-8 with mark), $rounds rounds"
: >"$work/all.txt"
: >"$work/ratios.txt"
for round in $(seq "$rounds"); do
    one_round >"$work/round.txt"
    echo "  round $round: $(grep -v '^peak' "$work/round.txt" | tr '\n' ' ')peak $(($(sed -n 's/^peak //p' "$work/round.txt") / 1000000)) MB"
    cat "$work/round.txt" >>"$work/all.txt"
    round_ratios "$work/round.txt" >>"$work/ratios.txt"
done

# The median and the spread of the values of NAME in FILE: "MEDIAN LEAST GREATEST".
summary() { # FILE NAME
    sed -n "s/^$2 //p" "$1" | sort -g | awk '{v[NR] = $1} END {if (NR) print v[int((NR + 1) / 2)], v[1], v[NR]}'
}
# NAME, what it compares, and its goal ("<= X", ">= X" or nothing): median, spread, goal, met.
report() { # NAME TEXT [GOAL]
    local median least greatest met=""
    read -r median least greatest < <(summary "$work/ratios.txt" "$1") || return 0
    if [ -n "${3:-}" ]; then
        met=$(awk -v m="$median" -v g="${3#* }" -v op="${3%% *}" \
            'BEGIN {print ((op == "<=" ? m <= g : m >= g) ? "met" : "NOT met")}')
    fi
    printf '  %-42s %6s   %5s .. %-6s  %-8s %s\n' "$2" "$median" "$least" "$greatest" "${3:-}" "$met"
}
echo "=== goals: medians of $rounds rounds, each ratio from one round (spread: least .. greatest)"
printf '  %-42s %6s   %-14s  %-8s %s\n' "" median spread goal ""
report first_awk "first read: OpenTempFile / awk" "<= 0.8"
report repeated_awk "repeated reads: OpenTempFile / awk" "<= 0.7"
report script_first "plain script / first read" ">= 12"
report peak_file "peak memory / file size" "<= 2.3"
report wine_first "first read: Windows under Wine / native" "<= 1.3"
report wine_repeated "repeated: Windows under Wine / native"
report one_thread_first "first read: on one thread / two stages"
report first_wc "first read: OpenTempFile / wc -l"
echo "=== seconds: medians of $rounds rounds (spread: least .. greatest)"
for name in wc awk script first one_thread repeated wine_first wine_repeated; do
    read -r median least greatest < <(summary "$work/all.txt" "$name") || continue
    printf '  %-14s %6s s   %s .. %s\n' "$name" "$median" "$least" "$greatest"
done
