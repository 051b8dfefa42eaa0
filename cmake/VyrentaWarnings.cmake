# Warnings are errors on our own code only; Qt and other imported targets come in as system
# headers, so their warnings never break the build.
function(vyrenta_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Woverloaded-virtual
        -Wno-missing-field-initializers -Werror)
endfunction()
