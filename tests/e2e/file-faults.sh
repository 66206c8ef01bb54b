#!/usr/bin/env bash
# The real program under Wine against what other programs do to its files on an ordinary office
# PC: a sibling tool still writing zt12.dat (held with no sharing), a backup, sync or virus scanner
# reading it (held sharing reading and writing but not deletion), the read-only attribute (which
# Wine ignores; an immutable file stands in for it, which Wine refuses as it refuses a held file,
# so the tool tries it again before it reports it), zt12.dat held for the whole run, and
# JWC_TEMP.TXT held when the answer is to be written. uidriver holds the file itself (--hold).
#
#   file-faults.sh BUILD_DIR
#
# Each fault runs the case below-new-point and checks the message shown, the bytes of both files
# (the case's answer where the answer could be written, otherwise the host's file; zt12.dat always
# as it was) and that the folder holds nothing else.
#
# A scanner that opens the fresh temporary file of either save for a moment (300 ms, sharing
# reading and writing or nothing) is waited for: the case then gives exactly its expected files
# and no message (run-case.sh), both files being tried again for about two seconds.
#
# Needs a Wine session (scripts/wine-env.sh).
set -uo pipefail

build=$1
here=$(cd "$(dirname "$0")" && pwd)
case_dir=$here/below-new-point
runner=(bash "$here/../../tools/uidriver/run-under-wine.sh" "$build")

# What each message of the tool says, as uidriver prints it.
settings_not_written="message: 寸法は作図しましたが、設定ファイル（zt12.dat）を書き込む事が出来ませんでした。次回は今回の寸法ではなく、その前の寸法から続けて作図されます。zt12.dat を使用しているプログラムを終了し、zt12.dat が読み取り専用になっていればその属性を解除して下さい。"
settings_unreadable="message: 設定ファイル（zt12.dat）を読み込む事が出来ませんでした。他のプログラムが zt12.dat を使用していないか確認して、もう一度実行して下さい。"
answer_not_written="message: 作図データ（JWC_TEMP.TXT）を書き込む事が出来ませんでした。何も作図されていません。"

# name | how the file is held (uidriver's --hold, or "immutable") | message | the answer file
# afterwards: "answer" (the case's) or "host" (the host's file, unchanged)
faults=(
    "settings-held-from-ok|--hold zt12.dat none ok|$settings_not_written|answer"
    "settings-read-from-ok|--hold zt12.dat read-write ok|$settings_not_written|answer"
    "settings-read-only|immutable|$settings_not_written|answer"
    "settings-held-throughout|--hold zt12.dat none start|$settings_unreadable|host"
    "answer-held-from-ok|--hold JWC_TEMP.TXT none ok|$answer_not_written|host"
)

failed=0
for fault in "${faults[@]}"; do
    IFS='|' read -r name hold message after <<<"$fault"
    work=$(mktemp -d)
    out=$(mktemp)
    cp "$case_dir/JWC_TEMP.TXT" "$case_dir/zt12.dat" "$work/"
    problems=()
    options=()
    if [ "$hold" = immutable ]; then
        if ! chattr +i "$work/zt12.dat" 2>/dev/null; then
            echo "skip $name: no immutable files here"
            rm -rf "$work" "$out"
            continue
        fi
    else
        read -r -a options <<<"$hold"
    fi
    "${runner[@]}" "${options[@]}" "$work" "$case_dir/dialog.txt" >"$out" ||
        problems+=("the driver failed")
    chattr -i "$work/zt12.dat" 2>/dev/null
    [ "$(tr -d '\r' <"$out")" = "$message" ] || problems+=("it said: $(cat "$out")")
    cmp -s "$case_dir/zt12.dat" "$work/zt12.dat" || problems+=("zt12.dat changed")
    expected=$case_dir/JWC_TEMP.TXT
    [ "$after" = answer ] && expected=$case_dir/expect/JWC_TEMP.TXT
    cmp -s "$expected" "$work/JWC_TEMP.TXT" || problems+=("JWC_TEMP.TXT is not the $after")
    # Besides the two files, only the tool's own records may be there (zt47-taken.txt and
    # zt47-history.txt, tested on their own): no temporary file.
    left=$(cd "$work" && ls -A | grep -v -x -e zt47-taken.txt -e zt47-history.txt | tr '\n' ' ')
    [ "$left" = "JWC_TEMP.TXT zt12.dat " ] || problems+=("the folder holds: $left")
    if ((${#problems[@]})); then
        echo "FAIL $name: $(IFS=';'; echo "${problems[*]}")"
        failed=1
    else
        echo "ok   $name"
    fi
    rm -rf "$work" "$out"
done

for name in JWC_TEMP.TXT zt12.dat; do
    for sharing in read-write none; do
        label="$name-temporary-held-300ms-$sharing"
        if bash "$here/run-case.sh" "$case_dir" "${runner[@]}" --hold "$name" "$sharing" \
            temporary:300; then
            echo "ok   $label"
        else
            echo "FAIL $label"
            failed=1
        fi
    done
done
exit $failed
