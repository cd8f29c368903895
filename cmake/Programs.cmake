# One way to build a program of the project, as rosba_add_test (tests/) is for
# tests: every program gets the same libraries and flags.
#
# Some units do their work before main although no program names them: the run
# stopwatch prgutil::ctm (rosba_program_util) and the platform's start-up
# settings, wildcard expansion and write signals (rosba_program_startup). A
# static library would leave out a unit that nothing references, so these are
# object libraries, whose objects go into every program whole. The run
# stopwatch's unit writes the program's name, which each program defines once
# (prgutil::kProgramName, pgminc/ProgramUtil.h): a program without it does not link.
#
#   rosba_add_program(<name> <source>... [USES <layer>...])
#
# A program uses pgminc, and the layers after USES beside it: it links them,
# and its units are held to them as the library's are (INCLUDE/CMakeLists.txt).
function(rosba_add_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES")
  add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE rosba_program_util rosba_program_startup rosba_warnings)
  rosba_layer_units(${name} IN tool USES pgminc ${arg_USES})
endfunction()
