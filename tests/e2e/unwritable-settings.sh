#!/usr/bin/env bash
# A confirmed run whose settings file cannot be written draws the answer as usual, keeps the
# earlier settings file byte for byte, leaves no temporary file, and tells the user that the
# settings (and with them the chain) were not stored.
#
#   unwritable-settings.sh OBSTACLE CASE_DIR RUNNER [ARGS...]
#
# CASE_DIR is an ordinary one-run case that draws. OBSTACLE is what stands in the way:
#   temporary-names  folders take every name the runner would give the temporary settings file,
#                    so writing it fails at once; this works even for root. The runner reads its
#                    script from a FIFO, so the folders are in place before the dialog is shown.
#   immutable        zt12.dat cannot be replaced, as a read-only file on Windows: it is made
#                    immutable, which stays so, and the runner gives up at once (the check is
#                    skipped, with a note, where the flag cannot be set).
# Both need the native zt47-run, since they act on its process and its folder.
set -uo pipefail

if [ $# -lt 3 ]; then
    echo "usage: unwritable-settings.sh temporary-names|immutable CASE_DIR RUNNER [ARGS...]" >&2
    exit 2
fi
obstacle=$1
case_dir=$(cd "$2" && pwd)
shift 2
message="message: 寸法は作図しましたが、設定ファイル（zt12.dat）を書き込む事が出来ませんでした。次回は今回の寸法ではなく、その前の寸法から続けて作図されます。zt12.dat を使用しているプログラムを終了し、zt12.dat が読み取り専用になっていればその属性を解除して下さい。"
work=$(mktemp -d)
scratch=$(mktemp -d)
immutable=0
cleanup() {
    [ "$immutable" -eq 1 ] && chattr -i "$work/zt12.dat" 2>/dev/null
    rm -rf "$work" "$scratch"
}
trap cleanup EXIT

cp "$case_dir/JWC_TEMP.TXT" "$case_dir/zt12.dat" "$work/"
case $obstacle in
temporary-names)
    mkfifo "$scratch/script"
    "$@" "$work" <"$scratch/script" >"$scratch/messages.txt" &
    pid=$!
    for n in $(seq 0 299); do
        mkdir "$work/.zt12.dat.$pid-$n.tmp"
    done
    cat "$case_dir/dialog.txt" >"$scratch/script"
    wait $pid
    status=$?
    rmdir "$work"/.zt12.dat.*.tmp
    ;;
immutable)
    if ! chattr +i "$work/zt12.dat" 2>/dev/null; then
        echo "note: no immutable files here; skipped"
        exit 0
    fi
    immutable=1
    "$@" "$work" "$case_dir/dialog.txt" >"$scratch/messages.txt"
    status=$?
    chattr -i "$work/zt12.dat" && immutable=0
    ;;
*)
    echo "unknown obstacle: $obstacle" >&2
    exit 2
    ;;
esac

failed=0
fail() {
    echo "FAIL ($obstacle): $*" >&2
    failed=1
}
[ $status -eq 0 ] || fail "runner exited with status $status"
[ "$(cat "$scratch/messages.txt")" = "$message" ] ||
    fail "the runner printed something else than the one message: $(cat "$scratch/messages.txt")"
cmp -s "$case_dir/zt12.dat" "$work/zt12.dat" || fail "zt12.dat changed although it could not be written"
cmp -s "$case_dir/expect/JWC_TEMP.TXT" "$work/JWC_TEMP.TXT" ||
    fail "JWC_TEMP.TXT differs from the case's answer"
# Besides the two files, only the tool's own records may be there (zt47-taken.txt and
# zt47-history.txt, tested on their own): no temporary file.
left=$(cd "$work" && ls -A | grep -v -x -e zt47-taken.txt -e zt47-history.txt | tr '\n' ' ')
[ "$left" = "JWC_TEMP.TXT zt12.dat " ] || fail "the folder holds more than the two files: $left"
exit $failed
