# A build for another publisher address compiles the German translation with that address in the
# titles: looked up as the plugins of that build look them up, the titles come out in German.
# Run as: cmake -DMSGFMT= -DGETTEXT= -DRETARGET= -DGERMAN_PO= -DFROM= -DWORK_DIR=
#         -P retargetcatalogue.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var MSGFMT GETTEXT RETARGET GERMAN_PO FROM WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "retargetcatalogue.cmake needs -D${var}=...")
  endif()
endforeach()
set(to "box.other-publisher.example.net")

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/locale/de/LC_MESSAGES)
execute_process(
  COMMAND ${CMAKE_COMMAND} -DINPUT=${GERMAN_PO} -DOUTPUT=${WORK_DIR}/de.po -DFROM=${FROM}
          -DTO=${to} -P ${RETARGET}
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(
  COMMAND ${MSGFMT} --check -o ${WORK_DIR}/locale/de/LC_MESSAGES/gprslink.mo ${WORK_DIR}/de.po
  COMMAND_ERROR_IS_FATAL ANY)

# message id, then what the German catalogue must give for it
set(cases
  "GPRS ${to}" "GPRS ${to}"
  "GPRS Demand ${to}" "GPRS bei Bedarf ${to}"
  "GPRS Demand ${FROM}" "GPRS Demand ${FROM}"
  "close window" "Fenster schließen")
set(failures "")
while(cases)
  list(POP_FRONT cases id expected)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=LC_MESSAGES --unset=LANG LANGUAGE=de LC_ALL=C.UTF-8
            TEXTDOMAINDIR=${WORK_DIR}/locale ${GETTEXT} -d gprslink -- "${id}"
    OUTPUT_VARIABLE got COMMAND_ERROR_IS_FATAL ANY)
  if(NOT got STREQUAL expected)
    string(APPEND failures "\n  \"${id}\" gave \"${got}\", not \"${expected}\"")
  endif()
endwhile()
if(failures)
  message(FATAL_ERROR "the catalogue compiled for ${to}:${failures}")
endif()
