#!/usr/bin/env bash
# Checks what `cmake --install` put under a prefix: exactly the package's files (the three static
# libraries, the public headers, the package configuration for one build type, the MinGW-w64
# toolchain file), the project's version in the version file and in the version macros, and every
# header compiling on its own with nothing but the prefix's include folder.
#
#   check-install.sh PREFIX VERSION CXX [CXX_FLAGS...]
#
# CXX is the compiler of the build that was installed (g++, or x86_64-w64-mingw32-g++).
set -uo pipefail

if [ $# -lt 3 ]; then
    echo "usage: check-install.sh PREFIX VERSION CXX [CXX_FLAGS...]" >&2
    exit 2
fi
prefix=$(realpath "$1")
version=$2
shift 2
compiler=("$@")
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

headers=(exchange/JwwGaibu.h exchange/JwwTable.h exchange/JwwVersion.h os/ChunkMemory.h os/FileOps.h
    os/Keyboard.h os/TextFile.h util/MyFunc.h)
expected=$(
    for header in "${headers[@]}"; do echo "include/zt47/$header"; done
    for layer in exchange os util; do echo "lib/libzt47_$layer.a"; done
    for file in Config ConfigVersion Targets Targets-BUILDTYPE; do
        echo "lib/cmake/zt47exchange/zt47exchange$file.cmake"
    done
    echo "share/zt47exchange/mingw-w64-x86_64.cmake"
)
# The per-build-type file is named after the tree's build type (Targets-release.cmake, ...).
installed=$(cd "$prefix" && find . -type f | sed 's|^\./||' |
    sed 's|zt47exchangeTargets-[a-z]*\.cmake$|zt47exchangeTargets-BUILDTYPE.cmake|')
if [ "$(sort <<<"$installed")" != "$(sort <<<"$expected")" ]; then
    fail "the prefix does not hold exactly the package's files"
    diff <(sort <<<"$expected") <(sort <<<"$installed") >&2
fi

grep -qxF "set(PACKAGE_VERSION \"$version\")" \
    "$prefix/lib/cmake/zt47exchange/zt47exchangeConfigVersion.cmake" ||
    fail "the package's version is not $version"
grep -qxF "#define ZT47EXCHANGE_VERSION_STRING \"$version\"" \
    "$prefix/include/zt47/exchange/JwwVersion.h" ||
    fail "the version macros do not say $version"

# From an empty folder, so that a quoted include cannot reach this source tree.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for header in "${headers[@]}"; do
    (cd "$scratch" && echo "#include \"$header\"" |
        "${compiler[@]}" -std=c++20 -fsyntax-only -x c++ -I "$prefix/include/zt47" -) ||
        fail "$header does not compile with the prefix alone"
done

[ $failed -eq 0 ] && echo "installed package in $prefix: ok"
exit $failed
