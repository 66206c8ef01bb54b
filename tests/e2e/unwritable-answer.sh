#!/usr/bin/env bash
# A confirmed run whose answer cannot be written tells the user so, leaves the host's file byte for
# byte (its "hq" draws nothing) and no temporary file, and keeps the settings file byte for byte,
# so that the chain does not move on; the next run, once the obstacle is gone, draws from the old
# chain exactly as the case expects.
#
#   unwritable-answer.sh OBSTACLE CASE_DIR RUNNER [ARGS...]
#
# CASE_DIR is an ordinary one-run case that draws. OBSTACLE is what stands in the answer's way:
#   full-disk  the tool's folder is a small file system filled up; where no file system can be
#              mounted, a file-size limit below the answer's size stands in for it
#   locked     JWC_TEMP.TXT cannot be replaced: it is made immutable; where that is not possible,
#              folders take every name the runner would give its temporary file
# Both need the native zt47-run, since they act on its process and its folder. (Under Wine, a
# host file that another program holds open stands in the answer's way: file-faults.sh.)
set -uo pipefail

if [ $# -lt 3 ]; then
    echo "usage: unwritable-answer.sh full-disk|locked CASE_DIR RUNNER [ARGS...]" >&2
    exit 2
fi
obstacle=$1
case_dir=$(cd "$2" && pwd)
shift 2
message="message: 作図データ（JWC_TEMP.TXT）を書き込む事が出来ませんでした。何も作図されていません。"
work=$(mktemp -d)
scratch=$(mktemp -d)
mounted=0
immutable=0
failed=0

cleanup() {
    [ "$immutable" -eq 1 ] && chattr -i "$work/JWC_TEMP.TXT" 2>/dev/null
    [ "$mounted" -eq 1 ] && umount "$work" 2>/dev/null
    rm -rf "$work" "$scratch"
}
trap cleanup EXIT

fail() {
    echo "FAIL ($obstacle): $*" >&2
    failed=1
}

cp "$case_dir/zt12.dat" "$case_dir/JWC_TEMP.TXT" "$scratch/"

# Runs the case's dialog on the work folder. With a setup that needs the runner's process id, the
# runner reads its script from a FIFO, so that the setup is done before the dialog is shown.
run_dialog() { # RUNNER [ARGS...]
    local status
    if [ "$setup" = no_setup ]; then
        "$@" "$work" "$case_dir/dialog.txt" >"$scratch/messages.txt"
        status=$?
    else
        mkfifo "$scratch/script"
        "$@" "$work" <"$scratch/script" >"$scratch/messages.txt" &
        local pid=$!
        "$setup" "$pid"
        cat "$case_dir/dialog.txt" >"$scratch/script"
        wait "$pid"
        status=$?
        rm -f "$scratch/script"
    fi
    [ "$status" -eq 0 ] || fail "runner exited with status $status"
}

block_temporary_names() { # PID
    for n in $(seq 0 299); do
        mkdir "$work/.JWC_TEMP.TXT.$1-$n.tmp"
    done
}

setup=no_setup
cp "$scratch/zt12.dat" "$work/"
case $obstacle in
full-disk)
    if mount -t tmpfs -o size=16k tmpfs "$work" 2>/dev/null; then
        mounted=1
        cp "$scratch"/* "$work/"
        dd if=/dev/zero of="$work/filler" bs=1k 2>/dev/null
    else
        echo "note: no file system can be mounted here; a file-size limit stands in for it"
        cp "$scratch/JWC_TEMP.TXT" "$work/"
        answer_size=$(stat -c %s "$case_dir/expect/JWC_TEMP.TXT")
        limit=$(((answer_size - 1) / 512)) # in blocks of 512 bytes
        # The limit holds for the runner alone; its output goes through a pipe, which it does not
        # limit, to the messages file.
        set -- bash -c 'set -o pipefail; (trap "" XFSZ; ulimit -f '"$limit"'; exec "$@") | cat' \
            limited "$@"
    fi
    ;;
locked)
    cp "$scratch/JWC_TEMP.TXT" "$work/"
    if chattr +i "$work/JWC_TEMP.TXT" 2>/dev/null; then
        immutable=1
    else
        echo "note: no immutable files here; folders take the temporary file's names instead"
        setup=block_temporary_names
    fi
    ;;
*)
    echo "unknown obstacle: $obstacle" >&2
    exit 2
    ;;
esac

run_dialog "$@"

if [ "$(cat "$scratch/messages.txt")" != "$message" ]; then
    fail "the runner printed something else than the one message:"
    cat "$scratch/messages.txt" >&2
fi
cmp -s "$scratch/zt12.dat" "$work/zt12.dat" || fail "zt12.dat changed although nothing was drawn"
cmp -s "$scratch/JWC_TEMP.TXT" "$work/JWC_TEMP.TXT" || fail "the host's file changed"
if find "$work" -maxdepth 1 -type f -name '.JWC_TEMP.TXT.*' | grep -q .; then
    fail "a temporary answer file was left behind"
fi

# The obstacle gone, the next run continues from the chain as it was before.
[ "$immutable" -eq 1 ] && chattr -i "$work/JWC_TEMP.TXT" && immutable=0
rm -rf "$work/JWC_TEMP.TXT" "$work/filler" "$work"/.JWC_TEMP.TXT.*
cp "$scratch/JWC_TEMP.TXT" "$work/"
setup=no_setup
if [ "$obstacle" = full-disk ] && [ "$mounted" -eq 0 ]; then
    shift 4 # drop the file-size limit
fi
run_dialog "$@"
cmp -s "$case_dir/expect/JWC_TEMP.TXT" "$work/JWC_TEMP.TXT" || fail "the next run's answer differs"
cmp -s "$case_dir/expect/zt12.dat" "$work/zt12.dat" || fail "the next run's settings differ"
[ -s "$scratch/messages.txt" ] && fail "the next run printed: $(cat "$scratch/messages.txt")"
exit $failed
