# Takes new golden references (and the gallery's copies) from a fresh run of the golden tests:
#   cmake -DCTEST=... -DBUILD_DIR=... -DACTUAL_DIR=... -DGOLDEN_DIR=... -DGALLERY_DIR=...
#         -DGALLERY_PAGE=... -P this
# The gallery gets the pictures that its page shows.
# Refuses to run in CI, where references are only ever compared.
cmake_minimum_required(VERSION 3.25)
if(DEFINED ENV{CI} AND NOT "$ENV{CI}" STREQUAL "" AND NOT "$ENV{CI}" STREQUAL "false")
  message(FATAL_ERROR "update-golden changes the references; it does not run in CI")
endif()

file(REMOVE_RECURSE ${ACTUAL_DIR})
# The run fails where a picture changed; that is what is being taken over.
execute_process(COMMAND ${CTEST} --test-dir ${BUILD_DIR} -L golden --output-on-failure
  RESULT_VARIABLE ignored OUTPUT_QUIET ERROR_QUIET)

file(GLOB references RELATIVE ${GOLDEN_DIR} ${GOLDEN_DIR}/*.png)
file(GLOB pictures RELATIVE ${ACTUAL_DIR} ${ACTUAL_DIR}/*.png)
if(NOT pictures)
  message(FATAL_ERROR "the golden tests made no picture in ${ACTUAL_DIR}; see their output with "
                      "ctest --test-dir ${BUILD_DIR} -L golden --output-on-failure")
endif()

file(READ ${GALLERY_PAGE} page)
string(REGEX MATCHALL "gallery/[A-Za-z0-9_]+\\.png" shown "${page}")
list(TRANSFORM shown REPLACE "^gallery/" "")

file(MAKE_DIRECTORY ${GALLERY_DIR})
set(changed "")
foreach(picture IN LISTS pictures)
  set(reference ${GOLDEN_DIR}/${picture})
  set(same FALSE)
  if(EXISTS ${reference})
    file(SHA256 ${reference} old)
    file(SHA256 ${ACTUAL_DIR}/${picture} new)
    if(old STREQUAL new)
      set(same TRUE)
    endif()
  endif()
  if(NOT same)
    file(COPY_FILE ${ACTUAL_DIR}/${picture} ${reference})
    list(APPEND changed ${picture})
  endif()
  if(picture IN_LIST shown)
    file(COPY_FILE ${ACTUAL_DIR}/${picture} ${GALLERY_DIR}/${picture} ONLY_IF_DIFFERENT)
  endif()
endforeach()

if(changed)
  string(REPLACE ";" " " list "${changed}")
  message(STATUS "new references in ${GOLDEN_DIR}: ${list}")
else()
  message(STATUS "every reference in ${GOLDEN_DIR} was up to date")
endif()
foreach(reference IN LISTS references)
  if(NOT reference IN_LIST pictures)
    message(WARNING "no test made ${reference} any more; remove ${GOLDEN_DIR}/${reference} and "
                    "its copy in ${GALLERY_DIR} if the state is gone")
  endif()
endforeach()
