// libFuzzer target: any bytes as the form stream of the converter's window:
// reading, creating the components, setting the fields, binding the events.

#include <cstddef>
#include <cstdint>

#include "FuzzForm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ReadFuzzForm({data, size});
    return 0;
}
