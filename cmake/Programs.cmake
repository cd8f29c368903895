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
function(rosba_add_program name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE rosba_program_util rosba_program_startup rosba_pgminc
                        rosba_warnings)
  # Its units are held to the layers as the library's are (INCLUDE/CMakeLists.txt).
  rosba_check_layers(${name})
endfunction()
