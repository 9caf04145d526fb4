# The 8 × 8 code-page-437 font, taken at build time from Debian's VGA8
# console fonts (package console-setup-linux) and compiled into the program.
set(VM_CONSOLE_FONTS /usr/share/consolefonts CACHE PATH "Folder of the PSF console fonts")
set(VM_FONT_NAMES Uni2-VGA8 Uni1-VGA8 Lat15-VGA8)
set(VM_FONT_FILES)
foreach(font ${VM_FONT_NAMES})
  set(source ${VM_CONSOLE_FONTS}/${font}.psf.gz)
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "${source} is missing: install the Debian package console-setup-linux")
  endif()
  set(unpacked ${CMAKE_BINARY_DIR}/fonts/${font}.psf)
  add_custom_command(OUTPUT ${unpacked}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
    COMMAND sh -c "gzip -dc '${source}' > '${unpacked}'"
    DEPENDS ${source} VERBATIM)
  list(APPEND VM_FONT_FILES ${unpacked})
endforeach()

add_executable(make_font assets/font/make_font.cpp src/services/screen/cp437.cpp)
target_include_directories(make_font PRIVATE ${CMAKE_SOURCE_DIR}/src)
set(VM_FONT_SOURCE ${CMAKE_BINARY_DIR}/generated/font_cp437.cpp)
add_custom_command(OUTPUT ${VM_FONT_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND make_font ${VM_FONT_SOURCE} ${VM_FONT_FILES}
  DEPENDS make_font ${VM_FONT_FILES} VERBATIM)
add_custom_target(vm_font DEPENDS ${VM_FONT_SOURCE})
