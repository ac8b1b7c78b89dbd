/*
 * Translates the model's numbers and enum values into the fixed words of the export. The functions
 * share no state and call nothing of each other; each returns a view of a string literal, which
 * the caller may keep without copying. Runs of consecutive numbers are looked up in an array after
 * a range test, other values go through a switch or a single comparison. What an unknown value
 * gives differs from function to function, so check the last branch before relying on an empty
 * word.
 */
#include "database/Export_Words.h"

#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "model/Qx_Font_Info.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Variable.h"

#include <array>

namespace export_words {

// Kinds are numbered from 6, so 6 is index 0, "Entity", and 11 is index 5, "Logical"; 5 and 12
// give the empty word. The order of the array is the mapping, and the upper bound follows its
// size.
std::string_view simulation_kind_word(std::int32_t kind) {
    static constexpr std::array<std::string_view, 6> words = {
        "Entity", "Dedicated Resource", "Shared Resource", "Queue", "Transport", "Logical"};
    constexpr std::int32_t first = 6;
    return kind >= first && kind < first + static_cast<std::int32_t>(words.size())
               ? words[static_cast<std::size_t>(kind - first)]
               : std::string_view();
}

std::string_view object_role_word(std::int32_t role) {
    static constexpr std::array<std::string_view, 5> words = {"Agent", "Affected", "Participant",
                                                              "Created", "Destroyed"};
    // The test for a negative role has to come before the cast, which would turn -1 into a huge
    // index.
    return role >= 0 && role < static_cast<std::int32_t>(words.size())
               ? words[static_cast<std::size_t>(role)]
               : std::string_view();
}

// Zero has a word of its own, "Not_A_Decomp", which is distinct from "No_Type" for numbers above
// 2.
std::string_view decomposition_type_word(std::uint32_t view) {
    switch (view) {
    case 0:
        return "Not_A_Decomp";
    case 1:
        return "Role View";
    case 2:
        return "Objective View";
    default:
        return "No_Type";
    }
}

std::string_view review_status_word(std::int32_t status) {
    switch (status) {
    case 0:
        return "Working";
    case 1:
        return "Draft";
    case 2:
        return "Recommended";
    case 3:
        return "Publication";
    default:
        return "";
    }
}

std::string_view junction_fan_word(Qx3_Junction_Fan fan) {
    switch (fan) {
    case Qx3_Junction_Fan::in:
        return "Fan In";
    case Qx3_Junction_Fan::out:
        return "Fan Out";
    default:
        return "";
    }
}

// Drops the timing of the junction: both AND types give "AND" and both OR types "OR".
// junction_synch_word supplies the other half, so sync_or is written as "OR" and "SYNCHRONOUS".
std::string_view junction_logic_word(Qx3_Junction_Type type) {
    switch (type) {
    case Qx3_Junction_Type::async_and:
    case Qx3_Junction_Type::sync_and:
        return "AND";
    case Qx3_Junction_Type::async_or:
    case Qx3_Junction_Type::sync_or:
        return "OR";
    case Qx3_Junction_Type::exclusive_or:
        return "XOR";
    default:
        return "";
    }
}

// Has no empty answer: exclusive_or and any value outside the enumerators also give
// "ASYNCHRONOUS".
std::string_view junction_synch_word(Qx3_Junction_Type type) {
    return type == Qx3_Junction_Type::sync_and || type == Qx3_Junction_Type::sync_or
               ? "SYNCHRONOUS"
               : "ASYNCHRONOUS";
}

std::string_view link_type_word(Qx3_Link_Type type) {
    switch (type) {
    case Qx3_Link_Type::precedence:
        return "Precedence";
    case Qx3_Link_Type::relational:
        return "Relational";
    case Qx3_Link_Type::object_flow:
        return "Object Flow";
    default:
        return "NO_TYPE";
    }
}

std::string_view referent_type_word(std::int32_t type) {
    switch (type) {
    case 0:
        return "Informational";
    case 1:
        return "Goto";
    case 2:
        return "Call and Wait";
    case 3:
        return "Call and Continue";
    default:
        return "";
    }
}

// Only 0 and the dotted value are tested; every other number, negative ones included, comes out as
// "Dashed_Line".
std::string_view line_style_word(std::int32_t style) {
    switch (style) {
    case 0:
        return "Solid_Line";
    case Qx_Line_Info::dotted:
        return "Dotted_Line";
    default:
        return "Dashed_Line";
    }
}

// Positions 0 to 2 have words; 3 or -1 gives "NPT_Error", so a bad value shows up in the exported
// column.
std::string_view name_position_word(std::int32_t position) {
    static constexpr std::array<std::string_view, 3> words = {"Hide_Name", "Name_Above",
                                                              "Name_Below"};
    return position >= 0 && position < static_cast<std::int32_t>(words.size())
               ? words[static_cast<std::size_t>(position)]
               : "NPT_Error";
}

// Styles are numbered from 1: 1 gives "Single_Arrow" and 6 "Closed_Diamond", while 0, 7 and
// negative numbers give "No_Arrow".
std::string_view arrow_style_word(std::int32_t style) {
    static constexpr std::array<std::string_view, 6> words = {
        "Single_Arrow", "Double_Arrow", "Open_Dot", "Closed_Dot", "Open_Diamond", "Closed_Diamond"};
    constexpr std::int32_t first = 1;
    return style >= first && style < first + static_cast<std::int32_t>(words.size())
               ? words[static_cast<std::size_t>(style - first)]
               : "No_Arrow";
}

// Any nonzero flag is a yes, -1 included.
std::string_view yes_no_word(std::int32_t flag) {
    return flag != 0 ? "Yes" : "No";
}

// Only the passive value is tested, so an unknown mode is written as "Active".
std::string_view arrival_mode_word(std::int32_t mode) {
    return mode == Sim_Entity::passive ? "Passive" : "Active";
}

// "Real" is both the word for real values and the fallback, so an unknown type cannot be told from
// a real one in the output.
std::string_view value_type_word(std::int32_t type) {
    switch (type) {
    case Sim_Variable::integer_value:
        return "Integer";
    case Sim_Variable::name_value:
        return "Name";
    case Sim_Variable::string_value:
        return "String";
    default:
        return "Real";
    }
}

// Unlike value_type_word, an unknown type is left empty here and not given one of the known words.
std::string_view fixed_variable_word(std::int32_t type) {
    switch (type) {
    case Sim_Attribute::fixed_attribute:
        return "Fixed";
    case Sim_Attribute::variable_attribute:
        return "Variable";
    default:
        return "";
    }
}

std::string_view setup_mode_word(std::int32_t mode) {
    static constexpr std::array<std::string_view, 3> words = {"Part-Change", "Value-Change",
                                                              "Number-of-Operations"};
    return mode >= 0 && mode < static_cast<std::int32_t>(words.size())
               ? words[static_cast<std::size_t>(mode)]
               : std::string_view();
}

// Shaped like setup_mode_word, but mode 2 is "Operations" here and "Number-of-Operations" there,
// so the two arrays cannot be merged.
std::string_view breakdown_mode_word(std::int32_t mode) {
    static constexpr std::array<std::string_view, 3> words = {"Busy-Time", "Available-Time",
                                                              "Operations"};
    return mode >= 0 && mode < static_cast<std::int32_t>(words.size())
               ? words[static_cast<std::size_t>(mode)]
               : std::string_view();
}

// The colon belongs to the words "Min:" and "Max:". "Min:" is also the answer for any mode not
// named in the switch.
std::string_view queue_delay_word(std::int32_t mode) {
    switch (mode) {
    case Sim_Queue::no_delay:
        return "None";
    case Sim_Queue::max_delay:
        return "Max:";
    case Sim_Queue::both_delays:
        return "Both";
    default:
        return "Min:";
    }
}

std::string_view queue_order_word(std::int32_t order) {
    return order == Sim_Queue::front ? "Front" : "Rear";
}

// Only at_end is tested; every other value counts as "Beginning", just as queue_order_word falls
// back to "Rear".
std::string_view change_at_word(std::int32_t at) {
    return at == Sim_Attribute::at_end ? "End" : "Beginning";
}

} // namespace export_words
