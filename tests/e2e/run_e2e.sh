#!/usr/bin/env bash
# Runs the end-to-end test under a private X server (xvfb-run -a); without Xvfb the app runs
# on the offscreen platform instead.
set -euo pipefail
if command -v xvfb-run >/dev/null && command -v Xvfb >/dev/null; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
fi
echo "e2e: Xvfb missing, running offscreen" >&2
unset DISPLAY
exec "$@"
