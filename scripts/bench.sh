#!/usr/bin/env bash
# Builds an optimised build and runs a benchmark.
# Usage: scripts/bench.sh [player] [runs] [seconds per run]   the engine side by side with mpv
#        scripts/bench.sh thumbnails [rounds]                  100 station pictures, 5 at a time
#        scripts/bench.sh search                               result pages into a long list
#        scripts/bench.sh library [rounds]                     1,000 stations into the list
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${VYRENTA_BENCH_BUILD_DIR:-build/bench}

WHAT=player
case "${1:-}" in
player | thumbnails | search | library) WHAT=$1; shift ;;
esac

bash scripts/install-deps.sh
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVYRENTA_SANITIZE=OFF >/dev/null
case $WHAT in
player)
    cmake --build "$BUILD_DIR" -j "$(nproc)" --target player_bench vyrenta-play
    "$BUILD_DIR/bench/player/player_bench" "${1:-5}" "${2:-10}"
    ;;
thumbnails)
    cmake --build "$BUILD_DIR" -j "$(nproc)" --target thumbnails_bench
    QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bench/thumbnails/thumbnails_bench" "${1:-7}"
    ;;
search)
    cmake --build "$BUILD_DIR" -j "$(nproc)" --target search_bench
    QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bench/search/search_bench"
    ;;
library)
    cmake --build "$BUILD_DIR" -j "$(nproc)" --target library_bench
    QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bench/library/library_bench" "${1:-20}"
    ;;
esac
