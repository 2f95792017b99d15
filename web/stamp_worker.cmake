# Writes the site's service worker (service_worker.js) from its template: the list of the site's
# files, and a version made of their contents, so that any change to the site is a new worker.
#   cmake -DSITE=folder -DTEMPLATE=service_worker.js.in -P stamp_worker.cmake
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*.html ${SITE}/*.js ${SITE}/*.wasm
     ${SITE}/*.webmanifest ${SITE}/*.png ${SITE}/bank/* ${SITE}/figuras/*)
list(REMOVE_ITEM files service_worker.js)
list(FILTER files EXCLUDE REGEX "^(CMakeFiles|_deps|web|tests)/")
list(SORT files)
set(digest "")
set(SITE_FILES "'./'")
foreach(file ${files})
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND digest "${file} ${hash}\n")
  string(APPEND SITE_FILES ", '${file}'")
endforeach()
string(SHA256 version "${digest}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)
configure_file(${TEMPLATE} ${SITE}/service_worker.js @ONLY)
