# The Windows installer (NSIS, with Debian's makensis) and the portable
# archive (ZIP) of the Windows build, through CPack:
#   cpack --config <windows build>/CPackConfig.cmake
# The installer puts Dravolin.exe under Program Files, adds a Start menu
# shortcut and an uninstaller, and registers the program for removal with
# its name, version, publisher and icon; /S installs silently.
install(TARGETS Dravolin RUNTIME DESTINATION .)

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME Dravolin)
set(CPACK_PACKAGE_VENDOR "The Dravolin developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Conversor 7 segmentos.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Dravolin)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Dravolin)
set(CPACK_PACKAGE_EXECUTABLES Dravolin Dravolin)
if(EXISTS ${PROJECT_SOURCE_DIR}/LICENSE)
  set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
endif()
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DISPLAY_NAME Dravolin)
set(CPACK_NSIS_PACKAGE_NAME Dravolin)
set(CPACK_NSIS_INSTALLED_ICON_NAME Dravolin.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/shell/MAINICON.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/shell/MAINICON.ico)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
# A 64-bit installer for a 64-bit program: it runs where the program runs,
# and its registry entries land in the 64-bit view.
#
# The installer keeps no file's date: CPack's own page settings are written
# anew each time, and their date would make each installer differ.
set(CPACK_NSIS_DEFINES "Target amd64-unicode\nSetDateSave off")
set(CPACK_STRIP_FILES ON)
# The uninstaller removes every key the installer added, the publisher's
# own key included, which the stock script leaves behind empty.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "
  DeleteRegKey SHCTX \\\"Software\\\\${CPACK_PACKAGE_VENDOR}\\\\Dravolin\\\"
  DeleteRegKey /ifempty SHCTX \\\"Software\\\\${CPACK_PACKAGE_VENDOR}\\\"")
# Each generator names its own file: ...-win64-setup.exe and ...-win64.zip.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/WindowsPackageNames.cmake)
include(CPack)
