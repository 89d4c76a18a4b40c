// form2bin TEXT BINARY: turns a text form definition into its binary stream.
// A fault in the text is reported as FILE:LINE:COLUMN: what was expected,
// with exit code 1; the output is written whole or not at all.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "FormStream.h"
#include "SysUtils.h"

namespace {

// Writes beside the output and renames over it, so a build never sees a
// half-written stream.
bool WriteWhole(const std::filesystem::path& path, const std::vector<unsigned char>& bytes)
{
    std::filesystem::path part = path;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(part, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(part, path, error);
    if (error) std::filesystem::remove(part, error);
    return !error;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: form2bin FORM.dfm OUTPUT.bin\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::error_code ignored;
    if (!in || std::filesystem::is_directory(argv[1], ignored)) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    try {
        if (!WriteWhole(argv[2], ObjectTextToBinary(text))) {
            std::cerr << argv[2] << ": cannot be written\n";
            return 1;
        }
    } catch (const EFormTextError& error) {
        std::cerr << argv[1] << ":" << error.Line() << ":" << error.Column() << ": " << error.What() << "\n";
        return 1;
    }
    return 0;
}
