# A saved game has the same future as the game it was saved from: runs
# play_and_save.kvs (which saves in the middle of play and plays on), then
# load_and_replay.kvs (which opens that file and plays the same events), in
# a folder of their own, and compares what both print from the first
# "forms" line on, byte for byte.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
foreach(part play_and_save load_and_replay)
  execute_process(COMMAND ${DRIVER} ${SOURCE}/${part}.kvs WORKING_DIRECTORY ${WORKDIR}
                  OUTPUT_VARIABLE out_${part} ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${part}.kvs: korval-script exited with ${status}\n${errors}\n${out_${part}}")
  endif()
  string(FIND "${out_${part}}" "forms = " at)
  if(at LESS 0)
    message(FATAL_ERROR "${part}.kvs printed no forms line")
  endif()
  string(SUBSTRING "${out_${part}}" ${at} -1 future_${part})
endforeach()
if(NOT future_play_and_save STREQUAL future_load_and_replay)
  file(WRITE ${WORKDIR}/played.out "${future_play_and_save}")
  file(WRITE ${WORKDIR}/replayed.out "${future_load_and_replay}")
  message(FATAL_ERROR "the loaded game went another way: compare ${WORKDIR}/played.out and replayed.out")
endif()
