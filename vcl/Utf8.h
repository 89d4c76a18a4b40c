#pragma once
// UTF-8, the encoding of every text inside the program.

#include <cstdint>
#include <string>

// Appends one character, by its code (up to 0xFFFF), as UTF-8.
void AppendUtf8(std::string& out, std::uint32_t codePoint);
