# Warnings are errors on our own code only; Qt and other imported targets come in as system
# headers, so their warnings never break the build.
function(vyrenta_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic $<IF:$<CXX_COMPILER_ID:GNU>,-Wshadow=local,-Wshadow-uncaptured-local>
        -Wnon-virtual-dtor -Woverloaded-virtual
        -Wno-missing-field-initializers -Werror)
    # GCC 12 at -O2/-O3 reports impossible overlaps inside std::string's own copies (GCC bug
    # 105329); the warning stays on where the compiler gets it right.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
endfunction()
