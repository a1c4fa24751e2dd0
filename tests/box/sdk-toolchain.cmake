# A cross SDK's toolchain file as an image builder's SDK writes one, standing in for a vendor's
# or an OpenEmbedded one: the compilers by full path, the target's root to search, and the SDK's
# own flags for every package it builds. It carries none of the box's settings: the build must
# bring those itself. Debian's powerpc-linux-gnu cross compiler plays the SDK's.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR powerpc)

set(CMAKE_C_COMPILER /usr/bin/powerpc-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER /usr/bin/powerpc-linux-gnu-g++)

# What an SDK's environment sets for its target: its optimisation level, debugging information
# for its debug packages, the processor, and a hardened link.
set(CMAKE_C_FLAGS "-O2 -pipe -g -mcpu=603e" CACHE STRING "The SDK's C flags")
set(CMAKE_CXX_FLAGS "-O2 -pipe -g -mcpu=603e" CACHE STRING "The SDK's C++ flags")
# Some SDKs put the link flags here, others leave them to the LDFLAGS their environment script
# exports, which CMake then takes itself; this one does the latter when LDFLAGS is set.
if(NOT DEFINED ENV{LDFLAGS})
  set(sdk_link_flags "-Wl,-O1 -Wl,--hash-style=gnu -Wl,--as-needed -Wl,-z,relro,-z,now")
  set(CMAKE_SHARED_LINKER_FLAGS "${sdk_link_flags}" CACHE STRING "The SDK's link flags")
  set(CMAKE_MODULE_LINKER_FLAGS "${sdk_link_flags}" CACHE STRING "The SDK's link flags")
endif()

set(CMAKE_FIND_ROOT_PATH /usr/powerpc-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
