# Compiles one unit of the product, then checks every file that the compiler
# opened for it against the layers that the unit's target sees
# (INCLUDE/CMakeLists.txt). The build runs it as the compiler launcher of the
# product's targets, so a unit that opened a file it may not see does not build:
#
#   cmake -D ROSBA_LAYERS=<every layer> -D ROSBA_LAYER=<the target's layer, or tool>
#         -D ROSBA_USER=<its layer, or the target> -D ROSBA_SEES=<the layers it sees> -D ROSBA_SOURCE_DIR=<tree>
#         -D ROSBA_BINARY_DIR=<build folder> -P cmake/LayerCheck.cmake -- <compile command>
#
# (lists separated by commas)
# What the compiler opened is what it wrote to its dependency file (-MD -MF),
# however the include was spelt: through a folder outside the layers, a link of
# the build folder, a comment, a digraph or a line splice, it is the file itself
# that counts. Each file is taken at its real path and mapped to a layer, by its
# folder: INCLUDE/<layer>, or PROG/<program> (the layer `tool`). A unit may open
# the files of the layers its target sees: its own and those it uses, followed
# through. A file of the source tree in no layer (INCLUDE/Bridge.h, a header of
# tests/) is refused too. Files outside the tree (the system's, zlib's) and
# those the build made are in no layer and free to all.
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

# The layer of a file at its real path `real`: its name, "" for a file free to
# all, or "-" for a file of the tree that is in no layer. A layer's folder is a
# layer's wherever the build folder is; the rest of the build folder is free.
function(layer_of real out)
  set(layer "")
  string(FIND "${real}" "${ROSBA_SOURCE_DIR}/" inTree)
  string(FIND "${real}" "${ROSBA_BINARY_DIR}/" inBuild)
  if(inTree EQUAL 0)
    file(RELATIVE_PATH relative "${ROSBA_SOURCE_DIR}" "${real}")
    if(relative MATCHES "^INCLUDE/([^/]+)/" AND CMAKE_MATCH_1 IN_LIST layers)
      set(layer "${CMAKE_MATCH_1}")
    elseif(relative MATCHES "^PROG/[^/]+/")
      set(layer tool)
    elseif(NOT inBuild EQUAL 0)
      set(layer -)
    endif()
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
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

# The unit is the file the compile command names. Its dependency file names it
# first but for what the compiler reads ahead of it (clang's list of what its
# sanitizers leave alone, say); without -c, the first file is taken. It must
# lie in the folder of its target's layer.
set(unit "")
set(wrong "")
function(take_unit real)
  file(RELATIVE_PATH relative "${ROSBA_SOURCE_DIR}" "${real}")
  layer_of("${real}" layer)
  if(NOT layer STREQUAL ROSBA_LAYER)
    set(wrong "${wrong}\n    itself: the unit is not in the folder of ${ROSBA_LAYER}" PARENT_SCOPE)
  endif()
  set(unit "${relative}" PARENT_SCOPE)
endfunction()
if(NOT source STREQUAL "")
  real_path("${source}" real)
  take_unit("${real}")
endif()
foreach(opened IN LISTS dependencies)
  # The target of the rule ("<object>:"), and the empty names around the list.
  if(opened MATCHES ":$" OR opened STREQUAL "")
    continue()
  endif()
  string(REPLACE "${blank}" " " opened "${opened}")
  real_path("${opened}" real)
  layer_of("${real}" layer)
  if(unit STREQUAL "")
    take_unit("${real}")
    continue()
  endif()
  if(layer STREQUAL "")
    continue()
  endif()
  file(RELATIVE_PATH where "${ROSBA_SOURCE_DIR}" "${real}")
  set(as "")
  if(NOT opened STREQUAL real)
    set(as " (opened as ${opened})")
  endif()
  if(layer STREQUAL "-")
    string(APPEND wrong "\n    ${where}: in no layer${as}")
  elseif(NOT layer IN_LIST sees)
    string(APPEND wrong "\n    ${where}: ${layer}, a layer that ${ROSBA_USER} does not use${as}")
  endif()
endforeach()

if(NOT wrong STREQUAL "")
  # No object is left behind for the next build to take as done.
  file(REMOVE "${object}")
  list(JOIN sees ", " seen)
  message(FATAL_ERROR "Files opened against the layers (INCLUDE/CMakeLists.txt):\n"
                      "  ${unit} (${ROSBA_USER}, which sees ${seen}) opened${wrong}")
endif()
