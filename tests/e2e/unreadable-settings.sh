#!/usr/bin/env bash
# A settings file that exists but cannot be read is named as such, not taken for one that the
# sibling tools never wrote; the run then ends like that refusal, writing nothing.
#
#   unreadable-settings.sh CASE_DIR RUNNER [ARGS...]
#
# CASE_DIR is an ordinary one-run case that draws. Its zt12.dat loses every permission; root, who
# reads such a file anyway, runs the runner without the capabilities that pass over permissions.
# Needs the native zt47-run (under Wine, a file held open without sharing: file-faults.sh).
set -uo pipefail

case_dir=$(cd "$1" && pwd)
shift
message="message: 設定ファイル（zt12.dat）を読み込む事が出来ませんでした。他のプログラムが zt12.dat を使用していないか確認して、もう一度実行して下さい。"
work=$(mktemp -d)
out=$(mktemp)
trap 'rm -rf "$work" "$out"' EXIT

cp "$case_dir/JWC_TEMP.TXT" "$case_dir/zt12.dat" "$work/"
chmod 000 "$work/zt12.dat"
runner=("$@")
if [ "$(id -u)" -eq 0 ]; then
    runner=(setpriv --bounding-set=-dac_override,-dac_read_search "${runner[@]}")
fi
"${runner[@]}" "$work" "$case_dir/dialog.txt" >"$out"
status=$?
chmod 644 "$work/zt12.dat"

failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}
[ $status -eq 0 ] || fail "runner exited with status $status"
[ "$(cat "$out")" = "$message" ] || fail "the runner printed something else: $(cat "$out")"
cmp -s "$case_dir/zt12.dat" "$work/zt12.dat" || fail "zt12.dat changed"
cmp -s "$case_dir/JWC_TEMP.TXT" "$work/JWC_TEMP.TXT" || fail "JWC_TEMP.TXT changed"
# Besides the two files, only the tool's own records may be there (zt47-taken.txt and
# zt47-history.txt, tested on their own): no temporary file.
left=$(cd "$work" && ls -A | grep -v -x -e zt47-taken.txt -e zt47-history.txt | tr '\n' ' ')
[ "$left" = "JWC_TEMP.TXT zt12.dat " ] || fail "the folder holds more than the two files: $left"
exit $failed
