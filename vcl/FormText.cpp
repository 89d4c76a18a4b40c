// The text form of a definition, turned into the binary stream.
//
//   object Form1: TForm1
//     Caption = 'Dravolin'      strings: quoted, '' for a quote, #225 for a
//     Font.Style = []           character by code, joined by + across lines
//     OnActivate = FormActivate
//     object Shape1: TShape
//       ...
//     end
//   end

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "FormStream.h"
#include "SysUtils.h"

namespace {

class TTextParser {
public:
    explicit TTextParser(const std::string& text) : FText(text) {}

    std::vector<unsigned char> Convert()
    {
        for (char c : std::string_view(kFormSignature, 4)) FOut.push_back(static_cast<unsigned char>(c));
        SkipSpace();
        ReadObject();
        SkipSpace();
        if (FPos != FText.size()) Fail("text after the last 'end'");
        return std::move(FOut);
    }

private:
    [[noreturn]] void Fail(const std::string& what) const
    {
        throw EReadError("line " + std::to_string(FLine) + ": " + what);
    }

    void SkipSpace()
    {
        while (FPos < FText.size()) {
            const char c = FText[FPos];
            if (c == '\n') ++FLine;
            if (!std::isspace(static_cast<unsigned char>(c))) break;
            ++FPos;
        }
    }

    bool Peek(char c)
    {
        SkipSpace();
        return FPos < FText.size() && FText[FPos] == c;
    }

    void Expect(char c)
    {
        if (!Peek(c)) Fail(std::string("expected '") + c + "'");
        ++FPos;
    }

    std::string Identifier(bool dotted = false)
    {
        SkipSpace();
        const std::size_t start = FPos;
        while (FPos < FText.size()) {
            const auto c = static_cast<unsigned char>(FText[FPos]);
            if (!(std::isalnum(c) || c == '_' || (dotted && c == '.'))) break;
            ++FPos;
        }
        if (FPos == start) Fail("expected a name");
        return FText.substr(start, FPos - start);
    }

    void ShortString(const std::string& text)
    {
        if (text.size() > 255) Fail("a name is longer than 255 characters");
        FOut.push_back(static_cast<unsigned char>(text.size()));
        FOut.insert(FOut.end(), text.begin(), text.end());
    }

    void Type(TValueType type) { FOut.push_back(static_cast<unsigned char>(type)); }

    void Little(std::int64_t value, int bytes)
    {
        for (int i = 0; i < bytes; ++i) FOut.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }

    void ReadObject()
    {
        if (Identifier() != "object") Fail("expected 'object'");
        const std::string name = Identifier();
        Expect(':');
        const std::string className = Identifier();
        ShortString(className);
        ShortString(name);
        for (;;) {  // properties
            SkipSpace();
            const std::size_t mark = FPos;
            const int markLine = FLine;
            const std::string word = Identifier(true);
            if (word == "object" || word == "end") {
                FPos = mark;
                FLine = markLine;
                break;
            }
            ShortString(word);
            Expect('=');
            ReadValue();
        }
        FOut.push_back(0);
        for (;;) {  // children
            SkipSpace();
            const std::size_t mark = FPos;
            const int markLine = FLine;
            if (Identifier() == "end") break;
            FPos = mark;
            FLine = markLine;
            ReadObject();
        }
        FOut.push_back(0);
    }

    void ReadValue()
    {
        SkipSpace();
        if (FPos >= FText.size()) Fail("expected a value");
        const char c = FText[FPos];
        if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) return Integer();
        if (c == '\'' || c == '#') return String();
        if (c == '[') return Set();
        const std::string ident = Identifier();
        if (ident == "True") return Type(TValueType::vaTrue);
        if (ident == "False") return Type(TValueType::vaFalse);
        Type(TValueType::vaIdent);
        ShortString(ident);
    }

    void Integer()
    {
        const std::size_t start = FPos;
        if (FText[FPos] == '-') ++FPos;
        while (FPos < FText.size() && std::isdigit(static_cast<unsigned char>(FText[FPos]))) ++FPos;
        std::int64_t value = 0;
        try {
            value = std::stoll(FText.substr(start, FPos - start));
        } catch (const std::exception&) {
            Fail("expected a number");
        }
        if (value >= INT8_MIN && value <= INT8_MAX) {
            Type(TValueType::vaInt8);
            Little(value, 1);
        } else if (value >= INT16_MIN && value <= INT16_MAX) {
            Type(TValueType::vaInt16);
            Little(value, 2);
        } else if (value >= INT32_MIN && value <= INT32_MAX) {
            Type(TValueType::vaInt32);
            Little(value, 4);
        } else {
            Type(TValueType::vaInt64);
            Little(value, 8);
        }
    }

    void AppendCodePoint(std::string& out, unsigned long cp)
    {
        if (cp > 0xFFFF) Fail("a character code is out of range");
        AppendUtf8(out, static_cast<std::uint32_t>(cp));
    }

    // Text is UTF-8 in the file and stays UTF-8 in the stream; plain ASCII
    // that fits a short string is written as one.
    void String()
    {
        std::string text;
        for (;;) {
            SkipSpace();
            if (FPos < FText.size() && FText[FPos] == '\'') {
                ++FPos;
                for (;;) {
                    if (FPos >= FText.size() || FText[FPos] == '\n') Fail("unterminated string");
                    if (FText[FPos] == '\'') {
                        if (FPos + 1 < FText.size() && FText[FPos + 1] == '\'') {
                            text += '\'';
                            FPos += 2;
                            continue;
                        }
                        ++FPos;
                        break;
                    }
                    text += FText[FPos++];
                }
            } else if (FPos < FText.size() && FText[FPos] == '#') {
                ++FPos;
                const std::size_t start = FPos;
                while (FPos < FText.size() && std::isdigit(static_cast<unsigned char>(FText[FPos]))) ++FPos;
                if (FPos == start) Fail("expected a character code after #");
                AppendCodePoint(text, std::stoul(FText.substr(start, FPos - start)));
            } else {
                break;
            }
            if (Peek('+')) ++FPos;
        }
        const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
        if (ascii && text.size() <= 255) {
            Type(TValueType::vaString);
            ShortString(text);
        } else {
            Type(TValueType::vaUTF8String);
            Little(static_cast<std::int64_t>(text.size()), 4);
            FOut.insert(FOut.end(), text.begin(), text.end());
        }
    }

    void Set()
    {
        Expect('[');
        Type(TValueType::vaSet);
        if (!Peek(']')) {
            for (;;) {
                ShortString(Identifier());
                if (!Peek(',')) break;
                ++FPos;
            }
        }
        Expect(']');
        FOut.push_back(0);
    }

    const std::string& FText;
    std::size_t FPos = 0;
    int FLine = 1;
    std::vector<unsigned char> FOut;
};

}  // namespace

void AppendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::vector<unsigned char> ObjectTextToBinary(const std::string& text)
{
    return TTextParser(text).Convert();
}
