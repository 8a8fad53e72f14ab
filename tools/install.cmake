# Installing the game (cmake --install, with --prefix and DESTDIR) and its
# Debian package (cpack, run by ./quill package).
#
#   bin/quillspire                      games/quillspire in the Debian package
#   share/games/quillspire/             the content pack and the story files
#   share/applications/ID.desktop       the menu entry, which also opens replays
#   share/icons/hicolor/*/apps/ID.*     the icon, 16 to 512 pixels and an SVG
#   share/metainfo/ID.metainfo.xml      what software centres show
#   share/mime/packages/ID.xml          replay files (*.qsr)
#   share/man/man6/quillspire.6         the manual page
#
# The game finds share/games/quillspire from where its program lies, so the
# installed tree works under any prefix.

set(QS_APP_ID org.quillspire.Quillspire)
set(QS_RELEASE_DATE 2026-12-14)
set(QS_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/data/desktop)

# The icon, drawn by the content generator.
set(QS_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
add_custom_command(
  OUTPUT ${QS_ICON_DIR}/hicolor/scalable/apps/${QS_APP_ID}.svg
  COMMAND $<TARGET_FILE:qs_packgen> --icons ${QS_ICON_DIR} --icon-name ${QS_APP_ID}
  DEPENDS qs_packgen
  COMMENT "Drawing the game's icon"
  VERBATIM)
# The manual page, from the game's --help and the README's option tables.
set(QS_MAN_PAGE ${CMAKE_BINARY_DIR}/quillspire.6)
add_custom_command(
  OUTPUT ${QS_MAN_PAGE}
  COMMAND sh ${CMAKE_SOURCE_DIR}/tools/man_page.sh $<TARGET_FILE:quillspire>
          ${CMAKE_SOURCE_DIR}/README.md ${PROJECT_VERSION} ${QS_RELEASE_DATE} ${QS_MAN_PAGE}
  DEPENDS quillspire ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/tools/man_page.sh
  COMMENT "Writing the manual page"
  VERBATIM)
configure_file(${QS_DESKTOP_DIR}/${QS_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${QS_APP_ID}.metainfo.xml @ONLY)
# Debian wants the changelog and the manual page compressed, without a time
# stamp in the gzip header.
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog.gz ${QS_MAN_PAGE}.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
  COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${QS_DESKTOP_DIR}/changelog
          ${CMAKE_BINARY_DIR}/doc/changelog.gz
  COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${QS_MAN_PAGE} ${QS_MAN_PAGE}.gz
  DEPENDS ${QS_DESKTOP_DIR}/changelog ${QS_MAN_PAGE}
  VERBATIM)
add_custom_target(install_files ALL DEPENDS
  ${QS_ICON_DIR}/hicolor/scalable/apps/${QS_APP_ID}.svg
  ${CMAKE_BINARY_DIR}/doc/changelog.gz ${QS_MAN_PAGE}.gz)

# Debian's packages keep games in /usr/games (./quill package says games).
set(QS_INSTALL_BINDIR bin CACHE STRING "Where cmake --install puts the game, under the prefix")
install(TARGETS quillspire RUNTIME DESTINATION ${QS_INSTALL_BINDIR})
install(DIRECTORY ${QS_PACK_DIR}/ DESTINATION share/games/quillspire)
install(FILES ${QS_DESKTOP_DIR}/${QS_APP_ID}.desktop DESTINATION share/applications)
install(DIRECTORY ${QS_ICON_DIR}/hicolor DESTINATION share/icons)
install(FILES ${CMAKE_BINARY_DIR}/${QS_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${QS_DESKTOP_DIR}/${QS_APP_ID}.mime.xml DESTINATION share/mime/packages
        RENAME ${QS_APP_ID}.xml)
install(FILES ${QS_MAN_PAGE}.gz DESTINATION share/man/man6)
install(FILES ${QS_DESKTOP_DIR}/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
        DESTINATION share/doc/quillspire)

# ---- the Debian package ----
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillspire)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quillspire developers")
set(CPACK_PACKAGE_CONTACT "The Quillspire developers <developers@quillspire.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bullet-hell shooting game inside computer networks")
set(CPACK_PACKAGE_DESCRIPTION
    "Fly Duzu, an artificial intelligence given a small ship, through twelve
stages inside computer networks, deleting viruses and rogue programs.
Enemies fly in on fixed timelines and fire dense bullet patterns; every
stage ends with a boss whose life is split into named attack phases, and
story scenes are told between the stages.")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_SOURCE_DIR}/dist)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://quillspire.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The font the game draws its text with; the soundfont its music needs (the
# game plays without music when there is none).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "timgm6mb-soundfont | fluid-soundfont-gm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
set(CPACK_STRIP_FILES TRUE)
include(CPack)
