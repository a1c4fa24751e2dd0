# Sets SIGC_INCLUDE_DIRS for a cross build of the plugins. They need only the headers of libsigc++,
# so the build machine's will do.

# An SDK's environment points pkg-config at the target's root. Ignore that for this lookup.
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

# sigc++config.h was generated for the build machine. It is safe for the target as long as it
# defines only the version and platform macros listed here.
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
