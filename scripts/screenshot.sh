#!/usr/bin/env bash
# Renders the main window under a virtual X server into docs/screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake --build "$BUILD_DIR" --target ui_screenshot
ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$BUILD_DIR/tests/ui/ui_screenshot" docs/screenshot.png
