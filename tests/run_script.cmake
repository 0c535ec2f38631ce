# Runs one scenario script through korval-script. The script must exit 0;
# when a NAME.out file lies beside it, the driver's output must also match it
# line for line (the actual output is then written to ACTUAL for comparison).
execute_process(COMMAND ${DRIVER} ${SCRIPT}
                OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "korval-script exited with ${status}\n${errors}\n${actual}")
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  file(WRITE ${ACTUAL} "${actual}")
  message(FATAL_ERROR "the output differs from ${EXPECTED}; the actual output is in ${ACTUAL}")
endif()
