#!/usr/bin/env bash
# Start-up of zt47.exe under Wine against two floors: a bare window of the same size, and the floor
# dialog, which makes zt47's very windows straight from constant tables (bench/startup). Each is
# started in turn from its own folder and timed from its start to its first visible window; the
# medians and the ratios of zt47.exe's median to each floor's are printed. zt47.exe starts with the
# sample drawing and settings (examples/). The whole comparison runs three times (ROUNDS), and
# the median of each ratio is printed with the three values: a shared machine is noisy.
#
#   bash scripts/bench-startup.sh [RUNS] [ROUNDS]      (default 9 and 3)
#
# Builds what it needs in the MinGW preset's tree (ZT47_MINGW_BUILD names another configured one).
# Prints figures only; it fails only when a program cannot be built, started or shown.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-9}
rounds=${2:-3}

build=${ZT47_MINGW_BUILD:-build/mingw}
if [ -z "${ZT47_MINGW_BUILD:-}" ]; then
    cmake --preset mingw >/dev/null
fi
cmake --build "$build" -j2 --target zt47 bare-window floor-dialog startup-bench >/dev/null

source scripts/wine-env.sh
work=$(mktemp -d)
trap 'rm -rf "$work"; zt47_wine_cleanup' EXIT
mkdir "$work/zt47" "$work/bare" "$work/floor"
cp "$build/app/zt47.exe" examples/JWC_TEMP.TXT examples/zt12.dat "$work/zt47/"
cp "$build/bench/startup/bare-window.exe" "$work/bare/"
cp "$build/bench/startup/floor-dialog.exe" "$work/floor/"
wineserver -p
windows() { winepath -w "$1"; }
one_round() {
    LC_ALL=ja_JP.UTF-8 wine "$build/bench/startup/startup-bench.exe" "$runs" \
        "$(windows "$work/zt47/zt47.exe")" "$(windows "$work/zt47")" \
        "$(windows "$work/bare/bare-window.exe")" "$(windows "$work/bare")" \
        "$(windows "$work/floor/floor-dialog.exe")" "$(windows "$work/floor")" | tr -d '\r'
}
for round in $(seq "$rounds"); do
    echo "--- round $round"
    one_round | tee -a "$work/rounds.txt"
done
# "ratio A / B VALUE" lines: the median of each over the rounds, with the rounds' values.
echo "=== medians of $rounds rounds"
sed -n 's/^ratio \(.* \/ [^ ]*\) \([0-9.]*\).*/\1|\2/p' "$work/rounds.txt" >"$work/ratios.txt"
cut -d'|' -f1 "$work/ratios.txt" | awk '!seen[$0]++' | while read -r name; do
    values=$(awk -F'|' -v name="$name" '$1 == name {print $2}' "$work/ratios.txt")
    median=$(sort -n <<<"$values" | sed -n "$((($(wc -l <<<"$values") + 1) / 2))p")
    goal=""
    [[ $name == *floor-dialog* ]] && goal="   (goal: at most 1.05)"
    echo "ratio $name $median   ($(tr '\n' ' ' <<<"$values" | sed 's/ $//'))$goal"
done
