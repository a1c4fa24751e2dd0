# Builds the box's runtime into PREFIX unless it is there already, complete: run by the build
# (cmake -P) of every tree that needs it, which may share one PREFIX. A lock keeps two builds
# from making it at once; the prefix counts as made only once the superbuild has finished
# (PREFIX/complete), so an interrupted build is begun again from the unpacked archives.
#
# Given: PREFIX, SUPERBUILD (the superbuild's source directory), ARGS (its -D settings, joined
# with "|").
# JOBS comes from CMAKE_BUILD_PARALLEL_LEVEL when set, else from the CPUs this process may use.
cmake_minimum_required(VERSION 3.25)

if(EXISTS ${PREFIX}/complete)
  return()
endif()
get_filename_component(parent ${PREFIX} DIRECTORY)
file(MAKE_DIRECTORY ${parent})
file(LOCK ${PREFIX}.lock GUARD PROCESS TIMEOUT 3600 RESULT_VARIABLE locked)
if(locked)
  message(FATAL_ERROR "box runtime: cannot lock ${PREFIX}.lock: ${locked}")
endif()
# Another build may have made it while this one waited for the lock.
if(EXISTS ${PREFIX}/complete)
  return()
endif()

if(DEFINED ENV{CMAKE_BUILD_PARALLEL_LEVEL})
  set(jobs $ENV{CMAKE_BUILD_PARALLEL_LEVEL})
else()
  execute_process(COMMAND nproc OUTPUT_VARIABLE jobs OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()

string(TIMESTAMP began "%s")
message(STATUS "box runtime: building zlib, libffi, pcre2, glib, libsigc++ and glibmm for the "
               "box into ${PREFIX} (${jobs} jobs; a few minutes, once)")
set(work ${PREFIX}.work)
string(REPLACE "|" ";" ARGS "${ARGS}")
file(REMOVE_RECURSE ${PREFIX} ${work})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SUPERBUILD} -B ${work} -G Ninja -DPREFIX=${PREFIX} -DJOBS=${jobs}
          ${ARGS}
  RESULT_VARIABLE failed OUTPUT_QUIET)
if(NOT failed)
  # Each library's own build runs its jobs; the libraries that do not depend on each other
  # build side by side.
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${work} -- -j 3 RESULT_VARIABLE failed)
endif()
if(failed)
  message(FATAL_ERROR "box runtime: the build failed (its logs are in ${work}); "
                      "the next build begins it again")
endif()
string(TIMESTAMP ended "%s")
math(EXPR seconds "${ended} - ${began}")
file(WRITE ${PREFIX}/complete "built in ${seconds} s with ${jobs} jobs\n")
file(REMOVE_RECURSE ${work})
message(STATUS "box runtime: built in ${seconds} s")
