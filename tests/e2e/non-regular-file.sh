#!/usr/bin/env bash
# A runner for run-case.sh that first puts something that is no regular file where one of the
# tool's files is expected, so that a case of that file missing shows the same result:
#
#   run-case.sh CASE_DIR non-regular-file.sh KIND NAME RUNNER [ARGS...]
#
# KIND is "fifo" (a FIFO that no one writes to), "zero" or "urandom" (a symbolic link to that
# endless device) or "folder" (an empty folder); NAME is JWC_TEMP.TXT or zt12.dat. The runner is
# stopped after a generous bound, so a tool that waits or reads without end fails instead of
# hanging (status 124). Afterwards a thing that the tool left as it was is removed again, as a
# missing file stays missing; one that the tool replaced by a regular file stays, for run-case.sh
# to compare; a folder that is no longer empty fails.
set -uo pipefail

kind=$1 name=$2
shift 2
runner=("${@:1:$#-2}")
work=${*:$#-1:1}
script=${*:$#:1}
special="$work/$name"

case $kind in
fifo) mkfifo "$special" ;;
zero | urandom) ln -s "/dev/$kind" "$special" ;;
folder) mkdir "$special" ;;
*)
    echo "non-regular-file.sh: unknown kind $kind" >&2
    exit 2
    ;;
esac

timeout 60 "${runner[@]}" "$work" "$script"
status=$?
[ $status -eq 124 ] && echo "non-regular-file.sh: the runner did not end with $name a $kind" >&2

if [ -p "$special" ] || [ -L "$special" ]; then
    rm "$special"
elif [ -d "$special" ] && ! rmdir "$special"; then
    echo "non-regular-file.sh: the tool wrote into the folder $name" >&2
    status=1
fi
exit $status
