# The same bytes from the same source, in any folder, at any time.
#
# Every time stamp that reaches an output is SOURCE_DATE_EPOCH: taken from
# the environment when set, else from -DSOURCE_DATE_EPOCH= (how a build
# passes its own to the builds it makes), else from the last commit. The linker writes it
# into a Windows program's header; CPack's staging files get it as their
# time before the packages are made (ReproducibleStaging.cmake), and CPack
# and makensis read it from the environment CPackSourceDateEpoch.cmake sets. No build path reaches an output: the
# compilers write paths relative to the source and build folders.

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(DRAVOLIN_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
elseif(SOURCE_DATE_EPOCH)
  set(DRAVOLIN_SOURCE_DATE_EPOCH ${SOURCE_DATE_EPOCH})
else()
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE DRAVOLIN_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE git_result ERROR_QUIET)
    if(NOT git_result EQUAL 0)
      set(DRAVOLIN_SOURCE_DATE_EPOCH "")
    endif()
  endif()
endif()
if(NOT DRAVOLIN_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is not set and ${PROJECT_SOURCE_DIR} is not a git checkout: "
    "set SOURCE_DATE_EPOCH to the time, in seconds since 1970, that the packages' files should carry")
endif()

add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/= -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
if(WIN32)
  # The PE header's time stamp, and the checksum that follows from it.
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${DRAVOLIN_SOURCE_DATE_EPOCH})
endif()
set(CPACK_DRAVOLIN_SOURCE_DATE_EPOCH ${DRAVOLIN_SOURCE_DATE_EPOCH})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/ReproducibleStaging.cmake)
