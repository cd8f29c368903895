# The sanitizer build is a configuration of the one build script, not a copy of it.
# A floating-point value converted to an integer type that cannot hold it is
# undefined; g++ leaves that check out of "undefined" (clang has it there), and
# x86 hides most such conversions by giving the right bits by chance.
if(ROSBA_SANITIZE)
  set(_rosba_san -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
                 -fno-omit-frame-pointer)
  add_compile_options(${_rosba_san})
  add_link_options(${_rosba_san})
endif()
