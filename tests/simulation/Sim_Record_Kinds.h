#pragma once

#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Distribution.h"
#include "simulation/records/Sim_Info_Factories.h"
#include "simulation/records/Sim_Model.h"
#include "simulation/records/Sim_Production_Mach.h"
#include "simulation/records/Sim_Single_Mach.h"
#include "simulation/records/Sim_Variable.h"

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// Every simulation record reader, for the fuzz target and the mutated-text corpus: each makes a
// fresh record of one class (no project, so names in lists are left out) to be filled from text.
namespace sim_record_kinds {

using Maker = std::function<std::unique_ptr<Sim_Widget>()>;

struct Kind {
    const char* class_name;
    Maker make;
};

// An object record whose text is one of its two parts: the part kept on the object (names
// of other components left out) or the part kept on an occurrence.
template <class R, bool use_part> class Part_Text : public R {
public:
    template <class... A> explicit Part_Text(A&&... args) : R(std::forward<A>(args)...) {}
    void write_text(std::ostream& out) const override {
        if constexpr (use_part) {
            R::write_use_part(out);
        } else {
            R::write_object_part(out, nullptr);
        }
    }
};

template <class R, bool use_part, class... A> Maker part_maker(A... args) {
    return [args...] { return std::make_unique<Part_Text<R, use_part>>(args...); };
}

inline Sim_Element_Facts facts(bool junction, std::int32_t fan_out) {
    Sim_Element_Facts f;
    f.id = 42;
    f.name = "J4";
    f.is_junction = junction;
    f.junction_type = junction ? 4 : 1;
    f.fan_out = fan_out;
    f.branch_count = 2;
    return f;
}

inline const std::vector<Kind>& all() {
    static const std::vector<Kind> kinds = {
        {"Sim_Model", [] { return std::make_unique<Sim_Model>(42); }},
        {"Sim_Single_Mach", [] { return std::make_unique<Sim_Single_Mach>(facts(true, 1)); }},
        {"Sim_Dummy_Mach", [] { return std::make_unique<Sim_Dummy_Mach>(facts(false, 1)); }},
        {"Sim_Default_Mach", [] { return std::make_unique<Sim_Default_Mach>(facts(false, 1)); }},
        {"Sim_Production_Mach",
         [] { return std::make_unique<Sim_Production_Mach>(facts(true, 1)); }},
        {"Sim_Assembly_Mach", [] { return std::make_unique<Sim_Assembly_Mach>(facts(true, 0)); }},
        {"Sim_Attribute", [] { return std::make_unique<Sim_Attribute>(); }},
        {"Sim_Dedicated object", part_maker<Sim_Dedicated, false>(nullptr)},
        {"Sim_Dedicated use", part_maker<Sim_Dedicated, true>(nullptr)},
        {"Sim_Shared object", part_maker<Sim_Shared, false>()},
        {"Sim_Shared use", part_maker<Sim_Shared, true>()},
        {"Sim_Queue object", part_maker<Sim_Queue, false>()},
        {"Sim_Queue use", part_maker<Sim_Queue, true>()},
        {"Sim_Transport object", part_maker<Sim_Transport, false>()},
    };
    return kinds;
}

inline std::string written(const Sim_Widget& record) {
    std::ostringstream out;
    record.write_text(out);
    return out.str();
}

inline std::string read_and_write(const Kind& kind, const std::string& text) {
    const std::unique_ptr<Sim_Widget> record = kind.make();
    std::istringstream in(text);
    record->read_text(in);
    return written(*record);
}

// Reads text into a fresh record, writes it, reads that into another fresh record and writes
// again: the two written texts must be equal (a written text reads back to the same fields).
// Answers the first written text in first, the second in second.
inline bool stable_round_trip(const Kind& kind, const std::string& text, std::string& first,
                              std::string& second) {
    first = read_and_write(kind, text);
    second = read_and_write(kind, first);
    std::istringstream in(text);
    stored_machine_kind(in);
    parse_distribution_kind(text.c_str());
    return first == second;
}

} // namespace sim_record_kinds
