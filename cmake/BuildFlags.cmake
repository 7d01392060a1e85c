# How the compiler is run, whatever the layout of the targets.

# A compiler cache where one is installed; the build never needs it.
if(NOT CMAKE_CXX_COMPILER_LAUNCHER)
    find_program(VANTRO_CCACHE ccache)
    if(VANTRO_CCACHE)
        set(CMAKE_CXX_COMPILER_LAUNCHER ${VANTRO_CCACHE})
    endif()
endif()

# Memory errors and undefined behaviour end the run at the first one.
if(VANTRO_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# The resource compiler writes this date in place of the files' times, so that two
# checkouts of one commit build the same program.
set(VANTRO_RESOURCE_DATE 1704067200 CACHE STRING "Seconds since 1970 written as the time of every resource")
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
    "${CMAKE_COMMAND} -E env QT_RCC_SOURCE_DATE_OVERRIDE=${VANTRO_RESOURCE_DATE}")

# The libraries most symbols come from go first in a program's list of needed libraries:
# the dynamic loader looks every symbol up library by library in that order, and the
# start-up spends most of its relocation time walking that list. Not under the
# sanitizers, whose runtime must come first.
function(vantro_lookup_order target)
    if(VANTRO_SANITIZE)
        return()
    endif()
    target_link_options(${target} PRIVATE "LINKER:--push-state,--no-as-needed"
        "LINKER:-l:libc.so.6" "LINKER:-l:libstdc++.so.6" "LINKER:-l:libm.so.6"
        "$<TARGET_FILE:Qt6::Core>" "$<TARGET_FILE:Qt6::Gui>" "$<TARGET_FILE:Qt6::Widgets>"
        "LINKER:--pop-state")
endfunction()
