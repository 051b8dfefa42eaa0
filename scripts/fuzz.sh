#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs them.
#   scripts/fuzz.sh           run each target for 5 minutes
#   scripts/fuzz.sh --brief   run the INI target for 20 seconds and the others for 10 (used by
#                             scripts/test.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BRIEF=0
if [ "${1:-}" = "--brief" ]; then
    BRIEF=1
fi

run_target() { # name [brief-seconds]
    local name=$1
    local SECONDS_PER_TARGET=300
    if [ "$BRIEF" = 1 ]; then
        SECONDS_PER_TARGET=${2:-10}
    fi
    local build="$ROOT/build/fuzz/$name"
    # Quiet when it builds; the compiler's words when it does not.
    CC=clang CXX=clang++ cmake -S "fuzz/$name" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        >"$ROOT/build/fuzz-$name-build.log" 2>&1 &&
        cmake --build "$build" >>"$ROOT/build/fuzz-$name-build.log" 2>&1 ||
        { tail -40 "$ROOT/build/fuzz-$name-build.log"; echo "fuzz: $name did not build"; return 1; }
    # The seed folder is the one the target declared (vyrenta_add_fuzz_target SEEDS).
    local seeds
    seeds=$(cat "$build/seeds.txt")
    # New inputs go to a scratch corpus so the seeds in the repository stay as they are.
    local corpus="$build/corpus"
    mkdir -p "$corpus"
    echo "fuzz: $name for ${SECONDS_PER_TARGET}s"
    ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen \
        "$build/fuzz_$name" -max_total_time="$SECONDS_PER_TARGET" -max_len=8192 \
        -artifact_prefix="$build/" -print_final_stats=0 "$corpus" "$seeds" 2>"$build/fuzz.log" \
        || { tail -40 "$build/fuzz.log"; echo "fuzz: $name FAILED"; return 1; }
    grep -E '^Done [0-9]+ runs' "$build/fuzz.log" || true
}

# Every target under fuzz/; the INI reader gets longer in the brief run.
for dir in fuzz/*/; do
    name=$(basename "$dir")
    if [ "$name" = ini ]; then
        run_target "$name" 20
    else
        run_target "$name"
    fi
done
