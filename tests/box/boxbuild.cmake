# A ctest fixture, run with cmake -P: configures SOURCE into BINARY as a box build and builds it.
#   PRESET      the preset to use, or
#   TOOLCHAIN   an SDK's toolchain file, with GENERATOR or else CMake's default generator
#   UNHARDENED  the SDK's environment asks for no hardening, and GPRSLINK_4K_PAGES is off
#   SETTINGS    more "-DNAME=VALUE" words, separated by "|"
#   PACKAGE     also make the packages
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

if(DEFINED PRESET)
  set(configure --preset ${PRESET} -S ${SOURCE} -B ${BINARY})
elseif(DEFINED TOOLCHAIN)
  set(configure -S ${SOURCE} -B ${BINARY} -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}
      -DGPRSLINK_BUILD_HOST=OFF)
  unset(ENV{CMAKE_GENERATOR})
  if(DEFINED GENERATOR)
    list(APPEND configure -G ${GENERATOR})
  endif()
else()
  message(FATAL_ERROR "boxbuild.cmake needs -DPRESET=... or -DTOOLCHAIN=...")
endif()

if(UNHARDENED)
  set(ENV{CXXFLAGS}
      "-O2 -fno-stack-protector -fno-exceptions -fno-unwind-tables -fno-asynchronous-unwind-tables")
  set(ENV{LDFLAGS} "-Wl,-z,norelro,-z,lazy")
  list(APPEND configure -DGPRSLINK_4K_PAGES=OFF)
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
gprslink_checked_run(${SOURCE} ${CMAKE_COMMAND} --fresh ${configure})
gprslink_checked_run(${SOURCE} ${CMAKE_COMMAND} --build ${BINARY} --target ${targets})
message("${checked_run_output}")
