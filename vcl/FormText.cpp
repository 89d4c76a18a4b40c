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
#include <charconv>
#include <cstdint>

#include "FormStream.h"
#include "SysUtils.h"
#include "Utf8.h"

namespace {


// A recursive descent parser that writes its output as it reads, with no tree in between. FPos is
// the place in the text and FOut the stream so far; a fault throws, so a partial stream is never
// returned.
class TTextParser {
public:
    explicit TTextParser(const std::string& text) : FText(text) {}

    // Good for one call, since the result is moved out of FOut. The explicit length of 4 keeps the
    // signature's terminating zero out of the stream.
    std::vector<unsigned char> Convert()
    {
        for (char c : std::string_view(kFormSignature, 4)) FOut.push_back(static_cast<unsigned char>(c));
        SkipSpace();
        ReadObject();
        SkipSpace();
        if (FPos != FText.size()) Fail("expected nothing after the last 'end'");
        return std::move(FOut);
    }

private:
    // The line and column (in characters, from 1) of a byte offset.
    [[noreturn]] void Fail(const std::string& what, std::size_t at) const
    {
        const auto begin = FText.begin(), end = begin + static_cast<std::ptrdiff_t>(at);
        const auto line = 1 + std::count(begin, end, '\n');
        const auto lineStart = std::find(std::make_reverse_iterator(end), std::make_reverse_iterator(begin), '\n').base();
        // UTF-8 continuation bytes are part of the character before them.
        const auto column = 1 + std::count_if(lineStart, end, [](char c) { return (c & 0xC0) != 0x80; });
        throw EFormTextError(static_cast<int>(line), static_cast<int>(column), what);
    }
    [[noreturn]] void Fail(const std::string& what) const { Fail(what, FPos); }

    void SkipSpace()
    {
        while (FPos < FText.size() && std::isspace(static_cast<unsigned char>(FText[FPos]))) ++FPos;
    }

    // Moves past white space even when the answer is false, but leaves the character itself for
    // the caller to take.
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

    // The name at the current place, and where it starts.
    std::pair<std::string, std::size_t> Identifier(bool dotted, const char* expected)
    {
        SkipSpace();
        const std::size_t start = FPos;
        while (FPos < FText.size()) {
            const auto c = static_cast<unsigned char>(FText[FPos]);
            // Dots are allowed only in property names, so Font.Style is read as one word and
            // written as one name.
            if (!(std::isalnum(c) || c == '_' || (dotted && c == '.'))) break;
            ++FPos;
        }
        if (FPos == start) Fail(std::string("expected ") + expected);
        return {FText.substr(start, FPos - start), start};
    }

    // A name from the text, which must fit a short string.
    void Name(const std::string& text, std::size_t at)
    {
        // The length is stored in one byte. The fault is reported at the start of the name, as
        // FPos is already past it.
        if (text.size() > 255) Fail("expected a name of at most 255 characters", at);
        ShortString(text);
    }

    // The caller must have checked that the text has at most 255 bytes, or the length byte would
    // be cut short and the reader would lose its place.
    void ShortString(const std::string& text)
    {
        FOut.push_back(static_cast<unsigned char>(text.size()));
        FOut.insert(FOut.end(), text.begin(), text.end());
    }

    void Type(TValueType type) { FOut.push_back(static_cast<unsigned char>(type)); }

    // Writes the low bytes first, the order in which TReader::ReadSigned assembles them: 300 in
    // two bytes is 2C 01, and -2 is FE FF.
    void Little(std::int64_t value, int bytes)
    {
        for (int i = 0; i < bytes; ++i) FOut.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }

    void ReadObject(int depth = 0)
    {
        // The root has depth 0, so 32 levels may stand below it, the same limit the reader
        // applies.
        if (depth > kMaxDepth) Fail("expected objects nested at most " + std::to_string(kMaxDepth) + " deep");
        const auto [keyword, objectAt] = Identifier(false, "'object'");
        if (keyword != "object") Fail("expected 'object'", objectAt);
        const auto [name, nameAt] = Identifier(false, "the object's name");
        Expect(':');
        const auto [className, classAt] = Identifier(false, "the object's class name");
        // The text gives the name before the class, the stream the class before the name, so both
        // are read before either is written.
        Name(className, classAt);
        Name(name, nameAt);
        for (;;) {  // properties
            const auto [word, at] = Identifier(true, "a property name, 'object' or 'end'");
            if (word == "object" || word == "end") {
                // The word belongs to the loop over the children, so the position goes back to let
                // that loop read it again.
                FPos = at;
                break;
            }
            Name(word, at);
            Expect('=');
            ReadValue();
        }
        // A zero byte is an empty name and ends the properties. Identifier refuses an empty word,
        // so no property can be mistaken for this end.
        FOut.push_back(0);
        for (;;) {  // children
            const auto [word, at] = Identifier(false, "'object' or 'end'");
            if (word == "end") break;
            // Once the first child has been read, a property of the enclosing object is no longer
            // accepted.
            if (word != "object") Fail("expected 'object' or 'end'", at);
            FPos = at;
            ReadObject(depth + 1);
        }
        FOut.push_back(0);
    }

    // The first character decides the kind of value. At the end of the text it is taken as a zero
    // character, which matches no kind and so is reported as a missing value. True and False must
    // be spelled exactly so; other words are written as identifiers for the reader to resolve.
    void ReadValue()
    {
        SkipSpace();
        const auto c = static_cast<unsigned char>(FPos < FText.size() ? FText[FPos] : '\0');
        if (c == '-' || std::isdigit(c)) return Integer();
        if (c == '\'' || c == '#') return String();
        if (c == '[') return Set();
        if (!std::isalpha(c) && c != '_') Fail("expected a value: a number, a string, a set or a name");
        const auto [ident, at] = Identifier(false, "a value");
        if (ident == "True") return Type(TValueType::vaTrue);
        if (ident == "False") return Type(TValueType::vaFalse);
        Type(TValueType::vaIdent);
        Name(ident, at);
    }

    // Writes the number in the smallest type that holds it: 100 takes one byte as vaInt8, while
    // 200 exceeds 127 and becomes vaInt16 with the bytes C8 00.
    void Integer()
    {
        const std::size_t start = FPos;
        if (FText[FPos] == '-') ++FPos;
        while (FPos < FText.size() && std::isdigit(static_cast<unsigned char>(FText[FPos]))) ++FPos;
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(FText.data() + start, FText.data() + FPos, value);
        if (error == std::errc::result_out_of_range)
            Fail("expected a number from " + std::to_string(INT64_MIN) + " to " + std::to_string(INT64_MAX), start);
        // A lone minus sign ends up here, and the column reported is the one just after it.
        if (error != std::errc() || end != FText.data() + FPos) Fail("expected digits after '-'", start + 1);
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

    // Text is UTF-8 in the file and stays UTF-8 in the stream; plain ASCII
    // that fits a short string is written as one.
    void String()
    {
        std::string text;
        // Pieces follow each other directly or joined by '+'; after a '+' one must come.
        for (bool required = true;;) {
            SkipSpace();
            if (FPos < FText.size() && FText[FPos] == '\'') {
                ++FPos;
                for (;;) {
                    // A quoted piece must close on its own line; longer text is split into pieces
                    // joined by '+'.
                    if (FPos >= FText.size() || FText[FPos] == '\n' || FText[FPos] == '\r')
                        Fail("expected a quote to close the string before the end of the line");
                    if (FText[FPos] == '\'') {
                        // Two quotes in a row stand for one in the text, so 'It''s' gives It's; a
                        // single one closes the piece.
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
                std::uint32_t code = 0;
                const auto [end, error] = std::from_chars(FText.data() + start, FText.data() + FPos, code);
                // Catches a # without digits and a number too large for 32 bits as well as a code
                // above 65535.
                if (FPos == start || error != std::errc() || code > 0xFFFF)
                    Fail("expected a character code from 0 to 65535 after #", start);
                AppendUtf8(text, code);
            } else if (required) {
                Fail("expected a string or a #code after '+'");
            } else {
                break;
            }
            // Peek skips line breaks too, which lets a string go on in the next line. After a '+'
            // the next round must find a piece; without one, anything else ends the string.
            required = Peek('+');
            if (required) ++FPos;
        }
        // The reader takes vaString as Latin-1, so only ASCII, which is the same in both
        // encodings, may go out that way. 'caf'#233 holds the two bytes C3 A9 for its last
        // character and is written as vaUTF8String with a length of 5.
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

    // Writes the names one after another with an empty name as the end, so [] becomes just the
    // type byte and a zero. After a comma another name must follow.
    void Set()
    {
        Expect('[');
        Type(TValueType::vaSet);
        if (!Peek(']')) {
            for (;;) {
                const auto [ident, at] = Identifier(false, "a name in the set");
                Name(ident, at);
                if (!Peek(',')) break;
                ++FPos;
            }
        }
        Expect(']');
        FOut.push_back(0);
    }

    // Held by reference, so the text must outlive the parser.
    const std::string& FText;
    std::size_t FPos = 0;
    std::vector<unsigned char> FOut;
};

}  // namespace

std::vector<unsigned char> ObjectTextToBinary(const std::string& text)
{
    return TTextParser(text).Convert();
}
