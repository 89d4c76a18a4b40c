# Run by CPack once the files to package are staged, before any package is
# made: every staged file and folder takes SOURCE_DATE_EPOCH as its time, so
# the archives hold the same times whenever and wherever they are built.
execute_process(
  COMMAND find ${CPACK_TEMPORARY_DIRECTORY} -exec touch -h -d @${CPACK_DRAVOLIN_SOURCE_DATE_EPOCH} {} +
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Could not set the time of the files staged in ${CPACK_TEMPORARY_DIRECTORY}")
endif()
