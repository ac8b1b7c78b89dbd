/*
 * Keeps a process cost record as text and passes roll-up results on to the uses of a process. The
 * figures live in results_, while the base class holds the distributions and handles their lines.
 * Key tables drive both writing and reading, so the two directions share one set of texts for the
 * figures. A record is built from the cost options first and then loaded, so whatever the text
 * lacks keeps its option value. Changes reach the component only through save.
 */
#include "costing/Qx3_Process_Data.h"

#include "model/Qx_Component.h"
#include "model/Qx_Project.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Text_Utils.h"
#include "options/Options_File.h"
#include "options/UI3_ABC_Cost_Options.h"
#include "options/UI3_User_Options.h"

#include <cstring>
#include <istream>
#include <new>
#include <ostream>
#include <string>

namespace {

// Ties a key to its quantity, because the text runs time, cost, value while the arrays are indexed
// time, value, cost. Looping over quantity numbers instead would swap the cost and value lines.
struct Quantity_Key {
    const char* key;
    Qx3_Quantity quantity;
};
constexpr Quantity_Key estimate_keys[] = {
    {"Est. Time", quantity_time}, {"Est. Cost", quantity_cost}, {"Est. Value", quantity_value}};
constexpr Quantity_Key calculated_keys[] = {
    {"Calc. Time", quantity_time}, {"Calc. Cost", quantity_cost}, {"Calc. Value", quantity_value}};

// Entry i labels class_totals[i] in both write_text and read_text, so the order must follow
// Class_Total.
constexpr const char* class_total_keys[] = {"Primary",       "Secondary",
                                            "Value-Adding",  "Non-Value-Adding",
                                            "Discretionary", "Non-Discretionary"};

// The Type line's three words, each tried in turn; none gives unknown_class.
struct Class_Word {
    const char* word;
    std::int32_t code;
};
constexpr Class_Word activity_words[] = {{"Primary", Qx3_Process_Data::primary},
                                         {"Secondary", Qx3_Process_Data::secondary}};
constexpr Class_Word value_words[] = {{"Value-Adding", Qx3_Process_Data::value_adding},
                                      {"Non-Value-Adding", Qx3_Process_Data::non_value_adding}};
constexpr Class_Word discretion_words[] = {
    {"Discretionary", Qx3_Process_Data::discretionary},
    {"Non-Discretionary", Qx3_Process_Data::non_discretionary}};

template <std::size_t N> std::int32_t class_of(const Class_Word (&words)[N], const char* text) {
    for (const Class_Word& w : words) {
        if (match_keyword(w.word, text, 0)) {
            return w.code;
        }
    }
    return Qx3_Process_Data::unknown_class;
}

// "Unknown" is in none of the word tables, so class_of reads it back as unknown_class.
template <std::size_t N> const char* word_of(const Class_Word (&words)[N], std::int32_t code) {
    for (const Class_Word& w : words) {
        if (w.code == code) {
            return w.word;
        }
    }
    return "Unknown";
}

// Puts semicolons only between values, the form read_joined splits again; a single value has none.
std::string joined(const double* values, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            text += ';';
        }
        text += Qx3_ABC_Data::number_text(values[i]);
    }
    return text;
}

// Fills values[0] from line and each further entry from the text after the next ";", as long
// as text remains; entries without text keep their values.
void read_joined(const char* line, double* values, std::size_t count) {
    values[0] = Qx3_ABC_Data::parse_number(line);
    const char* p = line;
    for (std::size_t i = 1; i < count; ++i) {
        // Each search starts from the previous piece, so p moves on by one semicolon per entry.
        // With five entries and a text of "4;9", entries 0 and 1 are set and 2 to 4 stay as they
        // were.
        p = text_after_char(p, ';');
        if (*p == '\0') {
            return;
        }
        values[i] = Qx3_ABC_Data::parse_number(p);
    }
}

} // namespace

Qx3_Process_Data::Qx3_Process_Data(std::uint32_t owner_id)
    : Qx3_Process_Data(owner_id, user_options().cost_options()) {}

Qx3_Process_Data::Qx3_Process_Data(std::uint32_t owner_id, const UI3_ABC_Cost_Options& options)
    : Qx3_Dist_Func_Data(owner_id, options) {
    results_.activity_level = options.process_priority;
    results_.value_class = options.process_value_class;
    results_.discretion = options.process_discretion;
    results_.reset_results();
}

Qx3_Process_Data::~Qx3_Process_Data() = default;

// The class totals and the working fields of the roll-up are not copied and stay as target had
// them.
void Qx3_Process_Data::copy_values(Qx3_Process_Data& target, const Qx3_Process_Data& source) {
    target.results_.estimated = source.results_.estimated;
    target.results_.calculated = source.results_.calculated;
    target.copy_distributions_from(source);
    target.results_.activity_level = source.results_.activity_level;
    target.results_.value_class = source.results_.value_class;
    target.results_.discretion = source.results_.discretion;
}

void Qx3_Process_Data::write_text(std::ostream& out) const {
    write_opening_line(out);
    // The three words are told apart by their place between the commas, so a code without a word
    // still needs one written here.
    out << "    Type  " << word_of(activity_words, results_.activity_level) << ",  "
        << word_of(value_words, results_.value_class) << ",  "
        << word_of(discretion_words, results_.discretion) << "\n\n";
    for (const Quantity_Key& k : estimate_keys) {
        write_key_line(out, k.key, results_.estimated[k.quantity]);
    }
    for (const Quantity_Key& k : calculated_keys) {
        write_key_line(out, k.key, joined(results_.calculated[k.quantity].data(), result_count));
    }
    for (int i = 0; i < class_total_count; ++i) {
        write_key_line(out, class_total_keys[i], joined(results_.class_totals[i].data(), 2));
    }
    write_keys(out);
    write_discrete_values(out);
    write_end_line(out);
}

// The offset of four passes either the key or the four blanks write_text puts before it, and the
// search for a blank then finds the first word in both cases. A line of four characters or fewer
// puts p on the terminator, so the offset never runs past the string. "Type  Secondary,
// Value-Adding,  Discretionary" yields secondary, value_adding and discretionary.
void Qx3_Process_Data::read_type_line(const char* line) {
    // The word after "Type" and its blanks, then after each comma and its blanks.
    const char* p = std::strlen(line) > 4 ? line + 4 : line + std::strlen(line);
    p = text_after_char(p, ' ');
    results_.activity_level = class_of(activity_words, p);
    p = text_after_char(p, ',');
    results_.value_class = class_of(value_words, p);
    p = text_after_char(p, ',');
    results_.discretion = class_of(discretion_words, p);
}

void Qx3_Process_Data::read_text(std::istream& in) {
    std::string line;
    while (next_line(in, line)) {
        const char* text = line.c_str();
        if (is_end_line(text, block_keyword)) {
            return;
        }
        if (match_keyword("Type", text, 0)) {
            read_type_line(text);
            continue;
        }
        // The first key that matches takes the line; the flag keeps the later tables from being
        // tried on it.
        bool matched = false;
        for (const Quantity_Key& k : estimate_keys) {
            if (!matched && match_keyword(k.key, text, 0)) {
                results_.estimated[k.quantity] = parse_number(text);
                matched = true;
            }
        }
        for (const Quantity_Key& k : calculated_keys) {
            if (!matched && match_keyword(k.key, text, 0)) {
                read_joined(text, results_.calculated[k.quantity].data(), result_count);
                matched = true;
            }
        }
        for (int i = 0; i < class_total_count && !matched; ++i) {
            if (match_keyword(class_total_keys[i], text, 0)) {
                auto& pair = results_.class_totals[i];
                // Both entries get the first number before the list is read, so a line with one
                // number fills the pair: "8" gives 8 and 8, while "8;5" gives 8 and 5.
                pair[1] = pair[0] = parse_number(text);
                read_joined(text, pair.data(), 2);
                matched = true;
            }
        }
        if (!matched) {
            // The stream goes along because a discrete key reads its whole block from it, up to
            // that block's own end line. The loop then resumes after the block. A line that
            // read_key does not know either is dropped.
            read_key(line, in);
        }
    }
}

std::unique_ptr<Qx3_Process_Data> read_process_abc_data(Qx_Property_Mixin& component) {
    // The nothrow form returns null when memory runs out, hence the test before loading.
    std::unique_ptr<Qx3_Process_Data> record(
        new (std::nothrow) Qx3_Process_Data(Qx3_ABC_Data::component_id(component)));
    if (record) {
        record->load_from(component);
    }
    return record;
}

std::unique_ptr<Qx3_Process_Data> read_process_abc_data_of(Qx_Component* component) {
    Qx_Property_Mixin* mixin = Qx3_ABC_Data::property_mixin_of(component);
    return mixin == nullptr ? nullptr : read_process_abc_data(*mixin);
}

std::unique_ptr<Qx3_Process_Data> read_existing_process_abc_data_of(Qx_Component* component) {
    return read_existing_abc_record<Qx3_Process_Data>(component);
}

void propagate_abc_results(Qx_Component& process, const Id_Array& use_ids) {
    const std::unique_ptr<Qx3_Process_Data> results = read_process_abc_data_of(&process);
    if (!results) {
        return;
    }
    // The process must belong to a project, since the pointer is followed without a test.
    Qx_Project& project = *process.project();
    // The loop runs over capacity, not over a count of ids, because slots can be empty; those hold
    // empty_value and are skipped without ending the loop.
    for (int i = 0; i < use_ids.capacity(); ++i) {
        const std::uint32_t id = use_ids.item_at(i);
        if (id == use_ids.empty_value()) {
            continue;
        }
        const Qx_Ref<Qx_Component> use = project.load_component(id);
        const std::unique_ptr<Qx3_Process_Data> record = read_process_abc_data_of(use.get());
        if (record) {
            // The use's own record is loaded first and only the results are replaced, which is how
            // its distributions survive. Without the save the change would be lost with the record
            // at the end of this pass.
            record->copy_results_from(*results);
            record->save(project);
        }
    }
}
