# The box build's own settings, whatever toolchain file or SDK brings the compiler. A toolchain
# says which compiler and which target root; what makes a plugin fit the box's flash and load in
# its host is ours, so it is applied here to every plugin, after the toolchain's and the SDK
# environment's flags (a later -O wins, as does a later -z option), whichever generator writes
# the build and wherever the SDK puts its flags.
#
# GPRSLINK_BOX is on by default in a cross build: a cross-built plugin is meant for the box.
option(GPRSLINK_BOX "Build the plugins for the box: size and interface settings, size target, packages"
       ${CMAKE_CROSSCOMPILING})

if(NOT GPRSLINK_BOX)
  function(gprslink_box_settings target)
  endfunction()
  return()
endif()

if(GPRSLINK_BUILD_HOST)
  message(FATAL_ERROR "The box build makes the plugins alone: configure it with "
                      "-DGPRSLINK_BUILD_HOST=OFF")
endif()

# Link-time optimisation folds the frame into each window's code; without it the plugins may
# not fit, which the size target then says.
include(CheckIPOSupported)
check_ipo_supported(RESULT GPRSLINK_BOX_LTO OUTPUT lto_problem LANGUAGES CXX)
if(NOT GPRSLINK_BOX_LTO)
  message(WARNING "The compiler cannot optimise at link time, so the plugins are built without "
                  "it and may exceed the box's budget: ${lto_problem}")
endif()

# -Os last, over an SDK's -O2. These go to the link too: link-time optimisation compiles there
# again, with the link's options (an SDK's -g without -fno-asynchronous-unwind-tables would
# bring the unwind tables back).
#
# No exception or unwind tables: the plugins throw nothing, and the tables would be a tenth of
# each file. Every function and object in its own section, so that the linker can drop what
# nothing calls.
set(GPRSLINK_BOX_COMPILE_OPTIONS -Os -ffunction-sections -fdata-sections -fno-exceptions
    -fno-unwind-tables -fno-asynchronous-unwind-tables)

# The box's kernel uses 4 KiB pages; the linker's default 64 KiB alignment for PowerPC would pad
# every plugin with flash the box does not have.
#
# No region made read-only after relocation, even where an SDK asks for one: that region must
# end on a page boundary, so the linker pads the file until it does, up to a page per plugin,
# and a plugin is less than four pages in all. What it would guard here is small: these plugins
# bind lazily, so the call table the loader patches stays writable with or without it.
set(GPRSLINK_BOX_LINK_OPTIONS ${GPRSLINK_BOX_COMPILE_OPTIONS} -Wl,--gc-sections
    -Wl,-z,max-page-size=0x1000 -Wl,-z,common-page-size=0x1000 -Wl,-z,norelro)

# These must have the last word on the link line, and the flags of a target's own link options
# do not: the generators order them differently against the SDK's CMAKE_MODULE_LINKER_FLAGS
# (and the LDFLAGS of its environment, which become those), so under Makefiles an SDK's
# -z relro came after ours and won. The module rule's tail comes after everything, whichever
# generator writes it. The rule serves every module of a box build: the plugins, and where the
# emulated box's tree builds the host and its tests too, their test plugins, which are then
# linked as a box's plugins are.
list(JOIN GPRSLINK_BOX_LINK_OPTIONS " " box_link_tail)
string(APPEND CMAKE_CXX_CREATE_SHARED_MODULE " ${box_link_tail}")

# The box's size settings on one plugin target; hidden visibility and the export list every
# plugin has already (Plugin.cmake). --as-needed stays among the target's own link options: it
# acts on the libraries that follow it, so it must stand before them.
function(gprslink_box_settings target)
  target_compile_options(${target} PRIVATE ${GPRSLINK_BOX_COMPILE_OPTIONS})
  target_link_options(${target} PRIVATE -Wl,--as-needed)
  set_target_properties(${target} PROPERTIES INTERPROCEDURAL_OPTIMIZATION ${GPRSLINK_BOX_LTO})
endfunction()

# The size report reads the plugins with the target's own binutils: the size program beside
# the strip CMake found for the compiler (powerpc-linux-gnu-strip, powerpc-oe-linux-strip ...).
if(NOT CMAKE_STRIP)
  message(FATAL_ERROR "No strip for the box's target was found beside ${CMAKE_CXX_COMPILER}: "
                      "set CMAKE_STRIP in the toolchain file")
endif()
get_filename_component(strip_dir "${CMAKE_STRIP}" DIRECTORY)
get_filename_component(strip_name "${CMAKE_STRIP}" NAME)
set(size_name size)
if(strip_name MATCHES "^(.*)strip(-[0-9.]+)?$")
  set(size_name "${CMAKE_MATCH_1}size${CMAKE_MATCH_2}")
endif()
find_program(GPRSLINK_BOX_SIZE NAMES ${size_name} HINTS ${strip_dir} NO_CMAKE_FIND_ROOT_PATH
             DOC "The size program of the box's binutils")
if(NOT GPRSLINK_BOX_SIZE)
  message(FATAL_ERROR "No ${size_name} beside ${CMAKE_STRIP} for the size report: set "
                      "GPRSLINK_BOX_SIZE to the size program of the target's binutils")
endif()
