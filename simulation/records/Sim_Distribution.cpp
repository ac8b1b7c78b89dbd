/*
 * Turns distribution kinds into text and back by way of one table. The position in the table is
 * the kind number, which ties its order to the constants in the header.
 */
#include "simulation/records/Sim_Distribution.h"

#include "model/Qx_Text_Utils.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace {

struct Distribution_Kind {
    const char* name;
    const char* default_arguments;
};

// Reordering the entries would renumber the kinds. Too short a list would still compile and leave
// null names at the end.
constexpr std::array<Distribution_Kind, distribution_kind_count> kinds = {{
    {"Constant", "8.0"},
    {"Binomial", "(0.1, 5, 1)"},
    {"IUniform", "(0, 10, 1)"},
    {"Poisson", "(0.5, 1)"},
    {"Beta", "(1.5, 5.0, 1)"},
    {"Erlang", "(1.0, 1, 1)"},
    {"Gamma", "(2.0, 1.0, 4.2)"},
    {"Lognorml", "(1.65, 2.16, 1)"},
    {"Negexp", "(1.0, 1)"},
    {"Normal", "(5.0, 2.0, 1)"},
    {"Random", "(1)"},
    {"TNormal", "(0.0, 6.0, -4.0, 4.0, 43)"},
    {"Triangle", "(1.0, 1.8, 4.0, 1)"},
    {"Uniform", "(3.0, 8.0, 1)"},
    {"Weibull", "(2.0, 1.0, 43)"},
    {"User-Defined", nullptr},
}};

// This range also guards the table access in write_distribution_text, where kind may be any
// number.
bool writes_name(unsigned kind) {
    return kind > static_cast<unsigned>(constant_distribution) &&
           kind < static_cast<unsigned>(user_defined_distribution);
}

} // namespace

const char* distribution_name(unsigned kind) {
    return kind < kinds.size() ? kinds[kind].name : nullptr;
}

const char* distribution_default_arguments(unsigned kind) {
    return kind < kinds.size() ? kinds[kind].default_arguments : nullptr;
}

int parse_distribution_kind(const char* text) {
    if (text == nullptr) {
        return -1;
    }
    if (text[0] == '\0' || (text[0] >= '0' && text[0] <= '9')) {
        return constant_distribution;
    }
    // User-Defined is not matched by name; it is the answer when no other name fits.
    for (unsigned kind = 1; kind < static_cast<unsigned>(user_defined_distribution); ++kind) {
        if (match_keyword(kinds[kind].name, text, 0)) {
            return static_cast<int>(kind);
        }
    }
    return user_defined_distribution;
}

void write_distribution_text(unsigned kind, const char* arguments, char* buffer,
                             std::size_t buffer_size) {
    if (buffer == nullptr || buffer_size == 0) {
        return;
    }
    std::string text = writes_name(kind) ? kinds[kind].name : "";
    if (arguments != nullptr) {
        text += arguments;
    }
    // Kind 9 with "(5.0, 2.0, 1)" and a buffer of 10 gives "Normal(5." and the NUL.
    const std::size_t length = std::min(text.size(), buffer_size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}
