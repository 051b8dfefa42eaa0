# Shared set-up of the libFuzzer targets under fuzz/. Each target is a CMake project of its
# own, built with clang apart from the main build:
#   CC=clang CXX=clang++ cmake -S fuzz/<name> -B build/fuzz/<name> -G Ninja
# and declared in its fuzz/<name>/CMakeLists.txt with
#   include(${CMAKE_CURRENT_SOURCE_DIR}/../../cmake/VyrentaFuzz.cmake)
#   vyrenta_add_fuzz_target(NAME <name> SOURCES <files below src/>...
#                           [QT <components>...] [LIBS <targets>...] [SEEDS <folder>])
# which builds fuzz_<name> from fuzz_<name>.cpp and the listed product sources, linked with
# Qt Core, the named Qt components and LIBS. SEEDS is the seed folder, relative to the
# repository (default tests/data/<name>); its absolute path is written to seeds.txt in the
# build folder, where scripts/fuzz.sh reads it.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(VYRENTA_FUZZ_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)
set(VYRENTA_FUZZ_SRC ${VYRENTA_FUZZ_ROOT}/src)

function(vyrenta_add_fuzz_target)
    cmake_parse_arguments(FUZZ "" "NAME;SEEDS" "SOURCES;QT;LIBS" ${ARGN})
    if(NOT FUZZ_NAME OR NOT FUZZ_SOURCES)
        message(FATAL_ERROR "vyrenta_add_fuzz_target needs NAME and SOURCES")
    endif()
    if(NOT FUZZ_SEEDS)
        set(FUZZ_SEEDS tests/data/${FUZZ_NAME})
    endif()
    get_filename_component(seeds ${VYRENTA_FUZZ_ROOT}/${FUZZ_SEEDS} ABSOLUTE)
    if(NOT IS_DIRECTORY ${seeds})
        message(FATAL_ERROR "fuzz target ${FUZZ_NAME}: no seed folder ${seeds}")
    endif()
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/seeds.txt ${seeds})

    find_package(Qt6 6.4 REQUIRED COMPONENTS Core ${FUZZ_QT})
    list(TRANSFORM FUZZ_SOURCES PREPEND ${VYRENTA_FUZZ_SRC}/)
    set(target fuzz_${FUZZ_NAME})
    add_executable(${target} ${CMAKE_CURRENT_SOURCE_DIR}/${target}.cpp ${FUZZ_SOURCES})
    target_include_directories(${target} PRIVATE ${VYRENTA_FUZZ_SRC})
    target_compile_options(${target} PRIVATE -g -O1 -fsanitize=fuzzer,address,undefined
                           -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${target} PRIVATE Qt6::Core ${FUZZ_LIBS})
    foreach(component IN LISTS FUZZ_QT)
        target_link_libraries(${target} PRIVATE Qt6::${component})
    endforeach()
endfunction()
