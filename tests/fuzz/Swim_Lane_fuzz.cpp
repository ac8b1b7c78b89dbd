// libFuzzer target: the swim lane readers on arbitrary text. The first byte chooses the
// horizontal or the vertical lanes; the rest is the text. What a record writes after reading must
// read back to the same text: a second pass that differs traps.
#include "tests/fuzz/Swim_Lane_Readers.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const auto& readers = swim_lane_readers::all();
    const auto& reader = readers[data[0] % readers.size()];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string first = reader.read_and_write(text);
    if (reader.read_and_write(first) != first) {
        __builtin_trap();
    }
    return 0;
}
