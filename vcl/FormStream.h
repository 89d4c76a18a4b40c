#pragma once
// The binary form stream: "TPF0", then one object. An object is its class
// name and name as short strings, its properties (name, typed value) up to
// an empty name, then its child objects up to a zero byte.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

constexpr char kFormSignature[] = "TPF0";
// How deep objects may nest: far deeper than any real form, and a bound on
// the readers' recursion.
constexpr int kMaxDepth = 32;

enum class TValueType : std::uint8_t {
    vaNull = 0,
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,
    vaString = 6,
    vaIdent = 7,
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10,
    vaSet = 11,
    vaLString = 12,
    vaNil = 13,
    vaCollection = 14,
    vaSingle = 15,
    vaCurrency = 16,
    vaDate = 17,
    vaWString = 18,
    vaInt64 = 19,
    vaUTF8String = 20,
};

// The text form ("object Form1: TForm1 ... end") as a binary stream.
// Throws EFormTextError naming the line and column of the first fault and
// what was expected there.
std::vector<unsigned char> ObjectTextToBinary(const std::string& text);
