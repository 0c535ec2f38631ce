# The program's command line answers before any window exists: --help and
# --version with no display at all, and an unknown option with the usage and
# status 2.
function(run expected_status stream pattern)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
                          ${PROGRAM} ${ARGN}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL expected_status OR NOT ${stream} MATCHES "${pattern}")
    message(FATAL_ERROR "korval ${ARGN}: status ${status}\nstdout: ${out}\nstderr: ${err}")
  endif()
endfunction()

run(0 out "uso: korval.*--seed N.*--record ARQUIVO" --help)
run(0 out "^korval [0-9]+\\.[0-9]+\\.[0-9]+\n$" --version)
run(2 err "opção desconhecida: --bogus\nuso: korval" --bogus)
run(2 err "falta o valor da opção --seed" --seed)
# A bad link to a room is refused with its reason, before any window.
run(2 err "^korval: link inválido: falta a sala ou o lugar" --join http://127.0.0.1:8766/)
# With no display a start says so in a line, instead of Qt's abort.
run(1 err "^korval: o jogo precisa de uma tela gráfica")
