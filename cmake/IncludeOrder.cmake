# The layers of the product, from the bottom: platform, functions and pgminc
# (INCLUDE/<layer>), then the tool (PROG/<tool>: its main unit and the units of
# its rules). A unit may include the headers of its own layer and of the layers
# below it, never those of a layer above.
#
# The include roots of the layers (INCLUDE/CMakeLists.txt) keep an include such
# as "pgminc/ProgramError.h" in a platform unit from finding its file, but an
# include written with a path of its own ("../pgminc/ProgramError.h") finds it
# all the same. So this script reads every include of every file of INCLUDE and
# PROG, whatever its spelling (a path from the unit's folder, "./", "../",
# backslashes, <...>), finds the file it names, and fails at each include of a
# file in a layer above the unit's own. The build runs it before it compiles
# the library, and again whenever a unit changes; an include it cannot read
# (one made by a macro) fails too.
#
#   cmake -D ROOT=<source tree> -P cmake/IncludeOrder.cmake
cmake_minimum_required(VERSION 3.25)

set(layers platform decoding textfile functions pgminc tool)

# The layer of a file of the tree, or "" for a file outside the layers (a
# header of the system or of another library).
function(layer_of path out)
  file(RELATIVE_PATH relative "${ROOT}" "${path}")
  set(layer "")
  if(relative MATCHES "^INCLUDE/([^/]+)/")
    set(layer "${CMAKE_MATCH_1}")
  elseif(relative MATCHES "^PROG/")
    set(layer tool)
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# The file that `name` names in a unit of the folder `folder`: looked for as the
# compiler would, beside the unit, then in the include roots (INCLUDE, and the
# folder of each tool).
function(included_file folder name out)
  string(REPLACE "\\" "/" name "${name}")
  set(found "")
  foreach(root "${folder}" "${ROOT}/INCLUDE" ${tool_folders})
    if(EXISTS "${root}/${name}" AND NOT IS_DIRECTORY "${root}/${name}")
      cmake_path(SET found NORMALIZE "${root}/${name}")
      break()
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

file(GLOB tool_folders LIST_DIRECTORIES true "${ROOT}/PROG/*")
file(GLOB_RECURSE units "${ROOT}/INCLUDE/*" "${ROOT}/PROG/*")
set(wrong "")
foreach(unit IN LISTS units)
  get_filename_component(unitName "${unit}" NAME)
  layer_of("${unit}" unitLayer)
  if(unitName STREQUAL "CMakeLists.txt" OR unitLayer STREQUAL "")
    continue()
  endif()
  list(FIND layers "${unitLayer}" unitRank)
  get_filename_component(folder "${unit}" DIRECTORY)
  file(RELATIVE_PATH where "${ROOT}" "${unit}")
  if(unitRank LESS 0)
    string(APPEND wrong "\n  ${where}: INCLUDE/${unitLayer} is not in the order of the layers")
    continue()
  endif()
  file(STRINGS "${unit}" includes REGEX "^[ \t]*#[ \t]*include")
  foreach(include IN LISTS includes)
    if(NOT include MATCHES "^[ \t]*#[ \t]*include[ \t]*(<([^>]*)>|\"([^\"]*)\")")
      string(APPEND wrong "\n  ${where}: ${include}: names no file this check can follow")
      continue()
    endif()
    included_file("${folder}" "${CMAKE_MATCH_2}${CMAKE_MATCH_3}" header)
    if(header STREQUAL "")
      continue()
    endif()
    layer_of("${header}" headerLayer)
    list(FIND layers "${headerLayer}" headerRank)
    if(headerRank GREATER unitRank)
      string(APPEND wrong
             "\n  ${where}: ${include}: ${unitLayer} includes ${headerLayer}, a layer above it")
    endif()
  endforeach()
endforeach()

if(NOT wrong STREQUAL "")
  message(FATAL_ERROR "Includes against the layers (platform -> functions -> pgminc -> tool):"
                      "${wrong}")
endif()
