# Windows programs tested under Wine.
#
# include(WineTests) in the build whose tests run Windows programs (the Linux
# build for the end-to-end tests and benchmarks, the mingw build for test
# programs that are themselves Windows executables). It gives:
#
#   wine_test_prefix(FIXTURE <fixture>)
#     The CTest fixture <fixture>: the tests <fixture>_setup and
#     <fixture>_cleanup. Setup makes the Wine prefix
#     ${CMAKE_BINARY_DIR}/wine/prefix the first time, as a classic Windows
#     desktop with Wine's fonts and the settings of WINE_CLASSIC_DESKTOP_REG
#     (tests/win32/classic-desktop.reg), keeps it for later
#     runs and starts its wineserver for the whole test run; cleanup stops
#     that server and waits for it. Every test that needs the prefix lists
#     <fixture> in FIXTURES_REQUIRED, so all of them share one prefix and one
#     server per run. Sets <fixture>_PREFIX in the caller's scope to the
#     prefix's path (for the tests' compile definitions and add_wine_test).
#
#   add_wine_test(NAME <name> FIXTURE <fixture> COMMAND <program> [<arg>...])
#     A test that runs the Windows program <program> (a path) under Wine in
#     the fixture's prefix, on an X server of its own (Xvfb with openbox), and
#     passes when it exits 0. Its output is printed after it ends.
#
#   add_windows_program(<target> SOURCES <file>... [LIBS <lib>...])
#     For the Linux build: a Win32 GUI program (UNICODE, statically linked,
#     C++20) compiled by the mingw-w64 cross compiler, for tests and
#     benchmarks that run it under Wine. <target> is a custom target; the
#     path of the .exe is its property WINDOWS_PROGRAM:
#     $<TARGET_PROPERTY:<target>,WINDOWS_PROGRAM>.

set(WINE_TEST_TOOLS ${CMAKE_CURRENT_LIST_DIR}/../tests/win32)
get_filename_component(WINE_TEST_TOOLS ${WINE_TEST_TOOLS} ABSOLUTE)
set(WINE_CLASSIC_DESKTOP_REG ${WINE_TEST_TOOLS}/classic-desktop.reg)
find_program(MINGW_CXX NAMES x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-g++)

function(wine_test_prefix)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "FIXTURE" "")
  set(prefix ${CMAKE_BINARY_DIR}/wine/prefix)
  if(NOT EXISTS ${WINE_CLASSIC_DESKTOP_REG})
    message(FATAL_ERROR "Wine tests: ${WINE_CLASSIC_DESKTOP_REG} is missing; "
      "the test prefix cannot be set up as the classic desktop without it")
  endif()
  add_test(NAME ${arg_FIXTURE}_setup
    COMMAND ${WINE_TEST_TOOLS}/wine-fixture setup ${prefix} ${WINE_CLASSIC_DESKTOP_REG})
  add_test(NAME ${arg_FIXTURE}_cleanup COMMAND ${WINE_TEST_TOOLS}/wine-fixture cleanup ${prefix})
  # Making a prefix takes 10 to 30 s, more on a busy machine.
  set_tests_properties(${arg_FIXTURE}_setup PROPERTIES FIXTURES_SETUP ${arg_FIXTURE} TIMEOUT 300)
  set_tests_properties(${arg_FIXTURE}_cleanup PROPERTIES FIXTURES_CLEANUP ${arg_FIXTURE} TIMEOUT 120)
  set(${arg_FIXTURE}_PREFIX ${prefix} PARENT_SCOPE)
endfunction()

function(add_wine_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;FIXTURE" "COMMAND")
  set(prefix ${${arg_FIXTURE}_PREFIX})
  if(NOT prefix)
    message(FATAL_ERROR "add_wine_test(${arg_NAME}): no wine_test_prefix(FIXTURE ${arg_FIXTURE})")
  endif()
  add_test(NAME ${arg_NAME}
    COMMAND ${WINE_TEST_TOOLS}/wine-run ${prefix} ${arg_COMMAND})
  set_tests_properties(${arg_NAME} PROPERTIES FIXTURES_REQUIRED ${arg_FIXTURE})
endfunction()

function(add_windows_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBS")
  if(NOT MINGW_CXX)
    message(FATAL_ERROR "add_windows_program(${target}): no x86_64-w64-mingw32-g++")
  endif()
  set(exe ${CMAKE_CURRENT_BINARY_DIR}/${target}.exe)
  set(sources)
  foreach(source IN LISTS arg_SOURCES)
    get_filename_component(source ${source} ABSOLUTE)
    list(APPEND sources ${source})
  endforeach()
  add_custom_command(OUTPUT ${exe}
    COMMAND ${MINGW_CXX} -std=c++20 -O2 -Wall -Wextra -Wpedantic -DUNICODE -D_UNICODE -mwindows -static
      -o ${exe} ${sources} ${arg_LIBS}
    DEPENDS ${sources}
    COMMENT "Building the Windows program ${target}.exe"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${exe})
  set_target_properties(${target} PROPERTIES WINDOWS_PROGRAM ${exe})
endfunction()
