#pragma once

#include "model/W_TList.h"
#include "simulation/records/Sim_Widget.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

class Qx_Component;
class Qx_Project;
class Qx3_Junction;

// Two component ids; in machine lists {destination element, output entity (0: the default
// entity)}.
struct Hex_Pair {
    std::uint32_t first_id = 0;
    std::uint32_t second_id = 0;
};

// What a machine takes from the element it stands for when it is made. element_facts
// (Sim_Junction_Machines.h) fills it from a model element; the generator and tests may fill it
// themselves. A referent has no junction facts; a junction has no referent flag.
struct Sim_Element_Facts {
    std::uint32_t id = 0;
    Qx_Project* project = nullptr;
    // The element's display name (a junction's label, such as J3).
    std::string name;
    Qx_Component* element = nullptr;
    bool is_junction = false;
    bool is_referent = false;
    std::int32_t junction_type = 1;
    std::int32_t fan_out = 1;
    std::int32_t branch_count = 1;
};

// Base of the machine kinds: quantity, cycle time (a distribution text) and exit rule, with the
// junction facts the generator needs, which are no part of the text. Owner id is the element's.
class Sim_Machine : public Sim_Widget {
public:
    static constexpr std::int32_t exit_ship = 0;
    static constexpr std::int32_t exit_scrap = 1;
    static constexpr std::int32_t exit_waste = 2;

    // Both read the text in one pass through read_lines; the stream is read to its end.
    void read_text(std::istream& in) final;
    void read_text_view(std::string_view text) final;
    void write_text(std::ostream& out) const override;
    std::string_view class_name() const override { return "Sim_Machine"; }
    void accept(Sim_Widget_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override {
        return name == "Sim_Machine" || Sim_Widget::is_a(name);
    }

    // Copies the junction's type, fan and number of branch elements (the count stays when the
    // branch elements cannot be listed).
    void set_from_junction(const Qx3_Junction& junction);

    // Empties list, then reads its "Dest:" lines up to the end line of keyword (lines not
    // trimmed). A line's first id follows its first colon, the entity id the next one; a
    // line without a first id is skipped.
    static void read_destination_list(W_TList<Hex_Pair>& list, std::istream& in,
                                      const char* keyword);
    // One "Dest:" line per pair with a first id, in list order; entity names come from
    // project (empty when a component does not load).
    static void write_destination_list(const W_TList<Hex_Pair>& list, std::ostream& out,
                                       Qx_Project* project);

    Qx_Project* project = nullptr;
    std::int32_t junction_type = 1;
    std::int32_t fan_out = 1;
    std::int32_t quantity = 1;
    std::int32_t branch_count = 1;
    std::int32_t is_referent = 0;
    std::string cycle_time = "0.0";
    std::int32_t exit_rule = exit_ship;

protected:
    explicit Sim_Machine(const Sim_Element_Facts& facts);

    // Reads the levels of the record's classes from lines (read_levels); a class with a block
    // of its own overrides it. Here: the base and machine blocks.
    virtual void read_lines(Sim_Text_Cursor& lines);

    // The machine block's keys, read from each line given up to the block's end line.
    class Machine_Level : public Sim_Level<Machine_Level, Sim_Machine> {
    public:
        using Sim_Level::Sim_Level;
        void take_open(const Sim_Text_Line& line);
    };
    // The exit rule a known word names; other words leave it.
    void take_exit_rule(std::string_view word);

    // One line of a destination list (lines not trimmed): false at the end line of keyword
    // (which holds no white space), else the pair of a "Dest:" line with a first id is
    // appended to list.
    [[nodiscard]] static bool take_destination(W_TList<Hex_Pair>& list, const Sim_Text_Line& line,
                                               const char* keyword);
};

// The options switch "Use IDEF3 Symbols", which chooses the machines' icon numbers.
bool sim_symbols_on();
