/*
 * Saves and restores an object's three unit figures as keyed lines between an opening and an end
 * line. Writer and reader repeat the same three key texts, so a key changed in one must change in
 * the other. Loading starts from a record holding the defaults.
 */
#include "costing/Qx3_Object_Data.h"

#include "model/Qx_Text_Utils.h"

#include <istream>
#include <new>
#include <ostream>
#include <string>

Qx3_Object_Data::~Qx3_Object_Data() = default;

void Qx3_Object_Data::write_text(std::ostream& out) const {
    write_opening_line(out);
    write_key_line(out, "Cost/Time", cost_per_unit_time);
    write_key_line(out, "Cost/Unit", cost_per_unit_consumed);
    write_key_line(out, "Est. Value", value_per_unit_produced);
    write_end_line(out);
}

void Qx3_Object_Data::read_text(std::istream& in) {
    std::string line;
    // Unknown lines are skipped, and a key that is absent leaves its field as it was, 1.0 in a new
    // record.
    while (next_line(in, line)) {
        const char* text = line.c_str();
        if (is_end_line(text, block_keyword)) {
            return;
        }
        if (match_keyword("Cost/Time", text, 0)) {
            cost_per_unit_time = parse_number(text);
        } else if (match_keyword("Cost/Unit", text, 0)) {
            cost_per_unit_consumed = parse_number(text);
        } else if (match_keyword("Est. Value", text, 0)) {
            value_per_unit_produced = parse_number(text);
        }
    }
}

std::unique_ptr<Qx3_Object_Data> read_object_abc_data(Qx_Property_Mixin& component) {
    std::unique_ptr<Qx3_Object_Data> record(
        new (std::nothrow) Qx3_Object_Data(Qx3_ABC_Data::component_id(component)));
    if (record) {
        record->load_from(component);
    }
    return record;
}
