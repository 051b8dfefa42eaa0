#!/usr/bin/env bash
# Runs the accessibility test on a private X server and a private session bus, on which the
# AT-SPI bus starts when the program's bridge asks for it. Exits 77 (skipped) when the X server,
# the bus or the accessibility client is missing (scripts/install-deps.sh installs them).
set -euo pipefail
python=$1
shift
for tool in xvfb-run Xvfb dbus-run-session; do
    if ! command -v "$tool" >/dev/null; then
        echo "a11y: $tool missing" >&2
        exit 77
    fi
done
if [ ! -x /usr/libexec/at-spi-bus-launcher ] || ! "$python" -c "import pyatspi" 2>/dev/null; then
    echo "a11y: at-spi2-core or python3-pyatspi missing" >&2
    exit 77
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- "$python" "$@"
