# gprslink_checked_run(DIR COMMAND...)
# Runs COMMAND in DIR and puts its output in checked_run_output. A failure stops the script.
include_guard(GLOBAL)

function(gprslink_checked_run dir)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${dir} RESULT_VARIABLE status
                  OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "${command} failed:\n${out}")
  endif()
  set(checked_run_output "${out}" PARENT_SCOPE)
endfunction()
