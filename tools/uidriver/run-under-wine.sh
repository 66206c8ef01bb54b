#!/usr/bin/env bash
# Runner for tests/e2e/run-case.sh that uses the real program: zt47.exe under Wine, driven by
# uidriver.exe with the case's dialog script; or one of uidriver's checks of the dialog (--layout,
# --keys) on the files in WORKDIR.
#
#   run-under-wine.sh BUILD_DIR [UIDRIVER_OPTION...] WORKDIR SCRIPT
#   run-under-wine.sh BUILD_DIR --layout|--keys WORKDIR
#   run-under-wine.sh BUILD_DIR --layout-at DPI WORKDIR
#
# BUILD_DIR is a MinGW build tree holding app/zt47.exe and tools/uidriver/uidriver.exe. Options
# before WORKDIR go to uidriver as they are (--hold NAME SHARING WHEN, for instance). Needs a Wine
# session (WINEPREFIX, DISPLAY), as scripts/wine-env.sh sets up. The tool finds its files beside
# itself, so zt47.exe is copied into WORKDIR for the run and removed afterwards. Runs with the
# Japanese locale, so the ANSI code page inside Wine is 932.
set -uo pipefail

if [ $# -lt 3 ]; then
    echo "usage: run-under-wine.sh BUILD_DIR [UIDRIVER_OPTION...] WORKDIR SCRIPT |" \
        "BUILD_DIR --layout|--keys WORKDIR | BUILD_DIR --layout-at DPI WORKDIR" >&2
    exit 2
fi
build=$(realpath "$1")
shift

# Wine shows the Linux file system as drive Z:.
windows_path() {
    local path
    path=$(realpath "$1")
    printf 'Z:%s' "${path//\//\\}"
}

if [ $# -eq 2 ] && { [ "$1" = "--layout" ] || [ "$1" = "--keys" ]; }; then
    work=$2
    arguments=("$1" "$(windows_path "$work")")
elif [ $# -eq 3 ] && [ "$1" = "--layout-at" ]; then
    work=$3
    arguments=("$1" "$2" "$(windows_path "$work")")
else
    work=${*:$#-1:1}
    arguments=("${@:1:$#-2}" "$(windows_path "$work")" "$(windows_path "${*:$#:1}")")
fi
cp "$build/app/zt47.exe" "$work/zt47.exe" || exit 2
LC_ALL=ja_JP.UTF-8 wine "$build/tools/uidriver/uidriver.exe" "${arguments[@]}"
status=$?
rm -f "$work/zt47.exe"
exit $status
