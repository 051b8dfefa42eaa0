#!/usr/bin/env bash
# Installs what is missing, builds a Debug build with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test. Exits non-zero on any failure.
#
# --tsan: builds a ThreadSanitizer build of its own (build/debug-tsan) and runs the suites that
# start threads (scripts/lib/tsan-suites.txt). Any report fails the run.
# Further arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

TSAN=0
if [ "${1:-}" = "--tsan" ]; then
    TSAN=1
    shift
fi

bash scripts/install-deps.sh
bash scripts/lib/lean-ffmpeg.sh

# Services that tests talk to (sound server, display) are started here, never by hand.
source scripts/lib/test-services.sh

if [ "$TSAN" = 1 ]; then
    BUILD_DIR=${VYRENTA_TSAN_BUILD_DIR:-$ROOT/build/debug-tsan}
    mapfile -t SUITES < <(grep -v '^\s*\(#\|$\)' scripts/lib/tsan-suites.txt)
    # -g1 keeps the second build folder small; line numbers are all a report needs.
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVYRENTA_SANITIZE_THREAD=ON \
        -DCMAKE_CXX_FLAGS_DEBUG=-g1 >/dev/null
    cmake --build "$BUILD_DIR" -j "$(nproc)" --target "${SUITES[@]}"
    start_test_services
    # A report ends the test process with a failure; ctest shows the report.
    export TSAN_OPTIONS="halt_on_error=1 exitcode=66 die_after_fork=0 second_deadlock_stack=1 suppressions=$ROOT/scripts/tsan.supp"
    PATTERN="^($(IFS='|'; echo "${SUITES[*]}"))\$"
    if ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" -R "$PATTERN" "$@"; then
        exit 0
    fi
    # GCC 12's sanitizer runtime now and then fails inside itself while a thread starts: its
    # own check in the thread registry ("ThreadSanitizer: CHECK failed"), or a crash whose
    # summary points into the runtime's sources (about 1 run in 15 of the suites that start
    # many server threads, with or without address randomisation). That is no report about
    # our code, so those suites run again, twice at most. Any real report, or a crash in our
    # own code, fails the run at once.
    LOG=$BUILD_DIR/Testing/Temporary/LastTest.log
    RUNTIME_FAULT='ThreadSanitizer: CHECK failed|SUMMARY: ThreadSanitizer: SEGV [./]*src/libsanitizer/'
    for _ in 1 2; do
        if grep -q "WARNING: ThreadSanitizer" "$LOG" || ! grep -Eq "$RUNTIME_FAULT" "$LOG"; then
            exit 1
        fi
        echo "test: the sanitizer's runtime failed inside a thread start; running those suites again" >&2
        if ctest --test-dir "$BUILD_DIR" --output-on-failure --rerun-failed; then
            exit 0
        fi
    done
    exit 1
fi

BUILD_DIR=${VYRENTA_TEST_BUILD_DIR:-$ROOT/build/debug-asan}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVYRENTA_SANITIZE=ON >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)"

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
