# Builds for the box with Debian's PowerPC cross compiler. Like an SDK's toolchain file, it decides
# the hardening; the build adds none of its own.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR powerpc)

set(GPRSLINK_CROSS_TRIPLE powerpc-linux-gnu)
set(GPRSLINK_CROSS_ROOT /usr/${GPRSLINK_CROSS_TRIPLE})

find_program(GPRSLINK_CROSS_CXX NAMES ${GPRSLINK_CROSS_TRIPLE}-g++ NO_CMAKE_FIND_ROOT_PATH)
if(NOT GPRSLINK_CROSS_CXX)
  message(FATAL_ERROR "${GPRSLINK_CROSS_TRIPLE}-g++ not found: the box build needs the Debian "
                      "packages g++-powerpc-linux-gnu and binutils-powerpc-linux-gnu")
endif()
set(CMAKE_CXX_COMPILER ${GPRSLINK_CROSS_CXX})
set(CMAKE_CXX_FLAGS_INIT "-fstack-protector-strong -D_FORTIFY_SOURCE=2 -fasynchronous-unwind-tables")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-Wl,-z,relro,-z,now")

# CMake would silently fall back to the build machine's strip, which does not know PowerPC.
find_program(GPRSLINK_CROSS_STRIP NAMES ${GPRSLINK_CROSS_TRIPLE}-strip NO_CMAKE_FIND_ROOT_PATH)
if(NOT GPRSLINK_CROSS_STRIP)
  message(FATAL_ERROR "${GPRSLINK_CROSS_TRIPLE}-strip not found: install the Debian package "
                      "binutils-powerpc-linux-gnu")
endif()

set(CMAKE_FIND_ROOT_PATH ${GPRSLINK_CROSS_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
