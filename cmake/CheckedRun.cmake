# gprslink_checked_run(DIR COMMAND...): runs COMMAND in DIR for a script run with cmake -P (or by
# CPack) and stops the script, with the command and all it printed, unless it succeeds. Sets
# checked_run_output in the caller to what it printed.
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
