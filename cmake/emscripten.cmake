# The browser build, with Debian's emscripten:
#   cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake
# It compiles for WebAssembly and links a .js loader beside the .wasm.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# emcc's JavaScript optimiser runs under node and needs acorn, which
# Debian's node-acorn keeps where only Debian's own node looks. The link
# step is the one that runs it.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")
