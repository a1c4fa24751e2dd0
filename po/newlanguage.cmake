# Creates an untranslated po/LL.po from the template and adds LL to po/LINGUAS.
# Usage: cmake -DLL=it -P po/newlanguage.cmake, or make new-language LL=it
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED LL OR NOT LL MATCHES "^[a-z][a-z][a-z]?(_[A-Z][A-Z])?$")
  message(FATAL_ERROR "newlanguage.cmake needs -DLL=CODE, a language code such as it or pt_BR")
endif()
set(po_dir ${CMAKE_CURRENT_LIST_DIR})
set(po ${po_dir}/${LL}.po)
if(EXISTS ${po})
  message(FATAL_ERROR "po/${LL}.po exists already: refresh it with the update-po target")
endif()
find_program(MSGINIT msginit REQUIRED)
find_program(MSGCONV msgconv REQUIRED)

# msginit declares ASCII if the machine lacks the language's locale, so convert the file to UTF-8.
execute_process(COMMAND ${MSGINIT} --no-translator --locale=${LL} --input=${po_dir}/gprslink.pot
                        --output-file=${po}.part
                RESULT_VARIABLE msginit_status ERROR_VARIABLE errors OUTPUT_QUIET)
if(msginit_status EQUAL 0)
  execute_process(COMMAND ${MSGCONV} --to-code=UTF-8 --output-file=${po} ${po}.part
                  RESULT_VARIABLE msgconv_status ERROR_VARIABLE errors)
endif()
file(REMOVE ${po}.part)
if(NOT msginit_status EQUAL 0 OR NOT msgconv_status EQUAL 0)
  file(REMOVE ${po})
  message(FATAL_ERROR "cannot make po/${LL}.po: ${errors}")
endif()

file(STRINGS ${po_dir}/LINGUAS languages REGEX "^[^#]")
if(NOT LL IN_LIST languages)
  file(APPEND ${po_dir}/LINGUAS "${LL}\n")
endif()
message(STATUS "po/${LL}.po made and ${LL} added to po/LINGUAS: translate every message in it")
