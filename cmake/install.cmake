# What `cmake --install` puts under its prefix: the two programs, the sound
# and charts modules in lib/korval/modules, the music in share/korval (the manual's pages are
# installed beside it, share/korval/manual), the desktop entry, the icons,
# the AppStream metainfo and the manual pages. Everything is the `game`
# component but the sound module, the `sound` component: the game plays
# silently without it, and its libraries (Qt Multimedia, FluidSynth) weigh
# more than all the rest of the game's.
include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME game)

set(KORVAL_APP_ID io.github.korval_iii.tradorium)
set(KORVAL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/korval)

install(TARGETS korval-script RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${KORVAL_MUSIC_FILES} DESTINATION ${KORVAL_DATA_DIR})
# The network game: its server and the page's files it serves (the
# window's hosted games serve them too).
if(KORVAL_SERVER)
  install(TARGETS korval-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(KORVAL_SERVER OR KORVAL_GUI)
  # The built folder: the source web/ and what the game's own code made for it.
  install(DIRECTORY ${KORVAL_WEB_DIR}/ DESTINATION ${KORVAL_DATA_DIR}/web)
endif()

# Manual pages, compressed as Debian ships them.
find_program(KORVAL_GZIP gzip REQUIRED)
foreach(page korval.6 korval-script.6)
  configure_file(packaging/${page} ${CMAKE_BINARY_DIR}/man/${page} @ONLY)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${page}.gz
                     COMMAND ${KORVAL_GZIP} -9nf -k ${CMAKE_BINARY_DIR}/man/${page}
                     DEPENDS ${CMAKE_BINARY_DIR}/man/${page}
                     COMMENT "Compressing the manual page ${page}")
  list(APPEND KORVAL_MAN_PAGES ${CMAKE_BINARY_DIR}/man/${page}.gz)
endforeach()
add_custom_target(korval-man ALL DEPENDS ${KORVAL_MAN_PAGES})
install(FILES ${KORVAL_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The package's own documents: who made it and what changed.
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Each Debian package carries its own copyright and changelog.
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/korval-sound COMPONENT sound)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog.gz
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
                   COMMAND ${KORVAL_GZIP} -9n -c ${CMAKE_SOURCE_DIR}/packaging/changelog > ${CMAKE_BINARY_DIR}/doc/changelog.gz
                   DEPENDS packaging/changelog
                   COMMENT "Compressing the changelog")
add_custom_target(korval-changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/doc/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_BINARY_DIR}/doc/changelog.gz DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/korval-sound COMPONENT sound)

if(KORVAL_GUI)
  install(TARGETS korval RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # One folder below lib/korval: Debian's tools take a shared object right
  # in a folder of lib/ for a library that needs ldconfig.
  install(TARGETS korval-charts LIBRARY DESTINATION lib/korval/modules)
  install(TARGETS korval-sound LIBRARY DESTINATION lib/korval/modules COMPONENT sound)
  # The game finds share/korval and lib/korval/modules from its own folder,
  # wherever it was installed.
  file(RELATIVE_PATH KORVAL_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/korval)
  file(RELATIVE_PATH KORVAL_MODULES_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/lib/korval/modules)
  set_property(SOURCE src/app/data_files.cpp APPEND PROPERTY COMPILE_DEFINITIONS
               KORVAL_DATA_FROM_BIN="${KORVAL_DATA_FROM_BIN}" KORVAL_MODULES_FROM_BIN="${KORVAL_MODULES_FROM_BIN}")

  install(FILES packaging/${KORVAL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  configure_file(packaging/${KORVAL_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${KORVAL_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/${KORVAL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  # The icon, painted by the game's own code at every size of the theme.
  find_package(Qt6 REQUIRED COMPONENTS Svg)
  add_executable(korval-make-icons tools/make_icons.cpp)
  target_link_libraries(korval-make-icons PRIVATE korval_qt Qt6::Svg)
  set(KORVAL_ICON_SIZES 16 22 24 32 48 64 128 256)
  set(KORVAL_ICON_FILES ${CMAKE_BINARY_DIR}/icons/hicolor/scalable/apps/korval.svg)
  foreach(size ${KORVAL_ICON_SIZES})
    list(APPEND KORVAL_ICON_FILES ${CMAKE_BINARY_DIR}/icons/hicolor/${size}x${size}/apps/korval.png)
  endforeach()
  add_custom_command(OUTPUT ${KORVAL_ICON_FILES}
                     COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                             $<TARGET_FILE:korval-make-icons> ${CMAKE_BINARY_DIR}/icons
                     DEPENDS korval-make-icons
                     COMMENT "Painting the program icon")
  add_custom_target(korval-icons ALL DEPENDS ${KORVAL_ICON_FILES})
  install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()
