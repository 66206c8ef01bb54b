#!/usr/bin/env bash
# A host file that a run started by the host has taken stays in the folder when that run ends
# without an answer. Started by hand afterwards, in the same folder, the tool must take it for what
# it is: OK draws nothing, says so, and leaves JWC_TEMP.TXT and the chain record in zt12.dat
# (lines 23 to 31) byte for byte as the first run left them. The host writing the same bytes anew
# (a new last-write time) is a new start and draws.
#
#   host-file-taken.sh ENDING RUNNER [ARGS...]
#
# ENDING, how the first run ends:
#   cancel, close-box       Cancel, the close box
#   inside, zero-length     OK refused: the new point inside the previous dimension, a zero length
#   failed-check            an OK check fails, then Cancel
#   killed                  the process is killed once the dialog is up (the native zt47-run only:
#                           it reads its script from a FIFO and is killed while it waits)
#   rewritten               Cancel; then the host writes the same file again, and OK draws
# The runner is called as run-case.sh calls it: RUNNER [ARGS...] WORKDIR SCRIPT.
set -uo pipefail

if [ $# -lt 2 ]; then
    echo "usage: host-file-taken.sh ENDING RUNNER [ARGS...]" >&2
    exit 2
fi
ending=$1
shift
cases=$(cd "$(dirname "$0")" && pwd)
not_started="message: Jw_cad の外部変形で２点を指示して起動されていない（JWC_TEMP.TXT に今回の指示点がない）ため、何も作図していません。直前の寸法の記録もそのままです。ダイアログの設定は保存しました。"
work=$(mktemp -d)
scratch=$(mktemp -d)
trap 'rm -rf "$work" "$scratch"' EXIT
failed=0
fail() {
    echo "FAIL $ending: $*" >&2
    failed=1
}

case_dir=$cases/below-new-point
first="Cancel"
case $ending in
cancel | rewritten | killed) ;;
close-box) first="Close" ;;
inside) case_dir=$cases/inside-refusal first="OK" ;;
zero-length) case_dir=$cases/zero-length-refusal first=$(cat "$case_dir/dialog.txt") ;;
failed-check) first=$'ComboBox1=-1\nOK\nCancel' ;;
*)
    echo "unknown ending: $ending" >&2
    exit 2
    ;;
esac
cp "$case_dir/JWC_TEMP.TXT" "$case_dir/zt12.dat" "$work/"
printf '%s\n' "$first" >"$scratch/first.txt"
printf 'OK\n' >"$scratch/ok.txt"

if [ "$ending" = killed ]; then
    mkfifo "$scratch/script"
    "$@" "$work" <"$scratch/script" >/dev/null &
    pid=$!
    exec 3>"$scratch/script" # the runner waits on its script while the dialog is up
    for _ in $(seq 100); do
        [ -e "$work/zt47-taken.txt" ] && break
        sleep 0.05
    done
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null
    exec 3>&-
    [ -e "$work/zt47-taken.txt" ] || fail "the run did not remember the host file before it was killed"
else
    "$@" "$work" "$scratch/first.txt" >/dev/null || fail "the first run failed"
fi
cp "$work/JWC_TEMP.TXT" "$scratch/host-after-first"
record() { tr -d '\r' <"$1" | sed -n '23,31p'; }
record "$work/zt12.dat" >"$scratch/record-after-first"

if [ "$ending" = rewritten ]; then
    touch -d "@$(($(date +%s) + 5))" "$work/JWC_TEMP.TXT"
    "$@" "$work" "$scratch/ok.txt" >"$scratch/messages.txt" || fail "the second run failed"
    [ ! -s "$scratch/messages.txt" ] || fail "it said: $(cat "$scratch/messages.txt")"
    cmp -s "$case_dir/expect/JWC_TEMP.TXT" "$work/JWC_TEMP.TXT" ||
        fail "the host's new file was not answered as a start by the host"
    exit $failed
fi

"$@" "$work" "$scratch/ok.txt" >"$scratch/messages.txt" || fail "the start by hand failed"
[ "$(tr -d '\r' <"$scratch/messages.txt")" = "$not_started" ] ||
    fail "it said: $(cat "$scratch/messages.txt")"
cmp -s "$scratch/host-after-first" "$work/JWC_TEMP.TXT" || fail "JWC_TEMP.TXT changed"
record "$work/zt12.dat" | cmp -s "$scratch/record-after-first" - || fail "the chain record moved"
exit $failed
