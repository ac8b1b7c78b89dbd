// libFuzzer target: the cost record readers on arbitrary text. The first byte chooses the
// record class; the rest is the text. A written text that does not read back to itself traps.
#include "tests/costing/ABC_Record_Kinds.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const auto& kinds = abc_record_kinds::all();
    const auto& kind = kinds[data[0] % kinds.size()];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string first;
    std::string second;
    if (!abc_record_kinds::stable_round_trip(kind, text, first, second)) {
        __builtin_trap();
    }
    return 0;
}
