#!/usr/bin/env bash
# Installs what is missing, builds a Release build and starts the player; arguments go to the app.
#   scripts/run.sh --install   also registers the player with the desktop (menu entry, icon,
#                              playlist files, station lists (.sfm) and stream links open with
#                              it), then starts it
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=build/release

INSTALL=0
if [ "${1:-}" = --install ]; then
    INSTALL=1
    shift
fi

bash scripts/install-deps.sh
bash scripts/lib/lean-ffmpeg.sh
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVYRENTA_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)" --target vyrentafm
APP=$PWD/$BUILD_DIR/src/app/vyrentafm

if [ "$INSTALL" = 1 ]; then
    DATA_HOME=${XDG_DATA_HOME:-$HOME/.local/share}
    APPS=$DATA_HOME/applications
    ICONS=$DATA_HOME/icons/hicolor/scalable/apps
    MIME=$DATA_HOME/mime
    mkdir -p "$APPS" "$ICONS" "$MIME/packages"
    # The entry starts this build; the path is quoted as desktop entries want it.
    exec_path=$(printf '%s' "$APP" | sed 's/[\\"`$]/\\\\&/g')
    while IFS= read -r line; do
        case $line in
        Exec=*) printf 'Exec="%s" %%u\n' "$exec_path" ;;
        TryExec=*) printf 'TryExec=%s\n' "$(printf '%s' "$APP" | sed 's/\\/\\\\/g')" ;;
        *) printf '%s\n' "$line" ;;
        esac
    done <data/vyrentafm.desktop >"$APPS/vyrentafm.desktop"
    cp data/icons/vyrentafm.svg "$ICONS/vyrentafm.svg"
    # The station list type (*.sfm), so file managers offer the player for it.
    cp data/mime/vyrenta-stationlist.xml "$MIME/packages/vyrenta-stationlist.xml"
    if command -v update-mime-database >/dev/null; then
        update-mime-database "$MIME" || true
    fi
    if command -v update-desktop-database >/dev/null; then
        update-desktop-database "$APPS" || true
    fi
    if command -v gtk-update-icon-cache >/dev/null; then
        gtk-update-icon-cache -q -t "$DATA_HOME/icons/hicolor" || true
    fi
    echo "run: installed $APPS/vyrentafm.desktop, $ICONS/vyrentafm.svg and" \
        "$MIME/packages/vyrenta-stationlist.xml"
fi

exec "$APP" "$@"
