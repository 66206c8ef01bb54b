#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) and runs each for about a minute from its seed
# corpus fuzz/corpus/<target>/, with its dictionary fuzz/<target>.dict where there is one. Any
# crash, sanitizer report, leak or timeout fails the stage; the failing input is left in
# build/fuzz/artifacts/. Being clang's, the build also checks which lock guards which member of
# the layers (-Wthread-safety, an error).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"

cmake --preset fuzz >/dev/null
targets=()
for source in fuzz/*_fuzz.cpp; do
    targets+=("$(basename "$source" .cpp)")
done
cmake --build --preset fuzz -j"$(nproc)" --target "${targets[@]}"

mkdir -p build/fuzz/artifacts
for target in "${targets[@]}"; do
    options=()
    if [ -f "fuzz/$target.dict" ]; then
        options+=("-dict=fuzz/$target.dict")
    fi
    # New inputs go into a scratch corpus, so the seeds in the tree stay as written.
    scratch="$(mktemp -d)"
    trap 'rm -rf "$scratch"' EXIT
    echo "--- $target for ${seconds}s"
    "build/fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        "${options[@]}" -artifact_prefix="build/fuzz/artifacts/$target-" -print_final_stats=1 \
        "$scratch" "fuzz/corpus/$target"
    rm -rf "$scratch"
    trap - EXIT
done
