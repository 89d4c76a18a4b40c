#include "SegmentCode.h"

namespace {

constexpr std::uint32_t kRed = 0x0000FF;

struct BaseFormat {
    unsigned Radix;
    std::size_t Width;  // digits the text is filled to with leading zeros
};

BaseFormat FormatOf(CodeBase base)
{
    switch (base) {
    case CodeBase::BIN: return {2, 8};
    case CodeBase::OCT: return {8, 0};
    case CodeBase::DEC: return {10, 0};
    case CodeBase::HEX: return {16, 2};
    }
    return {10, 0};
}

// Most significant digit first, lower-case letters, filled with "0" to width.
// An 8-bit value has at most 8 digits in any of the radixes.
std::string DigitText(unsigned value, BaseFormat format)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    char buffer[8];
    char* const end = buffer + sizeof buffer;
    char* first = end;
    do {
        *--first = kDigits[value % format.Radix];
        value /= format.Radix;
    } while (value != 0);
    while (static_cast<std::size_t>(end - first) < format.Width) *--first = '0';
    return std::string(first, end);
}

}  // namespace

bool IsSegmentLit(std::uint32_t color) { return color == kRed; }

SegmentCode EncodeSegments(const std::array<bool, 7>& lit)
{
    SegmentCode code = 0;
    for (int i = 0; i < 7; ++i)
        if (lit[i]) code |= static_cast<SegmentCode>(1u << i);
    return code;
}

// The anode text is that of the 8-bit complement: in BIN that is the
// cathode text with every digit turned over, and in HEX it never needs a
// fill since the complement is at least 0x80.
CodeTexts FormatCodes(SegmentCode code, CodeBase base)
{
    const BaseFormat format = FormatOf(base);
    return {DigitText(code, format), DigitText(code ^ 0xFFu, format)};
}
