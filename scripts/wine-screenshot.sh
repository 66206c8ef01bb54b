#!/usr/bin/env bash
# Saves a picture of the real dialog as a person sees it: zt47.exe under Wine on the Wine
# session's screen, shown with a case's files, cropped to the window.
#
#   wine-screenshot.sh BUILD_DIR CASE_DIR OUT.png
#
# Needs a Wine session (WINEPREFIX, DISPLAY), as scripts/wine-env.sh sets up, and ImageMagick.
# The picture is taken once two looks in a row show the same window, so it shows the dialog
# fully painted.
set -euo pipefail

if [ $# -ne 3 ]; then
    echo "usage: wine-screenshot.sh BUILD_DIR CASE_DIR OUT.png" >&2
    exit 2
fi
build=$(realpath "$1")
case_dir=$(realpath "$2")
out=$3
convert=/usr/bin/convert # ImageMagick's own, whatever else PATH holds

work=$(mktemp -d)
tool=""
finish() {
    if [ -n "$tool" ]; then
        kill "$tool" 2>/dev/null || true
        wait "$tool" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap finish EXIT

for name in JWC_TEMP.TXT zt12.dat; do
    if [ -e "$case_dir/$name" ]; then
        cp "$case_dir/$name" "$work/"
    fi
done
cp "$build/app/zt47.exe" "$work/"
(cd "$work" && LC_ALL=ja_JP.UTF-8 exec wine zt47.exe) >/dev/null 2>&1 &
tool=$!

# The screen is black but for the window; a black border keeps the trim working when the window
# touches a corner of the screen.
look() {
    import -window root png:- |
        "$convert" png:- -bordercolor black -border 1 -trim +repage "$1" 2>/dev/null
}

# A digest of the pixels alone (a PNG file also holds the time it was made).
signature() {
    "$convert" "$1" -format '%#' info:
}

previous="$work/previous.png"
current="$work/current.png"
for attempt in $(seq 1 100); do
    sleep 0.3
    look "$current"
    width=$("$convert" "$current" -format '%w' info:)
    if [ "$width" -gt 100 ] && [ -e "$previous" ] && [ "$(signature "$previous")" = "$(signature "$current")" ]; then
        cp "$current" "$out"
        echo "screenshot: $out ($("$convert" "$out" -format '%wx%h' info:) pixels)"
        exit 0
    fi
    mv "$current" "$previous"
done
echo "wine-screenshot: the dialog did not show" >&2
exit 1
