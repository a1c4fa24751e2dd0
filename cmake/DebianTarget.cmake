# The body of a toolchain file for a Debian architecture: Debian's cross compiler, a sysroot of
# Debian's binary packages, and qemu-user. The including file sets CMAKE_SYSTEM_PROCESSOR (as
# qemu names it), debian_arch, debian_triple and debian_loader.
set(CMAKE_SYSTEM_NAME Linux)

find_program(CMAKE_CXX_COMPILER ${debian_triple}-g++)
find_program(GPRSLINK_QEMU NAMES qemu-${CMAKE_SYSTEM_PROCESSOR}-static qemu-${CMAKE_SYSTEM_PROCESSOR})
if(NOT CMAKE_CXX_COMPILER OR NOT GPRSLINK_QEMU)
  message(FATAL_ERROR "The ${debian_arch} build needs the packages g++-${debian_triple} and "
                      "qemu-user-static. `make deps` installs them.")
endif()

# All build trees of a checkout share the sysroot. libc-bin has the C.UTF-8 locale in the
# target's byte order.
cmake_path(SET CMAKE_SYSROOT NORMALIZE ${CMAKE_CURRENT_LIST_DIR}/../build/sysroot/${debian_arch})
execute_process(
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/unpack-debs.sh ${debian_arch} ${CMAKE_SYSROOT}
          libglibmm-2.68-dev libgtest-dev nlohmann-json3-dev libc-bin
  COMMAND_ERROR_IS_FATAL ANY)

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${CMAKE_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR}
    ${CMAKE_SYSROOT}/usr/lib/${debian_triple}/pkgconfig:${CMAKE_SYSROOT}/usr/share/pkgconfig)
unset(ENV{PKG_CONFIG_PATH})
# ccache can make --sysroot relative, and CMake then misdetects the compiler's include path.
# This affects only the configure step.
set(ENV{CCACHE_DISABLE} 1)

# Never use `qemu -L`: it redirects / and /var into the sysroot, which breaks boxhost --var and
# defeats its guard. Run the sysroot's loader instead.
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${GPRSLINK_QEMU} -E LOCPATH=${CMAKE_SYSROOT}/usr/lib/locale ${CMAKE_SYSROOT}${debian_loader}
    --library-path ${CMAKE_SYSROOT}/lib/${debian_triple}:${CMAKE_SYSROOT}/usr/lib/${debian_triple})
