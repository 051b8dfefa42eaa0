# vyrenta_add_test(NAME name SOURCES a.cpp b.cpp LIBS lib1 lib2 [GUI] [SESSION_BUS] [DISPLAY]
#                  [LABELS l] [TIMEOUT s] [ENV K=V ...])
# GUI tests get a QApplication, the others a QCoreApplication. SESSION_BUS tests run inside
# dbus-run-session: a private session bus of their own, never the desktop's; the other tests
# run without one. DISPLAY tests run on an X display of their own (xvfb-run, the xcb
# platform), for what only a desktop session offers (the tray); the others run offscreen.
# CAST_RIG tests run inside the casting rig's private network namespace (scripts/lib/cast-rig.sh),
# where they start real UPnP renderers; they carry the label "cast".
# One GoogleTest executable, registered as one CTest test.
function(vyrenta_add_test)
    cmake_parse_arguments(T "GUI;SESSION_BUS;DISPLAY;CAST_RIG" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
    if(T_GUI)
        target_link_libraries(${T_NAME} PRIVATE vyrenta_test_main_gui)
    else()
        target_link_libraries(${T_NAME} PRIVATE vyrenta_test_main)
    endif()
    vyrenta_warnings(${T_NAME})
    set(T_COMMAND $<TARGET_FILE:${T_NAME}>)
    set(T_PLATFORM offscreen)
    if(T_DISPLAY)
        find_program(VYRENTA_XVFB_RUN xvfb-run REQUIRED)
        set(T_COMMAND ${VYRENTA_XVFB_RUN} -a -s "-screen 0 1280x1024x24" ${T_COMMAND})
        set(T_PLATFORM xcb)
    endif()
    if(T_CAST_RIG)
        set(T_COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/lib/cast-rig.sh run ${T_COMMAND})
        list(APPEND T_LABELS cast)
    endif()
    if(T_SESSION_BUS)
        find_program(VYRENTA_DBUS_RUN_SESSION dbus-run-session REQUIRED)
        add_test(NAME ${T_NAME} COMMAND ${VYRENTA_DBUS_RUN_SESSION} -- ${T_COMMAND})
    else()
        add_test(NAME ${T_NAME} COMMAND ${T_COMMAND})
        # The others see no session bus at all, so a developer's desktop never gets a test's
        # notifications or media-player names, and every run behaves the same.
        list(APPEND T_ENV "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/vyrenta-tests-have-no-bus")
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=${T_PLATFORM};ASAN_OPTIONS=detect_leaks=0;${T_ENV}")
    if(T_LABELS)
        set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
    endif()
endfunction()
