# Runs one scenario script through korval-script. The script must exit 0 and
# the driver's output must match NAME.out beside it line for line (else the
# actual output is written to ACTUAL for comparison). A first line
# `# options: --trace` runs the script with those options of the driver.
file(STRINGS ${SCRIPT} first LIMIT_COUNT 1)
set(options "")
if(first MATCHES "^# options: (.*)$")
  separate_arguments(options UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()
execute_process(COMMAND ${DRIVER} ${options} ${SCRIPT}
                OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "korval-script exited with ${status}\n${errors}\n${actual}")
endif()
if(NOT EXISTS ${EXPECTED})
  file(WRITE ${ACTUAL} "${actual}")
  message(FATAL_ERROR "no ${EXPECTED} beside the script: read ${ACTUAL} and, if it is right, "
                      "run scripts/update-script-outputs.sh")
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  file(WRITE ${ACTUAL} "${actual}")
  message(FATAL_ERROR "the output differs from ${EXPECTED}; the actual output is in ${ACTUAL}")
endif()
