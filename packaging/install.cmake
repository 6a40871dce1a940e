# SPDX-License-Identifier: GPL-3.0-or-later
# Installation, desktop integration and the Debian package. Included from the top-level
# CMakeLists after the valdorsa target is defined.
#
# The program's last resort for its data folder is the folder of its own executable (resolved
# through links), so the executables and the sample data live together in <prefix>/lib/valdorsa,
# and <prefix>/bin/valdorsa is a relative link to it that works under any prefix and inside a
# package. A teacher's own folder (~/.local/share/valdorsa) comes first when it holds tales.

include(GNUInstallDirs)

set(VALDORSA_APP_ID "it.valdorsa.Rerov"
    CACHE STRING "Reverse-DNS id of the program's desktop entry and AppStream metainfo")
set(VALDORSA_AUTORE_ID "it.valdorsa.Autore"
    CACHE STRING "Reverse-DNS id of the teachers' tool's desktop entry and AppStream metainfo")
set(VALDORSA_HOMEPAGE "https://valdorsa.it/" CACHE STRING "Home page named in the metainfo and the package")
set(VALDORSA_SCREENSHOT_URL "https://valdorsa.it/schermate/menu.png"
    CACHE STRING "Screenshot named in the program's metainfo")
set(VALDORSA_SCREENSHOT_AUTORE_URL "https://valdorsa.it/schermate/autore.png"
    CACHE STRING "Screenshot named in the tool's metainfo")
set(VALDORSA_DEVELOPER "Le rerov di Valdorsa" CACHE STRING "Developer named in the metainfo")

set(valdorsa_packaging_out ${CMAKE_BINARY_DIR}/packaging)

# The teachers' tool lives beside the program, so that both take the same data folder.
install(TARGETS valdorsa valdorsa-autore RUNTIME DESTINATION ${valdorsa_home})
# Loaded by the program from its own folder once the splash is painted.
# Not in lib/valdorsa itself, whose shared objects the package would hand to ldconfig.
install(TARGETS valdorsa_suono LIBRARY DESTINATION ${valdorsa_home}/moduli)
if(TARGET valdorsa_voce)
  install(TARGETS valdorsa_voce LIBRARY DESTINATION ${valdorsa_home}/moduli)
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${valdorsa_home})

# Installed as the links themselves, not as copies of what they point to.
file(MAKE_DIRECTORY ${valdorsa_packaging_out})
foreach(eseguibile valdorsa valdorsa-autore)
  file(CREATE_LINK ../${valdorsa_home}/${eseguibile} ${valdorsa_packaging_out}/${eseguibile} SYMBOLIC)
  install(FILES ${valdorsa_packaging_out}/${eseguibile} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

configure_file(${CMAKE_CURRENT_LIST_DIR}/valdorsa.desktop.in ${valdorsa_packaging_out}/${VALDORSA_APP_ID}.desktop
               @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/valdorsa.metainfo.xml.in
               ${valdorsa_packaging_out}/${VALDORSA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${valdorsa_packaging_out}/${VALDORSA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${valdorsa_packaging_out}/${VALDORSA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The tool has an entry and metainfo of its own; a .fiaba file opened from the desktop goes to it,
# which imports the tale it holds.
configure_file(${CMAKE_CURRENT_LIST_DIR}/valdorsa-autore.desktop.in
               ${valdorsa_packaging_out}/${VALDORSA_AUTORE_ID}.desktop @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/valdorsa-autore.metainfo.xml.in
               ${valdorsa_packaging_out}/${VALDORSA_AUTORE_ID}.metainfo.xml @ONLY)
install(FILES ${valdorsa_packaging_out}/${VALDORSA_AUTORE_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${valdorsa_packaging_out}/${VALDORSA_AUTORE_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/valdorsa-fiaba.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME valdorsa.xml)

install(FILES ${CMAKE_SOURCE_DIR}/assets/app_icon_256.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME valdorsa.png)
install(FILES ${CMAKE_SOURCE_DIR}/assets/app_icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME valdorsa.svg)
install(FILES ${CMAKE_SOURCE_DIR}/assets/autore_icon_256.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME valdorsa-autore.png)

# What Debian asks of every package: the copyright file, the changelog and a manual page for each
# command, the last two compressed as Debian compresses them (no name, no time stamp inside).
set(valdorsa_docdir ${CMAKE_INSTALL_DATADIR}/doc/valdorsa)
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${valdorsa_packaging_out}/copyright @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${valdorsa_packaging_out}/changelog @ONLY)
find_program(VALDORSA_GZIP gzip REQUIRED)
foreach(compresso changelog valdorsa.1 valdorsa-autore.1)
  if(compresso STREQUAL "changelog")
    set(sorgente ${valdorsa_packaging_out}/changelog)
  else()
    set(sorgente ${CMAKE_CURRENT_LIST_DIR}/${compresso})
  endif()
  execute_process(COMMAND ${VALDORSA_GZIP} -9nc ${sorgente} OUTPUT_FILE ${valdorsa_packaging_out}/${compresso}.gz
                  COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sorgente})
endforeach()
install(FILES ${valdorsa_packaging_out}/copyright ${valdorsa_packaging_out}/changelog.gz DESTINATION ${valdorsa_docdir})
install(FILES ${valdorsa_packaging_out}/valdorsa.1.gz ${valdorsa_packaging_out}/valdorsa-autore.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME valdorsa)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${VALDORSA_DEVELOPER} <${INDIRIZZO_CONTATTO}>")
set(CPACK_PACKAGE_VENDOR "${VALDORSA_DEVELOPER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Fiabe da leggere e giochi con le immagini per bambini")
# Debian wants the lines of the long description within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Un programma per i bambini delle scuole, in italiano e a tutto schermo: si\nsceglie una fiaba, la si legge, poi si gioca con le sue immagini e le sue\nparole e si ricompone un disegno a tessere. Gli insegnanti aggiungono le\nproprie fiabe con lo strumento valdorsa-autore.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${valdorsa_package_prefix})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VALDORSA_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# What no library link tells: the Italian button texts come from the Qt translations, the
# design's typefaces from the three font packages. The JPEG and X11 plug-ins ship with
# libqt6gui6, the sound back ends with libqt6multimedia6, which the sound module links.
set(valdorsa_runtime "qt6-translations-l10n, fonts-dejavu-core, fonts-liberation, fonts-comic-neue")
find_program(VALDORSA_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(VALDORSA_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${valdorsa_runtime}")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6multimedia6 (>= 6.4), libzip4 (>= 1.7), libheif1 (>= 1.15), ${valdorsa_runtime}")
endif()
# The voice of reading aloud: Qt's speech-dispatcher plug-in, the service and its Italian voice.
# Without them the voice module finds no Italian voice and the screens stay as they are.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "pipewire-pulse | pulseaudio, qt6-speech-speechd-plugin, speech-dispatcher, speech-dispatcher-espeak-ng")
include(CPack)

add_test(NAME packaging_install
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_install.sh ${CMAKE_BINARY_DIR} ${VALDORSA_APP_ID}
                 ${VALDORSA_AUTORE_ID})
add_test(NAME packaging_deb
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_deb.sh ${CMAKE_BINARY_DIR} ${VALDORSA_APP_ID}
                 ${VALDORSA_AUTORE_ID})
set_tests_properties(packaging_install packaging_deb PROPERTIES LABELS "packaging" TIMEOUT 300)
