#include "SegmentCode.h"

namespace {

constexpr std::uint32_t kRed = 0x0000FF;

int Radix(CodeBase base)
{
    switch (base) {
    case CodeBase::BIN: return 2;
    case CodeBase::OCT: return 8;
    case CodeBase::DEC: return 10;
    case CodeBase::HEX: return 16;
    }
    return 10;
}

// Most significant digit first, no leading zeros; 0 is "0".
std::string DigitText(unsigned value, int radix)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    do {
        text.insert(text.begin(), kDigits[value % radix]);
        value /= radix;
    } while (value != 0);
    return text;
}

std::string PadLeft(std::string text, std::size_t width)
{
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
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

CodeTexts FormatCodes(SegmentCode code, CodeBase base)
{
    const unsigned anode = code ^ 0xFFu;  // complement over 8 bits, never wider
    const int radix = Radix(base);
    CodeTexts texts{DigitText(code, radix), DigitText(anode, radix)};
    switch (base) {
    case CodeBase::BIN:
        texts.Cathode = PadLeft(texts.Cathode, 8);
        texts.Anode.clear();
        for (char c : texts.Cathode) texts.Anode += c == '1' ? '0' : '1';
        break;
    case CodeBase::HEX: texts.Cathode = PadLeft(texts.Cathode, 2); break;
    case CodeBase::OCT:
    case CodeBase::DEC: break;
    }
    return texts;
}
