// Cost accumulation of locations (cmt, cmx and the location's cost variable) and the
// assignments of part attributes made from user-defined properties.
#include "simulation/witness/Witness_Cost.h"

#include "model/Qx_Text_Utils.h"
#include "model/Qx_Virtual_Property.h"
#include "platform/common/Ascii_Case.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Variable.h"
#include "simulation/witness/Witness_Context.h"
#include "simulation/witness/Witness_Lookups.h"
#include "simulation/witness/Witness_Text.h"
#include "simulation/witness/Witness_Version.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

constexpr const char* metrics_comment = "!calculate metrics-related information.";
constexpr const char* split_comment =
    "!this expression will be broken into parts to meet the 80 character limit.";
constexpr int keyword_prefix_mode = 0;

template <class T> void push_front_shared(W_TList<T>& list, T* item) {
    // Each item goes in at the head, so a list filled by repeated calls holds the items in reverse
    // order of the calls.
    list.insert_at(item, 0);
}

bool is_type(const std::string& type_word, const char* word) {
    return match_keyword(word, type_word.c_str(), keyword_prefix_mode);
}

// 0 for an empty value and for false, no, off and 0 (blanks around and letter case aside).
char boolean_digit(const std::string& value) {
    // Only the listed words count as false: " Off " gives 0, while "n" or "0.0" gives 1. A value
    // of blanks alone finds no first character and is treated as empty.
    const std::size_t first = value.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return '0';
    }
    const std::size_t last = value.find_last_not_of(" \t\r\n");
    std::string word = value.substr(first, last - first + 1);
    std::transform(word.begin(), word.end(), word.begin(), [](char c) { return ascii::lower(c); });
    return word == "false" || word == "no" || word == "off" || word == "0" ? '0' : '1';
}

} // namespace

// --- cost

void Witness_Cost::add_resources_of_location(const Sim_Dedicated& location,
                                             W_TList<Sim_Shared>& list) const {
    // Matches by element id, so labor belongs to the use and not to the location object. Matches
    // found as L1, L2 end up in the list as L2, L1.
    for (W_TList_Iterator<Sim_Shared> it(ctx_.resources); Sim_Shared* labor = it.next_item();) {
        if (labor->element_id == location.element_id) {
            push_front_shared(list, labor);
        }
    }
}

// Gathers the labor of the given uses in a list that borrows the records from ctx_.resources. Null
// is returned instead of an empty list, so the caller can choose the cost form with a plain
// pointer test.
std::unique_ptr<W_TList<Sim_Shared>>
Witness_Cost::resources_of_locations(const W_TList<Sim_Dedicated>& locations) const {
    auto list = std::make_unique<W_TList<Sim_Shared>>(false);
    for (W_TList_Iterator<Sim_Dedicated> it(locations); Sim_Dedicated* l = it.next_item();) {
        add_resources_of_location(*l, *list);
    }
    return list->count() == 0 ? nullptr : std::move(list);
}

// Writes the start of a cost period: cmt takes the current time and cmx the cost rate. The
// statement from write_cost_accumulation reads both, so in the model these must run before it.
// Labor is gathered from every location in the list, but the alias and the location's own cost
// come from the first.
void Witness_Cost::write_cost_rate_start(const W_TList<Sim_Dedicated>& locations) {
    const Sim_Dedicated* first = locations.item_at(0);
    if (first == nullptr) {
        return;
    }
    write_line(4, metrics_comment);
    write_line(4, "cmt=Time");
    if (auto labor = resources_of_locations(locations)) {
        write_labour_cost_rate(*first, *labor);
    } else {
        write_line(4, "cmx=", statement_text(first->cost));
    }
}

void Witness_Cost::write_labour_cost_rate(const Sim_Dedicated& location,
                                          const W_TList<Sim_Shared>& resources) {
    // Each labor term ends in "+", so a final term must follow, and an empty location cost becomes
    // 0. For location M1 with cost 5 and a list of L2 at 30 and L1 at 20, the text is
    // "NLAB(M1,L2)*30+NLAB(M1,L1)*20+5".
    std::string expression;
    for (W_TList_Iterator<Sim_Shared> it(resources); Sim_Shared* labor = it.next_item();) {
        expression += "NLAB(" + location.alias() + "," + labor->alias() + ")*" +
                      statement_text(labor->cost) + "+";
    }
    expression += location.cost.empty() ? std::string("0") : statement_text(location.cost);
    write_cost_rate(expression);
}

// Writes the rate as one statement when it fits the length limit, and otherwise as a running sum.
// The long form sets cmx to 0 and then adds one piece per line, which gives the same total as the
// single expression.
void Witness_Cost::write_cost_rate(std::string_view expression) {
    if (expression.size() <= witness_text::one_line_expression) {
        write_line(4, "cmx=", expression);
        return;
    }
    write_line(4, split_comment);
    out() << indent(4) << "cmx=0";
    std::string rest(expression);
    while (!rest.empty()) {
        // split_next_summand works on rest itself and must shorten it at each call, or the loop
        // would not end. The line end comes before each piece, so the last piece needs the one
        // after the loop.
        out() << end_line() << indent(4) << "cmx=cmx+" << witness_text::split_next_summand(rest);
    }
    out() << end_line();
}

// Closes the period opened by write_cost_rate_start by adding elapsed time times rate to the
// location's cost variable. With cmt at 10, cmx at 5 and Time at 14, the variable grows by 20.
// Nothing is written unless the location has metrics and a variable exists for its object.
void Witness_Cost::write_cost_accumulation(const Sim_Dedicated& location) {
    const Sim_Variable* variable = lookups_.find_metrics_variable(location.object_id);
    if (!lookups_.location_has_metrics(location) || variable == nullptr) {
        return;
    }
    write_line(4, metrics_comment);
    write_line(4, variable->alias(), "=", variable->alias(), "+(Time-cmt)*cmx");
}

// --- property assignments

// The parts are read from the use's own view of them, from the last, each match put at the head.
std::unique_ptr<W_TList<Qx_Virtual_Property>>
Witness_Cost::properties_at_use(const Sim_Dedicated& location) const {
    const std::vector<Sim_Entity*>& parts = lookups_.entities_at(location.element_id);
    if (parts.empty()) {
        // Null means no parts at the use. Parts without properties give an empty list instead, so
        // callers have to expect both.
        return nullptr;
    }
    auto list = std::make_unique<W_TList<Qx_Virtual_Property>>(false);
    // Walking backwards while inserting at the head keeps the parts in their own order but
    // reverses the properties within each part. Parts P1 and P2 with properties a, b and c, d give
    // b, a, d, c.
    for (auto at = parts.rbegin(); at != parts.rend(); ++at) {
        const std::uint32_t use_id = (*at)->object_use_id;
        for (W_TList_Iterator<Qx_Virtual_Property> p(ctx_.use_properties);
             Qx_Virtual_Property* property = p.next_item();) {
            // A part without a use id takes no properties, even if a property has an owner id of 0
            // as well.
            if (use_id != 0 && property->owner_id() == use_id) {
                push_front_shared(*list, property);
            }
        }
    }
    return list;
}

// Gives the property the alias of the attribute made for it, so that the assignment names the
// attribute. The match goes by property id and not by name, so a repeated call finds the same
// attribute. Without a match the name stays as it was.
void Witness_Cost::apply_attribute_name(Qx_Virtual_Property& property) const {
    for (W_TList_Iterator<Sim_Simple_Var> it(ctx_.property_attributes);
         Sim_Simple_Var* attribute = it.next_item();) {
        if (attribute->owner_id() == property.property_id()) {
            property.set_name(attribute->alias().c_str());
            return;
        }
    }
}

void Witness_Cost::write_property_assignments(const W_TList<Qx_Virtual_Property>& properties) {
    for (W_TList_Iterator<Qx_Virtual_Property> it(properties);
         Qx_Virtual_Property* property = it.next_item();) {
        // The rename must come first, because write_property_value reads the name from the
        // property. It changes the shared record, so later readers of that property see the new
        // name too.
        apply_attribute_name(*property);
        write_property_value(*property, 2);
    }
}

// The value goes into one statement: line breaks and ';' become blanks, and a double quote
// inside a String value, which would end the literal, is written as a single quote.
void Witness_Cost::write_property_value(const Qx_Virtual_Property& property, int indentation) {
    const std::string& type = property.type();
    const std::string name = statement_text(property.name());
    const std::string value = statement_text(property.value());
    const std::string blanks = Qx_Output::blank_string(indentation);
    // Numbers are written unquoted and Booleans as 0 or 1. A type that matches none of the four
    // words writes nothing.
    if (is_type(type, "Real") || is_type(type, "Integer")) {
        out() << blanks << name << " = " << value << end_line();
    } else if (is_type(type, "Boolean")) {
        out() << blanks << name << " = " << boolean_digit(property.value()) << end_line();
    } else if (is_type(type, "String")) {
        // For version 6 the assignment is kept as a comment: the leading "!" stops it from running
        // but leaves name and value readable in the model.
        if (ctx_.version_code == witness_version::witness_6) {
            out() << blanks << "! no string vars allowed in Witness v6 " << end_line();
            out() << '!' << name << " = " << value << end_line();
            return;
        }
        std::string quoted = value;
        std::replace(quoted.begin(), quoted.end(), '"', '\'');
        out() << blanks << name << " = \"" << quoted << '"' << end_line();
    }
}
