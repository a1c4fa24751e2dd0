# Fails unless the translation LANG_PO is well formed and translates every message id of the
# template POT, none of them fuzzy.
# Run as: cmake -DMSGFMT= -DMSGCMP= -DLANG_PO= -DPOT= -P checkcatalogue.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var MSGFMT MSGCMP LANG_PO POT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "checkcatalogue.cmake needs -D${var}=...")
  endif()
endforeach()

execute_process(COMMAND ${MSGFMT} --check --statistics -o /dev/null ${LANG_PO}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${LANG_PO} does not compile:\n${out}")
endif()
# msgfmt counts fuzzy and untranslated entries but does not fail on them.
if(out MATCHES "fuzzy|untranslated")
  message(FATAL_ERROR "${LANG_PO} is incomplete: ${out}")
endif()

# msgfmt cannot know which ids are missing altogether: compare with the template.
execute_process(COMMAND ${MSGCMP} ${LANG_PO} ${POT}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${LANG_PO} lacks message ids of ${POT} (update-po merges them):\n${out}")
endif()
