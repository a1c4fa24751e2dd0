# Configures SOURCE into BINARY as a box build and builds its plugins and the size report,
# which fails when a plugin is over the box's budget. With PRESET, the build is that preset's;
# with TOOLCHAIN, it is configured as a new user of a cross SDK would: that toolchain file, the
# plugins alone, size-optimised, and no box setting given by hand, with CMake's default generator
# unless GENERATOR names another, and with SDK_LDFLAGS as the LDFLAGS an SDK's environment script
# sets. SETTINGS adds cache settings ("-DNAME=VALUE" words separated by "|"), and PACKAGE=ON
# makes the packages too. Run as a ctest fixture with cmake -P.
foreach(var SOURCE BINARY)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "boxbuild.cmake needs -D${var}=...")
  endif()
endforeach()

# Run from a bare environment (env -i), the tools are still where a login shell finds them.
if("$ENV{PATH}" STREQUAL "")
  set(ENV{PATH} "/usr/local/bin:/usr/bin:/bin")
endif()

find_program(cross_cxx powerpc-linux-gnu-g++)
if(NOT cross_cxx)
  message(FATAL_ERROR "powerpc-linux-gnu-g++ not found: the box build needs the Debian packages "
                      "g++-powerpc-linux-gnu and binutils-powerpc-linux-gnu (make deps installs them)")
endif()

# The box build takes its flags from the preset or toolchain alone: flags meant for this PC
# build (a sanitizer, say) would make PowerPC objects the box cannot load.
foreach(var CFLAGS CXXFLAGS CPPFLAGS LDFLAGS)
  unset(ENV{${var}})
endforeach()
if(DEFINED SDK_LDFLAGS)
  set(ENV{LDFLAGS} "${SDK_LDFLAGS}")
endif()

if(DEFINED PRESET)
  set(configure --preset ${PRESET} -S ${SOURCE} -B ${BINARY})
elseif(DEFINED TOOLCHAIN)
  set(configure -S ${SOURCE} -B ${BINARY} -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}
      -DGPRSLINK_BUILD_HOST=OFF -DCMAKE_BUILD_TYPE=MinSizeRel)
  # The README's command names no generator: CMake's default (or CMAKE_GENERATOR from the
  # environment, which a bare run has not) is what a new user gets.
  unset(ENV{CMAKE_GENERATOR})
  if(DEFINED GENERATOR)
    list(APPEND configure -G ${GENERATOR})
  endif()
else()
  message(FATAL_ERROR "boxbuild.cmake needs -DPRESET=... or -DTOOLCHAIN=...")
endif()

if(DEFINED SETTINGS)
  string(REPLACE "|" ";" settings "${SETTINGS}")
  list(APPEND configure ${settings})
endif()
set(targets all size)
if(PACKAGE)
  list(APPEND targets package)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/CheckedRun.cmake)
gprslink_checked_run(${SOURCE} ${CMAKE_COMMAND} ${configure})
gprslink_checked_run(${SOURCE} ${CMAKE_COMMAND} --build ${BINARY} --target ${targets})
set(out "${checked_run_output}")
# The size report, for the test's log.
string(REGEX MATCH "plugin +stripped[^\n]*\n([^\n]*\n)*[^\n]*budget[^\n]*" report "${out}")
message("${report}")
message(STATUS "box plugins built in ${BINARY}/plugins")
