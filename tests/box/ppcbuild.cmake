# Configures SOURCE with the ppc preset into BINARY and builds it, for the tests that inspect the
# PowerPC plugins. Run as a ctest fixture with cmake -P.
foreach(var SOURCE BINARY)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ppcbuild.cmake needs -D${var}=...")
  endif()
endforeach()

find_program(cross_cxx powerpc-linux-gnu-g++)
if(NOT cross_cxx)
  message(FATAL_ERROR "powerpc-linux-gnu-g++ not found: the box build needs the Debian packages "
                      "g++-powerpc-linux-gnu and binutils-powerpc-linux-gnu (make deps installs them)")
endif()

# The box build takes its flags from the preset alone: flags meant for this PC build (a
# sanitizer, say) would make PowerPC objects the box cannot load.
foreach(var CFLAGS CXXFLAGS CPPFLAGS LDFLAGS)
  unset(ENV{${var}})
endforeach()

foreach(step "--preset;ppc;-S;${SOURCE};-B;${BINARY}" "--build;${BINARY}")
  execute_process(COMMAND ${CMAKE_COMMAND} ${step} RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " step "${step}")
    message(FATAL_ERROR "cmake ${step} failed:\n${out}")
  endif()
endforeach()
message(STATUS "PowerPC plugins built in ${BINARY}/plugins")
