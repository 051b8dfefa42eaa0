# The listener's languages. translations/vyrentafm_<lang>.ts are the sources; each is compiled
# into a .qm at build time and embedded in the program as a resource under :/i18n, so a build
# folder run, the tests and the installed package all read the same files without an install path.
# `cmake --build <dir> --target vyrenta_lupdate` gathers new and changed texts of src/ into every
# .ts (no line numbers, so moving code does not touch the translations).
set(VYRENTA_LANGUAGES de fr es)
set(VYRENTA_TS_FILES)
foreach(lang IN LISTS VYRENTA_LANGUAGES)
    list(APPEND VYRENTA_TS_FILES ${PROJECT_SOURCE_DIR}/translations/vyrentafm_${lang}.ts)
endforeach()

qt_add_lrelease(vyrenta_app TS_FILES ${VYRENTA_TS_FILES} NO_GLOBAL_TARGET
    QM_FILES_OUTPUT_VARIABLE VYRENTA_QM_FILES)
qt_add_resources(vyrenta_app vyrenta_translations PREFIX /i18n
    BASE ${CMAKE_CURRENT_BINARY_DIR} FILES ${VYRENTA_QM_FILES})

add_custom_target(vyrenta_lupdate
    COMMAND Qt6::lupdate -I ${PROJECT_SOURCE_DIR}/src -locations none -no-obsolete -silent ${PROJECT_SOURCE_DIR}/src
            -ts ${VYRENTA_TS_FILES}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} VERBATIM)
