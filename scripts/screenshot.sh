#!/usr/bin/env bash
# Pictures of the real program playing a local demo station under a virtual X server with a
# window manager: docs/screenshot.png at the designed size and docs/screenshot-large.png
# maximised on a 1920x1080 screen. The peers come from scripts/demo.sh --headless.
#   BUILD_DIR                the build with vyrentafm (default build/release)
#   VYRENTA_FAKE_SERVICES    a fake-services binary (default: demo.sh builds one)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build/release}
# A window manager to maximise under, and ImageMagick's import for the pictures.
bash scripts/install-deps.sh openbox imagemagick
cmake --build "$BUILD_DIR" --target vyrentafm >/dev/null
APP=$BUILD_DIR/src/app/vyrentafm
WORK=$(mktemp -d /tmp/vyrenta-shot.XXXXXX)
PIDS=()
cleanup() {
    for pid in "${PIDS[@]}"; do kill -TERM -- "-$pid" 2>/dev/null || kill "$pid" 2>/dev/null || true; done
    rm -rf "$WORK"
}
trap cleanup EXIT

setsid bash scripts/demo.sh --headless >"$WORK/demo.out" 2>&1 &
PIDS+=($!)
for _ in $(seq 600); do grep -q "demo: ready" "$WORK/demo.out" && break; sleep 0.2; done
grep -q "demo: ready" "$WORK/demo.out" || { cat "$WORK/demo.out"; exit 1; }
eval "$(grep '^VYRENTA_[A-Z_]*=' "$WORK/demo.out" | sed 's/^/export /')"
# A listener who has started the program before: straight to the radio screen.
printf '[User]\r\nInitialStart=0\r\nWizardShown=1\r\n' >"$VYRENTA_DEMO_CONFIG/app.ini"

DISPLAY_NO=:$((90 + RANDOM % 400))
setsid Xvfb "$DISPLAY_NO" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
PIDS+=($!)
export DISPLAY=$DISPLAY_NO
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
setsid openbox >/dev/null 2>&1 &
PIDS+=($!)
sleep 1
VYRENTA_AUDIO_OUTPUT=null QT_QPA_PLATFORM=xcb setsid "$APP" --data-dir "$VYRENTA_DEMO_DATA" \
    "${VYRENTA_DEMO_ICECAST%/}/mp3" >"$WORK/app.out" 2>&1 &
PIDS+=($!)
WIN=
for _ in $(seq 100); do
    WIN=$(xdotool search --name '^Vyrenta FM$' 2>/dev/null | head -1 || true)
    [ -n "$WIN" ] && break
    sleep 0.2
done
[ -n "$WIN" ] || { cat "$WORK/app.out"; exit 1; }
sleep 25 # the stream starts, a title arrives, its cover and year are looked up
xprop -id "$WIN" WM_NORMAL_HINTS
# The address given on the command line brings the name question up: the proposed name is taken.
ACTIVE=$(xdotool getactivewindow 2>/dev/null || true)
if [ -n "$ACTIVE" ] && [ "$ACTIVE" != "$WIN" ]; then
    xdotool key --window "$ACTIVE" Return
    sleep 2
fi
xdotool windowactivate --sync "$WIN" 2>/dev/null || xdotool windowraise "$WIN"
sleep 1
import -window "$WIN" docs/screenshot.png
xdotool windowstate --add MAXIMIZED_VERT,MAXIMIZED_HORZ "$WIN" 2>/dev/null ||
    xdotool windowsize "$WIN" 1920 1040
sleep 3
xdotool getwindowgeometry "$WIN"
import -window "$WIN" docs/screenshot-large.png
echo "screenshot: docs/screenshot.png docs/screenshot-large.png"
