#!/usr/bin/env bash
# Builds the FFmpeg the player links: Debian's own FFmpeg source, configured with only what an
# internet radio needs (its containers, audio decoders, HTTP/TLS and the recorder's muxers) as
# static libraries. Debian's shared FFmpeg brings about a hundred further libraries (video
# codecs, hardware acceleration, SVG, tracker music...) that every start had to load and that
# stayed resident while playing.
#
# The source comes through apt from the signed Debian archive, so it is verified like any
# package. When it cannot be fetched or built, the build falls back to the system's FFmpeg and
# says so; the program is the same, only heavier.
#
# Usage: scripts/lib/lean-ffmpeg.sh [prefix]   (default build/ffmpeg-lean)
set -euo pipefail
cd "$(dirname "$0")/../.."
PREFIX=$(realpath -m "${1:-build/ffmpeg-lean}")
WORK=$PREFIX.work

# Anything that changes what is built changes this line, and so rebuilds.
RECIPE="lean-1"
CONFIGURE=(
    --disable-everything --disable-autodetect --disable-programs --disable-doc --disable-debug
    --disable-avdevice --disable-avfilter --disable-swscale --disable-postproc
    --enable-static --disable-shared --enable-pic
    --enable-avformat --enable-avcodec --enable-swresample --enable-network
    --enable-gnutls --enable-zlib
    --enable-protocol=http,https,tls,tcp,crypto,file
    --enable-demuxer=mp3,aac,ogg,flac,hls,mpegts,mov,matroska,wav,asf,loas
    --enable-decoder=mp3,mp3float,mp2,mp2float,mp1,mp1float,aac,aac_latm,vorbis,opus,flac,alac
    --enable-decoder=wmav1,wmav2,pcm_s16le,pcm_s16be,pcm_s24le,pcm_f32le,pcm_u8
    --enable-parser=aac,aac_latm,mpegaudio,opus,vorbis,flac
    --enable-muxer=mp3,adts,ogg,flac,matroska
    --enable-bsf=aac_adtstoasc
)
STAMP="$RECIPE ${CONFIGURE[*]}"

if [ -f "$PREFIX/.stamp" ] && [ "$(cat "$PREFIX/.stamp")" = "$STAMP" ]; then
    exit 0
fi

fall_back() {
    echo "lean-ffmpeg: $1; the build uses the system's FFmpeg instead" >&2
    rm -rf "$PREFIX"
    exit 0
}

rm -rf "$PREFIX" "$WORK"
mkdir -p "$WORK/apt/lists/partial" "$WORK/apt/cache/archives/partial"
cd "$WORK"
# A private apt setup that only adds Debian's source index, so the machine's own apt
# configuration stays untouched.
CODENAME=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
KEYRING=/usr/share/keyrings/debian-archive-keyring.gpg
cat >apt/sources.list <<EOF
deb-src [signed-by=$KEYRING] http://deb.debian.org/debian $CODENAME main
deb-src [signed-by=$KEYRING] http://deb.debian.org/debian-security $CODENAME-security main
EOF
APT=(-o Dir::Etc::SourceList="$WORK/apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent
    -o Dir::State::Lists="$WORK/apt/lists" -o Dir::Cache="$WORK/apt/cache"
    -o APT::Get::List-Cleanup=0 -o APT::Sandbox::User=root -qq)
apt-get "${APT[@]}" update >/dev/null 2>&1 || fall_back "Debian's source index is out of reach"
apt-get "${APT[@]}" source --download-only ffmpeg >/dev/null 2>&1 ||
    fall_back "Debian's FFmpeg source could not be fetched"
tar xf ffmpeg_*.orig.tar.xz || fall_back "the FFmpeg source did not unpack"
SOURCE=$(find . -maxdepth 1 -type d -name 'ffmpeg-*' | head -1)
[ -n "$SOURCE" ] || fall_back "the FFmpeg source has no folder"

echo "lean-ffmpeg: building $(basename "$SOURCE") into $PREFIX"
cd "$SOURCE"
./configure --prefix="$PREFIX" "${CONFIGURE[@]}" >configure.log 2>&1 ||
    fall_back "FFmpeg's configure failed (see $WORK/$SOURCE/configure.log)"
make -j "$(nproc)" >make.log 2>&1 || fall_back "FFmpeg did not build (see $WORK/$SOURCE/make.log)"
make install >/dev/null 2>&1 || fall_back "FFmpeg did not install"
cd /
rm -rf "$WORK"
echo "$STAMP" >"$PREFIX/.stamp"
