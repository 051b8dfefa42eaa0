#!/usr/bin/env bash
# Builds an optimised build and runs the benchmarks side by side with their peers.
# Usage: scripts/bench.sh [runs] [seconds per run]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${VYRENTA_BENCH_BUILD_DIR:-build/bench}

bash scripts/install-deps.sh
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVYRENTA_SANITIZE=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)" --target player_bench vyrenta-play search_bench

"$BUILD_DIR/bench/player/player_bench" "${1:-5}" "${2:-10}"
QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bench/search/search_bench"
