#!/usr/bin/env bash
# Runs the tool on the bundled sample drawing (examples/): a south elevation at 1:50 whose previous
# chain dimension (GL to 2FL, 3,000) is drawn and stored in zt12.dat, with the eaves indicated as
# the new point and a place to the left for the value. JWC_TEMP.TXT is the host's file as the host
# writes it for zt47.bat (code page 932, the drawing's state and the two points); the elevation
# itself, for the picture, is in drawing.txt.
#
#   bash scripts/run-sample.sh [--headless] [--native]
#
# 1. Installs what the machine lacks (scripts/install-deps.sh).
# 2. Builds zt47.exe and uidriver.exe (MinGW preset) and the native preview and zt47-run.
# 3. Copies zt47.exe and the sample into out/sample/work and runs it under Wine: as a real window
#    when a display is present ($DISPLAY set; confirm the dialog yourself), otherwise (or with
#    --headless) under Xvfb, driven by uidriver.exe, which presses OK on the stored settings.
#    When the Windows build is not to be had (or with --native), the headless runner zt47-run
#    runs the same dialog logic without windows instead, and says so.
# 4. Prints the answer file JWC_TEMP.TXT that the tool wrote.
# 5. Writes out/sample/preview.svg, and preview.png where ImageMagick's convert is present: the
#    sample drawing in grey, the new dimension in colour and the two indicated points in orange.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

headless=0
native=0
for arg in "$@"; do
    case $arg in
    --headless) headless=1 ;;
    --native) native=1 ;;
    *)
        echo "usage: run-sample.sh [--headless] [--native]" >&2
        exit 2
        ;;
    esac
done

step() { echo "==> $*"; }

step "Installing what the machine lacks"
bash scripts/install-deps.sh

jobs=$(nproc)
out=$root/out/sample
work=$out/work
rm -rf "$out"
mkdir -p "$work"
cp examples/JWC_TEMP.TXT examples/zt12.dat "$work/"
printf 'OK\n' >"$out/dialog.txt"

step "Building the native preview and headless runner (build/sample)"
cmake -S . -B build/sample -G Ninja -DCMAKE_BUILD_TYPE=Release -DZT47_TESTS=OFF >/dev/null
cmake --build build/sample -j "$jobs" --target preview zt47-run >"$out/build-native.log" ||
    { tail -30 "$out/build-native.log"; exit 1; }

windows=0
if [ "$native" -eq 0 ]; then
    step "Building zt47.exe and uidriver.exe (MinGW preset, build/mingw)"
    if cmake --preset mingw >"$out/build-mingw.log" 2>&1 &&
        cmake --build --preset mingw -j "$jobs" --target zt47 uidriver \
            >>"$out/build-mingw.log" 2>&1; then
        windows=1
    else
        tail -15 "$out/build-mingw.log"
        echo "note: the Windows build failed (log: $out/build-mingw.log)."
    fi
fi

run_real_window() {
    step "Running zt47.exe under Wine in a real window on $DISPLAY: confirm the dialog with OK"
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    LC_ALL=ja_JP.UTF-8 wine "$(winepath -w "$work/zt47.exe")"
}

run_under_xvfb() {
    step "Running zt47.exe under Wine on Xvfb, driven by uidriver.exe (OK on the stored settings)"
    # shellcheck disable=SC1091 # sets up Wine on a private Xvfb display and cleans up at exit
    source scripts/wine-env.sh
    LC_ALL=ja_JP.UTF-8 wine build/mingw/tools/uidriver/uidriver.exe \
        "$(winepath -w "$work")" "$(winepath -w "$out/dialog.txt")"
    zt47_wine_cleanup
}

run_headless_runner() {
    step "Running the headless runner zt47-run (OK on the stored settings)"
    echo "note: this is not zt47.exe under Wine but the same dialog logic without windows."
    build/sample/tools/zt47-run/zt47-run "$work" "$out/dialog.txt"
}

if [ "$windows" -eq 1 ]; then
    cp build/mingw/app/zt47.exe "$work/"
    if [ -n "${DISPLAY:-}" ] && [ "$headless" -eq 0 ]; then
        run_real_window
    else
        run_under_xvfb
    fi
else
    run_headless_runner
fi

if cmp -s examples/JWC_TEMP.TXT "$work/JWC_TEMP.TXT"; then
    echo "The tool wrote no answer (cancelled or refused): JWC_TEMP.TXT is unchanged." >&2
    exit 1
fi

step "The answer file $work/JWC_TEMP.TXT"
if head -c 3 "$work/JWC_TEMP.TXT" | cmp -s - <(printf '\xef\xbb\xbf'); then
    tail -c +4 "$work/JWC_TEMP.TXT" | tr -d '\r'
else
    iconv -f CP932 -t UTF-8 "$work/JWC_TEMP.TXT" | tr -d '\r'
fi

step "Drawing the preview"
build/sample/tools/preview/preview examples/JWC_TEMP.TXT "$work/JWC_TEMP.TXT" "$out/preview.svg" \
    examples/drawing.txt
echo "SVG: $out/preview.svg"
if command -v convert >/dev/null && convert -version 2>/dev/null | grep -q ImageMagick; then
    convert "$out/preview.svg" "$out/preview.png"
    echo "PNG: $out/preview.png"
else
    echo "(no ImageMagick convert here: no PNG)"
fi
