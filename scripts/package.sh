#!/usr/bin/env bash
# Builds the release package that a drafter unzips and points the host at:
#
#   dist/zt47-VERSION-windows-x64.zip
#     zt47/zt47.exe       the release build: static, stripped, only system DLLs
#     zt47/zt47.bat       the host's declaration of the external transformation (code page 932)
#     zt47/readme-ja.txt  the Japanese guide (UTF-8 with mark)
#     zt47/LICENSE.txt    the licence (LICENSE), named .txt so that Windows opens it
#
#   bash scripts/package.sh
#
# VERSION is the project's version in CMakeLists.txt. The package is reproducible: two builds of
# one commit, in any two folders, give the same bytes. The zip's entries carry the commit's date
# (SOURCE_DATE_EPOCH instead, when set, as it must be outside a git checkout), in a fixed order,
# with fixed permissions and no other attributes. Installs what the machine lacks first.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/install-deps.sh

build=build/mingw # the MinGW preset's tree: a release build
echo "==> Building zt47.exe (MinGW-w64, release) in $build"
cmake --preset mingw >/dev/null
cmake --build --preset mingw --target zt47
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
if [ -z "$version" ]; then
    echo "package: no project version in $build/CMakeCache.txt" >&2
    exit 1
fi

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) || {
        echo "package: not a git checkout; set SOURCE_DATE_EPOCH to the date to stamp" >&2
        exit 1
    }
fi

staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
folder=$staging/zt47
mkdir "$folder"

# Text files for Windows: CR LF line ends (an existing CR is not doubled).
crlf() { sed 's/\r$//; s/$/\r/'; }

cp "$build/app/zt47.exe" "$folder/zt47.exe"
iconv -f UTF-8 -t CP932 package/zt47.bat | crlf >"$folder/zt47.bat"
{
    printf '\xEF\xBB\xBF'
    sed "s/@VERSION@/$version/g" package/readme-ja.txt | crlf
} >"$folder/readme-ja.txt"
crlf <LICENSE >"$folder/LICENSE.txt"

entries=(zt47/zt47.exe zt47/zt47.bat zt47/readme-ja.txt zt47/LICENSE.txt)
chmod 755 "$folder"
chmod 644 "$folder"/*
for entry in "${entries[@]}"; do
    touch -d "@$SOURCE_DATE_EPOCH" "$staging/$entry"
done

mkdir -p dist
zip_file=$root/dist/zt47-$version-windows-x64.zip
rm -f "$zip_file"
# -X: no owner or time attributes beyond the entry's date; -D: no folder entries; TZ: the
# entries' date is written in local time, so it is fixed too.
(cd "$staging" && TZ=UTC zip -q -X -D -9 "$zip_file" "${entries[@]}")

echo "==> $zip_file"
unzip -l "$zip_file"
sha256sum "$zip_file" | sed 's/ .*//; s/^/sha256 /'
