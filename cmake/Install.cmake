# Installation into the usual places of a Linux desktop, and the Debian
# package built from it by CPack. The CMAKE_INSTALL_* folders come from
# GNUInstallDirs, which qt_standard_project_setup() includes.

set(ORVADEL_APP_ID org.example.Orvadel)
set(CPACK_PACKAGE_VENDOR "The Orvadel developers")
set(CPACK_PACKAGE_CONTACT "The Orvadel developers <orvadel@example.org>")

# The icon's bitmap sizes are rendered at build time. Only installing needs
# them, so the program builds and runs without the renderer; installing
# without it stops before anything is copied.
find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(STATUS "rsvg-convert (package librsvg2-bin) not found: the program builds, but cannot be installed")
  install(CODE [[message(FATAL_ERROR "the icon bitmaps are missing: install librsvg2-bin (rsvg-convert) and configure again")]])
endif()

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

# The theme's bitmap sizes, rendered from the one drawing.
if(RSVG_CONVERT)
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
endif()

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
# package.
file(STRINGS ${PROJECT_SOURCE_DIR}/resources/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^orvadel \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "resources/changelog starts with \"${changelog_head}\", not with version ${PROJECT_VERSION}")
endif()

# The machine-readable copyright file, made from the notice at the head of
# LICENSE so that the holder and the grant are written down once.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
if(NOT licence MATCHES "Copyright \\(C\\) ([^\n]+)\n\n(.+)\n\n=+\n")
  message(FATAL_ERROR "LICENSE does not start with a copyright line and a notice above a line of '='")
endif()
set(copyright_holder "${CMAKE_MATCH_1}")
set(licence_grant "${CMAKE_MATCH_2}")
string(REGEX REPLACE "\n\n" "\n.\n" licence_grant "${licence_grant}")
string(REPLACE "\n" "\n " licence_grant " ${licence_grant}")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/doc/copyright @ONLY CONTENT [[
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Orvadel
Upstream-Contact: @CPACK_PACKAGE_CONTACT@

Files: *
Copyright: @copyright_holder@
License: GPL-2+

License: GPL-2+
@licence_grant@
 .
 On Debian systems, the full text of the GNU General Public License
 version 2 can be found in the file '/usr/share/common-licenses/GPL-2'.
]])
install(FILES ${CMAKE_BINARY_DIR}/doc/copyright DESTINATION ${orvadel_docdir})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/resources/changelog)

set(CPACK_PACKAGE_NAME orvadel)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Calculator for school mathematics with a Russian user interface")
set(CPACK_PACKAGE_DESCRIPTION
    "Factorial, trigonometric functions, the real roots of a quadratic equation with\n the tangent line at a point, integer powers and the number of combinations.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Loaded at run time rather than linked, so dpkg-shlibdeps cannot see them:
# the fonts give the layout its metrics, Qt's Russian translation words its
# own buttons and menus, GMP and MPFR compute. DejaVu is the sans-serif
# family fontconfig picks for what Qt draws in the desktop's font (boxes,
# menus, hints, Wayland title bars): without it fontconfig falls back to
# Liberation Mono, and all of that comes out in a typewriter face. The fonts' package is named after the one holding
# them on the building machine, as the releases differ: fonts-liberation2 on
# Debian 12, fonts-liberation on Debian 13. The window icon is compiled in.
function(orvadel_package_holding out pattern fallback)
  execute_process(COMMAND dpkg-query -S "${pattern}" OUTPUT_VARIABLE owners RESULT_VARIABLE status ERROR_QUIET)
  if(status EQUAL 0 AND owners MATCHES "^([^:, \n]+)")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    message(STATUS "no installed package holds ${pattern}: the Debian package will depend on ${fallback}")
    set(${out} ${fallback} PARENT_SCOPE)
  endif()
endfunction()
orvadel_package_holding(orvadel_font_package "*/LiberationSans-Regular.ttf" fonts-liberation)
# GMP and MPFR, loaded at the first calculation (core/NumberLibraries.h),
# with the dependency their packages declare for a program linked against
# them (their shlibs files), as dpkg-shlibdeps would have written it.
function(orvadel_loaded_library_dependency out soname fallback)
  orvadel_package_holding(package "*/${CMAKE_LIBRARY_ARCHITECTURE}/${soname}" ${fallback})
  set(dependency ${package})
  execute_process(COMMAND dpkg-query --control-path ${package} shlibs
                  OUTPUT_VARIABLE shlibs OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
  if(status EQUAL 0 AND EXISTS "${shlibs}" AND soname MATCHES "^(.+)\\.so\\.([0-9]+)$")
    file(STRINGS ${shlibs} entries REGEX "^${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ")
    if(entries MATCHES "^[^ ]+ [^ ]+ ([^;]+)")
      set(dependency ${CMAKE_MATCH_1})
    endif()
  endif()
  set(${out} ${dependency} PARENT_SCOPE)
endfunction()
get_target_property(orvadel_gmp_soname orvadel_numbers_on_demand ORVADEL_GMP_SONAME)
get_target_property(orvadel_mpfr_soname orvadel_numbers_on_demand ORVADEL_MPFR_SONAME)
orvadel_loaded_library_dependency(orvadel_gmp_dependency ${orvadel_gmp_soname} libgmp10)
orvadel_loaded_library_dependency(orvadel_mpfr_dependency ${orvadel_mpfr_soname} libmpfr6)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "${orvadel_font_package}, fonts-dejavu-core, qt6-translations-l10n, ${orvadel_gmp_dependency}, ${orvadel_mpfr_dependency}")
# Lets the program run natively on a Wayland desktop; X11 needs nothing more.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
