#!/usr/bin/env bash
# Runs the end-to-end test under a private X server (xvfb-run -a); without Xvfb the app runs
# on the offscreen platform instead.
set -euo pipefail
# A desktop session has a bus. Without one, libdbus inside Qt (the tray, accessibility) starts a
# bus of its own for the display by forking from its thread, and a forked child of an
# AddressSanitizer build can hang there holding the player's single-instance lock.
if command -v dbus-run-session >/dev/null && [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    set -- dbus-run-session -- "$@"
fi
if command -v xvfb-run >/dev/null && command -v Xvfb >/dev/null; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
fi
echo "e2e: Xvfb missing, running offscreen" >&2
unset DISPLAY
exec "$@"
