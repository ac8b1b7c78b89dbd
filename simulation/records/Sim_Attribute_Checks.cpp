/*
 * Decides whether an attribute value fits its value type, and whether an attribute name is already
 * in use with another type. validate_sim_value hands the text to one checker per value type; the
 * integer and string checkers also rewrite it, and do so as their last step, so a refused text
 * stays as it was. The name checks read their object, machine and entity lists afresh on each
 * call, so nothing is kept between calls.
 */
#include "simulation/records/Sim_Attribute_Checks.h"

#include "platform/common/Ascii_Case.h"
#include "platform/common/Number_Text.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Machine.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "simulation/records/Sim_Variable.h"
#include "simulation/records/Sim_Widget_Kind.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

constexpr double integer_low = -32768.0;
constexpr double integer_high = 32767.0;
constexpr char quote = '"';

bool is_ascii_alnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
    // Equal sizes are what keeps b[i] in range in the loop below.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto l = static_cast<unsigned char>(a[i]);
        const auto r = static_cast<unsigned char>(b[i]);
        if (ascii::lower(static_cast<char>(l)) != ascii::lower(static_cast<char>(r))) {
            return false;
        }
    }
    return true;
}

int validate_integer(std::string& text) {
    if (text == "0") {
        return 0;
    }
    // The leading integer as the text starts it (blanks and a sign allowed), and the whole
    // reading as a number: "3.9" is 3, "32767.5" is out of range.
    const long whole = std::strtol(text.c_str(), nullptr, 10);
    const double number = leading_number(text);
    // strtol gives 0 both for a zero and for a text without a number, so a leading 0 is refused
    // here and the exact text "0" is let through above: "0.5" and "abc" both answer 1, while
    // "-7.9" becomes "-7".
    if (whole == 0 || !(number >= integer_low && number <= integer_high)) {
        return 1;
    }
    text = std::to_string(whole);
    return 0;
}

int validate_real(const std::string& text) {
    // A sign or an exponent letter is refused, so "-5" and "1e3" answer 1. An empty text passes:
    // there is no character to test and it reads as 0.
    for (const char c : text) {
        if ((c < '0' || c > '9') && c != '.') {
            return 1;
        }
    }
    // Digits alone can still overflow a double, for instance a 1 followed by 400 zeros.
    return std::isinf(leading_number(text)) ? 1 : 0;
}

template <class T> bool has_alias(const W_TList<T>& list, const std::string& text) {
    for (W_TList_Iterator<T> it(list); const T* item = it.next_item();) {
        if (item->alias() == text) {
            return true;
        }
    }
    return false;
}

int validate_name(const std::string& text, Qx3_Project& project, Qx3_Process_Flow* flow) {
    const std::unique_ptr<W_TList<Sim_Object>> objects =
        flow != nullptr ? read_flow_sim_objects(*flow) : read_project_sim_objects(project);
    if (objects && has_alias(*objects, text)) {
        return 0;
    }
    const std::unique_ptr<W_TList<Sim_Machine>> machines =
        read_junction_sim_machines(project, flow);
    if (machines && has_alias(*machines, text)) {
        return 0;
    }
    // A null list counts the same as an empty one. With no name to compare against, the text is
    // accepted rather than refused.
    const bool nothing_to_compare =
        (!objects || objects->count() == 0) && (!machines || machines->count() == 0);
    return nothing_to_compare ? 0 : 1;
}

int validate_string(std::string& text) {
    std::string quoted = text;
    if (quoted.empty() || quoted.front() != quote) {
        quoted.insert(quoted.begin(), quote);
    }
    // The size test catches a text that is one lone quote, which would otherwise count as both the
    // opening and the closing one. Plain text of 77 characters grows to 79 and fits; 78 grows to
    // 80 and is refused.
    if (quoted.size() < 2 || quoted.back() != quote) {
        quoted.push_back(quote);
    }
    if (quoted.size() > quoted_string_limit) {
        return 1;
    }
    text = std::move(quoted);
    return 0;
}

} // namespace

double leading_number(const std::string& text) {
    return number_text::leading_double(text);
}

int validate_sim_value(std::string& text, std::int32_t value_type, Qx3_Project& project,
                       Qx3_Process_Flow* flow) {
    switch (value_type) {
    case Sim_Variable::integer_value:
        return validate_integer(text);
    case Sim_Variable::real_value:
        return validate_real(text);
    case Sim_Variable::name_value:
        return validate_name(text, project, flow);
    case Sim_Variable::string_value:
        return validate_string(text);
    default:
        return 0;
    }
}

std::string normalised_attribute_name(std::string_view name) {
    std::string normal(name.substr(0, attribute_name_limit));
    // "Part No. 7" is first cut to "Part No." and then becomes "Part_No_".
    for (char& c : normal) {
        if (!is_ascii_alnum(c)) {
            c = '_';
        }
    }
    return normal;
}

bool attribute_type_conflicts(std::string_view name, std::int32_t value_type,
                              Qx3_Project& project) {
    if (name.empty()) {
        return false;
    }
    const std::string normal = normalised_attribute_name(name);
    const std::unique_ptr<W_TList<Sim_Object>> entities = read_project_sim_entities(project);
    if (!entities) {
        return false;
    }
    for (W_TList_Iterator<Sim_Object> it(*entities); Sim_Object* record = it.next_item();) {
        // Records in the list that are not entities give null here and are passed over.
        const auto* entity = widget_as<Sim_Entity>(record);
        if (entity == nullptr) {
            continue;
        }
        const auto& attributes = entity->attributes;
        for (W_TList_Iterator<Sim_Attribute> a(attributes);
             const Sim_Attribute* at = a.next_item();) {
            if (same_ignoring_case(at->alias(), normal)) {
                return at->value_type != value_type;
            }
        }
    }
    return false;
}
