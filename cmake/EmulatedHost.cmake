# A headless boxhost cross-built for the box, against the box's runtime (BoxRuntime.cmake), as
# tests/emulated configures it: GPRSLINK_BOX_RUNTIME names the runtime's prefix. This file makes
# the cross build find that runtime's libraries and nothing of the build machine's, and gives
# it the two things the box has no package for: nlohmann's JSON headers (architecture-free) and
# GoogleTest, built from Debian's sources. Tests run under CMAKE_CROSSCOMPILING_EMULATOR.
include_guard(GLOBAL)

if(NOT GPRSLINK_BOX_RUNTIME OR NOT EXISTS ${GPRSLINK_BOX_RUNTIME}/complete)
  message(FATAL_ERROR "A cross-built boxhost needs the box's runtime: set GPRSLINK_BOX_RUNTIME "
                      "to its prefix (the dev build makes it; see tests/emulated)")
endif()
if(GPRSLINK_FRONT_ENDS)
  message(FATAL_ERROR "The box has none of the front ends' libraries: configure a cross-built "
                      "boxhost with -DGPRSLINK_FRONT_ENDS=OFF")
endif()

# pkg-config reads the runtime's files alone; the libraries they name lie below a root of
# their own, so that the cross build's lookups, confined to the roots, find them.
set(ENV{PKG_CONFIG_LIBDIR} ${GPRSLINK_BOX_RUNTIME}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
unset(ENV{PKG_CONFIG_SYSROOT_DIR})
list(APPEND CMAKE_FIND_ROOT_PATH ${GPRSLINK_BOX_RUNTIME})

# The JSON library is headers alone: only its own directory is seen, never the build machine's
# whole /usr/include.
find_path(GPRSLINK_JSON_HEADERS nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(json_dir ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${json_dir})
file(CREATE_LINK ${GPRSLINK_JSON_HEADERS}/nlohmann ${json_dir}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${json_dir})

set(GPRSLINK_GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH
    "GoogleTest's sources (Debian's package googletest), built for the box")
if(NOT EXISTS ${GPRSLINK_GOOGLETEST_SOURCES}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest's sources are not in ${GPRSLINK_GOOGLETEST_SOURCES}: install "
                      "the Debian package googletest")
endif()
set(GPRSLINK_GOOGLETEST_BINARY ${CMAKE_BINARY_DIR}/googletest)
# GoogleTest's project enables C as well: the box's compiler for that too.
set(CMAKE_C_COMPILER ${GPRSLINK_CROSS_TRIPLE}-gcc)

find_program(GPRSLINK_QEMU qemu-ppc-static REQUIRED
             DOC "The emulator a cross-built boxhost and its tests run under")
# The box's C library and compiler runtime come from the cross toolchain's root; the runtime's
# libraries are found through the programs' run paths.
set(CMAKE_CROSSCOMPILING_EMULATOR ${GPRSLINK_QEMU} -L /usr/${GPRSLINK_CROSS_TRIPLE})

# The runtime's libraries are found through the run path of each program and library, also
# those they bring in themselves (glibmm's glib): an old-style run path, which the loader
# applies to every library a program needs, not only to the ones it names.
list(APPEND CMAKE_BUILD_RPATH ${GPRSLINK_BOX_RUNTIME}/lib)
add_link_options(-Wl,--disable-new-dtags)
