# cmake -DSITE=DIR -DPAGE=DIR -DPAGE_SCRIPT_DIR=DIR -DPAGE_SCRIPT_PARTS=A.js,B.js,... -DSHELL=DIR
#   -DPROGRAM=Dravolin.js -DFACE=FILE.woff2 -DLICENSE=FILE -P Site.cmake:
# lays the site out in SITE afresh and writes its service worker, which
# caches every file laid out here. The program's files (its runtime's
# script, its code and the form's face) are carried in page.js.
cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE}/icons ${SITE}/licences)
get_filename_component(program_dir ${PROGRAM} DIRECTORY)
get_filename_component(program_name ${PROGRAM} NAME_WE)
file(COPY ${PAGE}/manifest.webmanifest DESTINATION ${SITE})
# The page holds the form's first frame as the program paints it
# (first-frame.html, written by `make first-frame`); page.js, which it
# loads once it is read, holds the page's script, the program's files and
# then the program's start (start.js). The script's parts share one
# function's scope: `Page` stays the page's own, `ops` is what the program
# calls (DravolinPage).
string(REPLACE "," ";" parts "${PAGE_SCRIPT_PARTS}")
set(page_script "var DravolinPage = (function () {\n'use strict';\n")
foreach(part IN LISTS parts)
  file(READ ${PAGE_SCRIPT_DIR}/${part} text)
  string(APPEND page_script "\n${text}")
endforeach()
string(APPEND page_script "\nreturn ops;\n})();\n")
# Each file as base64 under the name the page knows it by, and gives when
# it cannot be used. Carried here, they are in the page as soon as its
# script is: the page asks for nothing more once its frame is shown.
macro(carry name file)
  execute_process(COMMAND base64 -w0 ${file} OUTPUT_VARIABLE encoded RESULT_VARIABLE failed)
  if(failed OR encoded STREQUAL "")
    message(FATAL_ERROR "could not encode ${file} for page.js: ${failed}")
  endif()
  string(APPEND page_script "  '${name}': '${encoded}',\n")
endmacro()
string(APPEND page_script "\n// The program's files, as base64 (shell/web/Site.cmake).\nvar DravolinFiles = {\n")
carry(Dravolin.js ${PROGRAM})
carry(Dravolin.wasm ${program_dir}/${program_name}.wasm)
carry(ms-sans-serif.woff2 ${FACE})
string(APPEND page_script "};\n")
file(READ ${PAGE}/start.js start)
string(APPEND page_script "\n${start}")
file(WRITE ${SITE}/page.js "${page_script}")
file(READ ${PAGE}/first-frame.html first_frame)
string(STRIP "${first_frame}" first_frame)
# A page with no first frame still works (it shows the form once the
# program has painted it), so a frame that is not one is left out, with a
# warning, and `make first-frame` can build the site to record it again.
if(NOT first_frame MATCHES "^<div class=\"first-frame\"")
  message(WARNING "${PAGE}/first-frame.html is not a first frame, and the page goes without one: record it again with make first-frame")
  set(first_frame "")
endif()
# The page's style sheet places the frame from its size until the script
# has placed it.
set(FRAME_WIDTH 0)
set(FRAME_HEIGHT 0)
if(first_frame MATCHES "^<div class=\"first-frame\"[^>]* width: ([0-9]+)px; height: ([0-9]+)px;")
  set(FRAME_WIDTH ${CMAKE_MATCH_1})
  set(FRAME_HEIGHT ${CMAKE_MATCH_2})
elseif(first_frame)
  message(FATAL_ERROR "${PAGE}/first-frame.html gives the frame no size in pixels: record it again with make first-frame")
endif()
file(READ ${PAGE}/index.html page)
string(REPLACE "@FIRST_FRAME@" "${first_frame}" page "${page}")
string(REPLACE "@FRAME_WIDTH@" "${FRAME_WIDTH}" page "${page}")
string(REPLACE "@FRAME_HEIGHT@" "${FRAME_HEIGHT}" page "${page}")
file(WRITE ${SITE}/index.html "${page}")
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
