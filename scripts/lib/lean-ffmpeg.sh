#!/usr/bin/env bash
# Builds the FFmpeg the player links: Debian's own FFmpeg source, configured with only what an
# internet radio needs (its containers, audio decoders, HTTP/TLS and the recorder's muxers) as
# static libraries. Debian's shared FFmpeg brings about a hundred further libraries (video
# codecs, hardware acceleration, SVG, tracker music...) that every start had to load and that
# stayed resident while playing.
#
# The source comes through apt from the machine's own (signed) package sources, so it is
# verified like any package. When it cannot be fetched or built, the build falls back to the system's FFmpeg and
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

# The machine's own package sources, as source entries: one-line "deb" entries of
# sources.list and sources.list.d/*.list, and the deb822 paragraphs of sources.list.d/*.sources
# whose Types name "deb". Their keys and options come along, so the source is verified as the
# machine verifies its packages.
one_line_sources() {
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        sed -n -E 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$file"
    done
}
deb822_sources() {
    local file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        awk '
            function flush() {
                if (binary && para != "") printf "%s\n", para
                para = ""; binary = 0
            }
            /^[[:space:]]*#/ { next }
            /^[[:space:]]*$/ { flush(); next }
            tolower($1) == "types:" {
                for (i = 2; i <= NF; i++) if ($i == "deb") binary = 1
                para = para "Types: deb-src\n"
                next
            }
            { para = para $0 "\n" }
            END { flush() }
        ' "$file"
    done
}

rm -rf "$PREFIX" "$WORK"
mkdir -p "$WORK/apt/lists/partial" "$WORK/apt/cache/archives/partial" "$WORK/apt/sources.list.d"
cd "$WORK"
# A private apt setup that only adds the source indexes, so the machine's own apt
# configuration stays untouched.
one_line_sources >apt/sources.list
deb822_sources >apt/sources.list.d/machine.sources
[ -s apt/sources.list ] || [ -s apt/sources.list.d/machine.sources ] ||
    fall_back "the machine's apt configuration names no package source"
APT=(-o Dir::Etc::SourceList="$WORK/apt/sources.list"
    -o Dir::Etc::SourceParts="$WORK/apt/sources.list.d"
    -o Dir::State::Lists="$WORK/apt/lists" -o Dir::Cache="$WORK/apt/cache"
    -o APT::Get::List-Cleanup=0 -o APT::Sandbox::User=root -qq)
# A third-party entry without source packages only warns; whether FFmpeg's source came is
# what counts.
apt-get "${APT[@]}" update >/dev/null 2>&1 ||
    echo "lean-ffmpeg: some source indexes could not be fetched" >&2
apt-get "${APT[@]}" source --download-only ffmpeg >/dev/null 2>&1 ||
    fall_back "FFmpeg's source could not be fetched from the machine's package sources"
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
