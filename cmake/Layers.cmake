# The libraries link only downward, and each compiles against an include root that holds
# its own folders and those of the layers beneath it, nothing above: an include of a higher
# layer does not compile. The roots are folders of links into src/, made at configure time.
set(VANTRO_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)

# Links src/platform/ into <root>/platform without its linux/ folder.
function(vantro_link_portable_platform root)
    file(MAKE_DIRECTORY ${root}/platform)
    file(GLOB entries LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/src/platform
        CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/*)
    foreach(entry ${entries})
        if(NOT entry STREQUAL "linux")
            file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/platform/${entry} ${root}/platform/${entry} SYMBOLIC)
        endif()
    endforeach()
endfunction()

# vantro_layer_root(<name> <folders of src/ besides the portable platform...>)
# Sets VANTRO_LAYER_<name> to the root.
function(vantro_layer_root name)
    set(root ${VANTRO_LAYER_ROOTS}/${name})
    file(REMOVE_RECURSE ${root})
    vantro_link_portable_platform(${root})
    foreach(folder ${ARGN})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
    endforeach()
    set(VANTRO_LAYER_${name} ${root} PARENT_SCOPE)
endfunction()

# The sources of src/<folder>/, not of its subfolders: each is named on its own.
function(vantro_sources var)
    set(globs)
    foreach(folder ${ARGN})
        list(APPEND globs ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
    endforeach()
    file(GLOB found CONFIGURE_DEPENDS ${globs})
    set(${var} ${found} PARENT_SCOPE)
endfunction()
