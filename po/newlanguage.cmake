# Starts the translation into a new language: po/LL.po made from the template, in UTF-8, every
# message untranslated (nothing carried over from another language's file), and LL added to
# po/LINGUAS, so that the build compiles it and the suite fails until every message is translated.
# Run as: cmake -DLL=it -P po/newlanguage.cmake   (make new-language LL=it does the same)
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

# msginit takes the character set from the language's locale, and writes ASCII on a machine that
# lacks it; the catalogues are UTF-8 whatever the machine, so the file is converted (the
# template's ids are ASCII, so only the header changes).
execute_process(COMMAND ${MSGINIT} --no-translator --locale=${LL} --input=${po_dir}/gprslink.pot
                        --output-file=${po}.part
                RESULT_VARIABLE initialised ERROR_VARIABLE said OUTPUT_QUIET)
if(initialised EQUAL 0)
  execute_process(COMMAND ${MSGCONV} --to-code=UTF-8 --output-file=${po} ${po}.part
                  RESULT_VARIABLE converted ERROR_VARIABLE said)
endif()
file(REMOVE ${po}.part)
if(NOT initialised EQUAL 0 OR NOT converted EQUAL 0)
  file(REMOVE ${po})
  message(FATAL_ERROR "cannot make po/${LL}.po: ${said}")
endif()

file(STRINGS ${po_dir}/LINGUAS languages REGEX "^[^#]")
if(NOT LL IN_LIST languages)
  file(APPEND ${po_dir}/LINGUAS "${LL}\n")
endif()
message(STATUS "po/${LL}.po made and ${LL} added to po/LINGUAS: translate every message in it")
