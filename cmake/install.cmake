# Installation, as `make install` and the Debian package (debian/) do it: the
# program, the files the courseware ships (the caliper picture and the
# reference values file), a desktop entry with its icon, the software
# centres' description of it, the manual page, and the copyright and changelog.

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

set(VM_MAN_PAGE ${CMAKE_BINARY_DIR}/man/velmorante.1.gz)
vm_gzipped(${PROJECT_SOURCE_DIR}/assets/install/velmorante.1 ${VM_MAN_PAGE})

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
install(FILES ${VM_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/assets/install/org.example.velmorante.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The Debian package's own tools install these two (dh_installdocs, dh_installchangelogs).
option(VM_INSTALL_PACKAGE_DOCS "Install the copyright and the changelog" ON)
if(VM_INSTALL_PACKAGE_DOCS)
  install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright ${VM_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
