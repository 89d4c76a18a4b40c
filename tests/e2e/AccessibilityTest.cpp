// A screen reader's view of the real Dravolin: the window in a fresh X
// session with its own D-Bus session bus, where the accessibility bus is
// started on demand, and the reading and pressing done through AT-SPI by
// screen_reader.py.

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>

#include "XSession.h"

namespace {

using namespace std::chrono_literals;

TEST(ScreenReader, ReadsTheWindowPressesABarAndChecksAnOption)
{
    XSession x;
    const std::string log = ::testing::TempDir() + "dravolin-screen-reader.log";
    const std::string tree = ::testing::TempDir() + "dravolin-accessible-tree.txt";
    std::remove(log.c_str());
    std::remove(tree.c_str());
    Process reader({SYSTEM_PYTHON, SCREEN_READER_SCRIPT, DRAVOLIN, tree}, x.Env(), log);
    EXPECT_EQ(reader.Wait(120s), 0) << ReadTextFile(log);
    std::cout << ReadTextFile(tree);
}

}  // namespace
