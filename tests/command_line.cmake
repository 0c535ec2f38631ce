# korval-script's own arguments: a bad --seed ends with status 2 and says
# why, before any line of the script runs; a good one plays the script.
#   cmake -DDRIVER=korval-script -DSCRIPT=FILE -P command_line.cmake
set(refused
    "--seed|99999999999999999999999999"
    "--seed|9223372036854775808"
    "--seed|-1"
    "--seed|5x"
    "--seed| 5"
    "--seed|5\t")
foreach(case ${refused})
  string(REPLACE "|" ";" args "${case}")
  execute_process(COMMAND ${DRIVER} ${args} ${SCRIPT} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 2 OR NOT err MATCHES "--seed needs a whole number" OR NOT out STREQUAL "")
    message(FATAL_ERROR "korval-script ${case} ${SCRIPT}: status ${status}, printed '${out}', said '${err}'")
  endif()
endforeach()
# --seed with nothing after it.
execute_process(COMMAND ${DRIVER} ${SCRIPT} --seed RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 2 OR NOT err MATCHES "--seed needs a whole number")
  message(FATAL_ERROR "korval-script FILE --seed: status ${status}, said '${err}'")
endif()
execute_process(COMMAND ${DRIVER} --seed 9223372036854775807 ${SCRIPT} RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "korval-script --seed 9223372036854775807: status ${status}, said '${err}'")
endif()
# --help and --version answer on standard output.
foreach(case "--help|^usage: korval-script.*--version" "--version|^korval-script [0-9]+\\.[0-9]+\\.[0-9]+\n$")
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 option)
  list(GET fields 1 pattern)
  execute_process(COMMAND ${DRIVER} ${option} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT out MATCHES "${pattern}" OR NOT err STREQUAL "")
    message(FATAL_ERROR "korval-script ${option}: status ${status}, printed '${out}', said '${err}'")
  endif()
endforeach()
