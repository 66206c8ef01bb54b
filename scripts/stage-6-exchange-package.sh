#!/usr/bin/env bash
# The exchange library as a package for other tool authors. Installs it into fresh prefixes from a
# native release build and from the MinGW build, checks what was installed
# (tests/exchange-package/check-install.sh), builds the example transformation examples/relayer,
# copied out of this tree, against each prefix in a fresh tree with nothing but find_package, and
# runs it on every case of tests/exchange-package/cases/: the native build directly, the Windows
# build under Wine through its batch file (tests/exchange-package/run-cases.sh). Every answer must
# equal the case's expected answer byte for byte, so both builds write the same bytes, and what it
# tells the user (a selection holding a block) must be the case's message.
# ZT47_MINGW_BUILD names an already configured MinGW build tree to use instead of the preset's.
set -euo pipefail
cd "$(dirname "$0")/.."

work=build/exchange-package # every tree and prefix of this stage
version=$(sed -n 's/^project(zt47 VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
toolchain=$PWD/cmake/mingw-w64-x86_64.cmake

# install_package BUILD_TREE PREFIX: builds the three layers and installs them into a new PREFIX.
install_package() {
    cmake --build "$1" -j2 --target exchange
    rm -rf "$2"
    cmake --install "$1" --prefix "$2" >/dev/null
}

# The example's sources as another project has them: in a folder outside this tree, so that
# nothing but the prefix can provide the library's headers.
example=$(mktemp -d)
trap 'rm -rf "$example"' EXIT
cp -R examples/relayer/. "$example/"

# build_example PREFIX TREE [CMAKE_ARGS...]: configures and builds relayer in a new TREE.
build_example() {
    local prefix=$1 tree=$2
    shift 2
    rm -rf "$tree"
    cmake -S "$example" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_PREFIX_PATH="$PWD/$prefix" "$@" >/dev/null
    cmake --build "$tree" -j2
}

echo "--- native: install, check, build the example against it"
cmake -S . -B "$work/lib-native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZT47_TESTS=OFF >/dev/null
install_package "$work/lib-native" "$work/prefix-native"
bash tests/exchange-package/check-install.sh "$work/prefix-native" "$version" g++
build_example "$work/prefix-native" "$work/relayer-native"

echo "--- MinGW: install, check, build the example against it"
mingw=${ZT47_MINGW_BUILD:-build/mingw}
if [ -z "${ZT47_MINGW_BUILD:-}" ]; then
    cmake --preset mingw >/dev/null
fi
install_package "$mingw" "$work/prefix-mingw"
bash tests/exchange-package/check-install.sh "$work/prefix-mingw" "$version" \
    x86_64-w64-mingw32-g++
build_example "$work/prefix-mingw" "$work/relayer-mingw" --toolchain "$toolchain"
imports=$(x86_64-w64-mingw32-objdump -p "$work/relayer-mingw/relayer.exe" |
    sed -n 's/.*DLL Name: //p')
if grep -qiE 'libstdc|libgcc|libwinpthread' <<<"$imports"; then
    echo "relayer.exe needs a MinGW run-time DLL: $imports" >&2
    exit 1
fi

rm -rf "$example"
trap - EXIT

echo "--- the example on its cases"
failed=0
bash tests/exchange-package/run-cases.sh native "$work/relayer-native/relayer" || failed=1
source scripts/wine-env.sh
cmake --build "$mingw" -j2 --target uidriver # reads relayer's message boxes
bash tests/exchange-package/run-cases.sh wine "$work/relayer-mingw/relayer.exe" \
    examples/relayer/relayer.bat "$mingw/tools/uidriver/uidriver.exe" || failed=1
exit $failed
