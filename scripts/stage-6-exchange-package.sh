#!/usr/bin/env bash
# The exchange library as a package for other tool authors. Installs it into fresh prefixes from a
# native release build and from the MinGW build, checks what was installed
# (tests/exchange-package/check-install.sh), builds the example transformation examples/relayer,
# copied out of this tree, against each prefix in a fresh tree with nothing but find_package (the
# Windows build with the toolchain file that the prefix holds), and runs it on every case of
# tests/exchange-package/cases/: the native build directly, the Windows build under Wine through
# its batch file (tests/exchange-package/run-cases.sh). Every answer must equal the case's expected
# answer byte for byte, so both builds write the same bytes, and what it tells the user (a
# selection holding a block) must be the case's message. The library's promises to an author
# (tests/exchange-package/contract: a reading that says whether it is whole and why, Esc, memory,
# a failed save, NaN, DataFree, the write-back's count, the version, code page 932) are checked
# through the native prefix the same way, and a prefix of the other platform must be refused when a
# tool is configured.
# ZT47_MINGW_BUILD names an already configured MinGW build tree to use instead of the preset's.
set -euo pipefail
cd "$(dirname "$0")/.."

work=build/exchange-package # every tree and prefix of this stage
version=$(sed -n 's/^project(zt47 VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)

# install_package BUILD_TREE PREFIX: builds the three layers and installs them into a new PREFIX.
install_package() {
    cmake --build "$1" -j2 --target exchange
    rm -rf "$2"
    cmake --install "$1" --prefix "$2" >/dev/null
}

# The sources of the example and of the contract check as another project has them: in folders
# outside this tree, so that nothing but the prefix can provide the library's headers.
outside=$(mktemp -d)
trap 'rm -rf "$outside"' EXIT
cp -R examples/relayer "$outside/relayer"
cp -R tests/exchange-package/contract "$outside/contract"

# build_outside NAME PREFIX TREE [CMAKE_ARGS...]: configures and builds the project NAME (relayer
# or contract) in a new TREE.
build_outside() {
    local name=$1 prefix=$2 tree=$3
    shift 3
    rm -rf "$tree"
    cmake -S "$outside/$name" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_PREFIX_PATH="$PWD/$prefix" "$@" >/dev/null
    cmake --build "$tree" -j2
}

echo "--- native: install, check, build the example and the contract check against it"
cmake -S . -B "$work/lib-native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZT47_TESTS=OFF >/dev/null
install_package "$work/lib-native" "$work/prefix-native"
bash tests/exchange-package/check-install.sh "$work/prefix-native" "$version" g++
build_outside relayer "$work/prefix-native" "$work/relayer-native"
build_outside contract "$work/prefix-native" "$work/contract-native"

echo "--- MinGW: install, check, build the example against it"
mingw=${ZT47_MINGW_BUILD:-build/mingw}
if [ -z "${ZT47_MINGW_BUILD:-}" ]; then
    cmake --preset mingw >/dev/null
fi
install_package "$mingw" "$work/prefix-mingw"
bash tests/exchange-package/check-install.sh "$work/prefix-mingw" "$version" \
    x86_64-w64-mingw32-g++
build_outside relayer "$work/prefix-mingw" "$work/relayer-mingw" \
    --toolchain "$PWD/$work/prefix-mingw/share/zt47exchange/mingw-w64-x86_64.cmake"
imports=$(x86_64-w64-mingw32-objdump -p "$work/relayer-mingw/relayer.exe" |
    sed -n 's/.*DLL Name: //p')
if grep -qiE 'libstdc|libgcc|libwinpthread' <<<"$imports"; then
    echo "relayer.exe needs a MinGW run-time DLL: $imports" >&2
    exit 1
fi

# A build for the other platform is refused when it is configured, saying for which platform the
# prefix is: a native build pointed at the MinGW prefix, a MinGW build at the native one.
# expect_refused TREE PLATFORM_OF_THE_PREFIX CMAKE_ARGS...
expect_refused() {
    local tree=$1 platform=$2
    shift 2
    rm -rf "$tree"
    if cmake -S "$outside/relayer" -B "$tree" -G Ninja "$@" >"$tree.log" 2>&1; then
        echo "a build was configured against the $platform prefix of the other platform" >&2
        exit 1
    fi
    # CMake wraps the reason to its width, wherever the prefix's path puts the line breaks.
    if ! tr -s ' \n' ' ' <"$tree.log" | grep -q "was built for $platform"; then
        echo "the refusal does not say the prefix is for $platform:" >&2
        cat "$tree.log" >&2
        exit 1
    fi
    rm -rf "$tree" "$tree.log"
}
echo "--- a prefix of the other platform is refused at configure time"
expect_refused "$work/refused-native" Windows -DCMAKE_PREFIX_PATH="$PWD/$work/prefix-mingw"
expect_refused "$work/refused-mingw" Linux \
    --toolchain "$PWD/$work/prefix-mingw/share/zt47exchange/mingw-w64-x86_64.cmake" \
    -Dzt47exchange_DIR="$PWD/$work/prefix-native/lib/cmake/zt47exchange"

rm -rf "$outside"
trap - EXIT

failed=0
echo "--- what the library promises an author, through the native prefix"
"$work/contract-native/contract-check" || failed=1
echo "--- the example on its cases"
bash tests/exchange-package/run-cases.sh native "$work/relayer-native/relayer" || failed=1
source scripts/wine-env.sh
cmake --build "$mingw" -j2 --target uidriver # reads relayer's message boxes
bash tests/exchange-package/run-cases.sh wine "$work/relayer-mingw/relayer.exe" \
    examples/relayer/relayer.bat "$mingw/tools/uidriver/uidriver.exe" || failed=1
exit $failed
