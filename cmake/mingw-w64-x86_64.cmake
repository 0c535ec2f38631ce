# Cross-compiles the Qt-free parts and korval-script.exe for 64-bit Windows
# with Debian's mingw-w64 compiler (package g++-mingw-w64-x86-64-posix):
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DKORVAL_GUI=OFF -DKORVAL_TESTS=OFF -DKORVAL_BENCH=OFF
#
# scripts/windows-check.sh does that and runs the scenario scripts under wine64.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KORVAL_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KORVAL_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KORVAL_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${KORVAL_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KORVAL_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained .exe: the C++ and thread runtimes linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# Programs the build runs (the music writer) run under wine.
find_program(KORVAL_WINE NAMES wine64 wine)
set(CMAKE_CROSSCOMPILING_EMULATOR ${KORVAL_WINE})
