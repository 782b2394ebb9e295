# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

# Installation into the usual places of a Linux desktop; the Debian package
# is built from it by debian/rules. The CMAKE_INSTALL_* folders come from
# GNUInstallDirs, which qt_standard_project_setup() includes.

set(ORVADEL_APP_ID org.example.orvadel)

if(TARGET orvadel)
  install(TARGETS orvadel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(FILES ${PROJECT_SOURCE_DIR}/resources/${ORVADEL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/${ORVADEL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/resources/MAINICON.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${ORVADEL_APP_ID}.svg)

# The theme's bitmap sizes: the window icon's bitmaps (resources/icons, made
# by resources/make_icon_bitmaps.sh), and a larger one for software centres.
foreach(size ${ORVADEL_WINDOW_ICON_SIZES} 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/MAINICON-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${ORVADEL_APP_ID}.png)
endforeach()

# Debian keeps a package's documents under its own name, whatever the prefix.
set(orvadel_docdir ${CMAKE_INSTALL_DATADIR}/doc/orvadel)
find_program(GZIP gzip REQUIRED)

# Manual pages and changelogs go out compressed, reproducibly: gzip -n keeps
# the name and the time stamp out of the header.
function(orvadel_install_gzipped source destination)
  get_filename_component(name ${source} NAME)
  set(copy ${CMAKE_BINARY_DIR}/doc/${name})
  add_custom_command(
    OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND ${GZIP} -9nf ${copy}
    DEPENDS ${source}
    VERBATIM)
  install(FILES ${copy}.gz DESTINATION ${destination})
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY orvadel_gzipped ${copy}.gz)
endfunction()
orvadel_install_gzipped(${PROJECT_SOURCE_DIR}/resources/orvadel.1 ${CMAKE_INSTALL_MANDIR}/man1)
orvadel_install_gzipped(${PROJECT_SOURCE_DIR}/resources/changelog ${orvadel_docdir})
get_property(gzipped DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY orvadel_gzipped)
add_custom_target(orvadel_docs ALL DEPENDS ${gzipped})

# A changelog whose newest entry is not this version would describe another
# release.
file(STRINGS ${PROJECT_SOURCE_DIR}/resources/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^orvadel \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "resources/changelog starts with \"${changelog_head}\", not with version ${PROJECT_VERSION}")
endif()
# The same for the Debian package's changelog, whose versions are this
# version with a Debian revision (the upstream tarball has no debian/).
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/changelog)
if(EXISTS ${PROJECT_SOURCE_DIR}/debian/changelog)
  file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog debian_changelog_head LIMIT_COUNT 1)
  if(NOT debian_changelog_head MATCHES "^orvadel \\(${PROJECT_VERSION}-[0-9][^)]*\\) ")
    message(FATAL_ERROR "debian/changelog starts with \"${debian_changelog_head}\", not with version ${PROJECT_VERSION}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/debian/changelog)
endif()
