# Compiles one unit of the product, then checks every file that the compiler
# opened for it against the layers that the unit's target sees
# (INCLUDE/CMakeLists.txt). The build runs it as the compiler launcher of the
# product's targets, so a unit that opened a file it may not see does not build:
#
#   cmake -D ROSBA_LAYERS=<every layer> -D ROSBA_LAYER=<the target's layer, or tool>
#         -D ROSBA_USER=<its layer, or the target> -D ROSBA_SEES=<the layers it sees>
#         -D ROSBA_FREE_DIRS=<the folders of the compiler's and the libraries' headers>
#         -D ROSBA_SOURCE_DIR=<tree> -D ROSBA_BINARY_DIR=<build folder>
#         -P cmake/LayerCheck.cmake -- <compile command>
#
# (lists separated by commas, folders at their real paths).
#
# What the compiler opened is what it wrote to its dependency file (-MD -MF),
# however the include was spelt: through a folder outside the layers, a link of
# the build folder, a comment, a digraph or a line splice, it is the file itself
# that counts. Each file is taken at its real path and mapped to a layer by its
# folder: INCLUDE/<layer>, or PROG/<program> (the layer `tool`). A unit may open
# the files of the layers its target sees, its own and those it uses, followed
# through, and nothing else of the source tree (INCLUDE/Bridge.h, a header of
# tests/).
#
# Outside the source tree, a unit may open the headers of the compiler and of
# the system, in the folders the compiler searches of itself, and those of the
# imported libraries its target links (zlib): ROSBA_FREE_DIRS. Any other file is
# refused, a copy of a layer's header in /tmp or in the build folder as much as
# a header of another project. A file that the build writes for a layer counts
# as the layer's when it lies in the layer's own folder of the build folder
# (INCLUDE/<layer>/ there, PROG/<program>/ for the tool): the build writes the
# units of the headers alone there (rosba_header_units, INCLUDE/CMakeLists.txt),
# and no header. What the compiler reads for its options before the unit
# itself (clang's lists of what its sanitizers leave alone) is no include of
# the unit and is not checked.
#
# A header is held to what the units that open it see; each header of the
# product is opened by a unit of its own layer: the unit of its name, or, for a
# header alone, the unit that the build writes for it.
#
# Only the compiler and CMake are needed. Ninja reads the dependency file into
# its log and removes it after the command, so it is read here, at once; a
# compile command that writes none is given -MD -MF for one of its own.

cmake_minimum_required(VERSION 3.25)

math(EXPR last "${CMAKE_ARGC} - 1")
set(command "")
set(depfile "")
set(object "")
set(source "")
set(seenDashes FALSE)
set(previous "")
foreach(i RANGE ${last})
  set(argument "${CMAKE_ARGV${i}}")
  if(NOT seenDashes)
    if(argument STREQUAL "--")
      set(seenDashes TRUE)
    endif()
    continue()
  endif()
  list(APPEND command "${argument}")
  if(previous STREQUAL "-MF")
    set(depfile "${argument}")
  elseif(argument MATCHES "^-MF(.+)")
    set(depfile "${CMAKE_MATCH_1}")
  elseif(previous STREQUAL "-o")
    set(object "${argument}")
  elseif(previous STREQUAL "-c")
    set(source "${argument}")
  endif()
  set(previous "${argument}")
endforeach()
set(ownDepfile FALSE)
if(depfile STREQUAL "")
  set(depfile "${object}.layers.d")
  set(ownDepfile TRUE)
  list(APPEND command -MD -MF "${depfile}")
endif()

execute_process(COMMAND ${command} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  if(CMAKE_VERSION VERSION_GREATER_EQUAL 3.29)
    cmake_language(EXIT 1)
  endif()
  message(FATAL_ERROR "The compiler stopped (${status}).")
endif()

file(READ "${depfile}" dependencies)
if(ownDepfile)
  file(REMOVE "${depfile}")
endif()
# Make's escapes, as the compiler writes them: a line splice, a blank in a name
# ("\ "), "$$" and "\#".
string(ASCII 1 blank)
string(REPLACE "\\\n" " " dependencies "${dependencies}")
string(REPLACE "\\ " "${blank}" dependencies "${dependencies}")
string(REPLACE "$$" "$" dependencies "${dependencies}")
string(REPLACE "\\#" "#" dependencies "${dependencies}")
string(REGEX REPLACE "[ \t\r\n]+" ";" dependencies "${dependencies}")

string(REPLACE "," ";" layers "${ROSBA_LAYERS}")
string(REPLACE "," ";" sees "${ROSBA_SEES}")
string(REPLACE "," ";" freeDirs "${ROSBA_FREE_DIRS}")

# The layer of a file at its real path `real`, by its folder in the build folder
# or in the source tree (the build folder may lie inside the tree): the layer's
# name, "tool", "-" for a file of the tree or of the build folder in no layer,
# "" for a file of the compiler's or a library's folders, free to all, and "+"
# for any other file outside both. A header of those folders may be a link to a
# file elsewhere (MinGW-w64's headers on Debian are links into /usr/share, and
# GCC names a system header by its real path): the file a link of theirs leads
# to, by the same name below the folder, is theirs.
function(layer_of real out)
  set(layer "")
  foreach(root IN ITEMS "${ROSBA_BINARY_DIR}" "${ROSBA_SOURCE_DIR}")
    string(FIND "${real}" "${root}/" inRoot)
    if(inRoot EQUAL 0)
      file(RELATIVE_PATH relative "${root}" "${real}")
      if(relative MATCHES "^INCLUDE/([^/]+)/" AND CMAKE_MATCH_1 IN_LIST layers)
        set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
      elseif(relative MATCHES "^PROG/[^/]+/")
        set(${out} tool PARENT_SCOPE)
      else()
        set(${out} - PARENT_SCOPE)
      endif()
      return()
    endif()
  endforeach()
  foreach(free IN LISTS freeDirs)
    string(FIND "${real}" "${free}/" inFree)
    if(inFree EQUAL 0)
      set(${out} "" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(folder "${real}")
  set(below "")
  while(NOT folder STREQUAL "/")
    get_filename_component(name "${folder}" NAME)
    get_filename_component(folder "${folder}" DIRECTORY)
    set(below "/${name}${below}")
    foreach(free IN LISTS freeDirs)
      if(EXISTS "${free}${below}")
        file(REAL_PATH "${free}${below}" target)
        if(target STREQUAL real)
          set(${out} "" PARENT_SCOPE)
          return()
        endif()
      endif()
    endforeach()
  endwhile()
  set(${out} + PARENT_SCOPE)
endfunction()

# The real path of `path`. CMake's REAL_PATH takes a ".." by the letters, before
# it resolves any link; the system takes it from the folder a link leads to. So
# each ".." is taken after the links before it are resolved, as the compiler's
# open took it.
function(real_path path out)
  if(NOT IS_ABSOLUTE "${path}")
    set(path "${CMAKE_CURRENT_BINARY_DIR}/${path}")
  endif()
  string(FIND "${path}" "/../" up)
  while(up GREATER_EQUAL 0)
    string(SUBSTRING "${path}" 0 ${up} before)
    math(EXPR rest "${up} + 4")
    string(SUBSTRING "${path}" ${rest} -1 after)
    file(REAL_PATH "${before}" before)
    get_filename_component(before "${before}" DIRECTORY)
    set(path "${before}/${after}")
    string(FIND "${path}" "/../" up)
  endwhile()
  file(REAL_PATH "${path}" path)
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# A file as the report names it: by its path in the source tree, or whole.
function(shown real out)
  string(FIND "${real}" "${ROSBA_SOURCE_DIR}/" inTree)
  if(inTree EQUAL 0)
    file(RELATIVE_PATH real "${ROSBA_SOURCE_DIR}" "${real}")
  endif()
  set(${out} "${real}" PARENT_SCOPE)
endfunction()

# The unit is the file the compile command names (without -c, the first file of
# the dependency file), and it must lie in the folder of its target's layer.
# The dependency file names it first but for what the compiler reads for its
# options, which is passed over.
set(unitReal "")
if(NOT source STREQUAL "")
  real_path("${source}" unitReal)
endif()
set(unit "")
set(wrong "")
foreach(opened IN LISTS dependencies)
  # The target of the rule ("<object>:"), and the empty names around the list.
  if(opened MATCHES ":$" OR opened STREQUAL "")
    continue()
  endif()
  string(REPLACE "${blank}" " " opened "${opened}")
  real_path("${opened}" real)
  if(unit STREQUAL "")
    if(unitReal STREQUAL "" OR real STREQUAL unitReal)
      shown("${real}" unit)
      layer_of("${real}" layer)
      if(NOT layer STREQUAL ROSBA_LAYER)
        string(APPEND wrong "\n    itself: the unit is not in the folder of ${ROSBA_LAYER}")
      endif()
    endif()
    continue()
  endif()
  layer_of("${real}" layer)
  if(layer STREQUAL "")
    continue()
  endif()
  shown("${real}" where)
  set(as "")
  if(NOT opened STREQUAL real)
    set(as " (opened as ${opened})")
  endif()
  if(layer STREQUAL "+")
    string(APPEND wrong "\n    ${where}: outside the source tree, and not a header of the "
                        "compiler or of a library that ${ROSBA_USER} links${as}")
  elseif(layer STREQUAL "-")
    string(APPEND wrong "\n    ${where}: in no layer${as}")
  elseif(NOT layer IN_LIST sees)
    string(APPEND wrong "\n    ${where}: ${layer}, a layer that ${ROSBA_USER} does not use${as}")
  endif()
endforeach()
if(unit STREQUAL "")
  # Nothing could be checked: a dependency file that does not name the unit.
  file(REMOVE "${object}")
  message(FATAL_ERROR "The dependency file ${depfile} does not name the unit ${source}.")
endif()

if(NOT wrong STREQUAL "")
  # No object is left behind for the next build to take as done.
  file(REMOVE "${object}")
  list(JOIN sees ", " seen)
  message(FATAL_ERROR "Files opened against the layers (INCLUDE/CMakeLists.txt):\n"
                      "  ${unit} (${ROSBA_USER}, which sees ${seen}) opened${wrong}")
endif()
