# Settings for a box build. The toolchain decides optimisation and hardening: nothing here
# overrides its flags.
option(GPRSLINK_BOX "Build the plugins for the box, with the size and package targets"
       ${CMAKE_CROSSCOMPILING})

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
