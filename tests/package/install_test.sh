#!/usr/bin/env bash
# Installs the package as a listener would (apt-get install ./vyrentafm_*.deb), checks the
# installed program answers its version, plays a local icecast stream through it (with and
# without the sound server, so the installed sound module is found where the program looks),
# removes the package and checks nothing of it is left behind.
#   tests/package/install_test.sh path/to/vyrentafm_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/../.."
DEB=$(realpath "$1")
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    if ! sudo -n true 2>/dev/null; then
        echo "install test: skipped (needs root or sudo without a password)"
        exit 0
    fi
    SUDO="sudo -n"
fi

fail() {
    echo "install test: FAILED: $*" >&2
    exit 1
}

WORK=$(mktemp -d /tmp/vyrenta-install.XXXXXX)
chmod 0711 "$WORK" # icecast2 runs as nobody and must reach its logs
source scripts/lib/icecast.sh
source scripts/lib/test-services.sh
cleanup() {
    icecast_stop 2>/dev/null || true
    stop_test_pulseaudio || true
    rm -rf "$WORK"
}
trap cleanup EXIT

$SUDO apt-get purge -y -qq vyrentafm >/dev/null 2>&1 || true
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$DEB" >/dev/null ||
    fail "apt-get install $DEB"
dpkg-query -L vyrentafm | sort >"$WORK/files"

version=$(vyrentafm --version) || fail "vyrentafm --version ended with $?"
expected=$(dpkg-query -W -f='${Version}' vyrentafm)
expected=${expected%-*} # the program's version, without the package's revision
[ "$version" = "VyrentaFM $expected" ] || fail "--version said '$version', not 'VyrentaFM $expected'"
echo "install test: $(command -v vyrentafm) says '$version'"

icecast_start "$WORK/icecast" "$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')"
icecast_source /mp3 mp3 "Install Test Jazz" 220
icecast_wait_mounts /mp3
icecast_set_title /mp3 "Install Artist - Install Song"

# Plays the stream with the given sound output on a private session bus until MPRIS says it
# plays the stream's song, then ends the player; its log is kept in $WORK/<output>.log.
play_installed() {
    local output=$1 data=$WORK/data-$1
    mkdir -p "$data/VyrentaFM/LocalFiles"
    # The welcome screen and the first-run wizard have been seen.
    printf '[User]\nInitialStart=0\nWizardShown=1\n' >"$data/VyrentaFM/LocalFiles/app.ini"
    HOME=$WORK QT_QPA_PLATFORM=offscreen VYRENTA_AUDIO_OUTPUT=$output VYRENTA_LOG_STDERR=1 \
        dbus-run-session -- bash -c '
            vyrentafm --data-dir "$1" "$2" >"$3" 2>&1 & player=$!
            for _ in $(seq 60); do
                sleep 0.5
                playing=$(dbus-send --session --print-reply --dest=org.mpris.MediaPlayer2.vyrentafm \
                    /org/mpris/MediaPlayer2 org.freedesktop.DBus.Properties.Get \
                    string:org.mpris.MediaPlayer2.Player string:PlaybackStatus 2>/dev/null || true)
                if printf "%s" "$playing" | grep -q "\"Playing\"" &&
                    grep -q "Broadcast SongTitle - Install Artist - Install Song" "$3"; then
                    kill -TERM "$player"; wait "$player"; exit 0
                fi
            done
            kill -TERM "$player"; wait "$player"; exit 1' \
            _ "$data" "$(icecast_url /mp3)" "$WORK/$output.log" 2>/dev/null ||
        { tail -30 "$WORK/$output.log" >&2; fail "the installed program did not play the stream with output '$output'"; }
    echo "install test: played the stream's song with output '$output'"
}

play_installed null
start_test_pulseaudio
play_installed device
grep -q "Sound module: /usr/lib/.*/vyrentafm/libvyrenta-sound.so" "$WORK/device.log" ||
    fail "the sound module was not loaded from the installed library folder"

$SUDO env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq vyrentafm >/dev/null ||
    fail "apt-get purge vyrentafm"
left=()
while IFS= read -r path; do
    if [ -f "$path" ] || [ -L "$path" ]; then left+=("$path"); fi
done <"$WORK/files"
[ ${#left[@]} -eq 0 ] || fail "files left after purge: ${left[*]}"
if [ -d /usr/lib/"$(dpkg-architecture -qDEB_HOST_MULTIARCH)"/vyrentafm ]; then
    fail "the private library folder is left after purge"
fi
echo "install test: removed, no file left behind"
