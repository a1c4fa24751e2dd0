# Extracts the message ids of the plugins and of the link scripts. MODE=update refreshes the template POT. MODE=check fails if the
# template is stale. PLUGINS lists the plugin directories, separated by commas.
# Usage: cmake -DXGETTEXT= -DSOURCE_DIR= -DPLUGINS=a,b,c -DWORK_DIR= -DPUBLISHER= -DPOT=
#              -DMODE=update|check [-DREFRESH="command to suggest"] -P extract.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var XGETTEXT SOURCE_DIR PLUGINS WORK_DIR PUBLISHER POT MODE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "extract.cmake needs -D${var}=...")
  endif()
endforeach()

string(REPLACE "," ";" plugins "${PLUGINS}")
set(sources "")
foreach(dir frame/window ${plugins})
  file(GLOB found RELATIVE ${SOURCE_DIR} LIST_DIRECTORIES false ${SOURCE_DIR}/${dir}/*.cpp
       ${SOURCE_DIR}/${dir}/*.h)
  if(NOT found)
    message(FATAL_ERROR "no sources in ${SOURCE_DIR}/${dir} to extract the message ids from")
  endif()
  list(APPEND sources ${found})
endforeach()
list(SORT sources)

# xgettext cannot expand the macro in the window titles, so it reads copies with the value in place.
file(REMOVE_RECURSE ${WORK_DIR}/src)
foreach(source IN LISTS sources)
  file(READ ${SOURCE_DIR}/${source} text)
  string(REGEX REPLACE "([^A-Za-z0-9_])GPRSLINK_PUBLISHER([^A-Za-z0-9_])" "\\1\"${PUBLISHER}\"\\2"
         text "${text}")
  file(WRITE ${WORK_DIR}/src/${source} "${text}")
endforeach()

# -k turns the default keywords off, because every lookup must go through the frame. References have
# no line numbers, so that the template changes only when an id does.
set(fresh ${WORK_DIR}/gprslink.pot)
execute_process(
  COMMAND ${XGETTEXT} --language=C++ --from-code=UTF-8 -k --keyword=translated
          --keyword=placeWindow:2 --add-comments=TRANSLATORS: --add-location=file
          --package-name=gprslink
          "--copyright-holder=the gprslink developers" --output=${fresh} ${sources}
  WORKING_DIRECTORY ${WORK_DIR}/src
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "xgettext failed (${status})")
endif()

# The scripts' messages go to the viewer through say and fail.
file(GLOB scripts RELATIVE ${SOURCE_DIR} LIST_DIRECTORIES false ${SOURCE_DIR}/scripts/*.sh)
list(SORT scripts)
execute_process(
  COMMAND ${XGETTEXT} --language=Shell --from-code=UTF-8 -k --keyword=say --keyword=fail
          --add-comments=TRANSLATORS: --add-location=file --package-name=gprslink
          "--copyright-holder=the gprslink developers" --join-existing --output=${fresh}
          ${scripts}
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "xgettext failed on the scripts (${status})")
endif()
file(READ ${fresh} text)
# xgettext skips a command that follows "then" or "else" on the same line. A semicolon would split
# the list of calls, so both sides spell it out.
string(REPLACE ";" "<semicolon>" ids "${text}")
foreach(script IN LISTS scripts)
  file(READ ${SOURCE_DIR}/${script} code)
  string(REPLACE ";" "<semicolon>" code "${code}")
  string(REGEX MATCHALL "(say|fail) \"[^\"$]+\"" calls "${code}")
  foreach(call IN LISTS calls)
    string(REGEX REPLACE "^[a-z]+ " "" id "${call}")
    string(FIND "${ids}" "\nmsgid ${id}\n" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "xgettext missed ${call} in ${script}: give it a line of its own")
    endif()
  endforeach()
endforeach()
string(REPLACE "# SOME DESCRIPTIVE TITLE." "# What the gprslink plugins and their scripts show." text
       "${text}")
file(WRITE ${fresh} "${text}")

# The creation date changes with every run.
function(read_without_date path out)
  set(text "")
  if(EXISTS ${path})
    file(READ ${path} text)
    string(REGEX REPLACE "\"POT-Creation-Date: [^\"]*\"\n" "" text "${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
read_without_date(${fresh} fresh_text)
read_without_date(${POT} committed_text)

if(fresh_text STREQUAL committed_text)
  if(MODE STREQUAL "update")
    message(STATUS "${POT} is up to date")
  endif()
  return()
endif()
if(MODE STREQUAL "update")
  file(COPY_FILE ${fresh} ${POT})
  message(STATUS "refreshed ${POT}; merge it into the translations with the update-po target")
elseif(MODE STREQUAL "check")
  if(NOT DEFINED REFRESH)
    set(REFRESH "the update-pot target")
  endif()
  string(REGEX MATCHALL "\nmsgid \"[^\n]*" fresh_ids "${fresh_text}")
  string(REGEX MATCHALL "\nmsgid \"[^\n]*" committed_ids "${committed_text}")
  set(changes "")
  foreach(id IN LISTS fresh_ids)
    if(NOT id IN_LIST committed_ids)
      string(STRIP "${id}" id)
      string(APPEND changes "\n  new in the sources: ${id}")
    endif()
  endforeach()
  foreach(id IN LISTS committed_ids)
    if(NOT id IN_LIST fresh_ids)
      string(STRIP "${id}" id)
      string(APPEND changes "\n  gone from the sources: ${id}")
    endif()
  endforeach()
  message(FATAL_ERROR "${POT} does not match the message ids in the sources:${changes}\n"
                      "refresh it with\n  ${REFRESH}\n"
                      "then update the translations (update-po target) and commit")
else()
  message(FATAL_ERROR "MODE is update or check, not ${MODE}")
endif()
