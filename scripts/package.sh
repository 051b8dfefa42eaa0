#!/usr/bin/env bash
# Builds the Debian package build/package/vyrentafm_<version>_<arch>.deb with CPack.
#   scripts/package.sh           installs what is missing, builds the program and packs it
#   scripts/package.sh --check   also validates the desktop entry, the AppStream data and the
#                                package (lintian), installs it, plays a local stream through the
#                                installed program, and removes it again
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=build/package

CHECK=0
[ "${1:-}" = --check ] && CHECK=1

# dpkg-dev: the hardening flags and dpkg-shlibdeps; librsvg2-bin draws the fixed-size icons.
EXTRA=(dpkg-dev librsvg2-bin)
[ "$CHECK" = 1 ] && EXTRA+=(lintian desktop-file-utils appstream)
bash scripts/install-deps.sh "${EXTRA[@]}"
bash scripts/lib/lean-ffmpeg.sh

# Debian's own compiler and linker flags (optimisation, hardening) make the build.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)"
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=None -DVYRENTA_BUILD_TESTS=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_C_FLAGS="$CFLAGS" -DCMAKE_CXX_FLAGS="$CXXFLAGS" \
    -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" -DCMAKE_SHARED_LINKER_FLAGS="$LDFLAGS" \
    -DCMAKE_MODULE_LINKER_FLAGS="$LDFLAGS" >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)"
rm -f "$BUILD_DIR"/vyrentafm_*.deb
(cd "$BUILD_DIR" && cpack -G DEB >/dev/null)
DEB=$(ls "$BUILD_DIR"/vyrentafm_*.deb)
echo "package: $DEB"

[ "$CHECK" = 1 ] || exit 0
desktop-file-validate data/vyrentafm.desktop
appstreamcli validate --no-net "$BUILD_DIR"/install-data/*.metainfo.xml
# Errors fail the check; warnings are shown.
lintian --fail-on error "$DEB"
bash tests/package/install_test.sh "$DEB"
