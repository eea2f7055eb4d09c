# The version of an interface that a library loaded at run time and the
# programs share: a number derived from the text of the headers that define
# it (each header's name and its text with every run of white space made
# one space), so that any change to any of them changes the number. It is
# made at build time into a generated header that both sides include:
#
#   varunel_interface_version(<target> <file> <constant> <namespace> <header>...)
#
# makes the INTERFACE target <target>, whose consumers find the header
# <file>, which defines `inline constexpr std::uint32_t <constant>` in
# <namespace>.
# Run as a script (cmake -P) it writes that header.

if(CMAKE_SCRIPT_MODE_FILE)
  string(REPLACE "|" ";" headers "${HEADERS}")
  set(interface "")
  foreach(header IN LISTS headers)
    file(READ "${header}" text)
    string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
    get_filename_component(name "${header}" NAME)
    string(APPEND interface "${name}\n${text}\n")
  endforeach()
  string(SHA256 hash "${interface}")
  string(SUBSTRING "${hash}" 0 8 version)
  set(content "// Generated at build time from the headers the version covers; do not edit.
#pragma once

#include <cstdint>

namespace ${NAMESPACE} {
inline constexpr std::uint32_t ${CONSTANT} = 0x${version}u;
}  // namespace ${NAMESPACE}
")
  # Written only when it changes, so that nothing is rebuilt for nothing.
  if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" old)
  endif()
  if(NOT old STREQUAL content)
    file(WRITE "${OUTPUT}" "${content}")
  endif()
  return()
endif()

function(varunel_interface_version name file constant namespace)
  set(script ${PROJECT_SOURCE_DIR}/cmake/InterfaceVersion.cmake)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${name})
  set(output ${folder}/${file})
  set(headers "")
  foreach(header IN LISTS ARGN)
    get_filename_component(header ${header} ABSOLUTE)
    list(APPEND headers ${header})
  endforeach()
  string(REPLACE ";" "|" joined "${headers}")
  file(MAKE_DIRECTORY ${folder})
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DHEADERS=${joined} -DCONSTANT=${constant}
      -DNAMESPACE=${namespace} -P ${script}
    DEPENDS ${headers} ${script}
    COMMENT "Deriving ${constant} from the interface's headers"
    VERBATIM)
  add_custom_target(${name}_header DEPENDS ${output})
  add_library(${name} INTERFACE)
  target_include_directories(${name} INTERFACE ${folder})
  # Followed by the consumers, so that the header is made before they compile.
  add_dependencies(${name} ${name}_header)
endfunction()
