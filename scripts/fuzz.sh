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

run_target() { # name source-dir seed-dir [brief-seconds]
    local name=$1 src=$2 seeds=$3
    local SECONDS_PER_TARGET=300
    if [ "$BRIEF" = 1 ]; then
        SECONDS_PER_TARGET=${4:-10}
    fi
    local build="$ROOT/build/fuzz/$name"
    CC=clang CXX=clang++ cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" >/dev/null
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

run_target ini fuzz/ini tests/data/ini 20
run_target playlist fuzz/playlist tests/data/playlist
run_target icy fuzz/icy tests/data/icy
run_target rowtable fuzz/rowtable tests/data/rowtable
run_target icytitle fuzz/icytitle tests/data/icytitle
run_target stationlist fuzz/stationlist tests/data/stationlist
