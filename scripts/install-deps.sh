#!/usr/bin/env bash
# Installs every Debian package that building, running and testing VyrentaFM needs.
# Only missing packages are installed; when everything is present this returns at once.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev clang-format
  # Qt 6
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-svg-dev libqt6sql6-sqlite
  libqt6svg6 qt6-qpa-plugins libgl-dev libxkbcommon-dev
  # media
  libavformat-dev libavcodec-dev libavutil-dev libswresample-dev
  # the lean FFmpeg built from Debian's source (scripts/lib/lean-ffmpeg.sh)
  nasm xz-utils libgnutls28-dev zlib1g-dev
  # other libraries
  nlohmann-json3-dev libarchive-dev librlottie-dev qtkeychain-qt6-dev libsodium-dev libssl-dev
  libsqlite3-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  dbus dbus-bin icecast2 ffmpeg pulseaudio pulseaudio-utils xvfb x11-utils xauth mpv sqlite3
  xdg-utils curl xdotool
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# icecast2 asks for passwords through debconf; the defaults are fine because tests write their own config.
echo "icecast2 icecast2/icecast-setup boolean false" | $SUDO debconf-set-selections 2>/dev/null || true
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
