# Sourced by test.sh and demo.sh: starts what the tests need and stops it on exit.

# A private PulseAudio with a null sink, so that tests play through a real sound server and
# record what it played from the sink's monitor. Root may run it in user mode with a warning.
start_test_pulseaudio() {
    if ! command -v pulseaudio >/dev/null; then
        echo "pulseaudio is missing: run scripts/install-deps.sh" >&2
        return 1
    fi
    VYRENTA_PULSE_DIR=$(mktemp -d /tmp/vyrenta-pulse.XXXXXX)
    mkdir -m 700 "$VYRENTA_PULSE_DIR/runtime"
    cat >"$VYRENTA_PULSE_DIR/default.pa" <<PA
load-module module-null-sink sink_name=vyrenta_null rate=44100 channels=2
set-default-sink vyrenta_null
load-module module-native-protocol-unix auth-anonymous=1 socket=$VYRENTA_PULSE_DIR/native
PA
    HOME=$VYRENTA_PULSE_DIR XDG_RUNTIME_DIR=$VYRENTA_PULSE_DIR/runtime \
        pulseaudio --daemonize=yes --exit-idle-time=-1 -n -F "$VYRENTA_PULSE_DIR/default.pa" \
        --use-pid-file=yes 2>/dev/null
    export PULSE_SERVER=unix:$VYRENTA_PULSE_DIR/native
    for _ in $(seq 50); do
        pactl info >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "PulseAudio did not start" >&2
    return 1
}

stop_test_pulseaudio() {
    if [ -n "${VYRENTA_PULSE_DIR:-}" ] && [ -f "$VYRENTA_PULSE_DIR/runtime/pulse/pid" ]; then
        kill "$(cat "$VYRENTA_PULSE_DIR/runtime/pulse/pid")" 2>/dev/null || true
    fi
    [ -n "${VYRENTA_PULSE_DIR:-}" ] && rm -rf "$VYRENTA_PULSE_DIR"
}

stop_test_services() {
    stop_test_pulseaudio
}

start_test_services() {
    trap stop_test_services EXIT
    start_test_pulseaudio
}
