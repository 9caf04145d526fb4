# The courseware as a web page: the program built by emscripten from the
# same sources, with the page around it, into ${CMAKE_BINARY_DIR}/site, a
# folder of static files that any web server serves. What the desktop build
# makes with programs of its own (the font, the class files, the message
# catalogues) is taken from a native build tree, VM_HOST_BUILD.
set(VM_HOST_BUILD "" CACHE PATH "A native build tree of these sources (make web uses build/)")
set(VM_FONT_SOURCE ${VM_HOST_BUILD}/generated/font_cp437.cpp)
set(VM_HOST_CLASS_FILES ${VM_HOST_BUILD}/class-files)
set(VM_HOST_CATALOGUES ${VM_HOST_BUILD}/locale)
foreach(made ${VM_FONT_SOURCE} ${VM_HOST_CLASS_FILES}/VELMORLO.BIN ${VM_HOST_CLASS_FILES}/MEETGEGE.VES
        ${VM_HOST_BUILD}/icons/hicolor/512x512/apps/velmorante.png)
  if(NOT EXISTS ${made})
    message(FATAL_ERROR "${made} is missing: give VM_HOST_BUILD a built native tree of these sources")
  endif()
endforeach()
# The page's JavaScript packages, installed by scripts/install-deps.
set(VM_WEB_PACKAGES ${PROJECT_SOURCE_DIR}/web-packages/node_modules)
set(VM_SODIUM_FILES ${VM_WEB_PACKAGES}/libsodium-sumo/dist/modules-sumo-esm/libsodium-sumo.mjs
    ${VM_WEB_PACKAGES}/libsodium-wrappers-sumo/dist/modules-sumo-esm/libsodium-wrappers.mjs)
foreach(file ${VM_SODIUM_FILES})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} is missing: run sh scripts/install-deps")
  endif()
endforeach()

# The program's flow runs on exceptions (a restart, the program's end, the
# BASIC errors the recovery answers): emscripten catches them only when told.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
include(GNUInstallDirs)
set(VM_CLASS_FILES_DIR ${VM_HOST_CLASS_FILES})
set(VM_CATALOGUES_DIR ${VM_HOST_CATALOGUES})
set(VM_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/velmorante)
add_custom_target(vm_font)
add_subdirectory(src)

set(VM_SITE ${CMAKE_BINARY_DIR}/site)
# Asyncify lets the program's sequential flow wait for the browser, also in
# the system calls that change the class folder, which the page makes in its
# store (page_library.js); the page (page.js) drives the program through
# Module.page and the file system, and starts the practice mode with
# Module.arguments.
target_link_options(velmorante PRIVATE -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sASYNCIFY_IMPORTS=__syscall_fdatasync,__syscall_renameat,__syscall_linkat,__syscall_unlinkat,__syscall_fcntl64
  -sALLOW_MEMORY_GROWTH
  -sENVIRONMENT=web -sEXPORTED_FUNCTIONS=_main,_malloc,_free -sEXPORTED_RUNTIME_METHODS=FS
  -sFORCE_FILESYSTEM -sINCOMING_MODULE_JS_API=page,preRun,print,printErr,locateFile,noInitialRun,arguments,onAbort
  --js-library ${PROJECT_SOURCE_DIR}/src/platform/web/page_library.js)
set_property(TARGET velmorante APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/web/page_library.js)
set_target_properties(velmorante PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VM_SITE} SUFFIX .js)

# The page, the shipped files and libsodium beside the program.
file(GLOB VM_PAGE_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/web/site/*)
set(VM_SITE_FILES)
# The icons of the installed page are the desktop's.
set(VM_HOST_ICONS ${VM_HOST_BUILD}/icons/hicolor)
foreach(file ${VM_PAGE_FILES} ${VM_SODIUM_FILES} ${VM_HOST_CLASS_FILES}/VELMORLO.BIN
        ${VM_HOST_CLASS_FILES}/MEETGEGE.VES ${VM_HOST_CATALOGUES}/nl/LC_MESSAGES/velmorante.mo
        ${VM_HOST_ICONS}/192x192/apps/velmorante.png ${VM_HOST_ICONS}/512x512/apps/velmorante.png
        ${VM_HOST_ICONS}/scalable/apps/velmorante.svg)
  get_filename_component(name ${file} NAME)
  if(name STREQUAL velmorante.mo)
    set(name velmorante-nl.mo)
  elseif(file MATCHES "/([0-9]+)x[0-9]+/apps/velmorante.png$")
    set(name icon-${CMAKE_MATCH_1}.png)
  elseif(name STREQUAL velmorante.svg)
    set(name icon.svg)
  endif()
  add_custom_command(OUTPUT ${VM_SITE}/${name} COMMAND ${CMAKE_COMMAND} -E copy ${file} ${VM_SITE}/${name}
    DEPENDS ${file} VERBATIM)
  list(APPEND VM_SITE_FILES ${VM_SITE}/${name})
endforeach()
add_custom_target(web_page_files ALL DEPENDS ${VM_SITE_FILES})

# The service worker knows every file of the site and the hash of them all.
add_custom_target(web_service_worker ALL
  COMMAND ${CMAKE_COMMAND} -DSITE=${VM_SITE} -DTEMPLATE=${PROJECT_SOURCE_DIR}/src/platform/web/service_worker.js.in
          -P ${PROJECT_SOURCE_DIR}/cmake/web_service_worker.cmake VERBATIM)
add_dependencies(web_service_worker velmorante web_page_files)
