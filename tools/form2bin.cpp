// form2bin TEXT BINARY: turns a text form definition into its binary stream.

#include <fstream>
#include <iostream>
#include <sstream>

#include "FormStream.h"
#include "SysUtils.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: form2bin FORM.dfm OUTPUT.bin\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        const auto stream = ObjectTextToBinary(text.str());
        std::ofstream out(argv[2], std::ios::binary);
        out.write(reinterpret_cast<const char*>(stream.data()), static_cast<std::streamsize>(stream.size()));
        if (!out) {
            std::cerr << argv[2] << ": cannot be written\n";
            return 1;
        }
    } catch (const Exception& error) {
        std::cerr << argv[1] << ": " << error.Message() << "\n";
        return 1;
    }
    return 0;
}
