#!/usr/bin/env bash
# Runs the example transformation relayer on every case of cases/ and compares its answer with the
# case's expect/JWC_TEMP.TXT byte for byte, and what it tells the user with expect/message.txt.
#
#   run-cases.sh native PROGRAM
#   run-cases.sh wine PROGRAM_EXE BATCH_FILE UIDRIVER_EXE
#
# A case holds the host's JWC_TEMP.TXT and, when it has one, the settings file relayer.txt. Each
# run starts from a folder that holds the program and a copy of the case's files; afterwards the
# folder must hold the same files, the answer in place of the host's file, and the settings file
# unchanged. The program must exit with status 0, and tell the user the text of
# expect/message.txt (nothing without one).
#
# native: the program runs from a temporary folder, started with another current folder; what it
# tells the user comes on standard error, after "relayer: ".
# wine: the tool's folder is C:\外部変形 ツール\relayer (a Japanese name with a space); the batch
# file (UTF-8 here) is put there in code page 932 with CR LF, as the host reads it, and run as the
# host runs it, "cmd /c relayer.bat" in that folder, under the Japanese locale (code page 932);
# uidriver.exe starts it that way and reads and acknowledges its message boxes.
# Needs a Wine session (WINEPREFIX, DISPLAY), as scripts/wine-env.sh sets up.
set -uo pipefail

mode=${1:-}
if ! { [ "$mode" = native ] && [ $# -eq 2 ]; } && ! { [ "$mode" = wine ] && [ $# -eq 4 ]; }; then
    echo "usage: run-cases.sh native PROGRAM | wine PROGRAM_EXE BATCH_FILE UIDRIVER_EXE" >&2
    exit 2
fi
program=$(realpath "$2")
cases=$(cd "$(dirname "$0")/cases" && pwd)
scratch=$(mktemp -d)
if [ "$mode" = wine ]; then
    tool_dir="$WINEPREFIX/drive_c/外部変形 ツール/relayer"
    tool_files=(relayer.exe relayer.bat)
    uidriver=$(realpath "$4")
    trap 'rm -rf "$scratch" "$(dirname "$tool_dir")"' EXIT
    iconv -f UTF-8 -t CP932 "$3" | sed 's/\r$//; s/$/\r/' >"$scratch/relayer.bat" || exit 2
else
    tool_dir=$scratch/tool
    tool_files=(relayer)
    trap 'rm -rf "$scratch"' EXIT
fi

# Runs the tool on the folder's files and writes what it told the user to $scratch/message.txt.
run_tool() {
    if [ "$mode" = wine ]; then
        : >"$scratch/no-dialog.txt"
        LC_ALL=ja_JP.UTF-8 wine "$uidriver" --via "cmd /c relayer.bat" --tool relayer.exe \
            'C:\外部変形 ツール\relayer' "Z:$(sed 's|/|\\|g' <<<"$scratch/no-dialog.txt")" |
            tr -d '\r' | sed -n 's/^message: //p' >"$scratch/message.txt"
    else
        (cd "$scratch" && "$tool_dir/relayer" 2>&1 >/dev/null) |
            sed -n 's/^relayer: //p' >"$scratch/message.txt"
    fi
}

failed=0
for case_dir in "$cases"/*/; do
    case_dir=${case_dir%/}
    name=$(basename "$case_dir")
    problems=()
    rm -rf "$tool_dir"
    mkdir -p "$tool_dir"
    cp "$program" "$tool_dir/${tool_files[0]}"
    [ "$mode" = wine ] && cp "$scratch/relayer.bat" "$tool_dir/"
    inputs=(JWC_TEMP.TXT)
    [ -e "$case_dir/relayer.txt" ] && inputs+=(relayer.txt)
    for file in "${inputs[@]}"; do
        cp "$case_dir/$file" "$tool_dir/"
    done

    run_tool || problems+=("the program exited with status $?")
    if ! cmp -s "$case_dir/expect/JWC_TEMP.TXT" "$tool_dir/JWC_TEMP.TXT"; then
        problems+=("the answer differs from expect/JWC_TEMP.TXT")
        diff <(cat -A "$case_dir/expect/JWC_TEMP.TXT") <(cat -A "$tool_dir/JWC_TEMP.TXT") |
            head -40 >&2
    fi
    if [ -e "$case_dir/relayer.txt" ] && ! cmp -s "$case_dir/relayer.txt" "$tool_dir/relayer.txt"
    then
        problems+=("the settings file changed")
    fi
    expected_message=$(cat "$case_dir/expect/message.txt" 2>/dev/null)
    [ "$(cat "$scratch/message.txt")" = "$expected_message" ] ||
        problems+=("it told the user \"$(cat "$scratch/message.txt")\"")
    left=$(cd "$tool_dir" && ls -A | sort | tr '\n' ' ')
    want=$(printf '%s\n' "${tool_files[@]}" "${inputs[@]}" | sort | tr '\n' ' ')
    [ "$left" = "$want" ] || problems+=("the folder holds [$left], not [$want]")

    if ((${#problems[@]})); then
        echo "FAIL $name ($mode): $(IFS=';'; echo "${problems[*]}")"
        failed=1
    else
        echo "ok   $name ($mode)"
    fi
done
exit $failed
