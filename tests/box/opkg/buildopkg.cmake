# Builds the box's package manager for this machine from its pinned source archive (ARCHIVE,
# already checked against its pinned checksum) into BINARY, once: a later run finds the program
# and the stamp of the same archive and recipe, and builds nothing. Nothing is downloaded. The
# program is BINARY/build/src/opkg. Run as a ctest fixture with cmake -P.
#
# Its compiled-in defaults stay under /usr/local, so that a run that forgot its offline root
# could not reach the machine's /var; the tests name the root and every path inside it anyway.
foreach(var ARCHIVE BINARY)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "buildopkg.cmake needs -D${var}=...")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/CheckedRun.cmake)
if(NOT DEFINED JOBS)
  set(JOBS 4)
endif()

if("$ENV{PATH}" STREQUAL "")
  set(ENV{PATH} "/usr/local/bin:/usr/bin:/bin")
endif()
# A build machine's tool, built with its own flags: a sanitizer meant for the PC build would only
# make it slower.
foreach(var CFLAGS CXXFLAGS CPPFLAGS LDFLAGS)
  unset(ENV{${var}})
endforeach()

set(program ${BINARY}/build/src/opkg)
file(SHA256 ${ARCHIVE} archive_sum)
file(SHA256 ${CMAKE_CURRENT_LIST_FILE} recipe_sum)
set(stamp_text "${archive_sum} ${recipe_sum}")
if(EXISTS ${program} AND EXISTS ${BINARY}/built.stamp)
  file(READ ${BINARY}/built.stamp stamp)
  if(stamp STREQUAL stamp_text)
    message(STATUS "opkg: reusing ${program}")
    return()
  endif()
endif()

foreach(tool autoreconf aclocal automake libtoolize pkg-config make)
  find_program(found_${tool} ${tool})
  if(NOT found_${tool})
    message(FATAL_ERROR "${tool} not found: building opkg needs autoconf, automake, libtool, "
                        "pkg-config, make and libarchive-dev (make deps installs them)")
  endif()
endforeach()

string(TIMESTAMP started "%s")
file(REMOVE_RECURSE ${BINARY})
file(MAKE_DIRECTORY ${BINARY}/source ${BINARY}/build)
file(ARCHIVE_EXTRACT INPUT ${ARCHIVE} DESTINATION ${BINARY}/source)
file(GLOB source ${BINARY}/source/*/configure.ac)
list(LENGTH source count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "${ARCHIVE} does not hold one source tree with a configure.ac")
endif()
get_filename_component(source ${source} DIRECTORY)

# The archive is a tree from the repository, without the generated build files.
gprslink_checked_run(${source} autoreconf -fi)
# No network or signature code: the tests install from files and file:// feeds. The SHA-256
# check of a feed's packages, as box firmware builds it, so that the index's SHA256sum is read
# and not only its MD5Sum. A static libopkg, so that the program runs without a library path of
# its own.
gprslink_checked_run(${BINARY}/build ${source}/configure --disable-curl --disable-gpg
     --disable-openssl --disable-ssl-curl --enable-sha256 --disable-shared)
gprslink_checked_run(${BINARY}/build make -j${JOBS})
execute_process(COMMAND ${program} --version OUTPUT_VARIABLE version RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT version MATCHES "opkg version")
  message(FATAL_ERROR "opkg: ${program} was built but does not run: ${version}")
endif()
file(WRITE ${BINARY}/built.stamp "${stamp_text}")
string(TIMESTAMP ended "%s")
math(EXPR seconds "${ended} - ${started}")
message(STATUS "opkg: built ${program} in ${seconds} s")
