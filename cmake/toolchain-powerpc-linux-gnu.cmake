# Cross build for the box with Debian's powerpc-linux-gnu cross compiler (package
# g++-powerpc-linux-gnu) and its runtime under /usr/powerpc-linux-gnu. This file says only what
# is Debian's: the compiler's and binutils' names and where the target's runtime lies. What makes
# a plugin fit the box is the project's own and applies with any toolchain (cmake/BoxBuild.cmake).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR powerpc)

set(GPRSLINK_CROSS_TRIPLE powerpc-linux-gnu)
set(GPRSLINK_CROSS_ROOT /usr/${GPRSLINK_CROSS_TRIPLE})

# A missing cross compiler should say which package brings it, not leave CMake guessing.
find_program(GPRSLINK_CROSS_CXX NAMES ${GPRSLINK_CROSS_TRIPLE}-g++ NO_CMAKE_FIND_ROOT_PATH)
if(NOT GPRSLINK_CROSS_CXX)
  message(FATAL_ERROR "${GPRSLINK_CROSS_TRIPLE}-g++ not found: the box build needs the Debian "
                      "packages g++-powerpc-linux-gnu and binutils-powerpc-linux-gnu")
endif()
set(CMAKE_CXX_COMPILER ${GPRSLINK_CROSS_CXX})

# The binutils of the same triple, which CMake then finds beside the compiler: the build
# machine's own strip would handle a PowerPC file only as generic ELF.
find_program(GPRSLINK_CROSS_STRIP NAMES ${GPRSLINK_CROSS_TRIPLE}-strip NO_CMAKE_FIND_ROOT_PATH)
if(NOT GPRSLINK_CROSS_STRIP)
  message(FATAL_ERROR "${GPRSLINK_CROSS_TRIPLE}-strip not found: install the Debian package "
                      "binutils-powerpc-linux-gnu")
endif()

# Libraries and headers come from the target's runtime only; programs run on the build machine.
set(CMAKE_FIND_ROOT_PATH ${GPRSLINK_CROSS_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
