# cmake -DSITE=DIR -DPAGE=DIR -DSHELL=DIR -DPROGRAM=Dravolin.js -DFACE=FILE.woff2 -DLICENSE=FILE -P Site.cmake:
# lays the site out in SITE afresh and writes its service worker, which
# caches every file laid out here.
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE}/icons ${SITE}/licences)
get_filename_component(program_dir ${PROGRAM} DIRECTORY)
get_filename_component(program_name ${PROGRAM} NAME_WE)
file(COPY ${PAGE}/index.html ${PAGE}/manifest.webmanifest ${PROGRAM} ${program_dir}/${program_name}.wasm
  DESTINATION ${SITE})
file(COPY_FILE ${FACE} ${SITE}/ms-sans-serif.woff2)
file(GLOB icons ${SHELL}/icons/*.png)
file(COPY ${icons} DESTINATION ${SITE}/icons)
# The face is Wine's, under the LGPL: its notice and licence go with it.
file(COPY ${PAGE}/notice.txt DESTINATION ${SITE}/licences)
file(COPY_FILE ${LICENSE} ${SITE}/licences/Dravolin-LICENSE.txt)
file(COPY_FILE /usr/share/doc/fonts-wine/copyright ${SITE}/licences/fonts-wine-copyright.txt)
file(COPY_FILE /usr/share/common-licenses/LGPL-2.1 ${SITE}/licences/LGPL-2.1.txt)

file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(SORT files)
set(digests "")
set(list "'./'")
foreach(file IN LISTS files)
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  string(APPEND list ", '${file}'")
endforeach()
string(SHA256 hash "${digests}")
string(SUBSTRING ${hash} 0 16 SITE_HASH)
set(SITE_FILES ${list})
configure_file(${PAGE}/sw.js.in ${SITE}/sw.js @ONLY)
