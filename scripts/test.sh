#!/usr/bin/env bash
# Installs what is missing, builds a Debug build with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD_DIR=${VYRENTA_TEST_BUILD_DIR:-$ROOT/build/debug-asan}

bash scripts/install-deps.sh
bash scripts/lib/lean-ffmpeg.sh

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVYRENTA_SANITIZE=ON >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)"

# Services that tests talk to (sound server, display) are started here, never by hand.
source scripts/lib/test-services.sh
start_test_services

# The parsers of outside input are fuzzed briefly on every run.
if [ -x scripts/fuzz.sh ]; then
    bash scripts/fuzz.sh --brief
fi

export ASAN_OPTIONS=detect_leaks=0
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" "$@"


# A full run also builds the Debian package, checks it, installs it, plays a stream through
# the installed program and removes it again.
if [ $# -eq 0 ]; then
    bash scripts/package.sh --check
fi
