#!/usr/bin/env bash
# Installs every Debian package that building, running and testing VyrentaFM needs, and any
# further packages named as arguments (a script's own extras, e.g. the screenshot's window
# manager). Only missing packages are installed; when everything is present this returns at once.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev clang-format
  # Qt 6
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-svg-dev libqt6sql6-sqlite
  libqt6svg6 qt6-qpa-plugins libgl-dev libxkbcommon-dev
  # translations: lupdate/lrelease and Qt's own texts in every language
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  # media
  libavformat-dev libavcodec-dev libavutil-dev libswresample-dev
  # the lean FFmpeg built from Debian's source (scripts/lib/lean-ffmpeg.sh)
  nasm xz-utils libgnutls28-dev zlib1g-dev
  # other libraries
  nlohmann-json3-dev libarchive-dev librlottie-dev qtkeychain-qt6-dev libsodium-dev libssl-dev
  libxcb1-dev libsqlite3-dev libpulse-dev libpng-dev
  # casting to UPnP/DLNA renderers (src/core/cast)
  libgupnp-1.6-dev libgupnp-av-1.0-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev goodvibes
  dbus dbus-bin icecast2 ffmpeg pulseaudio pulseaudio-utils xvfb x11-utils xauth mpv sqlite3
  xdg-utils curl xdotool
  # the casting rig: a real UPnP renderer on GStreamer (scripts/lib/cast-rig.sh); its MP3 and
  # HTTP elements come with the good plug-ins, and the rig builds its link with ip and unshare
  gmediarender gstreamer1.0-plugins-base gstreamer1.0-plugins-good iproute2 util-linux
  # the desktop's media-player remote, driving the app over MPRIS in a test
  playerctl
  # the accessibility test: the AT-SPI bus and a client that reads it
  at-spi2-core python3-pyatspi
  # waiting for another package manager's lock
  psmisc
  "$@"
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

# Another package manager (unattended upgrades on a fresh machine, a desktop updater) may hold
# apt's locks for minutes: wait for it rather than fail. VYRENTA_APT_LOCK_WAIT caps the wait in
# seconds (default 1800).
LOCK_WAIT=${VYRENTA_APT_LOCK_WAIT:-1800}
APT_LOCKS=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock
  /var/cache/apt/archives/lock)
locks_held() {
  command -v fuser >/dev/null || return 1 # without fuser apt's own lock timeout waits
  $SUDO fuser "${APT_LOCKS[@]}" >/dev/null 2>&1
}
wait_for_apt() {
  local waited=0
  while locks_held; do
    if [ "$waited" -ge "$LOCK_WAIT" ]; then
      echo "install-deps: apt is still busy after ${LOCK_WAIT}s; giving up" >&2
      exit 1
    fi
    if [ $((waited % 10)) -eq 0 ]; then
      echo "install-deps: another package manager holds apt's lock; waiting (${waited}s so far)" >&2
    fi
    sleep 2
    waited=$((waited + 2))
  done
}
# The same wait inside apt, for a lock taken between the check and apt's own start.
APT_WAIT=(-o DPkg::Lock::Timeout="$LOCK_WAIT")

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
wait_for_apt
# icecast2 asks for passwords through debconf; the defaults are fine because tests write their own config.
echo "icecast2 icecast2/icecast-setup boolean false" | $SUDO debconf-set-selections 2>/dev/null || true
$SUDO apt-get "${APT_WAIT[@]}" update -qq
wait_for_apt
$SUDO apt-get "${APT_WAIT[@]}" install -y -qq --no-install-recommends "${missing[@]}"
