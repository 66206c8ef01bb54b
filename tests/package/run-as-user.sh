#!/usr/bin/env bash
# Uses the release package as a drafter does, under Wine: unpacks it into a folder whose path holds
# a space and Japanese characters (C:\外部変形 ツール\zt47\), puts a case's host file and settings
# file beside the tool, runs the batch file as the host does ("cmd /c zt47.bat" in that folder,
# the dialog driven by uidriver.exe with the case's script), and compares the answer, the settings
# and the messages byte for byte with the native runner on the same case. Also reads back the
# executable's version information, manifest and icons (exeinfo.exe).
#
#   run-as-user.sh ZIP VERSION MINGW_BUILD NATIVE_RUNNER CASE_DIR...
#
# MINGW_BUILD holds tools/uidriver/uidriver.exe and tools/exeinfo/exeinfo.exe; NATIVE_RUNNER is
# zt47-run. Needs a Wine session (WINEPREFIX, DISPLAY), as scripts/wine-env.sh sets up.
set -uo pipefail

if [ $# -lt 5 ]; then
    echo "usage: run-as-user.sh ZIP VERSION MINGW_BUILD NATIVE_RUNNER CASE_DIR..." >&2
    exit 2
fi
zip_file=$(realpath "$1")
version=$2
build=$(realpath "$3")
native=$(realpath "$4")
shift 4
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

install_dir="$WINEPREFIX/drive_c/外部変形 ツール"
tool_dir=$install_dir/zt47
windows_tool_dir='C:\外部変形 ツール\zt47'
scratch=$(mktemp -d)
trap 'rm -rf "$scratch" "$install_dir"' EXIT

windows_path() { printf 'Z:%s' "$(realpath "$1" | sed 's|/|\\|g')"; }
wine_run() { LC_ALL=ja_JP.UTF-8 wine "$@"; }

echo "--- what zt47.exe says of itself"
rm -rf "$install_dir"
mkdir -p "$install_dir"
unzip -q "$zip_file" -d "$install_dir" || fail "the package does not unpack"
wine_run "$build/tools/exeinfo/exeinfo.exe" "$windows_tool_dir\\zt47.exe" | tr -d '\r' \
    >"$scratch/exeinfo.txt" || fail "exeinfo found no version, manifest or icon"
cat "$scratch/exeinfo.txt"
for line in "version: $version.0" \
    "0411 FileDescription: zt47－寸法値が離れた垂直寸法線を作図＋" \
    "0411 FileVersion: $version" "0411 ProductVersion: $version" \
    "0409 FileVersion: $version" "0409 ProductVersion: $version" \
    "manifest execution level: asInvoker" "manifest supported systems: 4" \
    "manifest dpi aware: true/pm" "manifest dpi awareness: PerMonitorV2, PerMonitor" \
    "manifest long path aware: true" "icon 32x32 32-bit" "icon 24x24 32-bit" "icon 20x20 32-bit" \
    "icon 16x16 32-bit"; do
    grep -qxF "$line" "$scratch/exeinfo.txt" || fail "exeinfo does not show \"$line\""
done

for case_dir in "$@"; do
    name=$(basename "$case_dir")
    echo "--- $name: zt47.bat from $windows_tool_dir against the native runner"
    native_dir=$scratch/native-$name
    mkdir -p "$native_dir"
    for file in JWC_TEMP.TXT zt12.dat; do
        if [ -e "$case_dir/$file" ]; then
            cp "$case_dir/$file" "$native_dir/"
            cp "$case_dir/$file" "$tool_dir/"
        else
            rm -f "$tool_dir/$file"
        fi
    done
    "$native" "$native_dir" "$case_dir/dialog.txt" >"$scratch/native-messages.txt" ||
        fail "$name: the native runner failed"
    wine_run "$build/tools/uidriver/uidriver.exe" --via "cmd /c zt47.bat" "$windows_tool_dir" \
        "$(windows_path "$case_dir/dialog.txt")" | tr -d '\r' >"$scratch/wine-messages.txt" ||
        fail "$name: the batch file's run failed"
    for file in JWC_TEMP.TXT zt12.dat; do
        cmp -s "$native_dir/$file" "$tool_dir/$file" ||
            fail "$name: $file differs from the native runner's"
    done
    cmp -s "$scratch/native-messages.txt" "$scratch/wine-messages.txt" ||
        fail "$name: the messages differ from the native runner's"
    # The tool's own records (zt47-taken.txt, zt47-history.txt) are tested on their own.
    left=$(cd "$tool_dir" && ls -A | grep -v -x -e zt47-taken.txt -e zt47-history.txt | sort |
        tr '\n' ' ')
    [ "$left" = "JWC_TEMP.TXT LICENSE.txt readme-ja.txt zt12.dat zt47.bat zt47.exe " ] ||
        fail "$name: the tool's folder holds [$left]"
done

[ $failed -eq 0 ] && echo "package used as a drafter does: ok"
exit $failed
