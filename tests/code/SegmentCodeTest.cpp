/*
 * Checks the path from seven lit flags to a code, and from the code to its cathode and anode texts
 * in four bases. A table of worked digits fixes the expected results, then every seven-bit code is
 * compared with an independent rendering by std::to_chars. The remaining tests cover each bit on
 * its own and the colour that counts as lit.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "SegmentCode.h"

namespace {

struct Example {
    const char* Pattern;
    // Flag i stands for bit i: the digit 4 lights b, c, f and g, so 2 + 4 + 32 + 64 = 102, or
    // 0x66.
    std::array<bool, 7> Lit;  // a..g
    SegmentCode Code;
    // Each pair holds the cathode text, then the anode text, which is the code with all eight bits
    // inverted: 0x66 gives 0x99, 153 in decimal.
    CodeTexts Bin, Oct, Dec, Hex;
};

// The dark digit and the ten decimal digits in their usual form.
const Example kExamples[] = {
    {"dark", {0, 0, 0, 0, 0, 0, 0}, 0x00, {"00000000", "11111111"}, {"0", "377"}, {"0", "255"}, {"00", "ff"}},
    {"0", {1, 1, 1, 1, 1, 1, 0}, 0x3F, {"00111111", "11000000"}, {"77", "300"}, {"63", "192"}, {"3f", "c0"}},
    {"1", {0, 1, 1, 0, 0, 0, 0}, 0x06, {"00000110", "11111001"}, {"6", "371"}, {"6", "249"}, {"06", "f9"}},
    {"2", {1, 1, 0, 1, 1, 0, 1}, 0x5B, {"01011011", "10100100"}, {"133", "244"}, {"91", "164"}, {"5b", "a4"}},
    {"3", {1, 1, 1, 1, 0, 0, 1}, 0x4F, {"01001111", "10110000"}, {"117", "260"}, {"79", "176"}, {"4f", "b0"}},
    {"4", {0, 1, 1, 0, 0, 1, 1}, 0x66, {"01100110", "10011001"}, {"146", "231"}, {"102", "153"}, {"66", "99"}},
    {"5", {1, 0, 1, 1, 0, 1, 1}, 0x6D, {"01101101", "10010010"}, {"155", "222"}, {"109", "146"}, {"6d", "92"}},
    {"6", {1, 0, 1, 1, 1, 1, 1}, 0x7D, {"01111101", "10000010"}, {"175", "202"}, {"125", "130"}, {"7d", "82"}},
    {"7", {1, 1, 1, 0, 0, 0, 0}, 0x07, {"00000111", "11111000"}, {"7", "370"}, {"7", "248"}, {"07", "f8"}},
    {"8", {1, 1, 1, 1, 1, 1, 1}, 0x7F, {"01111111", "10000000"}, {"177", "200"}, {"127", "128"}, {"7f", "80"}},
    {"9", {1, 1, 1, 1, 0, 1, 1}, 0x6F, {"01101111", "10010000"}, {"157", "220"}, {"111", "144"}, {"6f", "90"}},
};

TEST(SegmentCode, WorkedExamplesEncodeAndRenderInEveryBase)
{
    for (const Example& e : kExamples) {
        SCOPED_TRACE(e.Pattern);
        EXPECT_EQ(EncodeSegments(e.Lit), e.Code);
        EXPECT_EQ(FormatCodes(e.Code, CodeBase::BIN), e.Bin);
        EXPECT_EQ(FormatCodes(e.Code, CodeBase::OCT), e.Oct);
        EXPECT_EQ(FormatCodes(e.Code, CodeBase::DEC), e.Dec);
        EXPECT_EQ(FormatCodes(e.Code, CodeBase::HEX), e.Hex);
    }
}

// Pads with zeros on the left up to width: 6 in radix 2 is "110" and becomes "00000110" at width
// 8. A width of 0 adds nothing.
std::string Oracle(unsigned value, int radix, std::size_t width)
{
    char buffer[16];
    // to_chars writes no terminating null, so the text is built from the range up to the returned
    // end.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, radix).ptr;
    std::string text(buffer, end);
    return std::string(text.size() < width ? width - text.size() : 0, '0') + text;
}

TEST(SegmentCode, AllCodesInAllBasesMatchTheStandardLibrary)
{
    const struct {
        CodeBase Base;
        int Radix;
        std::size_t Width;
    } kBases[] = {{CodeBase::BIN, 2, 8}, {CodeBase::OCT, 8, 0}, {CodeBase::DEC, 10, 0}, {CodeBase::HEX, 16, 2}};
    for (unsigned code = 0; code < 128; ++code) {
        for (const auto& b : kBases) {
            const CodeTexts texts = FormatCodes(static_cast<SegmentCode>(code), b.Base);
            ASSERT_EQ(texts.Cathode, Oracle(code, b.Radix, b.Width)) << code;
            ASSERT_EQ(texts.Anode, Oracle(code ^ 0xFF, b.Radix, b.Width)) << code;
            // The inverted code lies between 128 and 255, so its binary text takes exactly eight
            // digits and other bases take fewer.
            ASSERT_LE(texts.Anode.size(), 8u);
        }
    }
}

TEST(SegmentCode, EachSegmentOwnsItsBitAndBitSevenStaysClear)
{
    for (int i = 0; i < 7; ++i) {
        std::array<bool, 7> lit{};
        lit[i] = true;
        EXPECT_EQ(EncodeSegments(lit), 1 << i) << "segment " << i;
    }
}

TEST(SegmentCode, OnlyExactRedIsLit)
{
    // The near misses make the test compare the whole value: one step less red, a trace of another
    // channel, or a set top byte must all count as unlit.
    const struct {
        std::uint32_t Color;
        bool Lit;
    } kColors[] = {{0x0000FF, true}, {0xFFFFFF, false}, {0x000000, false},
                   {0x0000FE, false}, {0x0100FF, false}, {0xFF0000FF, false}};
    for (const auto& c : kColors) EXPECT_EQ(IsSegmentLit(c.Color), c.Lit) << std::hex << c.Color;
}

}  // namespace
