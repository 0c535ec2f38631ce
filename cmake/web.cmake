# The browser page's folder, build/web: the source web/ and what
# korval-web-assets makes from the game's own code (the pictures as the
# window paints them, the cues, the music played through the game's
# SoundFont, the faces of the forms' fonts, the manual). The server run from
# the build tree serves it; an installation puts it in share/korval/web.
set(KORVAL_WEB_DIR ${CMAKE_BINARY_DIR}/web)
set(KORVAL_WEB_ASSETS ${CMAKE_BINARY_DIR}/web-assets)
set(KORVAL_WEB_PARTS)
if(KORVAL_GUI)
  add_executable(korval-web-assets tools/web_assets/main.cpp tools/web_assets/layouts.cpp
                 tools/web_assets/pictures.cpp tools/web_assets/sounds.cpp tools/web_assets/fonts.cpp
                 tools/web_assets/help.cpp)
  target_link_libraries(korval-web-assets PRIVATE korval_qt korval_room nlohmann_json::nlohmann_json
                        PkgConfig::FLUIDSYNTH)
  # Made again only when the program changes (it holds everything it
  # exports); the slow parts (music, compressed fonts) are kept in web-cache.
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/web-assets.stamp
                     COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen
                             $<TARGET_FILE:korval-web-assets> ${KORVAL_WEB_ASSETS} ${CMAKE_BINARY_DIR}/web-cache
                     COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/web-assets.stamp
                     DEPENDS korval-web-assets
                     COMMENT "Making the page's pictures, sounds, music, fonts and help")
  set(KORVAL_WEB_PARTS ${CMAKE_BINARY_DIR}/web-assets.stamp)
endif()
# Runs on every build but writes only what changed: a file of web/ that
# changed, was added or was removed is in step at once.
add_custom_target(korval-web ALL
                  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/web -DASSETS=${KORVAL_WEB_ASSETS}
                          -DOUT=${KORVAL_WEB_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/assemble_web.cmake
                  DEPENDS ${KORVAL_WEB_PARTS}
                  COMMENT "Bringing the page's folder ${KORVAL_WEB_DIR} in step"
                  VERBATIM)
