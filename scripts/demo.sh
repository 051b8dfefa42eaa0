#!/usr/bin/env bash
# Tries the player without internet: starts local stand-ins for every network peer on
# 127.0.0.1 and launches the app against them.
#
#   scripts/demo.sh              peers + the app in a fresh data folder; Ctrl-C stops everything
#   scripts/demo.sh --headless   peers only; prints their addresses, the CA file and the data
#                                folder, then runs until it is stopped (SIGINT/SIGTERM)
#   scripts/demo.sh [--] ARGS    ARGS go to the app (a stream address or a playlist file)
#
# Peers: the fake-services program (directory, Discogs, front service, pictures, playlist files)
# over HTTPS with a throw-away CA, and a real icecast2 with four stations fed by ffmpeg whose
# titles change every 20 seconds.
#
# Environment:
#   VYRENTA_DEMO_BUILD_DIR  build folder for fake-services (default build/demo); the app is
#                           the one scripts/run.sh builds (build/release)
#   VYRENTA_FAKE_SERVICES   use this fake-services binary instead of building one
#   VYRENTA_APP             use this vyrentafm binary instead of building one
#   VYRENTA_DEMO_DIR        work folder (default: a new folder under /tmp)
#   VYRENTA_DEMO_TITLE_SECS seconds between title changes (default 20)
#   VYRENTA_TODAY           the app's day (YYYY-MM-DD), e.g. 2026-12-01 shows the side menu's
#                           "XMAS Gift" (the Christmas list of the demo's stations)
#   VYRENTA_DEMO_UPDATE_VERSION  publish this version as the newest one and switch the update
#                           question on (default: the current version, no question); the
#                           installation then counts as one that has run before (a new one is
#                           never asked in its first run), so the start asks, then the wizard
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

HEADLESS=0
APP_ARGS=()
while [ $# -gt 0 ]; do
    case $1 in
    --headless) HEADLESS=1 ;;
    -h | --help)
        sed -n '2,26p' "$0" | sed 's/^# \{0,1\}//'
        exit 0
        ;;
    --) shift; APP_ARGS+=("$@"); break ;;
    *) APP_ARGS+=("$1") ;;
    esac
    shift
done

source scripts/lib/icecast.sh

BUILD_DIR=${VYRENTA_DEMO_BUILD_DIR:-$ROOT/build/demo}
FAKE_SERVICES=${VYRENTA_FAKE_SERVICES:-}
APP=${VYRENTA_APP:-}
TITLE_SECS=${VYRENTA_DEMO_TITLE_SECS:-20}

build_missing() {
    [ -n "$FAKE_SERVICES" ] && { [ "$HEADLESS" = 1 ] || [ -n "$APP" ]; } && return 0
    bash scripts/install-deps.sh
    bash scripts/lib/lean-ffmpeg.sh
    if [ "$HEADLESS" = 0 ] && [ -z "$APP" ]; then
        # The same build as scripts/run.sh, so after it this is quick.
        cmake -S . -B "$ROOT/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DVYRENTA_BUILD_TESTS=OFF >/dev/null
        cmake --build "$ROOT/build/release" -j "$(nproc)" --target vyrentafm >&2
        APP=$ROOT/build/release/src/app/vyrentafm
    fi
    if [ -z "$FAKE_SERVICES" ]; then
        # The fake peers live with the tests and need none of the player's code; unoptimised,
        # they build fastest and are quick enough for one listener.
        echo "demo: building fake-services in $BUILD_DIR" >&2
        cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVYRENTA_BUILD_TESTS=ON >/dev/null
        cmake --build "$BUILD_DIR" -j "$(nproc)" --target fake-services >&2
        FAKE_SERVICES=$BUILD_DIR/tests/fakes/fake-services
    fi
}

free_port() {
    python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

cleanup() {
    trap - EXIT INT TERM
    local pid
    # The title rotation's own child (a sleep or a title update) first, then the rotation.
    [ -n "${ROTATE_PID:-}" ] && pkill -P "$ROTATE_PID" 2>/dev/null
    for pid in ${ROTATE_PID:-} ${APP_PID:-} ${FAKES_PID:-}; do
        kill "$pid" 2>/dev/null || true
    done
    icecast_stop
    # Run as its own process group (a terminal's job, setsid), whatever is left of the group
    # (a title update under way) goes with it.
    if [ "$(ps -o pgid= $$ | tr -d ' ')" = "$$" ]; then
        trap '' TERM
        kill -TERM -- -$$ 2>/dev/null || true
    fi
    wait 2>/dev/null || true
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

build_missing

WORK=${VYRENTA_DEMO_DIR:-$(mktemp -d /tmp/vyrenta-demo.XXXXXX)}
mkdir -p "$WORK"
chmod 0711 "$WORK" # others may pass (icecast2 runs as nobody), not list
DATA=$WORK/data
FILES=$WORK/files
rm -rf "$DATA"
mkdir -p "$DATA" "$FILES" "$WORK/icecast"
CA_FILE=$WORK/test-ca.pem
ICE_PORT=$(free_port)
HTTPS_PORT=$(free_port)
HTTP_PORT=$(free_port)
BASE=https://127.0.0.1:$HTTPS_PORT

# --- icecast2 with four stations -----------------------------------------------------------
icecast_start "$WORK/icecast" "$ICE_PORT"
icecast_source /mp3 mp3 "Vyrenta Demo Jazz" 220
icecast_source /aac aac "Vyrenta Demo Lounge" 262
icecast_source /opus.ogg opus "Vyrenta Demo Classic" 196 \
    -metadata "artist=Orchestre de l'Été & Friends" -metadata "title=Nocturne in Blue"
icecast_source /pls.mp3 mp3 "Vyrenta Demo Playlist" 247
icecast_wait_mounts /mp3 /aac /opus.ogg /pls.mp3

# The fourth station is only known through a playlist, as many stations publish themselves.
cat >"$FILES/demo.pls" <<PLS
[playlist]
NumberOfEntries=1
File1=$(icecast_url /pls.mp3)
Title1=Vyrenta Demo Playlist
Length1=-1
Version=2
PLS
# The same stations as files to open from the desktop.
cat >"$FILES/demo.m3u" <<M3U
#EXTM3U
#EXTINF:-1,Vyrenta Demo Jazz
$(icecast_url /mp3)
M3U
cat >"$FILES/demo.xspf" <<XSPF
<?xml version="1.0" encoding="UTF-8"?>
<playlist version="1" xmlns="http://xspf.org/ns/0/">
  <trackList>
    <track><location>$(icecast_url /aac)</location><title>Vyrenta Demo Lounge</title></track>
  </trackList>
</playlist>
XSPF

# --- the directory's data set: the four stations among the generated ones ------------------
station() { # name url codec bitrate tags
    printf '{"name": "%s", "url": "%s", "url_resolved": "%s", "codec": "%s", "bitrate": %s,
      "tags": "%s", "country": "Germany", "countrycode": "DE", "language": "english",
      "languagecodes": "en", "homepage": "%s", "favicon": "%s/pictures/%s.png",
      "votes": 500, "clickcount": 900}' \
        "$1" "$2" "$2" "$3" "$4" "$5" "$(icecast_url /)" "$BASE" "$(echo "$1" | tr ' ' '-')"
}
{
    echo "["
    station "Vyrenta Demo Jazz" "$(icecast_url /mp3)" MP3 128 "demo,jazz"
    echo ","
    station "Vyrenta Demo Lounge" "$(icecast_url /aac)" AAC 96 "demo,lounge,chillout"
    echo ","
    station "Vyrenta Demo Classic" "$(icecast_url /opus.ogg)" OGG 64 "demo,classical"
    echo ","
    station "Vyrenta Demo Playlist" "$BASE/files/demo.pls" MP3 128 "demo,pop"
    echo "]"
} >"$WORK/stations.json"

# --- fake-services --------------------------------------------------------------------------
DISCOGS_KEY=demo-$(icecast_random)
DISCOGS_SECRET=$(icecast_random)
"$FAKE_SERVICES" --http-port "$HTTP_PORT" --https-port "$HTTPS_PORT" --stations 2000 \
    --extra-stations "$WORK/stations.json" --xmas-stations "$WORK/stations.json" \
    --files "$FILES" --write-ca "$CA_FILE" \
    --discogs-key "$DISCOGS_KEY" --discogs-secret "$DISCOGS_SECRET" >"$WORK/fake-services.out" 2>&1 &
FAKES_PID=$!
for _ in $(seq 100); do
    grep -q '^fake-services http=' "$WORK/fake-services.out" 2>/dev/null && break
    kill -0 "$FAKES_PID" 2>/dev/null || { cat "$WORK/fake-services.out" >&2; exit 1; }
    sleep 0.1
done
curl -sf --cacert "$CA_FILE" -o /dev/null "$BASE/json/stats" || {
    echo "demo: fake-services does not answer over HTTPS" >&2
    cat "$WORK/fake-services.out" >&2
    exit 1
}

# --- the app's data folder -------------------------------------------------------------------
# app_update.ini is what the maker's backend would publish: it points every service here. The
# player keeps its settings in <data folder>/VyrentaFM/LocalFiles.
CFG_DIR=$DATA/VyrentaFM/LocalFiles
mkdir -p "$CFG_DIR"
cat >"$CFG_DIR/app_update.ini" <<INI
[Config]
Homepage=$BASE/
UseDiscogs=1
DiscogsURL=$BASE
DiscogsKey=$DISCOGS_KEY
DiscogsSecret=$DISCOGS_SECRET
DiscogsWebsite=$BASE/release
UseFrontApi=1
UseShareID=1
UseBackApi=0
ShowUpdateHint=$([ -n "${VYRENTA_DEMO_UPDATE_VERSION:-}" ] && echo 1 || echo 0)
UseRating=0
UseAdmob=0
UseCB=0

[RadioServer]
URL1=$BASE

[FrontApiServer]
URL1=$BASE

[InfoURL]
URL1=$BASE/files/

[Wizard]
Tag1=Demo
Tag2=Jazz
Tag3=Lounge
Tag4=Classical
Tag5=Pop
Tag6=Rock
Tag7=News;1

[Info_Linux]
MajorVersion=${VYRENTA_DEMO_UPDATE_VERSION:-$(sed -n 's/^project(VyrentaFM VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)}
INI
# The same file is what an update check finds, so a check changes nothing.
cp "$CFG_DIR/app_update.ini" "$FILES/App_Update.ini"
chmod 0600 "$CFG_DIR/app_update.ini" # the Discogs key and secret of this run
if [ -n "${VYRENTA_DEMO_UPDATE_VERSION:-}" ]; then
    printf '[User]\r\nInitialStart=0\r\n' >"$CFG_DIR/app.ini"
fi

# --- titles: every TITLE_SECS seconds the next one, on the MP3, AAC and playlist mounts -----
# Some carry "&", accents and characters beyond Latin-1, one is no song (a station
# announcement); the MP3 mounts send Latin-1 bytes, the AAC mount UTF-8, and every other title
# of the playlist station reaches icecast itself as Latin-1 bytes.
TITLES=(
    "Café del Mar Ensemble - Été Indien"
    "Simon & Garfunkel Revival - The Boxer (Live)"
    "Motörhead Tribute - Ace of Spades"
    "You are listening to Vyrenta Demo Radio"
    "Björk Tribute Band - Jóga"
    "Earth, Wind & Fire Revue - September (Extended Mix)"
    "Zoë & the Łódź Quartet - Señorita"
    "Antonín Dvořák - Humoresque No. 7"
)
rotate_titles() {
    local i=0 mount title
    while true; do
        for mount in /mp3 /aac /pls.mp3; do
            title=${TITLES[$(((i + ${#mount}) % ${#TITLES[@]}))]}
            if [ "$mount" = /pls.mp3 ] && [ $((i % 2)) = 1 ]; then
                # The same title as Latin-1 bytes, as old station software sends it.
                icecast_set_title "$mount" "$(printf '%s' "$title" | iconv -f UTF-8 -t ISO-8859-1//TRANSLIT)" ISO-8859-1 || true
            else
                icecast_set_title "$mount" "$title" || true
            fi
        done
        i=$((i + 1))
        sleep "$TITLE_SECS"
    done
}
rotate_titles &
ROTATE_PID=$!

cat <<INFO
demo: peers are running
  directory      $BASE/json/   (Radio Browser API; search for "Vyrenta Demo")
  discogs        $BASE/database/search
  front service  $BASE/song
  pictures       $BASE/pictures/
  playlists      $BASE/files/demo.pls  $BASE/files/demo.m3u  $BASE/files/demo.xspf
  christmas      $BASE/svc/upd/hint/xmas/santa.json  xmas.sfm (VYRENTA_TODAY=2026-12-01)
  plain http     http://127.0.0.1:$HTTP_PORT (same peers)
  icecast2       $(icecast_url /)  mounts /mp3 /aac /opus.ogg /pls.mp3
  ca file        $CA_FILE
  data folder    $DATA   (settings in $CFG_DIR)
  work folder    $WORK
VYRENTA_CA_FILE=$CA_FILE
VYRENTA_DEMO_DATA=$DATA
VYRENTA_DEMO_CONFIG=$CFG_DIR
VYRENTA_DEMO_BASE=$BASE
VYRENTA_DEMO_ICECAST=$(icecast_url /)
VYRENTA_DEMO_FILES=$FILES
demo: ready
INFO

if [ "$HEADLESS" = 1 ]; then
    wait "$FAKES_PID"
    exit 0
fi

echo "demo: starting the app (Ctrl-C stops the app and every peer)"
VYRENTA_CA_FILE=$CA_FILE "$APP" --data-dir "$DATA" "${APP_ARGS[@]}" &
APP_PID=$!
wait "$APP_PID" || true
