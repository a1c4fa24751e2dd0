# An emulated test target: 32-bit with unsigned char like the box, but little-endian.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(debian_arch armhf)
set(debian_triple arm-linux-gnueabihf)
set(debian_loader /lib/ld-linux-armhf.so.3)
include(${CMAKE_CURRENT_LIST_DIR}/DebianTarget.cmake)

# Silences notes about an ABI change in GCC 7.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
