# Fails at once, with one message, if a tool the build runs on the build machine is missing. It
# names the Debian packages to install; `make deps-box` or `make deps` installs them (cmake/deps.sh).
set(build_machine_missing "")
foreach(need "pkg-config|pkgconf" "msgfmt|gettext" "msgmerge|gettext" "xgettext|gettext"
             "msgattrib|gettext")
  string(REPLACE "|" ";" need "${need}")
  list(GET need 0 program)
  list(GET need 1 package)
  find_program(GPRSLINK_HAVE_${program} ${program} NO_CMAKE_FIND_ROOT_PATH)
  mark_as_advanced(GPRSLINK_HAVE_${program})
  if(NOT GPRSLINK_HAVE_${program})
    list(APPEND build_machine_missing ${package})
  endif()
endforeach()
# The plugins compile against the build machine's libsigc++ headers, even in a cross build.
find_path(GPRSLINK_HAVE_SIGC_HEADERS sigc++/sigc++.h PATH_SUFFIXES sigc++-3.0
          NO_CMAKE_FIND_ROOT_PATH)
mark_as_advanced(GPRSLINK_HAVE_SIGC_HEADERS)
if(NOT GPRSLINK_HAVE_SIGC_HEADERS)
  list(APPEND build_machine_missing libsigc++-3.0-dev)
endif()
list(REMOVE_DUPLICATES build_machine_missing)
if(build_machine_missing)
  list(JOIN build_machine_missing " " build_machine_missing)
  message(FATAL_ERROR "The build machine lacks the Debian packages ${build_machine_missing}. "
                      "Install them, for a box build with `make deps-box`, or with "
                      "`apt-get install ${build_machine_missing}`.")
endif()
