# An emulated test target: big-endian with unsigned char like the box, but 64-bit.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(debian_arch s390x)
set(debian_triple s390x-linux-gnu)
set(debian_loader /lib/ld64.so.1)
include(${CMAKE_CURRENT_LIST_DIR}/DebianTarget.cmake)
