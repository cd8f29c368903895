# Writes the manual page as plain text with CR LF line ends, for the Windows
# package, where no man reads it:
#
#   cmake -D GROFF=<groff> -D PAGE=docs/rosba.1 -D TEXT=<output> -P cmake/ManualText.cmake
#
# groff's ASCII device, without the escape sequences and overstrikes of bold
# and underline (-P-cbou). A warning of groff fails the build: the page would
# read wrong.
execute_process(COMMAND ${GROFF} -man -Tascii -P-cbou -ww ${PAGE}
                OUTPUT_VARIABLE text ERROR_VARIABLE warnings RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "groff on ${PAGE} (status ${status}):\n${warnings}")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${TEXT} "${text}")
