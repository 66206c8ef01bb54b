#!/usr/bin/env bash
# Two builds of one commit in two different folders give the same zt47.exe and the same zip.
#
#   reproducible.sh ZIP
#
# ZIP is the package that scripts/package.sh made in this tree (and zt47.exe the one in its
# build/mingw). The tree's files, as they are in the working copy, are copied into a folder of
# another name and length, packaged there with the same date, and both results compared byte for
# byte.
set -uo pipefail

if [ $# -ne 1 ]; then
    echo "usage: reproducible.sh ZIP" >&2
    exit 2
fi
zip_file=$(realpath "$1")
cd "$(dirname "$0")/../.."
epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}

elsewhere=$(mktemp -d)
trap 'rm -rf "$elsewhere"' EXIT
copy=$elsewhere/another/folder/for/the/same/sources
mkdir -p "$copy"
git ls-files -z --cached --others --exclude-standard |
    tar --null --files-from=- --ignore-failed-read -cf - | tar -xf - -C "$copy"

echo "--- packaging the same sources in $copy"
if ! SOURCE_DATE_EPOCH=$epoch bash "$copy/scripts/package.sh" >"$elsewhere/package.log" 2>&1; then
    tail -20 "$elsewhere/package.log"
    echo "FAIL: the second package could not be built" >&2
    exit 1
fi

failed=0
compare() { # WHAT FIRST SECOND
    if cmp -s "$2" "$3"; then
        echo "same $1: $(sha256sum <"$2" | cut -c1-16)"
    else
        echo "FAIL: $1 differs between the two builds:" >&2
        cmp -l "$2" "$3" | head -5 >&2
        failed=1
    fi
}
compare zt47.exe build/mingw/app/zt47.exe "$copy/build/mingw/app/zt47.exe"
compare zip "$zip_file" "$copy/dist/$(basename "$zip_file")"
exit $failed
