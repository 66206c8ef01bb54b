#!/usr/bin/env bash
# A confirmed run whose settings file cannot be written keeps the earlier settings file byte for
# byte, while the answer file is written as usual.
#
#   unwritable-settings.sh CASE_DIR RUNNER [ARGS...]
#
# CASE_DIR is an ordinary one-run case that draws. Writing works even for root here: the runner
# writes each file through a temporary file named .NAME.PID-N.tmp beside it, and folders of those
# names for the runner's process block every attempt for zt12.dat. The runner reads its script from
# standard input, so the folders are in place before the dialog is shown.
set -uo pipefail

case_dir=$(cd "$1" && pwd)
shift
work=$(mktemp -d)
scratch=$(mktemp -d)
trap 'rm -rf "$work" "$scratch"' EXIT

cp "$case_dir/JWC_TEMP.TXT" "$case_dir/zt12.dat" "$work/"
mkfifo "$scratch/script"
"$@" "$work" <"$scratch/script" >"$scratch/messages.txt" &
pid=$!
for n in $(seq 0 299); do
    mkdir "$work/.zt12.dat.$pid-$n.tmp"
done
cat "$case_dir/dialog.txt" >"$scratch/script"
wait $pid
status=$?

failed=0
[ $status -eq 0 ] || { echo "FAIL: runner exited with status $status" >&2; failed=1; }
cmp -s "$case_dir/zt12.dat" "$work/zt12.dat" ||
    { echo "FAIL: zt12.dat changed although it could not be written" >&2; failed=1; }
cmp -s "$case_dir/expect/JWC_TEMP.TXT" "$work/JWC_TEMP.TXT" ||
    { echo "FAIL: JWC_TEMP.TXT differs from the case's answer" >&2; failed=1; }
if find "$work" -maxdepth 1 -type f -name '.zt12.dat.*' | grep -q .; then
    echo "FAIL: a temporary settings file was left behind" >&2
    failed=1
fi
exit $failed
