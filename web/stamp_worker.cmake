# Writes the site's service worker (service_worker.js) from its template: the list of the site's
# files, and a version made of their contents, so that any change to the site is a new worker.
#   cmake -DSITE=folder -DTEMPLATE=service_worker.js.in -P stamp_worker.cmake
file(GLOB files RELATIVE ${SITE} ${SITE}/*.html ${SITE}/*.js ${SITE}/*.wasm
     ${SITE}/*.webmanifest ${SITE}/*.png ${SITE}/*.bin)
list(REMOVE_ITEM files service_worker.js)
list(FILTER files EXCLUDE REGEX "\\.(gz|br)$")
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

# The site as a static host serves it: each file of some size beside its gzip (and, where the
# brotli tool is at hand, brotli) form, which the host sends to a browser that takes it.
find_program(brotli_tool brotli)
list(APPEND files service_worker.js)
foreach(file ${files})
  file(SIZE ${SITE}/${file} size)
  if(size LESS 1024 OR file MATCHES "\\.png$")
    continue()
  endif()
  execute_process(COMMAND gzip -9 -n -k -f ${SITE}/${file} COMMAND_ERROR_IS_FATAL ANY)
  if(brotli_tool)
    execute_process(COMMAND ${brotli_tool} -q 11 -k -f ${SITE}/${file} COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
