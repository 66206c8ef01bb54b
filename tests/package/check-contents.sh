#!/usr/bin/env bash
# Checks the release package's files as a drafter receives them.
#
#   check-contents.sh ZIP VERSION
#
# - the zip holds exactly zt47/zt47.exe, zt47/zt47.bat, zt47/readme-ja.txt and zt47/LICENSE.txt;
# - zt47.bat decodes in code page 932, ends every line with CR LF, and declares the external
#   transformation to the host: "REM " and the tool's title first, then the directives #jww, #cd,
#   #hf (the drawing's file name), #1 and #2 with their prompts and #e, in that order, then one
#   line that runs zt47.exe;
# - readme-ja.txt is UTF-8 with the mark, ends every line with CR LF and names the version;
# - LICENSE.txt is the tree's LICENSE with every line ended by CR LF.
set -uo pipefail

if [ $# -ne 2 ]; then
    echo "usage: check-contents.sh ZIP VERSION" >&2
    exit 2
fi
zip_file=$1
version=$2
title="zt47－寸法値が離れた垂直寸法線を作図＋"
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

files=$(mktemp -d)
trap 'rm -rf "$files"' EXIT

listing=$(unzip -Z1 "$zip_file" | sort | tr '\n' ' ')
expected="zt47/LICENSE.txt zt47/readme-ja.txt zt47/zt47.bat zt47/zt47.exe "
[ "$listing" = "$expected" ] || fail "the zip holds [$listing], not [$expected]"
unzip -q "$zip_file" -d "$files" || fail "the zip does not unpack"
dir=$files/zt47

# Every line ends with CR LF: no LF without its CR, and the file ends with a line end.
crlf_only() { # FILE
    [ "$(tail -c 2 "$1" | od -An -tx1 | tr -d ' \n')" = "0d0a" ] &&
        ! LC_ALL=C grep -q $'[^\r]$\|^$' "$1"
}

for name in zt47.bat readme-ja.txt LICENSE.txt; do
    crlf_only "$dir/$name" || fail "$name has a line not ended by CR LF"
done

if bat=$(iconv -f CP932 -t UTF-8 "$dir/zt47.bat" 2>/dev/null); then
    mapfile -t lines < <(printf '%s\n' "$bat" | tr -d '\r')
    [ "${lines[0]:-}" = "REM $title" ] || fail "zt47.bat's first line is not \"REM $title\""
    directives=""
    runs=()
    for line in "${lines[@]:1}"; do
        case $line in
        "REM #jww" | "REM #cd" | "REM #hf" | "REM #e") directives+="${line#REM } " ;;
        "REM #1 "?* | "REM #2 "?*) directives+="$(cut -d' ' -f2 <<<"$line") " ;;
        REM*) fail "zt47.bat has an unexpected directive: $line" ;;
        *) runs+=("$line") ;;
        esac
    done
    [ "$directives" = "#jww #cd #hf #1 #2 #e " ] ||
        fail "zt47.bat's directives are [$directives], not [#jww #cd #hf #1 #2 #e ]"
    [ "${#runs[@]}" -eq 1 ] && [[ ${runs[0]} == *zt47.exe* ]] ||
        fail "zt47.bat does not end with one line that runs zt47.exe"
    [ "${lines[-1]}" = "${runs[0]:-}" ] || fail "zt47.bat has lines after the one that runs the tool"
else
    fail "zt47.bat is not text in code page 932"
fi

[ "$(head -c 3 "$dir/readme-ja.txt" | od -An -tx1 | tr -d ' \n')" = "efbbbf" ] ||
    fail "readme-ja.txt does not begin with the UTF-8 mark"
iconv -f UTF-8 -t UTF-8 "$dir/readme-ja.txt" >/dev/null 2>&1 || fail "readme-ja.txt is not UTF-8"
grep -q "バージョン $version" "$dir/readme-ja.txt" || fail "readme-ja.txt does not name version $version"
grep -q "@VERSION@" "$dir/readme-ja.txt" && fail "readme-ja.txt still holds @VERSION@"

licence=$(dirname "$0")/../../LICENSE
tr -d '\r' <"$dir/LICENSE.txt" | cmp -s - "$licence" ||
    fail "LICENSE.txt is not the licence in LICENSE"

[ $failed -eq 0 ] && echo "package contents: ok"
exit $failed
