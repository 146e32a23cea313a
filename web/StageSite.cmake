# Writes the page, the manifest and the service worker of a web build into OUT, each stamped
# with the build's id: a hash of the game's files, the icons and these sources.
# Usage: cmake -DSOURCE=<web folder> -DOUT=<site folder> -P StageSite.cmake
set(built quillmarch.js quillmarch.wasm quillmarch.data
          icon-192.png icon-512.png icon-maskable-192.png icon-maskable-512.png apple-touch-icon.png)
set(pages index.html manifest.webmanifest sw.js)
# Pictures of the game for the richer install dialog, copied as they are.
set(pictures screenshot-narrow.png screenshot-wide.png)
set(digest "")
foreach(file IN LISTS built)
  if(NOT EXISTS "${OUT}/${file}")
    message(FATAL_ERROR "web build: ${OUT}/${file} is missing")
  endif()
  file(SHA256 "${OUT}/${file}" hash)
  string(APPEND digest "${file}:${hash}\n")
endforeach()
foreach(file IN LISTS pages pictures)
  file(SHA256 "${SOURCE}/${file}" hash)
  string(APPEND digest "${file}:${hash}\n")
endforeach()
string(SHA256 BUILD_ID "${digest}")
string(SUBSTRING "${BUILD_ID}" 0 16 BUILD_ID)

set(FILES "'./'")
foreach(file IN LISTS built)
  string(APPEND FILES ", '${file}?v=${BUILD_ID}'")
endforeach()
string(APPEND FILES ", 'manifest.webmanifest?v=${BUILD_ID}'")
foreach(file IN LISTS pictures)
  file(COPY_FILE "${SOURCE}/${file}" "${OUT}/${file}" ONLY_IF_DIFFERENT)
endforeach()

foreach(file IN LISTS pages)
  configure_file("${SOURCE}/${file}" "${OUT}/${file}" @ONLY)
endforeach()
file(WRITE "${OUT}/build-id.txt" "${BUILD_ID}\n")
message(STATUS "web build ${BUILD_ID} in ${OUT}")
