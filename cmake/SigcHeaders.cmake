# libsigc++ for the box build: the plugins compile against its headers and link nothing, since
# the host process brings the library. No libsigc++ exists for the box to look up, so the build
# machine's headers are used; sets SIGC_INCLUDE_DIRS as pkg_check_modules would.

# The build machine's package, even when the environment points pkg-config at a target root.
foreach(var PKG_CONFIG_LIBDIR PKG_CONFIG_SYSROOT_DIR)
  if(DEFINED ENV{${var}})
    set(_gprslink_saved_${var} "$ENV{${var}}")
    unset(ENV{${var}})
  endif()
endforeach()
pkg_check_modules(SIGC REQUIRED sigc++-3.0)
foreach(var PKG_CONFIG_LIBDIR PKG_CONFIG_SYSROOT_DIR)
  if(DEFINED _gprslink_saved_${var})
    set(ENV{${var}} "${_gprslink_saved_${var}}")
  endif()
endforeach()

# The one header generated for the build machine must hold only settings that mean the same on
# the box: the version and the platform branches (which select nothing on Linux). Anything else
# needs a look before it is trusted for a PowerPC compile.
find_file(GPRSLINK_SIGC_CONFIG_HEADER sigc++config.h PATHS ${SIGC_INCLUDE_DIRS}
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT GPRSLINK_SIGC_CONFIG_HEADER)
  message(FATAL_ERROR "sigc++config.h not found in ${SIGC_INCLUDE_DIRS}")
endif()
file(STRINGS ${GPRSLINK_SIGC_CONFIG_HEADER} _gprslink_defines REGEX "^[ \t]*#[ \t]*define[ \t]")
set(_gprslink_known SIGCXXCONFIG_H_INCLUDED SIGCXX_MAJOR_VERSION SIGCXX_MINOR_VERSION
    SIGCXX_MICRO_VERSION SIGC_MSC SIGC_WIN32 SIGC_DLL SIGC_CONFIGURE SIGC_API noexcept
    _ALLOW_KEYWORD_MACROS)
foreach(line IN LISTS _gprslink_defines)
  string(REGEX REPLACE "^[ \t]*#[ \t]*define[ \t]+([A-Za-z0-9_]+).*" "\\1" name "${line}")
  if(NOT name IN_LIST _gprslink_known)
    message(FATAL_ERROR "${GPRSLINK_SIGC_CONFIG_HEADER} defines ${name}, which may differ on the "
                        "box: check it and add it to the known settings in ${CMAKE_CURRENT_LIST_FILE}")
  endif()
endforeach()
