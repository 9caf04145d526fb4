# Writes SITE/service_worker.js from TEMPLATE with the site's files and a
# version that is the hash of them all, so that a site changed in any file
# is a new version to the browsers that keep it.
#   cmake -DSITE=DIR -DTEMPLATE=FILE -P web_service_worker.cmake
file(GLOB files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files service_worker.js)
list(SORT files)
set(hashes "")
set(VM_SITE_FILES "")
foreach(name ${files})
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND hashes "${name} ${hash}\n")
  list(APPEND VM_SITE_FILES "'${name}'")
endforeach()
list(JOIN VM_SITE_FILES ", " VM_SITE_FILES)
string(SHA256 VM_SITE_VERSION "${hashes}")
string(SUBSTRING ${VM_SITE_VERSION} 0 16 VM_SITE_VERSION)
configure_file(${TEMPLATE} ${SITE}/service_worker.js @ONLY)
