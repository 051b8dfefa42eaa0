# Sourced by demo.sh and the end-to-end test: a private icecast2 on loopback, fed by the ffmpeg
# command-line tool, with song titles set through icecast's admin endpoint.
#
#   icecast_start DIR PORT          config, logs and passwords in DIR; waits until it answers
#   icecast_source MOUNT FORMAT NAME TONE [ffmpeg metadata options...]
#                                   FORMAT: mp3 | aac | opus; starts a source
#   icecast_wait_mounts MOUNT...    waits until every mount sends audio
#   icecast_set_title MOUNT TITLE [CHARSET]
#   icecast_url MOUNT
#   icecast_stop                    stops the sources and the server
#
# Passwords are random per run and only ever written to DIR/icecast.xml (mode 0600).

ICECAST_PIDS=()

icecast_random() {
    head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n'
}

icecast_start() {
    ICECAST_DIR=$1
    ICECAST_PORT=$2
    ICECAST_SOURCE_PASSWORD=$(icecast_random)
    ICECAST_ADMIN_PASSWORD=$(icecast_random)
    mkdir -p "$ICECAST_DIR/log"
    local security="<security><chroot>0</chroot></security>"
    if [ "$(id -u)" -eq 0 ]; then
        # icecast2 refuses to run as root; it drops to nobody, who must reach and write the
        # logs (the folders above DIR must let others pass: mode 0711 is enough).
        security="<security><chroot>0</chroot><changeowner><user>nobody</user><group>nogroup</group></changeowner></security>"
        chmod 0711 "$ICECAST_DIR"
        chmod 0777 "$ICECAST_DIR/log"
    fi
    # The MP3 mounts keep icecast's default Latin-1 title charset (as many stations send it);
    # the AAC mount sends UTF-8.
    cat >"$ICECAST_DIR/icecast.xml" <<XML
<icecast>
  <limits><sources>8</sources><burst-size>65536</burst-size></limits>
  <authentication>
    <source-password>$ICECAST_SOURCE_PASSWORD</source-password>
    <admin-user>admin</admin-user>
    <admin-password>$ICECAST_ADMIN_PASSWORD</admin-password>
  </authentication>
  <hostname>127.0.0.1</hostname>
  <listen-socket><port>$ICECAST_PORT</port><bind-address>127.0.0.1</bind-address></listen-socket>
  <mount type="normal"><mount-name>/aac</mount-name><charset>UTF-8</charset></mount>
  <paths>
    <basedir>/usr/share/icecast2</basedir><logdir>$ICECAST_DIR/log</logdir>
    <webroot>/usr/share/icecast2/web</webroot><adminroot>/usr/share/icecast2/admin</adminroot>
  </paths>
  <logging><errorlog>error.log</errorlog><accesslog>access.log</accesslog><loglevel>2</loglevel></logging>
  $security
</icecast>
XML
    chmod 0600 "$ICECAST_DIR/icecast.xml" # read before icecast2 drops root
    icecast2 -c "$ICECAST_DIR/icecast.xml" >"$ICECAST_DIR/icecast.out" 2>&1 &
    ICECAST_PIDS+=($!)
    local _
    for _ in $(seq 100); do
        curl -sf -o /dev/null "http://127.0.0.1:$ICECAST_PORT/status-json.xsl" && return 0
        sleep 0.1
    done
    echo "icecast2 does not answer on port $ICECAST_PORT:" >&2
    cat "$ICECAST_DIR/icecast.out" "$ICECAST_DIR/log/error.log" >&2 2>/dev/null
    return 1
}

icecast_url() {
    echo "http://127.0.0.1:$ICECAST_PORT$1"
}

# True when the mount sends audio to a listener.
icecast_mount_live() {
    local bytes
    bytes=$(curl -s --max-time 2 "$(icecast_url "$1")" 2>/dev/null | head -c 1024 | wc -c)
    [ "$bytes" -ge 1024 ]
}

icecast_source() {
    local mount=$1 format=$2 name=$3 tone=$4
    shift 4
    local codec content_type container
    case $format in
    mp3) codec=(-c:a libmp3lame -b:a 128k) content_type=audio/mpeg container=mp3 ;;
    aac) codec=(-c:a aac -b:a 96k) content_type=audio/aac container=adts ;;
    opus) codec=(-c:a libopus -b:a 64k -ar 48000) content_type=application/ogg container=ogg ;;
    *) echo "icecast_source: unknown format $format" >&2; return 1 ;;
    esac
    # A soft chord that changes every few seconds: easier on the ear than a bare sine.
    local sound="aevalsrc=0.12*sin(2*PI*$tone*(1+0.25*mod(floor(t/4)\,3))*t)+0.08*sin(2*PI*$tone*1.5*t):s=44100"
    ffmpeg -nostdin -loglevel error -re -f lavfi -i "$sound" -ac 2 "${codec[@]}" "$@" \
        -content_type "$content_type" -ice_name "$name" -f "$container" \
        "icecast://source:$ICECAST_SOURCE_PASSWORD@127.0.0.1:$ICECAST_PORT$mount" \
        >>"$ICECAST_DIR/sources.log" 2>&1 &
    ICECAST_PIDS+=($!)
}

# Waits until every named mount sends audio (sources start in parallel, ~5 s each).
icecast_wait_mounts() {
    local mount _
    for mount in "$@"; do
        for _ in $(seq 200); do
            icecast_mount_live "$mount" && continue 2
            sleep 0.1
        done
        echo "icecast source $mount did not come up:" >&2
        tail -5 "$ICECAST_DIR/sources.log" >&2
        return 1
    done
}

# Sets the song title of an MP3 or AAC mount. CHARSET names the encoding of TITLE's bytes
# (default UTF-8); icecast converts it to the mount's charset.
icecast_set_title() {
    local mount=$1 title=$2 charset=${3:-UTF-8}
    curl -sf -o /dev/null -u "admin:$ICECAST_ADMIN_PASSWORD" -G \
        --data-urlencode "mount=$mount" --data-urlencode "mode=updinfo" \
        --data-urlencode "charset=$charset" --data-urlencode "song=$title" \
        "http://127.0.0.1:$ICECAST_PORT/admin/metadata"
}

icecast_stop() {
    local pid
    for pid in "${ICECAST_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${ICECAST_PIDS[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    ICECAST_PIDS=()
}
