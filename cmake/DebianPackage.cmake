# `make package`: the Debian package, from the install rules. CPack strips
# the program and asks dpkg-shlibdeps for its library dependencies.
# Installing takes what is built: `make package` builds only what the package
# holds, not the tests and benchmarks.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dravolin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Dravolin developers")
set(CPACK_PACKAGE_CONTACT "The Dravolin developers <dev@dravolin.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "seven-segment display code converter")
set(CPACK_PACKAGE_DESCRIPTION [=[
Dravolin works out the byte that drives a seven-segment digit. Press the
seven bars of the digit to light them or turn them off: under the digit the
window shows the code that lights exactly those bars on a common-cathode
display, and its complement for a common-anode display, in binary, octal,
decimal or hexadecimal. The window's texts are in Spanish.]=])
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The form's face, MS Sans Serif, comes from Wine's fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-wine)
# Qt's Wayland plugin: without it a Wayland desktop runs the program through
# XWayland, which works too, so it is recommended rather than required.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CPackSourceDateEpoch.cmake)
include(CPack)
