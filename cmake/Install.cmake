# Installation into the usual places of a Linux desktop, and the Debian
# package built from it by CPack.
include(GNUInstallDirs)

set(ORVADEL_APP_ID org.example.Orvadel)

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

# The theme's bitmap sizes, rendered from the one drawing at build time.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_outputs)
foreach(size 16 22 24 32 48 64 128 256)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${ORVADEL_APP_ID}.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${PROJECT_SOURCE_DIR}/resources/MAINICON.svg
    DEPENDS ${PROJECT_SOURCE_DIR}/resources/MAINICON.svg
    VERBATIM)
  list(APPEND icon_outputs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(orvadel_icons ALL DEPENDS ${icon_outputs})

set(CPACK_PACKAGE_NAME orvadel)
set(CPACK_PACKAGE_VENDOR "The Orvadel team")
set(CPACK_PACKAGE_CONTACT "Orvadel team <orvadel@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Calculator for school mathematics with a Russian user interface")
set(CPACK_PACKAGE_DESCRIPTION
    "Factorial, trigonometric functions, the real roots of a quadratic equation with\n the tangent line at a point, integer powers and the number of combinations.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time rather than linked, so dpkg-shlibdeps cannot see them:
# the SVG image plugin draws the window icons, Qt's Russian catalogue gives
# its own texts (context menus, standard buttons) the program's language, the
# fonts give the layout its metrics.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, qt6-translations-l10n, fonts-liberation2")
# Lets the program run natively on a Wayland desktop; X11 needs nothing more.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
