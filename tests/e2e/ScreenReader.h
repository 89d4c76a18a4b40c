#pragma once
// screen_reader.py against the real Dravolin in a desktop session's
// environment, for the drivers of the Qt build: it starts the program,
// reads its tree through AT-SPI, presses a bar and checks an option, listens
// for the new codes, and ends the program. Its log and the tree as read go
// to NAME-screen-reader.log and NAME-accessible-tree.txt in the test's
// scratch folder.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Driver.h"
#include "Process.h"
#include "WindowLayout.h"

// MEASURE, where given, is the driver whose own measure of each label's
// text the reader expects as that label's size, instead of the window's
// designed one: a label fits its text, and where the platform draws the
// form's face in another (a Wayland desktop at scale 2 has no bitmaps of it
// at that size), its text measures otherwise.
inline Driver::ScreenReading ReadThroughAtSpi(const std::vector<std::string>& env, const std::string& name,
                                              Driver* measure = nullptr)
{
    const std::string dir = ::testing::TempDir();
    const std::string log = dir + name + "-screen-reader.log", tree = dir + name + "-accessible-tree.txt";
    std::remove(log.c_str());
    std::remove(tree.c_str());
    std::vector<std::string> argv{SYSTEM_PYTHON, SCREEN_READER_SCRIPT, DRAVOLIN, tree};
    if (measure) {
        const std::string sizes = dir + name + "-text-sizes.tsv";
        std::ofstream out(sizes);
        for (const WindowRow& row : kWindow)
            if (std::string(row.Role) == "text") {
                const Image& text = measure->Text(row.Name);
                out << row.Name << '\t' << text.Width << '\t' << text.Height << '\n';
            }
        argv.push_back(sizes);
    }
    Process reader(argv, env, log);
    const bool passed = reader.Wait(std::chrono::seconds(120)) == 0;
    return {passed, ReadTextFile(tree), ReadTextFile(log)};
}
