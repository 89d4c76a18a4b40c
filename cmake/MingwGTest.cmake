# GoogleTest for the Windows build.
#
# include(MingwGTest) in the mingw-w64 cross build, then call
#
#   mingw_gtest()
#
# It builds GoogleTest from Debian's source package (googletest, installed at
# /usr/src/googletest) with the build's own compiler and gives the targets
# GTest::gtest and GTest::gtest_main, the names that find_package(GTest) gives
# the Linux build, so a test program is declared the same way in both builds.
# Programs that link them are linked statically (-static): they run alone
# under Wine, with no runtime DLL to find. Run them with add_wine_test() of
# WineTests.cmake.
#
# GoogleTest needs std::mutex, which only the POSIX thread model of Debian's
# mingw-w64 compilers has: the build's compiler must be
# x86_64-w64-mingw32-g++-posix (the plain name is the win32 model by default).

include(CheckCXXSourceCompiles)

function(mingw_gtest)
  set(dir /usr/src/googletest/googletest)
  if(NOT EXISTS ${dir}/src/gtest-all.cc)
    message(FATAL_ERROR "mingw_gtest: no GoogleTest sources at /usr/src/googletest (Debian package googletest)")
  endif()
  check_cxx_source_compiles("#include <mutex>\nstd::mutex m;\nint main() {}" MINGW_HAS_STD_MUTEX)
  if(NOT MINGW_HAS_STD_MUTEX)
    message(FATAL_ERROR "mingw_gtest: ${CMAKE_CXX_COMPILER} has no std::mutex; "
      "use x86_64-w64-mingw32-g++-posix")
  endif()
  add_library(mingw_gtest STATIC ${dir}/src/gtest-all.cc)
  target_include_directories(mingw_gtest SYSTEM PUBLIC ${dir}/include)
  target_include_directories(mingw_gtest PRIVATE ${dir})
  # Its own code, not ours: the project's warning flags do not apply.
  target_compile_options(mingw_gtest PRIVATE -w)
  target_link_options(mingw_gtest INTERFACE -static)
  add_library(mingw_gtest_main STATIC ${dir}/src/gtest_main.cc)
  target_compile_options(mingw_gtest_main PRIVATE -w)
  target_link_libraries(mingw_gtest_main PUBLIC mingw_gtest)
  add_library(GTest::gtest ALIAS mingw_gtest)
  add_library(GTest::gtest_main ALIAS mingw_gtest_main)
endfunction()
