# horalux_library(NAME [DEPS ...]): one static library made of every .cpp in the
# calling folder (main.cpp excluded), with the repository root on the include path
# so that code includes "platform/core/stream.h", "locations/location.h" and so on.
# scripts/check-includes.py reads DEPS: every #include "folder/..." in the folder
# must name the library itself, one of its DEPS or what they link.
function(horalux_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()
