#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, test and run the tool. Needs root.
set -euo pipefail
packages=(
    # Native build, unit tests and benchmarks.
    cmake ninja-build g++ libgtest-dev googletest libbenchmark-dev
    # Fuzzers: clang 14; libclang-rt-14-dev holds its libFuzzer and sanitizer run-times (Debian 12
    # needs no separate libFuzzer package); llvm brings llvm-symbolizer for readable reports.
    clang libclang-rt-14-dev llvm
    # The Windows build and running it: MinGW-w64, Wine on a virtual X display, Japanese fonts
    # for the dialog, Wine's own fonts (Marlett draws the title-bar buttons), ImageMagick for its
    # screenshot and rsvg-convert so that ImageMagick can read the preview's SVG.
    g++-mingw-w64-x86-64 wine wine64 xvfb xauth fonts-ipafont-gothic fonts-wine imagemagick
    librsvg2-bin
    # The ja_JP locale definition that scripts/wine-env.sh compiles for Wine's file names.
    locales
    # The release package (scripts/package.sh): the zip and its check.
    zip unzip
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO=sudo
    $SUDO apt-get update -qq
    $SUDO env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
