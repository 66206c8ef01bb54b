#!/usr/bin/env bash
# Start-up of zt47.exe under Wine against a bare window of the same size: each started in turn from
# its own folder, timed from its start to its first visible window (bench/startup), medians and
# their ratio printed. zt47.exe starts with the sample drawing and settings (examples/).
#
#   bash scripts/bench-startup.sh [RUNS]      (default 9)
#
# Builds what it needs in the MinGW preset's tree (ZT47_MINGW_BUILD names another configured one).
# Prints figures only; it fails only when a program cannot be built, started or shown.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-9}

build=${ZT47_MINGW_BUILD:-build/mingw}
if [ -z "${ZT47_MINGW_BUILD:-}" ]; then
    cmake --preset mingw >/dev/null
fi
cmake --build "$build" -j2 --target zt47 bare-window startup-bench >/dev/null

source scripts/wine-env.sh
work=$(mktemp -d)
trap 'rm -rf "$work"; zt47_wine_cleanup' EXIT
mkdir "$work/zt47" "$work/bare"
cp "$build/app/zt47.exe" examples/JWC_TEMP.TXT examples/zt12.dat "$work/zt47/"
cp "$build/bench/startup/bare-window.exe" "$work/bare/"
wineserver -p
windows() { winepath -w "$1"; }
LC_ALL=ja_JP.UTF-8 wine "$build/bench/startup/startup-bench.exe" "$runs" \
    "$(windows "$work/zt47/zt47.exe")" "$(windows "$work/zt47")" \
    "$(windows "$work/bare/bare-window.exe")" "$(windows "$work/bare")" | tr -d '\r'
