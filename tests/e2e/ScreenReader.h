#pragma once
// screen_reader.py against the real Dravolin in a desktop session's
// environment: it starts the program, reads its tree through AT-SPI, presses
// a bar and checks an option, and listens for the new codes. Its log and
// the tree as read go to NAME-screen-reader.log and NAME-accessible-tree.txt
// in the test's scratch folder; the tree is printed too.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "XSession.h"

inline void ExpectAScreenReaderReadsAndPresses(const std::vector<std::string>& env, const std::string& name)
{
    const std::string log = ::testing::TempDir() + name + "-screen-reader.log";
    const std::string tree = ::testing::TempDir() + name + "-accessible-tree.txt";
    std::remove(log.c_str());
    std::remove(tree.c_str());
    Process reader({SYSTEM_PYTHON, SCREEN_READER_SCRIPT, DRAVOLIN, tree}, env, log);
    EXPECT_EQ(reader.Wait(std::chrono::seconds(120)), 0) << ReadTextFile(log);
    std::cout << ReadTextFile(tree);
}
