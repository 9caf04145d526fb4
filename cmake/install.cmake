# Installation and the Debian package: the program, the files the courseware
# ships (the caliper picture and the reference values file), a desktop entry
# with an icon drawn from the caliper picture, and the manual page.

# The icon in two sizes, made from the caliper picture that the build draws.
add_executable(make_icon ${PROJECT_SOURCE_DIR}/assets/icon/make_icon.cpp
                         ${PROJECT_SOURCE_DIR}/src/platform/headless/png_writer.cpp)
target_link_libraries(make_icon PRIVATE vm_services PNG::PNG)
set(VM_ICON_SIZES 48 128)
set(VM_ICONS)
foreach(size ${VM_ICON_SIZES})
  set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/velmorante.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND make_icon ${VM_CLASS_FILES_DIR}/VELMORLO.BIN ${size} ${icon}
    DEPENDS make_icon ${VM_CLASS_FILES_DIR}/VELMORLO.BIN VERBATIM)
  list(APPEND VM_ICONS ${icon})
endforeach()

# The manual page, compressed as Debian keeps them.
set(VM_MAN_PAGE ${CMAKE_BINARY_DIR}/man/velmorante.6.gz)
add_custom_command(OUTPUT ${VM_MAN_PAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" ${PROJECT_SOURCE_DIR}/assets/install/velmorante.6 ${VM_MAN_PAGE}
  DEPENDS ${PROJECT_SOURCE_DIR}/assets/install/velmorante.6 VERBATIM)

add_custom_target(install_files ALL DEPENDS ${VM_ICONS} ${VM_MAN_PAGE})
add_dependencies(install_files class_files)

install(TARGETS velmorante RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${VM_CLASS_FILES_DIR}/VELMORLO.BIN ${VM_CLASS_FILES_DIR}/MEETGEGE.VES DESTINATION ${VM_INSTALL_DATA_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/assets/install/velmorante.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${VM_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/velmorante.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${VM_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmorante)
set(CPACK_PACKAGE_VENDOR velmorante)
set(CPACK_PACKAGE_CONTACT "velmorante <velmorante@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Dutch classroom courseware about the vernier caliper")
set(CPACK_PACKAGE_DESCRIPTION "Three lessons on an emulated CGA display, driven from the keyboard: the names\n\
of the parts of the caliper, reading a 1/10 mm vernier, and measuring a real\n\
workpiece, each typed value judged against the teacher's reference values.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
