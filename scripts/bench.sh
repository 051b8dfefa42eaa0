#!/usr/bin/env bash
# Builds an optimised build and runs a benchmark.
# Usage: scripts/bench.sh [player] [runs] [seconds per run]   the engine side by side with mpv
#                                                              (VYRENTA_BENCH_PLAY=another
#                                                              vyrenta-play: its figures)
#        scripts/bench.sh thumbnails [rounds]                  100 station pictures, 5 at a time
#        scripts/bench.sh search                               result pages into a long list
#        scripts/bench.sh library [rounds]                     1,000 stations into the list
#        scripts/bench.sh gui [start rounds] [playing rounds] [seconds]
#                                                              the window: start to first paint
#                                                              against a blank Qt window, CPU and
#                                                              memory while playing, meter on/off
#        scripts/bench.sh title_flood [before app]
#                                                              the program under a station that
#                                                              changes its title in every block;
#                                                              with another build's vyrentafm
#                                                              also as ratios after/before
#        scripts/bench.sh scale [rounds]                       how the lists grow: categories of
#                                                              100 to 50,000 stations, histories
#                                                              of 1,000 and 100,000 rows, 1,000
#                                                              pictures (stall, query, RSS)
#        scripts/bench.sh resize [rounds] [steps]              the window resized 420x720 to
#                                                              1920x1080 and back, 1,000 stations:
#                                                              the longest relayout frame
#        scripts/bench.sh timeshift [minutes]                  a paused station kept for 30
#                                                              minutes at 128 and 320 kb/s (the
#                                                              latter past memory into files):
#                                                              memory, files, resume, live
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${VYRENTA_BENCH_BUILD_DIR:-build/bench}

WHAT=player
case "${1:-}" in
player | thumbnails | search | library | scale | gui | title_flood | resize | timeshift) WHAT=$1; shift ;;
esac

bash scripts/install-deps.sh
bash scripts/lib/lean-ffmpeg.sh
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVYRENTA_SANITIZE=OFF >/dev/null
# A private X server of the given size (software rendering, as on a plain desktop without GPU);
# DISPLAY and QT_QPA_PLATFORM point at it, XVFB_PID is its process.
start_private_x() {
    GUI_DISPLAY=:$((90 + RANDOM % 400))
    Xvfb "$GUI_DISPLAY" -screen 0 "$1x24" -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 50); do
        DISPLAY=$GUI_DISPLAY xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
    done
    export DISPLAY=$GUI_DISPLAY QT_QPA_PLATFORM=xcb
}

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
    cmake --build "$BUILD_DIR" -j "$(nproc)" --target search_bench search_memory_bench
    QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bench/search/search_bench"
    QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bench/search/search_memory_bench"
    ;;
library)
    cmake --build "$BUILD_DIR" -j "$(nproc)" --target library_bench
    QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bench/library/library_bench" "${1:-20}"
    ;;
scale)
    cmake --build "$BUILD_DIR" -j "$(nproc)" --target scale_bench
    for part in library history pictures; do
        QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bench/scale/scale_bench" "$part" "${1:-9}"
    done
    ;;
resize)
    cmake --build "$BUILD_DIR" -j "$(nproc)" --target gui_resize_bench
    start_private_x 1920x1080 # as large as the window gets
    trap 'kill "$XVFB_PID" 2>/dev/null' EXIT
    "$BUILD_DIR/bench/gui_resize/gui_resize_bench" "${1:-5}" "${2:-30}"
    ;;
gui)
    cmake --build "$BUILD_DIR" -j "$(nproc)" --target gui_start_bench gui_playing_bench
    # A private X server (software rendering, as on a plain desktop without GPU) and a private
    # sound server; both end with this script.
    source scripts/lib/test-services.sh
    start_test_services
    start_private_x 1280x1024
    trap 'kill "$XVFB_PID" 2>/dev/null; stop_test_services' EXIT
    "$BUILD_DIR/bench/gui_start/gui_start_bench" "${1:-9}"
    echo
    "$BUILD_DIR/bench/gui_playing/gui_playing_bench" "${2:-3}" "${3:-30}"
    ;;
timeshift)
    cmake --build "$BUILD_DIR" -j "$(nproc)" --target timeshift_bench
    for kbits in 128 320; do
        "$BUILD_DIR/bench/timeshift/timeshift_bench" "$kbits" 40 "${1:-30}"
        echo
    done
    ;;
title_flood)
    cmake --build "$BUILD_DIR" -j "$(nproc)" --target vyrentafm
    bash bench/title_flood/run.sh "$BUILD_DIR/src/app/vyrentafm" ${1:+"$1"}
    ;;
esac
