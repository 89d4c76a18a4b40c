// The form text converter as the build runs it: one message that says
// where and what, exit code 1, and no output unless it is whole.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// How one run of the converter ended: its exit code, or 128 plus the signal number if a signal
// ended it, and what it wrote to stderr. A crash by signal 11 gives 139, so it can't pass for the
// exit code 1 of a reported fault.
struct Outcome {
    int ExitCode;
    std::string Errors;
};

std::string Contents(const fs::path& path)
{
    // Binary, so that the bytes are compared as they were written. A file that can't be opened
    // reads as an empty string, so a test that needs to know whether a file exists asks the file
    // system instead.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string Repeat(const std::string& text, int times)
{
    std::string out;
    while (times-- > 0) out += text;
    return out;
}

struct Form2bin : ::testing::Test {
    // A directory for each test, named by the run's seed and the test's name, so that tests run
    // side by side don't touch each other's files. Dir stays declared before Text and Output,
    // whose initial values are built from it.
    fs::path Dir = fs::temp_directory_path() /
                   ("form2bin_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                    "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path Text = Dir / "Form.dfm", Output = Dir / "Form.bin";

    void SetUp() override
    {
        // A run that was killed never reached TearDown. What it left would upset the tests that
        // count files or expect no output.
        fs::remove_all(Dir);
        fs::create_directories(Dir);
    }
    void TearDown() override { fs::remove_all(Dir); }

    // Writes the text to the file Text, converts it to Output and collects the result. Both paths
    // are read at the call, so a test can point Output elsewhere first. An Output that is already
    // there is not removed.
    Outcome Convert(const std::string& text)
    {
        // The unnamed stream closes at the end of this statement, so the whole text is on disk
        // before the converter starts.
        std::ofstream(Text, std::ios::binary) << text;
        const std::string command =
            std::string(FORM2BIN) + " '" + Text.string() + "' '" + Output.string() + "' 2>'" + (Dir / "err").string() + "'";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), Contents(Dir / "err")};
    }
};

TEST_F(Form2bin, EachFaultGivesOneMessageWithFileLineColumnAndWhatWasExpected)
{
    const struct {
        std::string Text;
        const char* Message;  // after "FILE:"
    } kCases[] = {
        {"object F: TForm1\n  Caption = #999999999999999999999999\nend",
         "2:14: expected a character code from 0 to 65535 after #"},
        {"object F: TForm1\n  Caption = 'a'#65536\nend", "2:17: expected a character code from 0 to 65535 after #"},
        {"object F: TForm1\n  Caption = #\nend", "2:14: expected a character code from 0 to 65535 after #"},
        {"object F: TForm1\n  Left = 99999999999999999999\nend",
         "2:10: expected a number from -9223372036854775808 to 9223372036854775807"},
        {"object F: TForm1\n  Left = -\nend", "2:11: expected digits after '-'"},
        {"object F: TForm1\n  Caption = 'C\xC3\xA1todo\nend",
         "2:20: expected a quote to close the string before the end of the line"},
        {"object F: TForm1\n  Caption = 'open", "2:18: expected a quote to close the string before the end of the line"},
        {"object F: TForm1\n  Caption = @\nend", "2:13: expected a value: a number, a string, a set or a name"},
        {"object F: TForm1\n  Caption =", "2:12: expected a value: a number, a string, a set or a name"},
        {"object F TForm1\nend", "1:10: expected ':'"},
        {"object F: TForm1\n  Left 3\nend", "2:8: expected '='"},
        {"object F:\n", "2:1: expected the object's class name"},
        {"objet F: TForm1\nend", "1:1: expected 'object'"},
        {"", "1:1: expected 'object'"},
        {"object : TForm1\nend", "1:8: expected the object's name"},
        {"object F: 'x'\nend", "1:11: expected the object's class name"},
        {"object F: TForm1\n  Left = 1\n", "3:1: expected a property name, 'object' or 'end'"},
        {"object F: TForm1\n  object S: TShape\n  end\n  Left = 1\nend", "4:3: expected 'object' or 'end'"},
        {"object F: TForm1\nend\nend", "3:1: expected nothing after the last 'end'"},
        {"object F: TForm1\n  Font.Style = [fsBold,]\nend", "2:24: expected a name in the set"},
        {"object F: TForm1\n  Font.Style = [fsBold\nend", "3:1: expected ']'"},
        {"object F: TForm1\n  A = " + std::string(256, 'x') + "\nend",
         "2:7: expected a name of at most 255 characters"},
        {"object F: TForm1\n  Caption = 'x' +\nend", "3:1: expected a string or a #code after '+'"},
        {"object F: TForm1\n" + Repeat("object S: TShape\n", 33), "34:1: expected objects nested at most 32 deep"},
    };
    for (const auto& c : kCases) {
        const Outcome run = Convert(c.Text);
        EXPECT_EQ(run.ExitCode, 1) << c.Text;
        // The whole of stderr is compared, so a second message after the first would fail too.
        EXPECT_EQ(run.Errors, Text.string() + ":" + c.Message + "\n") << c.Text;
        EXPECT_FALSE(fs::exists(Output)) << c.Text;
        // Form.dfm and err make the two. A partly written file left under any other name would be
        // a third.
        EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 2) << "only the text and err";
    }
}

TEST_F(Form2bin, AFailedConversionLeavesAnEarlierOutputAsItWas)
{
    std::ofstream(Output, std::ios::binary) << "earlier";
    // The text stops before its 'end', so the fault shows only after a valid property has been
    // read.
    EXPECT_EQ(Convert("object F: TForm1\n  Left = 1\n").ExitCode, 1);
    EXPECT_EQ(Contents(Output), "earlier");
}

// A small definition and its stream, worked out byte by byte: the
// signature, then each object's class and name as short strings, its
// properties (name, type byte, value) up to an empty name, and its children
// up to a zero byte.
TEST_F(Form2bin, ADefinitionBecomesItsBinaryStream)
{
    const std::string text =
        "object Form1: TForm1\n"
        "  Left = 243\n"
        "  Top = -8\n"
        "  ClientWidth = 70000\n"
        "  Caption = 'Drav' +\n"
        "    'olin'\n"
        "  Font.Style = [fsBold, fsItalic]\n"
        "  OnActivate = FormActivate\n"
        "  object Label1: TLabel\n"
        "    Caption = 'C'#225'todo'\n"
        "    AutoSize = False\n"
        "  end\n"
        "end\n";
    // Numbers take the narrowest signed size, low byte first: -8 fits 8 bits as F8, 243 is over
    // 127 and takes 16, and 70000 is 0x11170, so 70 11 01 00. The two joined pieces of the caption
    // become one string of 8 bytes with a one-byte length. Code 225 is C3 A1 in UTF-8, so Label1's
    // caption is 7 bytes, under another type byte and with a four-byte length.
    const std::vector<unsigned char> expected = {
        'T', 'P', 'F', '0',
        6, 'T', 'F', 'o', 'r', 'm', '1', 5, 'F', 'o', 'r', 'm', '1',
        4, 'L', 'e', 'f', 't', 3, 0xF3, 0x00,                         // 16 bits: 243
        3, 'T', 'o', 'p', 2, 0xF8,                                    // 8 bits: -8
        11, 'C', 'l', 'i', 'e', 'n', 't', 'W', 'i', 'd', 't', 'h', 4, 0x70, 0x11, 0x01, 0x00,  // 32 bits
        7, 'C', 'a', 'p', 't', 'i', 'o', 'n', 6, 8, 'D', 'r', 'a', 'v', 'o', 'l', 'i', 'n',   // short string
        10, 'F', 'o', 'n', 't', '.', 'S', 't', 'y', 'l', 'e', 11,                             // a set
        6, 'f', 's', 'B', 'o', 'l', 'd', 8, 'f', 's', 'I', 't', 'a', 'l', 'i', 'c', 0,
        10, 'O', 'n', 'A', 'c', 't', 'i', 'v', 'a', 't', 'e', 7,                              // a name
        12, 'F', 'o', 'r', 'm', 'A', 'c', 't', 'i', 'v', 'a', 't', 'e',
        0,                                                            // Form1's properties end
        6, 'T', 'L', 'a', 'b', 'e', 'l', 6, 'L', 'a', 'b', 'e', 'l', '1',
        7, 'C', 'a', 'p', 't', 'i', 'o', 'n', 20, 7, 0, 0, 0, 'C', 0xC3, 0xA1, 't', 'o', 'd', 'o',  // UTF-8
        8, 'A', 'u', 't', 'o', 'S', 'i', 'z', 'e', 8,                 // False
        0,                                                            // Label1's properties end
        0,                                                            // Label1 has no children
        0};                                                           // Form1's children end
    const Outcome run = Convert(text);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Errors, "");
    const std::string stream = Contents(Output);
    EXPECT_EQ(std::vector<unsigned char>(stream.begin(), stream.end()), expected);
    // After a success only the output's final name may remain.
    EXPECT_FALSE(fs::exists(Output.string() + ".part"));
}

TEST_F(Form2bin, AnUnreadableTextOrUnwritableOutputIsNamed)
{
    // A directory given as the text exists but can't be read as a file. Convert always passes
    // Text, so the command is built here, with stderr sent into the pipe.
    const std::string command = std::string(FORM2BIN) + " '" + Dir.string() + "' '" + Output.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    char line[512] = {};
    ASSERT_TRUE(fgets(line, sizeof line, pipe));
    EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 1);
    EXPECT_EQ(std::string(line), Dir.string() + ": cannot be read\n");

    // The directory "missing" is never made, so the output can't be created there. The text is
    // valid and err still goes to Dir, which leaves the output as the only cause of failure.
    Output = Dir / "missing" / "Form.bin";
    const Outcome run = Convert("object F: TForm1\nend");
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Errors, Output.string() + ": cannot be written\n");
}

}  // namespace
