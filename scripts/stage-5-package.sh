#!/usr/bin/env bash
# The release package: builds it (scripts/package.sh), checks its files, shows that a build of the
# same sources in another folder gives the same bytes, and uses it under Wine as a drafter does:
# unpacked under a Japanese folder name with a space, run through its batch file, compared with the
# native runner (tests/package/).
# ZT47_MINGW_BUILD names an already configured MinGW build tree for uidriver.exe and exeinfo.exe.
set -uo pipefail
cd "$(dirname "$0")/.."

bash scripts/package.sh || exit 1
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/mingw/CMakeCache.txt)
zip_file=dist/zt47-$version-windows-x64.zip

failed=0
echo "--- the package's files"
bash tests/package/check-contents.sh "$zip_file" "$version" || failed=1
echo "--- a second build elsewhere"
bash tests/package/reproducible.sh "$zip_file" || failed=1

build=${ZT47_MINGW_BUILD:-build/mingw}
cmake --build "$build" -j2 --target uidriver exeinfo || exit 1
cmake --preset asan >/dev/null && cmake --build --preset asan --target zt47-run || exit 1
source scripts/wine-env.sh
wineserver -p # one wineserver for every run below; the cleanup ends it
bash tests/package/run-as-user.sh "$zip_file" "$version" "$build" \
    build/asan/tools/zt47-run/zt47-run tests/e2e/below-new-point tests/e2e/host-cp932 || failed=1
exit $failed
