# Read by CPack for each generator in turn.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-win64-setup")
else()
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-win64")
endif()
# makensis takes the time it writes into the installer from here.
set(ENV{SOURCE_DATE_EPOCH} ${CPACK_DRAVOLIN_SOURCE_DATE_EPOCH})
