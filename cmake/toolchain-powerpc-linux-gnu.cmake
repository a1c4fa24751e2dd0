# Cross build for the box: 32-bit big-endian PowerPC Linux, with Debian's powerpc-linux-gnu
# cross compiler (package g++-powerpc-linux-gnu) and its runtime under /usr/powerpc-linux-gnu.
# Only the plugins are built this way; they link no toolkit and resolve the host at load time.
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

# The binutils of the same triple: the build machine's own strip would handle a PowerPC file
# only as generic ELF, so no tool of the box build may fall back to it.
foreach(tool strip size)
  string(TOUPPER ${tool} var)
  find_program(GPRSLINK_CROSS_${var} NAMES ${GPRSLINK_CROSS_TRIPLE}-${tool} NO_CMAKE_FIND_ROOT_PATH)
  if(NOT GPRSLINK_CROSS_${var})
    message(FATAL_ERROR "${GPRSLINK_CROSS_TRIPLE}-${tool} not found: install the Debian package "
                        "binutils-powerpc-linux-gnu")
  endif()
endforeach()
set(CMAKE_STRIP ${GPRSLINK_CROSS_STRIP} CACHE FILEPATH "Strip for the box build" FORCE)

# Libraries and headers come from the target's runtime only; programs run on the build machine.
set(CMAKE_FIND_ROOT_PATH ${GPRSLINK_CROSS_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The box's kernel uses 4 KiB pages; the linker's default 64 KiB alignment for PowerPC would pad
# every plugin with flash the box does not have.
#
# No region made read-only after relocation: that region must end on a page boundary, so the
# linker pads the file until it does, up to a page per plugin, and a plugin is less than four
# pages in all. What it would guard here is small: these plugins bind lazily, so the call
# table the loader patches stays writable with or without it.
set(CMAKE_MODULE_LINKER_FLAGS_INIT
    "-Wl,-z,max-page-size=0x1000 -Wl,-z,common-page-size=0x1000 -Wl,-z,norelro")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${CMAKE_MODULE_LINKER_FLAGS_INIT}")
