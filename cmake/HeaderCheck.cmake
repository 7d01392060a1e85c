# Every header under src/ compiles on its own: one generated source per header that
# includes only that header, compiled (never linked) with the include directories and
# compile definitions of the library that holds the headers.
option(VANTRO_HEADER_CHECK "Compile every header of src/ on its own" ON)

# The library whose build settings the headers are checked with.
if(NOT DEFINED VANTRO_HEADER_CHECK_LIBRARY)
    set(VANTRO_HEADER_CHECK_LIBRARY vantro_core)
endif()

if(VANTRO_HEADER_CHECK)
    file(GLOB_RECURSE _vantro_checked_headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/src
        ${CMAKE_SOURCE_DIR}/src/*.h)
    set(_vantro_header_check_sources)
    foreach(_header ${_vantro_checked_headers})
        string(REGEX REPLACE "\\.h$" ".cpp" _source "${CMAKE_BINARY_DIR}/header_check/${_header}")
        file(CONFIGURE OUTPUT ${_source} CONTENT "#include \"${_header}\"\n" @ONLY)
        list(APPEND _vantro_header_check_sources ${_source})
    endforeach()

    add_library(vantro_header_check OBJECT ${_vantro_header_check_sources})
    set_target_properties(vantro_header_check PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    # What the library's own sources are compiled with, private settings included, and
    # what its links hand on (Qt's include directories and definitions).
    target_include_directories(vantro_header_check PRIVATE
        $<TARGET_PROPERTY:${VANTRO_HEADER_CHECK_LIBRARY},INCLUDE_DIRECTORIES>)
    target_compile_definitions(vantro_header_check PRIVATE
        $<TARGET_PROPERTY:${VANTRO_HEADER_CHECK_LIBRARY},COMPILE_DEFINITIONS>)
    target_link_libraries(vantro_header_check PRIVATE ${VANTRO_HEADER_CHECK_LIBRARY})
    vantro_warnings(vantro_header_check)
endif()
