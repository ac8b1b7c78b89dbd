/*
 * Turns the set-up and breakdown rules of a location into nested text blocks and back.
 * Constructing a record fills its fields from the current user options; read_text then overwrites
 * just the fields whose keys occur in the block, so a key absent from the text leaves the option's
 * value standing. Both readers use block_line to find the end of their block. Each mode-word
 * function pairs with the Mode branch of its reader, so a word changed in one must be changed in
 * the other.
 */
#include "simulation/records/Sim_Setup_Struct.h"

#include "options/Options_File.h"
#include "options/UI3_User_Options.h"
#include "simulation/records/Sim_Widget.h"

#include <istream>
#include <ostream>

namespace {

const UI3_Sim_Options& options() {
    return user_options().sim_options();
}

// A mode number outside the known ones is written as Number-of-Operations and so comes back as
// by_operations: a mode of 7 is read again as 2.
const char* setup_mode_word(std::int32_t mode) {
    switch (mode) {
    case Sim_Setup_Struct::part_change:
        return "Part-Change";
    case Sim_Setup_Struct::value_change:
        return "Value-Change";
    default:
        return "Number-of-Operations";
    }
}

// The default word covers by_operations and unknown numbers alike; the reader gets by_operations
// through its own fallback, without comparing the word Operations.
const char* breakdown_mode_word(std::int32_t mode) {
    switch (mode) {
    case Sim_Breakdown_Struct::busy_time:
        return "Busy-Time";
    case Sim_Breakdown_Struct::available_time:
        return "Available-Time";
    default:
        return "Operations";
    }
}

// Reads a block's trimmed lines up to its end line; false at the end.
bool block_line(std::istream& in, const char* keyword, std::string& line) {
    // The end line is taken from the stream before it is recognised, so the caller goes on behind
    // the block. At the end of the stream the first test fails and line is not examined.
    return Sim_Widget::next_line(in, line, true) && !Sim_Widget::ends_block(line, keyword);
}

} // namespace

Sim_Setup_Struct::Sim_Setup_Struct()
    : mode(options().setup_kind), operations_before(options().setup_ops_before_first),
      operations_between(options().setup_ops_between), description(options().setup_description),
      labor_rule(options().setup_resource_rule), setup_time(options().setup_time) {}

void Sim_Setup_Struct::read_text(std::istream& in, const char* keyword) {
    std::string line;
    // Keys may come in any order; the last value of a repeated key wins, and a line with no known
    // key is passed over.
    while (block_line(in, keyword, line)) {
        const char* value = Sim_Widget::value_of(line);
        if (Sim_Widget::key_matches(line, "Operations-Before:")) {
            operations_before = Sim_Widget::number_value(value);
        } else if (Sim_Widget::key_matches(line, "Operations-Between:")) {
            operations_between = Sim_Widget::number_value(value);
        } else if (Sim_Widget::key_matches(line, "Mode:")) {
            const std::string word = value;
            // The two named words are tried in turn; anything else gives by_operations.
            mode = Sim_Widget::key_matches(word, "Part-Change")    ? part_change
                   : Sim_Widget::key_matches(word, "Value-Change") ? value_change
                                                                   : by_operations;
        } else if (Sim_Widget::key_matches(line, "Setup-Time:")) {
            setup_time = value;
        } else if (Sim_Widget::key_matches(line, "Labor-Rule:")) {
            labor_rule = value;
        } else if (Sim_Widget::key_matches(line, "Description:")) {
            description = value;
        }
    }
}

void Sim_Setup_Struct::write_text(std::ostream& out, std::string_view keyword) const {
    out << keyword << '\n';
    out << "Mode:  " << setup_mode_word(mode) << '\n';
    out << "Operations-Before:  " << operations_before << '\n';
    out << "Operations-Between:  " << operations_between << '\n';
    out << "Setup-Time:  " << setup_time << '\n';
    out << "Labor-Rule:" << labor_rule << '\n';
    out << "Description:  " << description << '\n';
    out << "End  " << keyword << '\n';
}

Sim_Breakdown_Struct::Sim_Breakdown_Struct()
    : mode(options().breakdown_condition), setup_after(options().breakdown_setup_required),
      operations_between(options().breakdown_ops_between),
      setup_pct_left(options().breakdown_life_used), down_time(options().breakdown_time_between),
      repair_time(options().breakdown_repair_time), labor_rule(options().breakdown_repair_rule) {}

void Sim_Breakdown_Struct::read_text(std::istream& in, const char* keyword) {
    std::string line;
    while (block_line(in, keyword, line)) {
        const char* value = Sim_Widget::value_of(line);
        if (Sim_Widget::key_matches(line, "Setup-After:")) {
            // write_text takes any nonzero value as Yes, so after a round trip the field is
            // exactly 1 or 0.
            setup_after = Sim_Widget::truth_value(value) ? 1 : 0;
        } else if (Sim_Widget::key_matches(line, "Setup-Pct-Left:")) {
            setup_pct_left = value;
        } else if (Sim_Widget::key_matches(line, "Operations-Between:")) {
            operations_between = Sim_Widget::number_value(value);
        } else if (Sim_Widget::key_matches(line, "Mode:")) {
            const std::string word = value;
            mode = Sim_Widget::key_matches(word, "Busy-Time")        ? busy_time
                   : Sim_Widget::key_matches(word, "Available-Time") ? available_time
                                                                     : by_operations;
        } else if (Sim_Widget::key_matches(line, "Repair-Time:")) {
            repair_time = value;
        } else if (Sim_Widget::key_matches(line, "Down-Time:")) {
            down_time = value;
        } else if (Sim_Widget::key_matches(line, "Labor-Rule:")) {
            labor_rule = value;
        }
    }
}

void Sim_Breakdown_Struct::write_text(std::ostream& out, std::string_view keyword) const {
    out << keyword << '\n';
    out << "Mode:  " << breakdown_mode_word(mode) << '\n';
    // The percentage is written only when a set-up follows the repair; otherwise a new record that
    // reads this block keeps the breakdown_life_used option in setup_pct_left.
    if (setup_after != 0) {
        out << "Setup-After:  Yes\n";
        out << "Setup-Pct-Left:  " << setup_pct_left << '\n';
    } else {
        out << "Setup-After:  No\n";
    }
    out << "Operations-Between:  " << operations_between << '\n';
    out << "Down-Time:  " << down_time << '\n';
    out << "Repair-Time:  " << repair_time << '\n';
    out << "Labor-Rule:" << labor_rule << '\n';
    out << "End  " << keyword << '\n';
}
