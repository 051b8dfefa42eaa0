# What an installation holds beside the program and its sound module (installed by their own
# folders): the desktop entry, icons, the station list type, the software-centre entry, the
# manual page and the documents a Debian package must carry. CPack turns it into a .deb
# (scripts/package.sh).
set(VYRENTA_APP_ID fm.vyrenta.VyrentaFM)
# The package's own revision: a new package of the same program counts it up.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(VYRENTA_DATA ${PROJECT_SOURCE_DIR}/data)
set(VYRENTA_GENERATED ${PROJECT_BINARY_DIR}/install-data)
file(MAKE_DIRECTORY ${VYRENTA_GENERATED})

install(FILES ${VYRENTA_DATA}/vyrentafm.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VYRENTA_DATA}/mime/vyrenta-stationlist.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME vyrentafm.xml)
configure_file(${VYRENTA_DATA}/${VYRENTA_APP_ID}.metainfo.xml
    ${VYRENTA_GENERATED}/${VYRENTA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${VYRENTA_GENERATED}/${VYRENTA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${VYRENTA_DATA}/icons/vyrentafm.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Menus and docks that cannot draw SVG take the fixed sizes, drawn from the one SVG.
find_program(VYRENTA_RSVG_CONVERT rsvg-convert)
set(VYRENTA_ICON_FILES)
if(VYRENTA_RSVG_CONVERT)
    foreach(size 48 128 256)
        set(png ${VYRENTA_GENERATED}/icons/${size}/vyrentafm.png)
        add_custom_command(OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${VYRENTA_GENERATED}/icons/${size}
            COMMAND ${VYRENTA_RSVG_CONVERT} -w ${size} -h ${size} -o ${png}
                    ${VYRENTA_DATA}/icons/vyrentafm.svg
            DEPENDS ${VYRENTA_DATA}/icons/vyrentafm.svg VERBATIM)
        list(APPEND VYRENTA_ICON_FILES ${png})
        install(FILES ${png}
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
else()
    message(STATUS "rsvg-convert missing: only the scalable icon is installed")
endif()

# Debian wants both documents compressed reproducibly (no name, no time in the gzip header).
find_program(VYRENTA_GZIP gzip REQUIRED)
function(vyrenta_gzip source output)
    add_custom_command(OUTPUT ${output}
        COMMAND ${VYRENTA_GZIP} -9nc ${source} > ${output}
        DEPENDS ${source} VERBATIM)
endfunction()
configure_file(${VYRENTA_DATA}/vyrentafm.1 ${VYRENTA_GENERATED}/vyrentafm.1 @ONLY)
vyrenta_gzip(${VYRENTA_GENERATED}/vyrentafm.1 ${VYRENTA_GENERATED}/vyrentafm.1.gz)
execute_process(COMMAND date -u -R -d "${VYRENTA_RELEASE_DATE} 12:00"
    OUTPUT_VARIABLE VYRENTA_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${VYRENTA_DATA}/debian/changelog.in ${VYRENTA_GENERATED}/changelog.Debian @ONLY)
vyrenta_gzip(${VYRENTA_GENERATED}/changelog.Debian ${VYRENTA_GENERATED}/changelog.Debian.gz)
add_custom_target(vyrenta_install_data ALL DEPENDS ${VYRENTA_ICON_FILES}
    ${VYRENTA_GENERATED}/vyrentafm.1.gz ${VYRENTA_GENERATED}/changelog.Debian.gz)
install(FILES ${VYRENTA_GENERATED}/vyrentafm.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${VYRENTA_DATA}/debian/copyright ${VYRENTA_GENERATED}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vyrentafm)
install(FILES ${VYRENTA_DATA}/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME vyrentafm)

# --- the Debian package ------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vyrentafm)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "VyrentaFM maintainers <maintainers@vyrenta.fm>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "internet radio player with song history and favourites")
# CPack puts the summary first and indents the rest as Debian wants.
set(CPACK_PACKAGE_DESCRIPTION
    "Vyrenta FM plays internet radio stations (MP3, AAC, Ogg Vorbis, Opus and
FLAC streams over HTTP, HTTPS and HLS) with their live song titles.

Listeners keep their own categories of stations, search the community
Radio Browser directory, keep a history of the songs they heard and their
favourite songs, see covers and release years from Discogs, record
streams and export station lists. Media keys and the desktop's media
controls work through MPRIS.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.vyrenta.fm")
# Depends come from the shared libraries the program and its sound module link (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds its SQLite driver and platform plugins at run time, and the program opens GnuTLS,
# libarchive, libsodium and rlottie at their first use (src/ondemand): shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, qt6-qpa-plugins, libgnutls30, libarchive13, libsodium23, librlottie0-1")
# Qt's own texts (OK, Cancel, ...) in the listener's language; ours are built into the program.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
include(CPack)
