// libFuzzer target: the branch probabilities of a junction's simulation text, as the cost
// roll-up reads them. The first byte is the number of branches; the rest is the text. Every
// probability taken lies in 0 to 1, and no more are taken than there are branches.
#include "costing/rollup/Cost_Flow_Plan.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::size_t branches = data[0] % 16;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::vector<double> probabilities = read_branch_probabilities(text, branches);
    if (probabilities.size() > branches) {
        __builtin_trap();
    }
    for (double p : probabilities) {
        if (!(p >= 0.0 && p <= 1.0)) {
            __builtin_trap();
        }
    }
    return 0;
}
