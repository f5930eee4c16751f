# Installing Roamlet as a desktop application, and its Debian package.
#   programs          bin/roamlet, bin/roamlet-cli
#   program data      share/roamlet/ (Buttons, icons, help)
#   desktop entry     share/applications/example.roamlet.Roamlet.desktop
#   tour file type    share/mime/packages/roamlet-tour.xml
#   icon              share/icons/hicolor/{16x16..256x256,scalable}/apps/roamlet.*
#   AppStream         share/metainfo/example.roamlet.Roamlet.metainfo.xml
#   manual pages      share/man/man1/roamlet.1.gz, roamlet-cli.1.gz
#   copyright, changelog  share/doc/roamlet/copyright, changelog.gz
# The desktop entry and the MIME package are also what "roamlet /RegServer"
# writes for one user: the program carries the same templates (generated
# header below), so the two cannot drift apart.
include(GNUInstallDirs)

set(ROAMLET_DIST_DIR "${CMAKE_CURRENT_SOURCE_DIR}/dist")
set(ROAMLET_DESKTOP_ID "example.roamlet.Roamlet")
set(ROAMLET_DIST_BINARY_DIR "${CMAKE_CURRENT_BINARY_DIR}/dist")

# The templates as C++ text for the per-user registration.
file(READ "${ROAMLET_DIST_DIR}/${ROAMLET_DESKTOP_ID}.desktop.in" ROAMLET_DESKTOP_TEMPLATE)
file(READ "${ROAMLET_DIST_DIR}/roamlet-tour.xml" ROAMLET_MIME_PACKAGE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${ROAMLET_DIST_DIR}/${ROAMLET_DESKTOP_ID}.desktop.in" "${ROAMLET_DIST_DIR}/roamlet-tour.xml")
configure_file("${CMAKE_CURRENT_LIST_DIR}/desktop_templates.h.in"
               "${ROAMLET_DIST_BINARY_DIR}/include/dist/desktop_templates.h" @ONLY)

# The installed desktop entry runs the program from the PATH.
set(ROAMLET_EXEC roamlet)
configure_file("${ROAMLET_DIST_DIR}/${ROAMLET_DESKTOP_ID}.desktop.in"
               "${ROAMLET_DIST_BINARY_DIR}/${ROAMLET_DESKTOP_ID}.desktop" @ONLY)

install(TARGETS roamlet-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY "${ROAMLET_SOURCE_DATA_DIR}/" DESTINATION ${CMAKE_INSTALL_DATADIR}/roamlet)
install(FILES "${ROAMLET_DIST_DIR}/roamlet-tour.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES "${ROAMLET_DIST_DIR}/${ROAMLET_DESKTOP_ID}.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES "${ROAMLET_DIST_DIR}/icons/roamlet.svg" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Manual pages and the changelog are installed compressed as Debian wants
# them: gzip -9n, without the name and time that would make two builds of
# the same text differ.
find_program(ROAMLET_GZIP gzip REQUIRED)
function(roamlet_gzip input output)
  add_custom_command(
    OUTPUT "${output}"
    COMMAND sh -c "\"$1\" -9n <\"$2\" >\"$3\"" gzip "${ROAMLET_GZIP}" "${input}" "${output}"
    DEPENDS "${input}" VERBATIM)
endfunction()
roamlet_gzip("${ROAMLET_DIST_DIR}/man/roamlet.1" "${ROAMLET_DIST_BINARY_DIR}/roamlet.1.gz")
install(FILES "${ROAMLET_DIST_BINARY_DIR}/roamlet.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The package's copyright file and changelog, in share/doc/roamlet (the
# package's name, not the project's). The changelog's date honours
# SOURCE_DATE_EPOCH.
set(ROAMLET_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/roamlet")
string(TIMESTAMP ROAMLET_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file("${ROAMLET_DIST_DIR}/doc/changelog.in" "${ROAMLET_DIST_BINARY_DIR}/changelog" @ONLY)
roamlet_gzip("${ROAMLET_DIST_BINARY_DIR}/changelog" "${ROAMLET_DIST_BINARY_DIR}/changelog.gz")
install(FILES "${ROAMLET_DIST_DIR}/doc/copyright" "${ROAMLET_DIST_BINARY_DIR}/changelog.gz"
        DESTINATION ${ROAMLET_DOC_DIR})

# roamlet-cli's manual page carries its --help text.
add_custom_command(
  OUTPUT "${ROAMLET_DIST_BINARY_DIR}/roamlet-cli.1"
  COMMAND ${CMAKE_COMMAND} -DCLI=$<TARGET_FILE:roamlet-cli> -DTEMPLATE=${ROAMLET_DIST_DIR}/man/roamlet-cli.1.in
          -DOUTPUT=${ROAMLET_DIST_BINARY_DIR}/roamlet-cli.1 -P ${CMAKE_CURRENT_LIST_DIR}/RoamletCliManPage.cmake
  DEPENDS roamlet-cli "${ROAMLET_DIST_DIR}/man/roamlet-cli.1.in" "${CMAKE_CURRENT_LIST_DIR}/RoamletCliManPage.cmake"
  COMMENT "Writing the manual page of roamlet-cli")
roamlet_gzip("${ROAMLET_DIST_BINARY_DIR}/roamlet-cli.1" "${ROAMLET_DIST_BINARY_DIR}/roamlet-cli.1.gz")
add_custom_target(roamlet_docs ALL
  DEPENDS "${ROAMLET_DIST_BINARY_DIR}/roamlet-cli.1.gz" "${ROAMLET_DIST_BINARY_DIR}/roamlet.1.gz"
          "${ROAMLET_DIST_BINARY_DIR}/changelog.gz")
install(FILES "${ROAMLET_DIST_BINARY_DIR}/roamlet-cli.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(ROAMLET_BUILD_GUI)
  target_include_directories(roamlet_ui_platform PUBLIC "${ROAMLET_DIST_BINARY_DIR}/include")
  install(TARGETS roamlet RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES "${ROAMLET_DIST_BINARY_DIR}/${ROAMLET_DESKTOP_ID}.desktop"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

  # The PNG icons, drawn from the SVG by Qt's renderer.
  find_package(Qt6 REQUIRED COMPONENTS Gui Svg)
  add_executable(roamlet_render_icon "${ROAMLET_DIST_DIR}/icons/render_icon.cpp")
  target_link_libraries(roamlet_render_icon PRIVATE Qt6::Gui Qt6::Svg)
  set(ROAMLET_ICON_SIZES 16 22 24 32 48 64 128 256)
  set(icons "")
  foreach(size IN LISTS ROAMLET_ICON_SIZES)
    set(png "${ROAMLET_DIST_BINARY_DIR}/icons/${size}x${size}/roamlet.png")
    add_custom_command(
      OUTPUT "${png}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${ROAMLET_DIST_BINARY_DIR}/icons/${size}x${size}"
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
              $<TARGET_FILE:roamlet_render_icon> "${ROAMLET_DIST_DIR}/icons/roamlet.svg" ${size} "${png}"
      DEPENDS roamlet_render_icon "${ROAMLET_DIST_DIR}/icons/roamlet.svg"
      COMMENT "Drawing the ${size}x${size} icon")
    list(APPEND icons "${png}")
    install(FILES "${png}" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(roamlet_icons ALL DEPENDS ${icons})
endif()

# The Debian package: cmake --build BUILD --target package (scripts/package).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME roamlet)
set(CPACK_PACKAGE_VENDOR "The Roamlet developers")
set(CPACK_PACKAGE_CONTACT "The Roamlet developers <roamlet@roamlet.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for virtual tours of a place")
set(CPACK_PACKAGE_DESCRIPTION
    "Roamlet lays a place out on levels with map pictures, puts locations on the\n"
    "maps with up to eight photographs each, connects the scenes, adds information\n"
    "pages, businesses and links, and compiles the tour into a folder of static\n"
    "HTML pages. roamlet-cli checks and compiles tours without a window.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://roamlet.example/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its window-system plugins at run time; the package tools see
# only the libraries the programs link.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_STRIP_FILES ON)
include(CPack)
