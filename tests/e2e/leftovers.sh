#!/usr/bin/env bash
# A runner for run-case.sh that first leaves in the tool's folder what runs ended hard leave: the
# temporary files of both files, of a process that has ended and of one that still runs, last
# written long ago or just now, beside files and a folder that only look alike. The tool must
# remove exactly the ended process's files that were last written more than ten minutes ago (a
# younger one may belong to a save in progress on another machine that shares the folder):
#
#   run-case.sh CASE_DIR leftovers.sh [--foreign-ids] RUNNER [ARGS...]
#
# Afterwards what must stay is checked and removed, so that run-case.sh compares the case's own
# files as usual. The process ids are this system's; with --foreign-ids (a runner under Wine,
# whose processes have ids of their own) the ended process is one with an id that no process has,
# and no running process is checked.
set -uo pipefail

foreign_ids=0
if [ "${1:-}" = --foreign-ids ]; then
    foreign_ids=1
    shift
fi
runner=("${@:1:$#-2}")
work=${*:$#-1:1}
script=${*:$#:1}

if [ "$foreign_ids" -eq 1 ]; then
    ended=4000000000 # a multiple of four, as Windows's ids are, and beyond any in use
else
    ended=$(bash -c 'echo $$')
    sleep 600 &
    running=$!
    trap 'kill $running 2>/dev/null' EXIT
fi

stale=(".JWC_TEMP.TXT.$ended-0.tmp" ".zt12.dat.$ended-1.tmp")
kept=(".other.txt.$ended-0.tmp" ".zt12.dat.$ended-1.tmp.bak" "zt12.dat.$ended-1.tmp")
recent=(".JWC_TEMP.TXT.$ended-3.tmp" ".zt12.dat.$ended-4.tmp")
if [ "$foreign_ids" -eq 0 ]; then
    kept+=(".JWC_TEMP.TXT.$running-0.tmp" ".zt12.dat.$running-5.tmp")
fi
for name in "${stale[@]}" "${kept[@]}"; do
    printf 'half-written' >"$work/$name"
    touch -d '11 minutes ago' "$work/$name"
done
for name in "${recent[@]}"; do
    printf 'half-written' >"$work/$name"
    touch -d '9 minutes ago' "$work/$name"
done
kept+=("${recent[@]}")
mkdir "$work/.zt12.dat.$ended-2.tmp"
touch -d '11 minutes ago' "$work/.zt12.dat.$ended-2.tmp"
kept+=(".zt12.dat.$ended-2.tmp")

"${runner[@]}" "$work" "$script"
status=$?

for name in "${stale[@]}"; do
    if [ -e "$work/$name" ]; then
        echo "leftovers.sh: $name of an ended process, eleven minutes old, was not removed" >&2
        status=1
    fi
done
for name in "${kept[@]}"; do
    if [ ! -e "$work/$name" ]; then
        echo "leftovers.sh: $name was removed, though it is not an ended run's old file" >&2
        status=1
    fi
    rm -rf "${work:?}/$name"
done
exit $status
