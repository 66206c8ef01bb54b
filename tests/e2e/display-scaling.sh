#!/usr/bin/env bash
# The real dialog at the display scalings that laptops and large screens use: under Wine at 96,
# 120, 144 and 192 dpi (the system's dpi, LogPixels in the prefix's registry), on a virtual screen
# large enough for the 192-dpi window. At each dpi:
#   - uidriver --layout: every place and size is the design's scaled to the dpi (within a pixel),
#     every caption shows whole in its font at that dpi, and the window lies on the screen at the
#     stored position converted with the system's dpi;
#   - the case below-new-point through zt47.exe: the answer and zt12.dat byte for byte as at
#     96 dpi, so the stored position is written back unchanged after OK;
#   - the case failed-ok-check with the dialog dragged to 100, 107 first (uidriver --drag): a
#     refused OK leaves it exactly there (at each of 120, 144 and 192 dpi that place does not come
#     back from its stored form, so the window's place must be kept in screen pixels);
#   - a screenshot of the dialog, OUT_DIR/dialog-DPI.png, to look at.
# At 96 dpi the dialog is also told, as the system tells it when its window goes to a monitor of
# another scaling, that it now stands on one of 144 and then of 192 dpi, and is checked there.
#
#   display-scaling.sh BUILD_DIR OUT_DIR
#
# Starts a Wine session of its own (scripts/wine-env.sh).
set -uo pipefail

build=$(realpath "$1")
out=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$here/../..
case_dir=$here/below-new-point
runner=(bash "$root/tools/uidriver/run-under-wine.sh" "$build")
mkdir -p "$out"

ZT47_SCREEN=1920x1200
source "$root/scripts/wine-env.sh" || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"; zt47_wine_cleanup' EXIT

failed=0
for dpi in 96 120 144 192; do
    echo "--- $dpi dpi"
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
        >/dev/null 2>&1
    wineserver -k # the next program starts a server that reads the new dpi
    wineserver -w
    rm -rf "${work:?}"/*
    cp "$case_dir/JWC_TEMP.TXT" "$case_dir/zt12.dat" "$work/"
    "${runner[@]}" --layout "$work" | tr -d '\r' | grep -v '^layout: .*checks' |
        sed "s/^/$dpi dpi: /"
    status=${PIPESTATUS[0]}
    if [ "$status" -eq 0 ]; then
        echo "ok   layout at $dpi dpi"
    else
        echo "FAIL layout at $dpi dpi"
        failed=1
    fi
    if [ "$dpi" -eq 96 ]; then
        for moved in 144 192; do
            "${runner[@]}" --layout-at "$moved" "$work" | tr -d '\r' |
                grep -v '^layout: .*checks' | sed "s/^/96 dpi moved to $moved: /"
            if [ "${PIPESTATUS[0]}" -eq 0 ]; then
                echo "ok   layout moved from 96 to $moved dpi"
            else
                echo "FAIL layout moved from 96 to $moved dpi"
                failed=1
            fi
        done
    fi
    if bash "$here/run-case.sh" "$case_dir" "${runner[@]}"; then
        echo "ok   below-new-point at $dpi dpi"
    else
        echo "FAIL below-new-point at $dpi dpi"
        failed=1
    fi
    if bash "$here/run-case.sh" "$here/failed-ok-check" "${runner[@]}" --drag 100 107; then
        echo "ok   failed-ok-check dragged to 100, 107 at $dpi dpi"
    else
        echo "FAIL failed-ok-check dragged to 100, 107 at $dpi dpi"
        failed=1
    fi
    bash "$root/scripts/wine-screenshot.sh" "$build" "$case_dir" "$out/dialog-$dpi.png" || failed=1
done
exit $failed
