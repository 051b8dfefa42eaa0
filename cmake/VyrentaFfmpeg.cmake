# The FFmpeg the engine links, as the target vyrenta_ffmpeg: the lean static build that
# scripts/lib/lean-ffmpeg.sh leaves in VYRENTA_LEAN_FFMPEG when there is one, else the system's.
set(VYRENTA_LEAN_FFMPEG "${PROJECT_SOURCE_DIR}/build/ffmpeg-lean" CACHE PATH
    "Prefix of the lean static FFmpeg (scripts/lib/lean-ffmpeg.sh); the system's is used without it")

add_library(vyrenta_ffmpeg INTERFACE)
if(EXISTS "${VYRENTA_LEAN_FFMPEG}/.stamp")
    # Only the lean prefix is searched, so no system FFmpeg header or library can mix in.
    set(_saved_pkg_path "$ENV{PKG_CONFIG_PATH}")
    set(ENV{PKG_CONFIG_PATH} "${VYRENTA_LEAN_FFMPEG}/lib/pkgconfig")
    pkg_check_modules(LEANFF REQUIRED NO_CMAKE_PATH NO_CMAKE_ENVIRONMENT_PATH
        libavformat libavcodec libavutil libswresample)
    set(ENV{PKG_CONFIG_PATH} "${_saved_pkg_path}")
    target_include_directories(vyrenta_ffmpeg SYSTEM INTERFACE ${LEANFF_STATIC_INCLUDE_DIRS})
    target_link_directories(vyrenta_ffmpeg INTERFACE ${LEANFF_STATIC_LIBRARY_DIRS})
    # GnuTLS is opened at the first https stream, not at start: src/ondemand defines the
    # functions FFmpeg calls and must follow FFmpeg on the link line.
    set(_lean_libraries ${LEANFF_STATIC_LIBRARIES})
    if("gnutls" IN_LIST _lean_libraries)
        list(REMOVE_ITEM _lean_libraries gnutls)
        list(APPEND _lean_libraries vyrenta_on_demand)
    endif()
    target_link_libraries(vyrenta_ffmpeg INTERFACE ${_lean_libraries})
    message(STATUS "FFmpeg: the lean static build in ${VYRENTA_LEAN_FFMPEG}")
else()
    pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswresample)
    target_link_libraries(vyrenta_ffmpeg INTERFACE PkgConfig::FFMPEG)
    message(STATUS "FFmpeg: the system's shared libraries (no lean build in ${VYRENTA_LEAN_FFMPEG})")
endif()
