#!/usr/bin/env bash
# A runner for run-case.sh that runs the tool in a folder so deep that the full path of its
# JWC_TEMP.TXT, as Windows names it under Wine (Z:\...), is LENGTH characters long; the names of
# the temporary files beside it are then longer than MAX_PATH. The case's files are moved there
# before the run and back afterwards, for run-case.sh to compare; nothing else may be left there.
#
#   run-case.sh CASE_DIR long-folder.sh LENGTH RUNNER [ARGS...]
set -uo pipefail

length=$1
shift
runner=("${@:1:$#-2}")
work=$(realpath "${*:$#-1:1}")
script=${*:$#:1}

# "Z:" + the folder + "\JWC_TEMP.TXT" is LENGTH long: the folder grows below WORK by components
# of a separator and up to 100 characters.
extra=$((length - 2 - ${#work} - 13))
deep=$work
while [ "$extra" -gt 1 ]; do
    take=$((extra > 101 ? 101 : extra))
    [ $((extra - take)) -eq 1 ] && take=$((take - 1)) # leave room for one more component
    deep="$deep/$(head -c $((take - 1)) /dev/zero | tr '\0' d)"
    extra=$((extra - take))
done
top=${deep#"$work"/}
top=$work/${top%%/*}
mkdir -p "$deep"
trap 'rm -rf "$top"' EXIT
windows="Z:${deep//\//\\}\\JWC_TEMP.TXT"
if [ "${#windows}" -ne "$length" ]; then
    echo "long-folder.sh: the path is ${#windows} characters, not $length" >&2
    exit 2
fi

for name in JWC_TEMP.TXT zt12.dat; do
    [ -e "$work/$name" ] && mv "$work/$name" "$deep/"
done
"${runner[@]}" "$deep" "$script"
status=$?
for name in JWC_TEMP.TXT zt12.dat; do
    [ -e "$deep/$name" ] && mv "$deep/$name" "$work/"
done
# The tool's own records (zt47-taken.txt, zt47-history.txt) belong there; nothing else may stay.
left=$(ls -A "$deep" | grep -v -x -e zt47-taken.txt -e zt47-history.txt)
if [ -n "$left" ]; then
    echo "long-folder.sh: the tool left more behind: $left" >&2
    status=1
fi
exit $status
