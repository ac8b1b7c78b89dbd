#include "neutral_text/Qx3_Import_Qx3.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Ref.h"
#include "neutral_text/Qx3_Import_Info.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <new>

namespace {

constexpr std::string_view dump_header = "Qx3 Dump Text";
constexpr std::string_view neutral_header = "Tellum Neutral Text";

// Versions whose process occurrences carried no IDEF0 reference of their own.
constexpr std::int32_t current_major = 2;
constexpr std::int32_t first_use_ref_minor = 10;
constexpr std::int32_t odd_minor = 820;

// Kind words of objects (simulation kinds 6 to 11), then role words (0 to 4).
struct Word_Value {
    std::string_view word;
    std::int32_t value;
};
constexpr std::array<Word_Value, 6> kind_words{{
    {"Entity", 6},
    {"Dedicated Resource", 7},
    {"Shared Resource", 8},
    {"Queue", 9},
    {"Transport", 10},
    {"Logical", 11},
}};
constexpr std::array<Word_Value, 5> role_words{{
    {"Agent", 0},
    {"Affected", 1},
    {"Participant", 2},
    {"Created", 3},
    {"Destroyed", 4},
}};
constexpr std::int32_t entity_kind = 6;
constexpr std::int32_t dedicated_kind = 7;

// A decimal number at the start of text as atol reads it: leading white space, an optional
// sign, digits; 0 without digits. Values past the 32-bit range stop at its ends.
std::int32_t leading_number(std::string_view text) {
    constexpr std::int64_t cap = 0x7fffffff;
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    std::int64_t value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0; ++at) {
        value = std::min(cap, value * 10 + (text[at] - '0'));
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

// The number at the start of the text after the first occurrence of mark; 0 without mark.
std::int32_t number_after(std::string_view text, char mark) {
    const std::size_t at = text.find(mark);
    return at == std::string_view::npos ? 0 : leading_number(text.substr(at + 1));
}

void take_sorted_names(Qx_Pool& pool, Qx_Import_Name_List& names) {
    const std::unique_ptr<W_TList<Qx_Name_XRef>> sorted = pool.make_name_xref_list(true);
    if (sorted == nullptr) {
        return;
    }
    while (Qx_Name_XRef* entry = sorted->remove_at(0)) {
        names.append(entry);
    }
}

template <class T> T* as_type(Qx_Component* component) {
    return element_as<T>(component);
}

} // namespace

Qx3_Import_Qx3::Qx3_Import_Qx3(Qx3_Project& project, std::istream& in, Qx_Job_Status& status,
                               Qx3_Import_Info& session)
    : Qx_Import_Text(project, in, status, session), project3_(project), session_(session) {}

Qx3_Import_Qx3::~Qx3_Import_Qx3() = default;

// ---------------------------------------------------------------------------------------
// The read

int Qx3_Import_Qx3::read() {
    {
        // Objects shared by many elaborations align their uses once, after the sections.
        const Qx3_Object_Sync_Deferral deferral(project3_);
        (void)read_text({dump_header, neutral_header});
    }

    // The finishing steps run over whatever was read, however the loop ended.
    remap_simulation_references();
    if (major_version_ < current_major ||
        (major_version_ == current_major &&
         (minor_version_ < first_use_ref_minor || minor_version_ == odd_minor))) {
        copy_idef0_refs_to_uses();
    }
    remap_simulation_defaults();
    return 0;
}

bool Qx3_Import_Qx3::check_version() {
    major_version_ = number_after(current_line(), ':');
    minor_version_ = number_after(current_line(), '.');
    return !(major_version_ == 1 && minor_version_ == 0);
}

void Qx3_Import_Qx3::after_name_lists() {
    take_sorted_names(project3_.uob_pool(), process_names);
    counter_was_zero = project3_.uob_counter() == 0 ? 1 : 0;
    take_sorted_names(project3_.object_pool(), object_names);
    take_sorted_names(project3_.state_pool(), state_names);
    take_sorted_names(project3_.fact_pool(), fact_names);

    if (const auto flows = project3_.list_all_process_flows()) {
        for (int i = 0; i < flows->count(); ++i) {
            const Qx3_Process_Flow* flow = flows->item_at(i);
            diagram_names.append(flow->name(), flow->id());
        }
    }
    if (const auto ostns = project3_.list_all_ostns()) {
        for (int i = 0; i < ostns->count(); ++i) {
            const Qx3_OSTN* ostn = ostns->item_at(i);
            diagram_names.append(ostn->name(), ostn->id());
        }
    }
}

void Qx3_Import_Qx3::read_section() {
    if (current_line().empty()) {
        return;
    }
    Qx_Project& base = project();
    if (starts_with("Process Pool")) {
        read_pool(project3_.uob_pool(), process_pairs, "Process", "Process Pool", process_names,
                  "Process Pool");
    } else if (starts_with("Object Pool")) {
        read_pool(project3_.object_pool(), object_pairs, "Object", "Object Pool", object_names,
                  "Object Pool");
    } else if (starts_with("State Pool")) {
        read_pool(project3_.state_pool(), state_pairs, "State", "State Pool", state_names,
                  "State Pool");
    } else if (starts_with("Fact Pool")) {
        read_pool(project3_.fact_pool(), fact_pairs, "Fact", "Fact Pool", fact_names, "Fact Pool");
    } else if (starts_with("Constraint Pool")) {
        read_pool(base.constraint_pool(), constraint_pairs, "Constraint", "Constraint Pool",
                  constraint_names, "Constraint Pool");
    } else if (starts_with("Property Pool")) {
        read_pool(base.property_pool(), property_pairs, "Property", "Property Pool", property_names,
                  "Property Pool");
    } else if (starts_with("Source Pool")) {
        read_pool(base.source_pool(), source_pairs, "Source", "Source Pool", source_names,
                  "Source Pool");
    } else if (starts_with("Note Pool")) {
        read_pool(base.note_pool(), note_pairs, "Note", "Note Pool", note_names, "Note Pool");
    } else if (starts_with("Unknown Pool")) {
        read_unknown_pool("Unknown", "Unknown Pool", "Unknown Pool");
    } else if (starts_with("Scenario List")) {
        status().set_operation("Scenario List");
        read_diagram_list("Scenario List");
    } else if (starts_with("OSTN List")) {
        status().set_operation("OSTN List");
        read_diagram_list("OSTN List");
    } else if (starts_with("Decomp List")) {
        status().set_operation("Decomp List");
        read_diagram_list("Decomp List");
    } else if (starts_with("Project Summary")) {
        read_project_summary();
    } else if (starts_with("Project Properties")) {
        read_project_properties_section();
    } else if (starts_with("Hex To Refnum Mapping")) {
        read_hex_mapping();
    }
    name_indexes_.clear();
}

// ---------------------------------------------------------------------------------------
// Keys of IDEF3 pool items

void Qx3_Import_Qx3::read_item_key(Qx_Named_Component& component) {
    auto* process = as_type<Qx3_UOB>(&component);
    auto* object = as_type<Qx3_Object>(&component);
    auto* state = as_type<Qx3_State>(&component);
    if (starts_with("IDEF0 Ref")) {
        if (process != nullptr) {
            const std::string value = value_after_colon(current_line());
            process->set_idef0_ref(value.c_str());
            idef0_refs.append(value, process->id());
        }
    } else if (starts_with("ID")) {
        if (process != nullptr && keeps_incoming_numbers()) {
            const std::string_view line = current_line();
            const std::size_t blank = line.find(' ');
            const std::int32_t number =
                blank == std::string_view::npos ? 0 : leading_number(line.substr(blank + 1));
            // Only the number a process took when this read made it can be given back: a
            // process met again, or an older one matched by name, holds no number at the counter.
            const bool took_last_number = process->uob_number() == project3_.uob_counter();
            process->set_uob_number(number);
            project().mark_modified(process);
            if (counter_was_zero != 0 || took_last_number) {
                adjust_number_counter(Counter_Kind::process, number);
            }
        }
    } else if (starts_with("Type") || starts_with("Specific Type")) {
        if (object != nullptr) {
            read_object_type(*object);
        }
    } else if (starts_with("Elaboration")) {
        if (process != nullptr) {
            read_elaboration(process->elaboration());
        } else if (object != nullptr) {
            read_elaboration(object->elaboration());
        }
    } else if (state != nullptr) {
        for (const std::string_view keyword :
             {"Entry Constraints", "State Constraints", "Exit Constraints"}) {
            if (starts_with(keyword)) {
                read_state_constraints(*state, keyword);
                break;
            }
        }
    }
}

void Qx3_Import_Qx3::read_object_type(Qx3_Object& object) {
    const std::string value = value_after_colon(current_line());
    for (const Word_Value& kind : kind_words) {
        if (starts_with(kind.word, value)) {
            object.set_kind(kind.value);
            return;
        }
    }
    for (const Word_Value& role : role_words) {
        if (starts_with(role.word, value)) {
            object.set_role(role.value);
            return;
        }
    }
}

void Qx3_Import_Qx3::read_state_constraints(Qx3_State& state, std::string_view keyword) {
    while (next_line() && !is_end_of(keyword)) {
        const Qx_Ref<Qx_Pool_Item> item = find_or_make_listed_item(
            project().constraint_pool(), constraint_pairs, constraint_names);
        auto* constraint = as_type<Qx_Constraint>(item.get());
        if (constraint == nullptr) {
            continue;
        }
        if (keyword == "Entry Constraints") {
            (void)state.add_entry_constraint(*constraint);
        } else if (keyword == "State Constraints") {
            (void)state.add_state_constraint(*constraint);
        } else {
            (void)state.add_exit_constraint(*constraint);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Elaborations

void Qx3_Import_Qx3::read_elaboration(Qx_Ref<Qx3_Elab>&& held) {
    if (!held) {
        return;
    }
    // The sub-lists stop at the elaboration's own end line too; it is tested before reading on.
    while (!is_end_of("Elaboration") && next_line()) {
        if (current_line().empty()) {
            continue;
        }
        if (starts_with("Object List")) {
            read_elab_object_list(*held);
        } else if (starts_with("Object Occurrence List")) {
            read_object_occurrence_list(*held);
        } else if (starts_with("Fact List")) {
            read_elab_fact_list(*held);
        } else if (starts_with("Constraint List")) {
            read_elab_constraint_list(*held);
        } else if (starts_with("Property List")) {
            read_elab_property_list(*held);
        }
    }
}

void Qx3_Import_Qx3::read_elab_property_list(Qx3_Elab& elaboration) {
    const Qx_Ref<Qx_Component> owner = elaboration.owner();
    if (!owner) {
        return;
    }
    if (auto* properties = element_as<Qx_Property_Mixin>(owner.get())) {
        read_property_list(*properties);
    }
}

void Qx3_Import_Qx3::read_elab_object_list(Qx3_Elab& elaboration) {
    while (next_line() && !is_end_of("Object List") && !is_end_of("Elaboration")) {
        const Qx_Ref<Qx_Pool_Item> item =
            find_or_make_listed_item(project3_.object_pool(), object_pairs, object_names);
        if (auto* object = as_type<Qx3_Object>(item.get())) {
            (void)elaboration.add_object(*object);
        }
    }
}

void Qx3_Import_Qx3::read_elab_fact_list(Qx3_Elab& elaboration) {
    while (next_line() && !is_end_of("Fact List") && !is_end_of("Elaboration")) {
        const Qx_Ref<Qx_Pool_Item> item =
            find_or_make_listed_item(project3_.fact_pool(), fact_pairs, fact_names);
        if (auto* fact = as_type<Qx3_Fact>(item.get())) {
            (void)elaboration.add_fact(*fact);
        }
    }
}

void Qx3_Import_Qx3::read_elab_constraint_list(Qx3_Elab& elaboration) {
    while (next_line() && !is_end_of("Constraint List") && !is_end_of("Elaboration")) {
        const Qx_Ref<Qx_Pool_Item> item = find_or_make_listed_item(
            project().constraint_pool(), constraint_pairs, constraint_names);
        if (auto* constraint = as_type<Qx_Constraint>(item.get())) {
            (void)elaboration.attach(constraint);
        }
    }
}

void Qx3_Import_Qx3::read_object_occurrence_list(Qx3_Elab& elaboration) {
    while (!is_end_of("Object Occurrence List") && !is_end_of("Elaboration") && next_line()) {
        if (!starts_with("Object-Occurrence")) {
            continue;
        }
        Qx_Ref<Qx3_Object> object;
        if (number_in(current_line()) == 0) {
            add_message(msg_no_number, nullptr, text_severity);
        } else {
            object = match_listed_object(object_pairs, object_names);
        }
        if (!object) {
            add_message(msg_no_such_item, nullptr, text_severity);
            show_counts();
            continue;
        }
        const std::uint32_t use_id = elaboration.add_object(*object);
        if (use_id != 0) {
            const Qx_Ref<Qx3_Object_Use> use = project3_.load_object_use(use_id);
            if (use) {
                read_object_occurrence_keys(*use);
            }
            if (object->object_kind() == entity_kind) {
                add_simulation_owner(object->id());
            } else if (object->object_kind() == dedicated_kind) {
                add_simulation_owner(use_id);
            }
        }
        show_counts();
    }
}

void Qx3_Import_Qx3::read_object_occurrence_keys(Qx3_Object_Use& use) {
    while (next_line() && !is_end_of("Object-Occurrence") && !is_end_of("Object Occurrence List")) {
        if (starts_with("Property List")) {
            read_property_list(use);
        }
    }
}
