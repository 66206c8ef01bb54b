#!/usr/bin/env bash
# Runs one end-to-end case and compares what it leaves behind with the case's expect/ folder.
#
#   run-case.sh CASE_DIR RUNNER [ARGS...]
#
# The runner is called as `RUNNER [ARGS...] WORKDIR SCRIPT` with a fresh working folder that holds
# copies of the case's JWC_TEMP.TXT and zt12.dat (either may be absent); its standard output is
# the case's messages.txt. A case folder is either one run or a chain of runs in the folders
# step1, step2, ... that share one working folder, each step laid out like a case (its inputs are
# copied over the working folder's files before it runs).
#
# Comparison, byte for byte, for JWC_TEMP.TXT and zt12.dat:
#   - listed in expect/UNCHANGED: the file must equal the step's input (or stay absent);
#   - otherwise present in expect/: the file must equal it;
#   - otherwise the file must not exist.
# messages.txt must equal expect/messages.txt (an absent one means no output). The runner must
# exit with status 0.
set -uo pipefail

if [ $# -lt 2 ]; then
    echo "usage: run-case.sh CASE_DIR RUNNER [ARGS...]" >&2
    exit 2
fi
case_dir=$(cd "$1" && pwd)
shift
work=$(mktemp -d)
out=$(mktemp -d)
trap 'rm -rf "$work" "$out"' EXIT
failed=0

fail() {
    echo "FAIL ${step_name}: $*" >&2
    failed=1
}

same_file() { # EXPECTED ACTUAL WHAT
    if [ ! -e "$2" ]; then
        fail "$3 is missing"
    elif ! cmp -s "$1" "$2"; then
        fail "$3 differs from $1"
        diff <(cat -A "$1") <(cat -A "$2") | head -40 >&2
    fi
}

check_file() { # STEP_DIR NAME
    local step_dir=$1 name=$2 expect=$1/expect
    if [ -f "$expect/UNCHANGED" ] && grep -qx "$name" "$expect/UNCHANGED"; then
        if [ -e "$step_dir/$name" ]; then
            same_file "$step_dir/$name" "$work/$name" "$name (must be unchanged)"
        elif [ -e "$work/$name" ]; then
            fail "$name must stay absent"
        fi
    elif [ -e "$expect/$name" ]; then
        same_file "$expect/$name" "$work/$name" "$name"
    elif [ -e "$work/$name" ]; then
        fail "$name must not exist"
    fi
}

steps=()
if [ -d "$case_dir/step1" ]; then
    i=1
    while [ -d "$case_dir/step$i" ]; do
        steps+=("$case_dir/step$i")
        i=$((i + 1))
    done
else
    steps=("$case_dir")
fi

for step_dir in "${steps[@]}"; do
    step_name=$(basename "$case_dir")
    [ "$step_dir" != "$case_dir" ] && step_name="$step_name/$(basename "$step_dir")"
    for name in JWC_TEMP.TXT zt12.dat; do
        if [ -e "$step_dir/$name" ]; then
            cp "$step_dir/$name" "$work/$name"
        fi
    done
    "$@" "$work" "$step_dir/dialog.txt" >"$out/messages.txt"
    status=$?
    [ $status -eq 0 ] || fail "runner exited with status $status"
    check_file "$step_dir" JWC_TEMP.TXT
    check_file "$step_dir" zt12.dat
    if [ -e "$step_dir/expect/messages.txt" ]; then
        same_file "$step_dir/expect/messages.txt" "$out/messages.txt" messages.txt
    elif [ -s "$out/messages.txt" ]; then
        fail "messages.txt must be empty"
        cat "$out/messages.txt" >&2
    fi
done
exit $failed
