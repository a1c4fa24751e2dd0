# A stand-in for the toolchain file of a vendor's or an image builder's SDK. It uses Debian's
# PowerPC cross compiler and has none of this project's settings.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR powerpc)

set(CMAKE_C_COMPILER /usr/bin/powerpc-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER /usr/bin/powerpc-linux-gnu-g++)

# SDK_FLAGS, if set, are the SDK's whole compiler and linker flags, as in a distribution's
# configuration. SDK_OPTIMIZE says what they ask for: 0 no optimisation, 1 for speed, 2 for size.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SDK_FLAGS SDK_OPTIMIZE)
set(flagcheck "-include ${CMAKE_CURRENT_LIST_DIR}/sdk-flagcheck.h")
if(DEFINED SDK_FLAGS)
  set(CMAKE_CXX_FLAGS_INIT "${SDK_FLAGS} -DSDK_OPTIMIZE=${SDK_OPTIMIZE} ${flagcheck}")
  set(CMAKE_MODULE_LINKER_FLAGS_INIT "${SDK_FLAGS}")
# Some SDKs export their flags from an environment script instead. CMake then reads them itself.
elseif(NOT DEFINED ENV{CXXFLAGS})
  set(CMAKE_CXX_FLAGS_INIT "-O2 -pipe -g -mcpu=603e -fstack-protector-strong -D_FORTIFY_SOURCE=2 \
-fasynchronous-unwind-tables -DSDK_OPTIMIZE=1 -DSDK_FORTIFY=2 ${flagcheck}")
  set(CMAKE_MODULE_LINKER_FLAGS_INIT "-Wl,-O1,--hash-style=gnu,--as-needed,-z,relro,-z,now")
endif()

set(CMAKE_FIND_ROOT_PATH /usr/powerpc-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
