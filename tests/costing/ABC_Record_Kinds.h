#pragma once

#include "costing/Qx3_Object_Data.h"
#include "costing/Qx3_Object_Use_Data.h"
#include "costing/Qx3_Process_Data.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The three cost records as readers of outside text, shared by the corpus test and the fuzz
// target: a text read into a fresh record and written again must read back to the same text.
namespace abc_record_kinds {

struct Kind {
    const char* class_name;
    std::unique_ptr<Qx3_ABC_Data> (*make)();
};

inline const std::vector<Kind>& all() {
    static const std::vector<Kind> kinds = {
        {"Qx3_Process_Data", [] { return std::unique_ptr<Qx3_ABC_Data>(new Qx3_Process_Data(1)); }},
        {"Qx3_Object_Data", [] { return std::unique_ptr<Qx3_ABC_Data>(new Qx3_Object_Data(1)); }},
        {"Qx3_Object_Use_Data",
         [] { return std::unique_ptr<Qx3_ABC_Data>(new Qx3_Object_Use_Data(1)); }},
    };
    return kinds;
}

// Reads text into a fresh record of the kind and writes it (first), then reads that into
// another fresh record and writes it (second); true when the two agree.
inline bool stable_round_trip(const Kind& kind, std::string_view text, std::string& first,
                              std::string& second) {
    const std::unique_ptr<Qx3_ABC_Data> once = kind.make();
    once->read_from_text(text);
    first = once->text();
    const std::unique_ptr<Qx3_ABC_Data> twice = kind.make();
    twice->read_from_text(first);
    second = twice->text();
    return first == second;
}

} // namespace abc_record_kinds
