#!/usr/bin/env bash
# A runner for run-case.sh that first leaves in the tool's folder what runs ended hard leave: the
# temporary files of both files, of a process that has ended and of one that still runs, beside
# files and a folder that only look alike. The tool must remove exactly the ended process's files:
#
#   run-case.sh CASE_DIR leftovers.sh RUNNER [ARGS...]
#
# Afterwards what must stay is checked and removed, so that run-case.sh compares the case's own
# files as usual. Needs the native zt47-run: the process ids are this system's.
set -uo pipefail

runner=("${@:1:$#-2}")
work=${*:$#-1:1}
script=${*:$#:1}

ended=$(bash -c 'echo $$')
sleep 600 &
running=$!
trap 'kill $running 2>/dev/null' EXIT

stale=(".JWC_TEMP.TXT.$ended-0.tmp" ".zt12.dat.$ended-1.tmp")
kept=(".JWC_TEMP.TXT.$running-0.tmp" ".zt12.dat.$running-5.tmp" ".other.txt.$ended-0.tmp"
    ".zt12.dat.$ended-1.tmp.bak" "zt12.dat.$ended-1.tmp")
for name in "${stale[@]}" "${kept[@]}"; do
    printf 'half-written' >"$work/$name"
done
mkdir "$work/.zt12.dat.$ended-2.tmp"
kept+=(".zt12.dat.$ended-2.tmp")

"${runner[@]}" "$work" "$script"
status=$?

for name in "${stale[@]}"; do
    if [ -e "$work/$name" ]; then
        echo "leftovers.sh: $name of an ended process was not removed" >&2
        status=1
    fi
done
for name in "${kept[@]}"; do
    if [ ! -e "$work/$name" ]; then
        echo "leftovers.sh: $name was removed, though it is not an ended run's" >&2
        status=1
    fi
    rm -rf "${work:?}/$name"
done
exit $status
