#pragma once
// The drive byte of a seven-segment digit and its texts. No GUI in here:
// plain values in, a value and two texts out.

#include <array>
#include <cstdint>
#include <string>

// Segment i (a = 0 ... g = 6) owns bit i; bit 7 is always 0, so a code is
// 0..127. This is the common-cathode value; the common-anode value is its
// 8-bit complement.
using SegmentCode = std::uint8_t;

// The base of both code texts, named after the captions of the four options.
enum class CodeBase { BIN, OCT, DEC, HEX };

struct CodeTexts {
    std::string Cathode;  // shown in lblNormal
    std::string Anode;    // shown in lblNegado
    bool operator==(const CodeTexts&) const = default;
};

// A bar's fill colour as a 0x00BBGGRR value; lit means exactly red (0x0000FF).
bool IsSegmentLit(std::uint32_t color);

// The seven lit states in segment order a..g.
SegmentCode EncodeSegments(const std::array<bool, 7>& lit);

// Both texts of one code in one base: BIN 8 digits, HEX 2 lower-case digits,
// OCT and DEC unpadded; the anode text is always that of code XOR 0xFF.
CodeTexts FormatCodes(SegmentCode code, CodeBase base);
