// libFuzzer target: the simulation record readers on arbitrary text. The first byte chooses the
// record class; the rest is the text. A written text that does not read back to itself traps.
#include "tests/simulation/Sim_Record_Kinds.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const auto& kinds = sim_record_kinds::all();
    const auto& kind = kinds[data[0] % kinds.size()];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string first;
    std::string second;
    if (!sim_record_kinds::stable_round_trip(kind, text, first, second)) {
        __builtin_trap();
    }
    return 0;
}
