#!/usr/bin/env bash
# What a station that floods the player with titles costs the whole program: CPU, memory,
# song history rows and how quickly it still quits, for one build or two side by side.
#
#   bench/title_flood/run.sh AFTER_APP [BEFORE_APP]
#
# AFTER_APP and BEFORE_APP are vyrentafm binaries (Release builds); with two, every figure is
# also given as the ratio after/before. Each program runs in a fresh data folder that goes
# straight to the radio screen, on a private X server and a private sound server, playing a
# local flood station (flood_server.py, loopback only) given as its argument. Two cases:
#   flood    icy-metaint 1: a new title after every byte of audio (16,000 titles a second)
#   fifteen  icy-metaint 1066: 15 new titles a second
# Audio is paced at 128 kbit/s in both. Per case and program, over VYRENTA_FLOOD_SECONDS
# (default 60) after a short warm-up: CPU % (utime+stime of /proc/PID/stat), VmRSS at the start
# and the end, RADIO_HISTORY rows in User.sdb, and milliseconds from SIGTERM to exit.
set -euo pipefail
cd "$(dirname "$0")/../.."
HERE=bench/title_flood

[ $# -ge 1 ] || { sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }
AFTER_APP=$(realpath "$1")
BEFORE_APP=${2:+$(realpath "$2")}
SECONDS_MEASURED=${VYRENTA_FLOOD_SECONDS:-60}
WARM_UP=3
AUDIO_RATE=16000 # bytes a second: 128 kbit/s

WORK=$(mktemp -d /tmp/vyrenta-flood.XXXXXX)
XVFB_PID=
SERVER_PID=
APP_PID=
source scripts/lib/test-services.sh
cleanup() {
    for pid in $APP_PID $SERVER_PID $XVFB_PID; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    stop_test_services
    rm -rf "$WORK"
}
start_test_services
trap cleanup EXIT

GUI_DISPLAY=:$((90 + RANDOM % 400))
Xvfb "$GUI_DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
for _ in $(seq 50); do
    DISPLAY=$GUI_DISPLAY xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done

# Twenty seconds of a tone as plain MP3 frames (no tags), looped by the server.
ffmpeg -loglevel error -f lavfi -i "sine=frequency=440:duration=20" -ac 2 -ar 44100 \
    -c:a libmp3lame -b:a 128k -id3v2_version 0 -write_xing 0 "$WORK/tone.mp3"

# A listener who has started the program before: no welcome, no wizard, no update check due;
# every service it could call is a refused loopback port.
prepare_data() {
    local cfg=$1/VyrentaFM/LocalFiles
    mkdir -p "$cfg"
    printf '[User]\r\nInitialStart=0\r\nWizardShown=1\r\n[System]\r\nLastUpdateCheck=%s\r\n' \
        "$(date '+%Y-%m-%d %H:%M:%S')" >"$cfg/app.ini"
    printf '%s\r\n' '[Config]' 'Homepage=http://127.0.0.1:9/' 'UseDiscogs=1' \
        'DiscogsURL=http://127.0.0.1:9' 'UseFrontApi=0' 'UseShareID=0' 'UseBackApi=0' \
        'ShowUpdateHint=0' 'UseRating=0' 'UseAdmob=0' 'UseCB=0' \
        '[RadioServer]' 'URL1=http://127.0.0.1:9' >"$cfg/app_update.ini"
}

now_ms() { date +%s%3N; }
cpu_ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
rss_mib() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
# Running, or stopped but not yet reaped (a zombie counts as gone); it may vanish meanwhile.
alive() {
    local state
    state=$(awk '{ sub(/.*\) /, ""); print $1 }' "/proc/$1/stat" 2>/dev/null) &&
        [ -n "$state" ] && [ "$state" != Z ]
}

# measure LABEL APP CASE METAINT: sets RESULT to "cpu rss_start rss_end rows exit_ms"
measure() {
    local label=$1 app=$2 case=$3 metaint=$4
    local data=$WORK/$label-$case out=$WORK/$label-$case.server
    prepare_data "$data"
    python3 "$HERE/flood_server.py" --audio "$WORK/tone.mp3" --metaint "$metaint" \
        --rate "$AUDIO_RATE" --seconds $((SECONDS_MEASURED + WARM_UP + 40)) >"$out" &
    SERVER_PID=$!
    local port=
    for _ in $(seq 100); do
        port=$(sed -n 's/^flood-server port=//p' "$out")
        [ -n "$port" ] && break
        sleep 0.1
    done
    [ -n "$port" ] || { echo "title_flood: the flood server did not start" >&2; exit 1; }
    DISPLAY=$GUI_DISPLAY QT_QPA_PLATFORM=xcb VYRENTA_RADIO_SERVER=127.0.0.1:9 \
        "$app" --data-dir "$data" "http://127.0.0.1:$port/flood" >"$data.log" 2>&1 &
    APP_PID=$!
    for _ in $(seq 300); do
        grep -q '^flood-server client' "$out" && break
        alive "$APP_PID" || break
        sleep 0.1
    done
    grep -q '^flood-server client' "$out" ||
        { echo "title_flood: $label never connected (log: $data.log)" >&2; exit 1; }
    sleep "$WARM_UP"
    local rss0 t0 t1 rss1
    rss0=$(rss_mib "$APP_PID")
    t0=$(cpu_ticks "$APP_PID")
    sleep "$SECONDS_MEASURED"
    t1=$(cpu_ticks "$APP_PID")
    rss1=$(rss_mib "$APP_PID")
    local stop_at exit_ms
    stop_at=$(now_ms)
    kill -TERM "$APP_PID"
    while alive "$APP_PID" && [ $(($(now_ms) - stop_at)) -lt 30000 ]; do
        sleep 0.01
    done
    exit_ms=$(($(now_ms) - stop_at))
    if alive "$APP_PID"; then
        kill -KILL "$APP_PID"
        exit_ms=">30000"
    fi
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=
    kill "$SERVER_PID" 2>/dev/null || true
    wait "$SERVER_PID" 2>/dev/null || true
    SERVER_PID=
    local db rows=0
    db=$(find "$data" -name User.sdb | head -n 1)
    [ -n "$db" ] && rows=$(sqlite3 "$db" 'SELECT COUNT(*) FROM RADIO_HISTORY')
    local clk
    clk=$(getconf CLK_TCK)
    local cpu
    cpu=$(awk -v a="$t0" -v b="$t1" -v hz="$clk" -v s="$SECONDS_MEASURED" \
        'BEGIN { printf "%.1f", (b - a) / hz / s * 100 }')
    RESULT="$cpu $rss0 $rss1 $rows $exit_ms"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b + 0 == 0 || a !~ /^[0-9.]+$/) print "-"; else printf "%.2f", a / b }'; }

echo "title flood: ${SECONDS_MEASURED} s per run, audio at 128 kbit/s, load $(cut -d' ' -f1 /proc/loadavg)"
printf '%-8s %-7s %7s %10s %10s %9s %9s\n' case build "CPU %" "RSS start" "RSS end" "history" "exit ms"
for spec in flood:1 fifteen:1066; do
    case=${spec%%:*} metaint=${spec##*:}
    measure after "$AFTER_APP" "$case" "$metaint"
    read -r a_cpu a_rss0 a_rss1 a_rows a_exit <<<"$RESULT"
    if [ -n "$BEFORE_APP" ]; then
        measure before "$BEFORE_APP" "$case" "$metaint"
        read -r b_cpu b_rss0 b_rss1 b_rows b_exit <<<"$RESULT"
        printf '%-8s %-7s %7s %10s %10s %9s %9s\n' "$case" before "$b_cpu" "$b_rss0" "$b_rss1" \
            "$b_rows" "$b_exit"
    fi
    printf '%-8s %-7s %7s %10s %10s %9s %9s\n' "$case" after "$a_cpu" "$a_rss0" "$a_rss1" \
        "$a_rows" "$a_exit"
    if [ -n "$BEFORE_APP" ]; then
        printf '%-8s %-7s %7s %10s %10s %9s %9s\n' "$case" ratio "$(ratio "$a_cpu" "$b_cpu")" \
            "$(ratio "$a_rss0" "$b_rss0")" "$(ratio "$a_rss1" "$b_rss1")" \
            "$(ratio "$a_rows" "$b_rows")" "$(ratio "$a_exit" "$b_exit")"
    fi
done
echo "RSS in MiB; history = RADIO_HISTORY rows written; ratio = after / before"
