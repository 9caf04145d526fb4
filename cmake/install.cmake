# Installation and the Debian package: the program, the files the courseware
# ships (the caliper picture and the reference values file), a desktop entry
# with its icon, the manual page, and the copyright and changelog.

# The icon, traced from the caliper's outlines: the scalable SVG and a PNG of
# each size the desktops look for, with a transparent background.
file(GLOB icon_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/icon/*.cpp)
add_executable(make_icon ${icon_sources})
target_include_directories(make_icon PRIVATE ${PROJECT_SOURCE_DIR}/assets)
target_link_libraries(make_icon PRIVATE PNG::PNG)
# Laid out as in the hicolor theme, whose folder it is installed as.
set(VM_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(VM_ICON_SIZES 16 24 32 48 64 128 192 256 512)
set(VM_ICONS)
foreach(size scalable ${VM_ICON_SIZES})
  if(size STREQUAL scalable)
    set(icon ${VM_ICON_DIR}/scalable/apps/velmorante.svg)
  else()
    set(icon ${VM_ICON_DIR}/${size}x${size}/apps/velmorante.png)
  endif()
  get_filename_component(folder ${icon} DIRECTORY)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND make_icon ${size} ${icon}
    DEPENDS make_icon VERBATIM)
  list(APPEND VM_ICONS ${icon})
endforeach()

# A file compressed as Debian keeps its manual pages and changelogs.
function(vm_gzipped source output)
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" ${source} ${output}
    DEPENDS ${source} VERBATIM)
endfunction()

set(VM_MAN_PAGE ${CMAKE_BINARY_DIR}/man/velmorante.6.gz)
vm_gzipped(${PROJECT_SOURCE_DIR}/assets/install/velmorante.6 ${VM_MAN_PAGE})

# The Debian changelog, named as a native package's (the packaging is part
# of this source); its first entry names the package's version, the project's.
set(VM_CHANGELOG ${CMAKE_BINARY_DIR}/doc/changelog.gz)
vm_gzipped(${PROJECT_SOURCE_DIR}/debian/changelog ${VM_CHANGELOG})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/debian/changelog)
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog VM_CHANGELOG_HEAD LIMIT_COUNT 1)
if(NOT VM_CHANGELOG_HEAD MATCHES "^velmorante \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "debian/changelog begins \"${VM_CHANGELOG_HEAD}\", not at version ${PROJECT_VERSION}")
endif()

add_custom_target(install_files ALL DEPENDS ${VM_ICONS} ${VM_MAN_PAGE} ${VM_CHANGELOG})
add_dependencies(install_files class_files)

install(TARGETS velmorante RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped program loses the compiler's notes too, as Debian strips its own.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/velmorante\" COMMAND_ERROR_IS_FATAL ANY)
endif()")
install(FILES ${VM_CLASS_FILES_DIR}/VELMORLO.BIN ${VM_CLASS_FILES_DIR}/MEETGEGE.VES DESTINATION ${VM_INSTALL_DATA_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/assets/install/velmorante.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${VM_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${VM_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright ${VM_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR})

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
# Depends: what dpkg-shlibdeps finds the program linked against, and the
# fonts every PDF embeds.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# lp, for the teacher guide's printer setting `command:lp -d QUEUE`.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS cups-client)
include(CPack)
