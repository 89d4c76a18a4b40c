// libFuzzer target: any bytes as a text form definition. The converter
// either rejects the text with an EFormTextError or gives a stream that the
// reader reads or rejects cleanly.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FormStream.h"
#include "FuzzForm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<unsigned char> stream;
    try {
        stream = ObjectTextToBinary(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const EFormTextError&) {
        return 0;
    }
    if (stream.size() < 4 || std::memcmp(stream.data(), kFormSignature, 4) != 0) __builtin_trap();
    ReadFuzzForm(stream);
    return 0;
}
