# Settings for a box build. The toolchain decides optimisation and hardening: nothing here
# overrides its flags.
option(GPRSLINK_BOX "Build the plugins for the box, with the size and package targets"
       ${CMAKE_CROSSCOMPILING})

# The newest symbol version of each runtime library that the plugins may need. The defaults are
# our own choice (docs/image-building.md); a box with a newer runtime may raise them. The box
# tests on the PC check against the same limits.
set(GPRSLINK_BOX_GLIBC 2.5 CACHE STRING "Newest glibc version the plugins may need")
set(GPRSLINK_BOX_GLIBCXX 3.4.21 CACHE STRING "Newest GLIBCXX symbol version the plugins may need")
set(GPRSLINK_BOX_CXXABI 1.3.9 CACHE STRING "Newest CXXABI symbol version the plugins may need")
set(GPRSLINK_BOX_GCC 4.2.0 CACHE STRING "Newest libgcc_s symbol version the plugins may need")
set(GPRSLINK_BOX_RUNTIME_LIMITS
    "GLIBC=${GPRSLINK_BOX_GLIBC}|GLIBCXX=${GPRSLINK_BOX_GLIBCXX}|CXXABI=${GPRSLINK_BOX_CXXABI}|GCC=${GPRSLINK_BOX_GCC}")

if(NOT GPRSLINK_BOX)
  return()
endif()

if(GPRSLINK_BUILD_HOST)
  message(FATAL_ERROR "The box build makes the plugins alone: configure it with "
                      "-DGPRSLINK_BUILD_HOST=OFF")
endif()

# The PowerPC linker aligns segments for 64 KiB pages, which pads a hardened plugin to 67 KB.
option(GPRSLINK_4K_PAGES "Align the plugins for a kernel with 4 KiB pages" ON)
if(GPRSLINK_4K_PAGES)
  # Generators disagree on whether a target's link options come before or after this variable.
  string(APPEND CMAKE_MODULE_LINKER_FLAGS " -Wl,-z,max-page-size=0x1000,-z,common-page-size=0x1000")
endif()

# Each linked plugin is checked against the limits above (cmake/CheckBoxRuntime.cmake).
if(CMAKE_READELF)
  set(GPRSLINK_BOX_READELF ${CMAKE_READELF})
else()
  # Plain readelf reads an ELF file of any machine.
  find_program(GPRSLINK_BOX_READELF readelf NO_CMAKE_FIND_ROOT_PATH)
  if(NOT GPRSLINK_BOX_READELF)
    message(FATAL_ERROR "The box build needs readelf: install the Debian package binutils")
  endif()
endif()
find_program(GPRSLINK_BOX_CXXFILT c++filt NO_CMAKE_FIND_ROOT_PATH)
mark_as_advanced(GPRSLINK_BOX_READELF GPRSLINK_BOX_CXXFILT)
