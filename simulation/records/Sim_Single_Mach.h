#pragma once

#include "model/W_TArray.h"
#include "model/W_TList.h"
#include "simulation/records/Sim_Machine.h"

#include <cstdint>
#include <iosfwd>
#include <string>

class Qx_Component;
class Qx3_Junction;

// One branch element with the share of entities routed to it (0 to 1).
struct Probability_Pair {
    std::uint32_t element_id = 0;
    float probability = 0.0f;
};

// The machine of an XOR junction, an OR junction not treated as an AND, and of the elements the
// generator needs as machines. It routes by one rule; only that rule's list or text is written,
// so the data of other rules is gone once the record was saved and read again.
class Sim_Single_Mach : public Sim_Machine {
public:
    static constexpr std::int32_t rule_probabilities = 0;
    static constexpr std::int32_t rule_entity_condition = 1;
    static constexpr std::int32_t rule_general = 2;
    static constexpr std::int32_t rule_sequence = 3;
    static constexpr std::int32_t rule_wait = 4;
    static constexpr std::int32_t rule_match = 5;

    // Icon numbers: with the IDEF3 symbols / without.
    static constexpr std::int32_t junction_icon_on = 25;
    static constexpr std::int32_t junction_icon_off = 13;
    static constexpr std::int32_t element_icon_on = 28;
    static constexpr std::int32_t element_icon_off = 1;
    static constexpr std::int32_t match_icon_on = 27;

    explicit Sim_Single_Mach(const Sim_Element_Facts& facts);
    // Made for a model element (defined with the junction factories).
    explicit Sim_Single_Mach(Qx_Component& element);

    void write_text(std::ostream& out) const override;
    const char* type_word() const override {
        return routing_rule == rule_match ? "Batch" : "Single";
    }
    std::string_view class_name() const override { return "Sim_Single_Mach"; }
    void accept(Sim_Widget_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override {
        return name == "Sim_Single_Mach" || Sim_Machine::is_a(name);
    }

    // Rebuild the probabilities (one equal share per branch element) or the sequence (the branch
    // elements' ids) from the junction's branch elements, in their order.
    void set_equal_probabilities(const Qx3_Junction& junction);
    void set_branch_sequence(const Qx3_Junction& junction);

    void write_probabilities(std::ostream& out) const;
    void write_sequence(std::ostream& out) const;

    std::int32_t rule_number = 0;
    std::string general_rule;
    std::string match_rule;
    std::int32_t match_min = 0;
    std::int32_t match_max = 0;
    std::int32_t routing_rule = rule_sequence;
    std::int32_t sequence_next = 1;
    Id_Array sequence{10, 10, 0};
    W_TList<Hex_Pair> entity_conditions{true, false};
    W_TList<Probability_Pair> probabilities{true, false};

protected:
    void read_lines(Sim_Text_Cursor& lines) override;
    // The levels of a single machine and those of a subclass, side by side, then the icon.
    template <class... Levels> void read_single_levels(Sim_Text_Cursor& lines, Levels&... more);
    // The stored icon brought in line with the symbols option after reading.
    void adjust_icon_after_reading();

private:
    // The single machine block: its keys, and the rule blocks they open, whose lines are the
    // block's only.
    class Single_Level;
};

// A single machine with a batch size and a cycle time of 8.0 that the generator puts in front of
// or behind a process use. Never stored with an element.
class Sim_Dummy_Mach : public Sim_Single_Mach {
public:
    explicit Sim_Dummy_Mach(const Sim_Element_Facts& facts);
    explicit Sim_Dummy_Mach(Qx_Component& element);

    void write_text(std::ostream& out) const override;
    const char* type_word() const override { return batch_size > 1 ? "Batch" : "Single"; }
    std::string_view class_name() const override { return "Sim_Dummy_Mach"; }
    void accept(Sim_Widget_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override {
        return name == "Sim_Dummy_Mach" || Sim_Single_Mach::is_a(name);
    }

    std::int32_t batch_size = 1;

protected:
    void read_lines(Sim_Text_Cursor& lines) override;

private:
    class Dummy_Level;
};

// The machine the generator makes for a process use that has no location or queue object.
class Sim_Default_Mach : public Sim_Single_Mach {
public:
    static constexpr std::int32_t default_icon_on = 24;

    explicit Sim_Default_Mach(const Sim_Element_Facts& facts);
    explicit Sim_Default_Mach(Qx_Component& process_use);

    void write_text(std::ostream& out) const override;
    const char* type_word() const override { return "Single"; }
    std::string_view class_name() const override { return "Sim_Default_Mach"; }
    void accept(Sim_Widget_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override {
        return name == "Sim_Default_Mach" || Sim_Single_Mach::is_a(name);
    }

    // The process use the machine stands for; not owned.
    Qx_Component* element = nullptr;
};
