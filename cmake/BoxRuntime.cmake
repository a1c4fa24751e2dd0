# The box's runtime (zlib, libffi, pcre2, glib, libsigc++, glibmm), cross-built from the pinned
# archives (BoxSources.cmake) by the superbuild in boxruntime/, for a boxhost that runs on the
# box or under its emulator. It is made once per set of archives and recipe, in a prefix that
# every build tree of this checkout shares: build/box-runtime/<hash of both>/, built by the
# first tree that needs it and reused by the others, so the dev (or ci) and asan builds of one
# `make check` pay for it once, and a change of an archive or of the recipe makes a new one.
#
# gprslink_box_runtime(PREFIX_VAR REASON_VAR) sets PREFIX_VAR to the prefix and adds the target
# gprslink_box_runtime that makes it; or, when an archive is missing or altered, leaves
# PREFIX_VAR empty and says why in REASON_VAR (one line).
include_guard(GLOBAL)
include(BoxSources)

set(GPRSLINK_BOX_RUNTIME_ROOT ${PROJECT_SOURCE_DIR}/build/box-runtime CACHE PATH
    "Where the box's runtime prefixes are kept, shared by this checkout's build trees")

function(gprslink_box_runtime prefix_var reason_var)
  set(${prefix_var} "" PARENT_SCOPE)
  set(recipe_dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/boxruntime)
  # The libraries, as the superbuild names them, and their archives.
  set(libraries "zlib=zlib-1.2.13" "libffi=libffi-3.4.4" "pcre2=pcre2-10.42" "glib=glib-2.74.6"
      "libsigc++=libsigc++-3.4.0" "glibmm=glibmm-2.74.0")
  set(args)
  set(identity)
  foreach(entry IN LISTS libraries)
    string(REPLACE "=" ";" entry "${entry}")
    list(GET entry 0 name)
    list(GET entry 1 archive)
    gprslink_box_source(${archive}.tar.gz path reason)
    if(NOT path)
      set(${reason_var} "${reason}" PARENT_SCOPE)
      return()
    endif()
    # The archive's checksum, which is the pinned one now that it has been checked.
    file(SHA256 ${path} sum)
    list(APPEND args -DARCHIVE_${name}=${path} -DSHA256_${name}=${sum})
    string(APPEND identity "${sum} ${archive}\n")
  endforeach()
  # The recipe is every file of the superbuild: a change to any of them is a new runtime.
  file(GLOB recipe ${recipe_dir}/*)
  list(SORT recipe)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${recipe})
  foreach(file IN LISTS recipe)
    file(SHA256 ${file} sum)
    get_filename_component(leaf ${file} NAME)
    string(APPEND identity "${sum} ${leaf}\n")
  endforeach()
  string(SHA256 hash "${identity}")
  string(SUBSTRING ${hash} 0 16 hash)
  set(prefix ${GPRSLINK_BOX_RUNTIME_ROOT}/${hash})

  if(NOT TARGET gprslink_box_runtime)
    # One argument for the script: the settings joined with "|", which no path here holds.
    list(JOIN args "|" args)
    add_custom_target(gprslink_box_runtime
      COMMAND ${CMAKE_COMMAND} -DPREFIX=${prefix} -DSUPERBUILD=${recipe_dir} "-DARGS=${args}"
              -P ${recipe_dir}/ensure.cmake
      COMMENT "Checking the box's runtime in ${prefix}"
      USES_TERMINAL VERBATIM)
  endif()
  set(${prefix_var} ${prefix} PARENT_SCOPE)
  set(${reason_var} "" PARENT_SCOPE)
endfunction()
