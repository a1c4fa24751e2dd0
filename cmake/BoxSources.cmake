# The pinned source archives of what Debian does not build for the box (its runtime: zlib,
# libffi, pcre2, glib, libsigc++, glibmm) nor at all (opkg). They come from a directory the
# user names, GPRSLINK_BOX_SOURCES (from the environment when not given); nothing is ever
# downloaded. Each archive is checked against the checksum pinned beside this file, never
# against one shipped next to the archives, so an altered archive cannot bring its own.
#
# gprslink_box_source(ARCHIVE PATH_VAR REASON_VAR) sets PATH_VAR to the archive's path when it
# is there and intact, else leaves it empty and says in REASON_VAR, in one line, why not. A
# directory that is not given at all is a reason too: the suites that need the archives are then
# skipped, and say so, rather than failing a user who has not fetched them.
include_guard(GLOBAL)

set(GPRSLINK_BOX_SOURCES "$ENV{GPRSLINK_BOX_SOURCES}" CACHE PATH
    "Directory of the pinned source archives for the emulated box and the package manager")
# Seen in every directory, whichever included this module first (the guard includes it once).
set(GPRSLINK_BOX_SOURCE_SUMS ${CMAKE_CURRENT_LIST_DIR}/box-sources.sha256 CACHE INTERNAL
    "The pinned checksums of the box's source archives")

function(gprslink_box_source archive path_var reason_var)
  set(${path_var} "" PARENT_SCOPE)
  # The name as a pattern that matches it alone: libsigc++'s has characters a pattern reads.
  string(REGEX REPLACE "([][+.*?()^$|\\\\])" "\\\\\\1" name_pattern "${archive}")
  file(STRINGS ${GPRSLINK_BOX_SOURCE_SUMS} rows REGEX "^[0-9a-f]+  ${name_pattern}$")
  if(NOT rows)
    message(FATAL_ERROR "${archive} has no pinned checksum in ${GPRSLINK_BOX_SOURCE_SUMS}")
  endif()
  string(REGEX REPLACE "  .*" "" pinned "${rows}")
  if(NOT GPRSLINK_BOX_SOURCES)
    set(${reason_var} "GPRSLINK_BOX_SOURCES names no directory of source archives" PARENT_SCOPE)
    return()
  endif()
  set(path ${GPRSLINK_BOX_SOURCES}/${archive})
  if(NOT EXISTS ${path})
    set(${reason_var} "${archive} is missing from ${GPRSLINK_BOX_SOURCES}" PARENT_SCOPE)
    return()
  endif()
  file(SHA256 ${path} actual)
  if(NOT actual STREQUAL pinned)
    set(${reason_var} "${path} is not the pinned archive (SHA-256 ${actual}, expected ${pinned}): truncated or altered" PARENT_SCOPE)
    return()
  endif()
  set(${path_var} ${path} PARENT_SCOPE)
  set(${reason_var} "" PARENT_SCOPE)
endfunction()
