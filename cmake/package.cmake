# `cpack -G DEB` in the optimized build folder: Debian packages of what
# `cmake --install` puts under /usr, their dependencies read from the
# binaries: `korval`, the game, and `korval-sound`, its sounds and music,
# which the game recommends (it plays silently without them).
set(CPACK_PACKAGE_NAME korval)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Os desenvolvedores do KORVAL-III")
set(CPACK_PACKAGE_CONTACT "Os desenvolvedores do KORVAL-III <korval-iii@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "jogo da bolsa de valores para 1 a 3 jogadores")
set(CPACK_PACKAGE_DESCRIPTION
    "KORVAL-III Tradorium é um jogo de bolsa de valores e mercado
financeiro para um a três jogadores que se revezam no mesmo computador:
lotes de ações, cotas, ouro, dólares, fundos, bolsas do mundo, leilões
de lotes e o Banco Korval, um pregão de cada vez.
.
O pacote traz também o korval-script, que joga partidas a partir de
roteiros de texto, sem janelas.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not "games": Debian expects that section's programs in /usr/games, and
# the game installs into bin/ under every prefix.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://korval-iii.github.io/tradorium/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The board, the ticker and the start screen are drawn in DejaVu's condensed
# faces, which Debian ships apart from the core ones; Qt's own dialogs speak
# Portuguese through Qt's translations. dpkg-shlibdeps adds the libraries.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-dejavu-extra, qt6-translations-l10n")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game sound)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME korval)
set(CPACK_DEBIAN_SOUND_PACKAGE_NAME korval-sound)
set(CPACK_DEBIAN_GAME_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_SOUND_DESCRIPTION "sons e música do jogo da bolsa de valores KORVAL-III
Os quinze sons do jogo e as quatro músicas, tocados pela saída de áudio
com o Qt Multimedia e o FluidSynth. Sem este pacote o jogo fica em
silêncio.")
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "korval-sound")
set(CPACK_DEBIAN_SOUND_PACKAGE_DEPENDS "korval (= ${PROJECT_VERSION})")
# The music plays through a General MIDI SoundFont; without one it is silent.
set(CPACK_DEBIAN_SOUND_PACKAGE_RECOMMENDS "timgm6mb-soundfont | fluid-soundfont-gm")
include(CPack)
