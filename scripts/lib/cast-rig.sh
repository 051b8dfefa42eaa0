# The casting test rig: a real UPnP renderer (gmediarender) that the player finds over SSDP,
# inside a network namespace of its own, so multicast never reaches the machine's real network.
#
# Sourced (by test scripts):
#   cast_rig_run CMD...         runs CMD inside a fresh private network namespace that has the
#                               rig's link (below); the namespace, and every process left in
#                               it, ends with CMD
#   cast_rig_renderer DIR NAME UUID
#                               runs gmediarender (in the foreground; run it with & or exec)
#                               inside such a namespace: its log is DIR/renderer.log, the audio
#                               it plays is written to DIR/audio.raw (16-bit stereo, so the
#                               file grows while sound flows)
# Run as a program, the same two: `cast-rig.sh run CMD...` (ctest wraps the cast suites so) and
# `cast-rig.sh renderer DIR NAME UUID` (the C++ test helper starts renderers so).
#
# The link: a veth pair, both ends in the namespace, multicast on, with the SSDP group routed
# out of the player's end. The renderer listens on the other end, so discovery crosses a real
# link. Both ends' addresses are local to the namespace, so the kernel is told to accept
# packets from a local source (accept_local, no reverse-path filter): namespace settings only.
# Loopback is up too, so the renderer reaches a test stream served on 127.0.0.1.

CAST_RIG_PLAYER_IF=vcast0
CAST_RIG_RENDERER_IF=vcast1
CAST_RIG_PLAYER_ADDR=10.213.0.1
CAST_RIG_RENDERER_ADDR=10.213.0.2
CAST_RIG_SELF=$(realpath "${BASH_SOURCE[0]}")

# True when this process's network namespace holds no link but loopback and the rig's own: a
# namespace made by cast_rig_run, never the machine's network.
cast_rig_in_private_netns() {
    local name
    while read -r name; do
        name=${name%%@*}
        case $name in
        lo | "$CAST_RIG_PLAYER_IF" | "$CAST_RIG_RENDERER_IF") ;;
        *) return 1 ;;
        esac
    done < <(ip -o link show | awk -F': ' '{print $2}')
}

# Builds the link inside the current namespace; refuses to touch the machine's own network.
cast_rig_link_up() {
    if ! cast_rig_in_private_netns; then
        echo "cast-rig: not inside a private network namespace; refusing to change the network" >&2
        return 1
    fi
    ip link set lo up
    ip link add "$CAST_RIG_PLAYER_IF" type veth peer name "$CAST_RIG_RENDERER_IF"
    local iface
    for iface in "$CAST_RIG_PLAYER_IF" "$CAST_RIG_RENDERER_IF"; do
        # No IPv6: its duplicate-address wait makes libupnp's first bind fail and retry.
        sysctl -qw "net.ipv6.conf.$iface.disable_ipv6=1" 2>/dev/null || true
    done
    ip addr add "$CAST_RIG_PLAYER_ADDR/24" dev "$CAST_RIG_PLAYER_IF"
    ip addr add "$CAST_RIG_RENDERER_ADDR/24" dev "$CAST_RIG_RENDERER_IF"
    ip link set "$CAST_RIG_PLAYER_IF" up multicast on
    ip link set "$CAST_RIG_RENDERER_IF" up multicast on
    ip route add 239.0.0.0/8 dev "$CAST_RIG_PLAYER_IF"
    for iface in all "$CAST_RIG_PLAYER_IF" "$CAST_RIG_RENDERER_IF"; do
        sysctl -qw "net.ipv4.conf.$iface.rp_filter=0" "net.ipv4.conf.$iface.accept_local=1"
    done
}

cast_rig_run() {
    if ! command -v gmediarender >/dev/null; then
        echo "cast-rig: gmediarender is missing: run scripts/install-deps.sh" >&2
        return 1
    fi
    local map=()
    # Without root a user namespace gives the rights the link needs (where the kernel allows it).
    [ "$(id -u)" -ne 0 ] && map=(--map-root-user)
    # A process namespace too, led by the rig's shell: when it ends, the kernel ends every
    # renderer a crashed test left behind, and a killed unshare takes the whole rig with it.
    unshare --net --pid --fork --kill-child --mount-proc "${map[@]}" \
        bash "$CAST_RIG_SELF" __inside "$@"
}

# Fills CAST_RIG_RENDERER_CMD with the renderer's command line.
cast_rig_renderer_command() {
    local dir=$1 name=$2 uuid=$3
    # The sink keeps the clock (sync=true), so the file grows at the stream's own pace.
    CAST_RIG_RENDERER_CMD=(gmediarender -I "$CAST_RIG_RENDERER_IF" -f "$name" -u "$uuid"
        --logfile "$dir/renderer.log" --gstout-buffer-duration 0
        --gstout-audiopipe "audioconvert ! audio/x-raw,format=S16LE,channels=2 ! filesink location=$dir/audio.raw sync=true")
}

cast_rig_renderer() {
    if ! cast_rig_in_private_netns; then
        echo "cast-rig: a renderer runs only inside the rig's namespace (cast_rig_run)" >&2
        return 1
    fi
    mkdir -p "$1"
    cast_rig_renderer_command "$@"
    "${CAST_RIG_RENDERER_CMD[@]}"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    command=${1:-}
    shift || true
    case $command in
    run) cast_rig_run "$@" ;;
    __inside)
        cast_rig_link_up
        export VYRENTA_CAST_RIG="$CAST_RIG_SELF"
        export VYRENTA_CAST_RIG_PLAYER_IF="$CAST_RIG_PLAYER_IF"
        export VYRENTA_CAST_RIG_RENDERER_ADDR="$CAST_RIG_RENDERER_ADDR"
        # This shell is the namespace's first process, which ignores signals it does not
        # trap: it hands them on to the command and returns the command's status.
        "$@" &
        child=$!
        trap 'kill -TERM "$child" 2>/dev/null' TERM INT HUP
        status=0
        wait "$child" || status=$?
        while kill -0 "$child" 2>/dev/null; do
            status=0
            wait "$child" || status=$?
        done
        exit "$status"
        ;;
    renderer)
        # exec: whoever started this script holds the renderer's own process, to kill it.
        cast_rig_in_private_netns || { echo "cast-rig: renderer outside the rig's namespace" >&2; exit 1; }
        mkdir -p "$1"
        cast_rig_renderer_command "$@"
        exec "${CAST_RIG_RENDERER_CMD[@]}"
        ;;
    *)
        echo "usage: cast-rig.sh run CMD... | renderer DIR NAME UUID" >&2
        exit 2
        ;;
    esac
fi
