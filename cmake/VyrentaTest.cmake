# vyrenta_add_test(NAME name SOURCES a.cpp b.cpp LIBS lib1 lib2 [GUI] [SESSION_BUS] [LABELS l]
#                  [TIMEOUT s] [ENV K=V ...])
# GUI tests get a QApplication, the others a QCoreApplication. SESSION_BUS tests run inside
# dbus-run-session: a private session bus of their own, never the desktop's; the other tests
# run without one.
# One GoogleTest executable, registered as one CTest test that runs offscreen.
function(vyrenta_add_test)
    cmake_parse_arguments(T "GUI;SESSION_BUS" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
    if(T_GUI)
        target_link_libraries(${T_NAME} PRIVATE vyrenta_test_main_gui)
    else()
        target_link_libraries(${T_NAME} PRIVATE vyrenta_test_main)
    endif()
    vyrenta_warnings(${T_NAME})
    if(T_SESSION_BUS)
        find_program(VYRENTA_DBUS_RUN_SESSION dbus-run-session REQUIRED)
        add_test(NAME ${T_NAME} COMMAND ${VYRENTA_DBUS_RUN_SESSION} -- $<TARGET_FILE:${T_NAME}>)
    else()
        add_test(NAME ${T_NAME} COMMAND ${T_NAME})
        # The others see no session bus at all, so a developer's desktop never gets a test's
        # notifications or media-player names, and every run behaves the same.
        list(APPEND T_ENV "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/vyrenta-tests-have-no-bus")
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0;${T_ENV}")
    if(T_LABELS)
        set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
    endif()
endfunction()
