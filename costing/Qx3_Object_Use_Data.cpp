/*
 * Converts an object use's role, rate basis and count to and from a two-line text block. The role
 * travels as a word: role_name writes it and role_of reads it, and both fall back to mechanism, so
 * the two must change together. The other line starts with the block keyword itself and holds the
 * basis and the count, split by a semicolon.
 */
#include "costing/Qx3_Object_Use_Data.h"

#include "model/Qx_Text_Utils.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <new>
#include <ostream>
#include <string>

namespace {

// The leading integer of text after blanks, with its sign; 0 when there is none, clamped to
// the 32-bit range.
std::int32_t integer_of(const char* text) {
    // strtoll stops at its own limits on overflow, so the clamp still holds for longer digit
    // strings; "5000000000" gives 2147483647.
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    return value < INT_MIN ? INT_MIN : static_cast<std::int32_t>(value);
}

std::int32_t role_of(const char* word) {
    if (match_keyword("Input", word, 0)) {
        return Qx3_Object_Use_Data::role_input;
    }
    if (match_keyword("Control", word, 0)) {
        return Qx3_Object_Use_Data::role_control;
    }
    if (match_keyword("Output", word, 0)) {
        return Qx3_Object_Use_Data::role_output;
    }
    return Qx3_Object_Use_Data::role_mechanism;
}

// The role word of a Type line: after a colon when there is one, else after the key and its
// blanks.
const char* role_word(const char* line) {
    if (std::strchr(line, ':') != nullptr) {
        return text_after_char(line, ':');
    }
    const char* p = line;
    while (*p == ' ' || *p == '\t') {
        ++p;
    }
    // The line must already have matched "Type", or this step could pass the end of the string.
    p += std::strlen("Type");
    while (*p == ' ' || *p == '\t') {
        ++p;
    }
    return p;
}

} // namespace

Qx3_Object_Use_Data::~Qx3_Object_Use_Data() = default;

const char* Qx3_Object_Use_Data::role_name(std::int32_t code) {
    switch (code) {
    case role_input:
        return "Input";
    case role_control:
        return "Control";
    case role_output:
        return "Output";
    default:
        return "Mechanism";
    }
}

void Qx3_Object_Use_Data::write_text(std::ostream& out) const {
    write_opening_line(out);
    out << "Type  " << role_name(role) << '\n';
    out << block_keyword << ":  " << (rate_basis == per_unit_time ? "Time" : "Unit") << ";  "
        << std::to_string(count) << '\n';
    write_end_line(out);
}

void Qx3_Object_Use_Data::read_text(std::istream& in) {
    std::string line;
    while (next_line(in, line)) {
        const char* text = line.c_str();
        if (is_end_line(text, block_keyword)) {
            return;
        }
        if (match_keyword("Type", text, 0)) {
            role = role_of(role_word(text));
        } else if (match_keyword(block_keyword, text, 0)) {
            // "ABC Data:  Unit;  12" leaves basis at "Unit;  12", which is not "Time" and so means
            // per_activation; the text after the semicolon then gives 12.
            const char* basis = text_after_char(text, ':');
            rate_basis = match_keyword("Time", basis, 0) ? per_unit_time : per_activation;
            count = integer_of(text_after_char(basis, ';'));
        }
    }
}

std::unique_ptr<Qx3_Object_Use_Data> read_object_use_abc_data(Qx_Property_Mixin& component) {
    std::unique_ptr<Qx3_Object_Use_Data> record(
        new (std::nothrow) Qx3_Object_Use_Data(Qx3_ABC_Data::component_id(component)));
    if (record) {
        record->load_from(component);
    }
    return record;
}
