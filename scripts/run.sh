#!/usr/bin/env bash
# Installs what is missing, builds a Release build and starts the player; arguments go to the app.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=build/release

bash scripts/install-deps.sh
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVYRENTA_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)" --target vyrentafm
exec "$BUILD_DIR/src/app/vyrentafm" "$@"
