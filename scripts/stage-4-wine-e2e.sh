#!/usr/bin/env bash
# The real program under Wine. Builds zt47.exe and uidriver.exe with MinGW-w64, then, in one Wine
# session with one wineserver:
#   - checks that zt47.exe needs no DLL beside the system's;
#   - compares the shown dialog, window by window, with its form model (uidriver --layout), also
#     when its stored position lies off the screen;
#   - checks the dialog keyboard: Enter, Esc, Alt+Y, Alt+N and Tab, and pasting into the edits
#     (uidriver --keys);
#   - saves a screenshot of the dialog as dialog.png in the build tree;
#   - runs every end-to-end case of tests/e2e/ through zt47.exe driven by uidriver.exe with the
#     case's dialog script; each must leave the bytes that the native run leaves;
#   - runs one case from a folder so deep that the path of JWC_TEMP.TXT is 255 characters long;
#   - starts the tool by hand after a host-started run that was cancelled, in the same folder
#     (tests/e2e/host-file-taken.sh): nothing may be drawn; and once the host has written the same
#     file anew, it draws;
#   - runs one case with the temporary files of ended runs in the folder, old and recent
#     (tests/e2e/leftovers.sh): only the old ones may go;
#   - runs the faults that other programs cause (tests/e2e/file-faults.sh): zt12.dat or
#     JWC_TEMP.TXT held open, zt12.dat read-only; each must be reported and keep both files; and
#     the temporary file of either save held for 300 ms, which the tool must get through;
#   - shows the dialog at 96, 120, 144 and 192 dpi in a session of its own
#     (tests/e2e/display-scaling.sh): the layout scaled, every caption whole, the stored position
#     kept, a screenshot of each as dialog-DPI.png in the build tree.
# ZT47_MINGW_BUILD names an already configured MinGW build tree to use instead of the preset's.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${ZT47_MINGW_BUILD:-build/mingw}
if [ -z "${ZT47_MINGW_BUILD:-}" ]; then
    cmake --preset mingw >/dev/null
fi
cmake --build "$build" -j2 --target zt47 uidriver
runner=(bash tools/uidriver/run-under-wine.sh "$build")
sample=tests/e2e/below-new-point

echo "--- DLLs imported by zt47.exe"
imports=$(x86_64-w64-mingw32-objdump -p "$build/app/zt47.exe" | sed -n 's/.*DLL Name: //p')
echo "$imports"
if grep -qiE 'libstdc|libgcc|libwinpthread' <<<"$imports"; then
    echo "zt47.exe needs a MinGW run-time DLL" >&2
    exit 1
fi

source scripts/wine-env.sh
work=$(mktemp -d)
trap 'rm -rf "$work"; zt47_wine_cleanup' EXIT
wineserver -p # one wineserver for every run below; the cleanup ends it

echo "--- the dialog against its form model, and its keyboard"
cp "$sample/JWC_TEMP.TXT" "$sample/zt12.dat" "$work/"
"${runner[@]}" --layout "$work"
"${runner[@]}" --keys "$work"
echo "--- the dialog stored on a monitor that is gone shows on the screen"
cp tests/e2e/offscreen-position/zt12.dat "$work/"
"${runner[@]}" --layout "$work"

echo "--- screenshot"
bash scripts/wine-screenshot.sh "$build" "$sample" "$build/dialog.png"

echo "--- end-to-end cases through zt47.exe"
passed=0
failed=0
# Runs a command and counts it; with a NAME, also prints "ok   NAME" or "FAIL NAME" (the scripts
# run without one print their own).
counted() { # NAME|"" COMMAND...
    local name=$1
    shift
    if "$@"; then
        [ -n "$name" ] && echo "ok   $name"
        passed=$((passed + 1))
    else
        [ -n "$name" ] && echo "FAIL $name"
        failed=$((failed + 1))
    fi
    return 0
}
for case_dir in tests/e2e/*/; do
    case_dir=${case_dir%/}
    if [ ! -e "$case_dir/dialog.txt" ] && [ ! -e "$case_dir/step1/dialog.txt" ]; then
        continue
    fi
    counted "$(basename "$case_dir")" bash tests/e2e/run-case.sh "$case_dir" "${runner[@]}"
done
echo "--- a folder whose JWC_TEMP.TXT has a path of 255 characters"
counted long-folder.below-new-point bash tests/e2e/run-case.sh tests/e2e/below-new-point \
    bash tests/e2e/long-folder.sh 255 "${runner[@]}"
echo "--- leftover temporary files: an ended run's old ones go, a recent one stays"
counted leftovers.below-new-point bash tests/e2e/run-case.sh tests/e2e/below-new-point \
    bash tests/e2e/leftovers.sh --foreign-ids "${runner[@]}"
echo "--- a host file that a cancelled run took, started again by hand; the same bytes written anew"
for ending in cancel rewritten; do
    counted "host-file-taken.$ending" bash tests/e2e/host-file-taken.sh "$ending" "${runner[@]}"
done
echo "--- files that other programs hold, and a read-only zt12.dat"
counted "" bash tests/e2e/file-faults.sh "$build"
echo "--- the dialog at 96, 120, 144 and 192 dpi"
counted "" bash tests/e2e/display-scaling.sh "$build" "$build"
echo "wine-e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
