// The scenario, OSTN and decomposition blocks of an IDEF3 text: diagrams, their process and
// state occurrences and junctions (referents, links and arcs have readers of their own).
//
// The text ties elements together by numbers: a diagram number opens each block (diagram
// pairs), an element number opens each element (element pairs). Links, arcs and referents name
// their ends and targets by element number, so those elements must stand earlier in the text;
// only "Attached To" may name a later element of the same block, and waits in the pending
// attachments until the block ends. A referent may name a diagram whose block comes later: the
// diagram is made at once under the name in parentheses and its block fills it.
#include "neutral_text/Qx3_Text_Diagram_Reader.h"

#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Helpers.h"
#include "idef3/Qx3_Hierarchy.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Import_Info.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Ref.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/Qx3_Text_Link_Reader.h"
#include "neutral_text/Qx3_Text_Pool_Reader.h"
#include "neutral_text/Qx3_Text_Referent_Reader.h"
#include "neutral_text/Qx3_Text_Sim_Reader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Message codes of the diagram blocks.
constexpr std::int32_t msg_bad_number = 17;
constexpr std::int32_t msg_no_cardinality = 102;
// A "Parent" that lies inside the diagram or below it would close a loop of decompositions.
constexpr std::int32_t msg_parent_in_own_subtree = 109;

constexpr std::int32_t role_view_value = 1;
constexpr std::int32_t objective_view_value = 2;

bool is_digit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The text after the first "J" of the line from its first digit on, a sign right before that
// digit kept ("ID  J3" gives "3"); the empty text without a "J".
std::string_view junction_label_digits(std::string_view line) {
    const std::size_t j = line.find('J');
    if (j == std::string_view::npos) {
        return {};
    }
    std::size_t at = j + 1;
    while (at < line.size() && !is_digit(line[at])) {
        ++at;
    }
    if (at > j + 1 && at < line.size() && (line[at - 1] == '-' || line[at - 1] == '+')) {
        --at;
    }
    return line.substr(at);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Diagram blocks

bool Qx3_Text_Diagram_Reader::reuses_element_numbers() const {
    // Before 2.1 element numbers were unique only within one diagram.
    return reader_.major_version() < 2 ||
           (reader_.major_version() == 2 && reader_.minor_version() == 0);
}

void Qx3_Text_Diagram_Reader::read_diagram_list(std::string_view keyword) {
    show_counts();
    while (next_line() && !is_end_of(keyword) && status().abort == 0) {
        if (starts_with("Scenario")) {
            read_diagram("Scenario");
        } else if (starts_with("OSTN")) {
            read_diagram("OSTN");
        } else if (starts_with("Decomp")) {
            read_diagram("Decomp");
        }
    }
    expect_end(keyword);
}

void Qx3_Text_Diagram_Reader::read_diagram(std::string_view kind) {
    if (reuses_element_numbers()) {
        cx_.element_pairs.clear();
    }
    reader_.referents().forget_pending_attachments();
    const std::int32_t number = number_in(current_line());
    if (number == 0) {
        add_message(msg_no_number, nullptr, text_severity);
        return;
    }
    Qx_Ref<Qx3_Diagram> diagram;
    if (const std::uint32_t id = cx_.diagram_pairs.new_id_for(number); id != 0) {
        diagram = cx_.project.load_diagram(id);
    }
    if (!diagram) {
        if (kind == "OSTN") {
            diagram = cx_.project.create_ostn("");
        } else {
            diagram = cx_.project.create_process_flow("");
        }
        if (!diagram) {
            add_message(msg_cannot_create, nullptr, text_severity);
            return;
        }
    }
    cx_.diagram_pairs.add(diagram->id(), number);
    read_diagram_keys(*diagram, kind);
    reader_.referents().attach_pending_referents();
    show_counts();
}

void Qx3_Text_Diagram_Reader::read_diagram_keys(Qx3_Diagram& diagram, std::string_view kind) {
    auto* const flow = element_as<Qx3_Process_Flow>(&diagram);
    auto* const ostn = element_as<Qx3_OSTN>(&diagram);
    while (next_line() && !is_end_of(kind)) {
        const std::string& line = current_line();
        if (line.empty()) {
            continue;
        }
        if (starts_with("Name")) {
            set_diagram_name(diagram, value_after_colon(line));
        } else if (starts_with("Decomp-rightmost")) {
            if (const std::uint32_t id =
                    cx_.element_pairs.new_id_for(number_in(line, Past_Range::none));
                id != 0) {
                diagram.set_plug_exit_id(id);
                cx_.project.mark_modified(&diagram);
            }
        } else if (starts_with("Parent")) {
            read_diagram_parent(diagram);
        } else if (starts_with("Label")) {
            diagram.set_label(value_after_colon(line).c_str());
        } else if (starts_with("Creator")) {
            diagram.set_creator(value_after_colon(line).c_str());
        } else if (starts_with("Revision Number")) {
            diagram.set_revision_number(static_cast<std::uint32_t>(number_in(line)));
        } else if (starts_with("Review Status")) {
            diagram.set_review_status(review_status());
        } else if (starts_with("Property List")) {
            read_property_list(diagram);
        } else if (starts_with("Purpose")) {
            read_glossary_into(diagram.obtain_purpose(), "Purpose");
        } else if (starts_with("Viewpoint")) {
            read_glossary_into(diagram.obtain_viewpoint(), "Viewpoint");
        } else if (starts_with("Context")) {
            read_glossary_into(diagram.obtain_context(), "Context");
        } else if (starts_with("Description")) {
            read_glossary_into(diagram.description(), "Description");
        } else if (starts_with("Note List")) {
            read_note_list(diagram);
        } else if (starts_with("Source List")) {
            read_source_list(diagram);
        } else if (starts_with("Referent List")) {
            reader_.referents().read_referent_list(diagram);
        } else if (starts_with("Elaboration")) {
            reader_.pools().read_elaboration(diagram.elaboration());
        } else if (flow != nullptr) {
            read_flow_key(*flow);
        } else if (ostn != nullptr) {
            read_ostn_key(*ostn);
        }
    }
    if (diagram.parent_use_id() != 0) {
        return;
    }
    // A diagram that decomposes nothing takes the next top-level number.
    if (flow != nullptr) {
        flow->set_parent_uob_use(nullptr);
    } else if (ostn != nullptr) {
        ostn->set_parent_state_use(nullptr);
    }
}

void Qx3_Text_Diagram_Reader::read_flow_key(Qx3_Process_Flow& flow) {
    if (starts_with("Process List")) {
        read_process_list(flow);
    } else if (starts_with("Process Occurrence List")) {
        read_process_occurrence_list(flow);
    } else if (starts_with("Junction List")) {
        read_junction_list(flow);
    } else if (starts_with("Link List")) {
        reader_.links().read_link_list(flow);
    } else if (starts_with("Type")) {
        read_diagram_view(flow);
    }
}

void Qx3_Text_Diagram_Reader::read_ostn_key(Qx3_OSTN& ostn) {
    if (starts_with("State Occurrence List")) {
        read_state_occurrence_list(ostn);
    } else if (starts_with("State List")) {
        read_state_list(ostn);
    } else if (starts_with("Transition Arc List")) {
        reader_.links().read_transition_arc_list(ostn);
    }
}

void Qx3_Text_Diagram_Reader::set_diagram_name(Qx3_Diagram& diagram, const std::string& name) {
    std::string result = name;
    const std::int32_t mode = cx_.session.merge_mode;
    if (mode == Qx_Import_Info::merge_use_incoming || mode == Qx_Import_Info::merge_prompt) {
        if (cx_.diagram_names.find(name) != nullptr) {
            result = cx_.affixed_name(name);
        }
    }
    diagram.set_name(result.c_str());
}

void Qx3_Text_Diagram_Reader::read_diagram_parent(Qx3_Diagram& diagram) {
    const std::string& line = current_line();
    const bool names_element = Qx3_Import_Qx3::first_number_follows_hash(line);
    const std::int32_t number =
        number_in(line, names_element ? Past_Range::none : Past_Range::largest);
    if (number == 0) {
        return;
    }
    if (!names_element) {
        set_parent_from_pool_item(diagram, number);
        return;
    }
    const std::uint32_t id = cx_.element_pairs.new_id_for(number);
    if (id == 0) {
        return;
    }
    const Qx_Ref<Qx3_Linkable> use = cx_.project.load_linkable(id);
    if (use) {
        set_diagram_parent(diagram, *use);
    }
}

void Qx3_Text_Diagram_Reader::set_parent_from_pool_item(Qx3_Diagram& diagram, std::int32_t number) {
    const std::string value = value_after_colon(current_line());
    Qx_Ref<Qx3_Linkable> first_use;
    if (starts_with("State", value)) {
        const Qx_Ref<Qx_Pool_Item> item = find_by_old_id(cx_.state_pairs, number);
        if (auto* state = element_as<Qx3_State>(item.get())) {
            auto uses = state->state_uses();
            if (uses->count() > 0) {
                Qx3_State_Use* use = uses->item_at(0);
                use->add_reference();
                first_use = Qx_Ref<Qx3_Linkable>::adopt(use);
            }
        }
    } else if (starts_with("Process", value)) {
        const Qx_Ref<Qx_Pool_Item> item = find_by_old_id(cx_.process_pairs, number);
        if (auto* process = element_as<Qx3_UOB>(item.get())) {
            auto uses = process->uob_uses();
            if (uses->count() > 0) {
                Qx3_Uob_Use* use = uses->item_at(0);
                use->add_reference();
                first_use = Qx_Ref<Qx3_Linkable>::adopt(use);
            }
        }
    }
    if (first_use) {
        set_diagram_parent(diagram, *first_use);
    }
}

void Qx3_Text_Diagram_Reader::set_diagram_parent(Qx3_Diagram& diagram, Qx3_Linkable& use) {
    auto* const flow = element_as<Qx3_Process_Flow>(&diagram);
    auto* const process_use = element_as<Qx3_Uob_Use>(&use);
    auto* const ostn = element_as<Qx3_OSTN>(&diagram);
    auto* const state_use = element_as<Qx3_State_Use>(&use);
    const bool flow_parent = flow != nullptr && process_use != nullptr;
    const bool ostn_parent = ostn != nullptr && state_use != nullptr;
    // A use of the other diagram kind cannot be decomposed by this diagram.
    if (!flow_parent && !ostn_parent) {
        return;
    }
    if (element_lies_in_or_below(use, diagram)) {
        add_message(msg_parent_in_own_subtree, nullptr, text_severity);
        return;
    }
    if (flow_parent) {
        flow->set_parent_uob_use(process_use);
    } else {
        ostn->set_parent_state_use(state_use);
    }
}

void Qx3_Text_Diagram_Reader::read_diagram_view(Qx3_Process_Flow& flow) {
    const std::string value = value_after_colon(current_line());
    std::int32_t view = role_view_value;
    if (starts_with("Objective View", value)) {
        view = objective_view_value;
    } else if (!starts_with("Role View", value)) {
        add_message(msg_bad_type, nullptr, text_severity);
    }
    if (view != objective_view_value) {
        return;
    }
    if (const Qx_Ref<Qx3_Uob_Use> parent = flow.parent_uob_use()) {
        (void)parent->make_objective_view(flow); // refused for another kind or state: no change
    }
}

// ---------------------------------------------------------------------------------------
// Process and state occurrences

std::int32_t Qx3_Text_Diagram_Reader::new_element_number(std::int32_t number) {
    if (number == 0 || cx_.element_pairs.contains(number)) {
        add_message(msg_bad_number, nullptr, text_severity);
        return 0;
    }
    return number;
}

void Qx3_Text_Diagram_Reader::register_element_number(const Qx_Component& element) {
    if (const std::int32_t number = new_element_number(number_after_hash(current_line(), true))) {
        cx_.element_pairs.add(element.id(), number);
    }
}

Qx_Ref<Qx_Pool_Item> Qx3_Text_Diagram_Reader::numbered_entry_item(const Qx_Import_Pair_List& pairs,
                                                                  std::string_view type_name) {
    const std::int32_t number = number_in(current_line());
    if (number == 0) {
        add_message(msg_no_number, nullptr, text_severity);
        return {};
    }
    Qx_Ref<Qx_Pool_Item> item = find_by_old_id(pairs, number);
    if (!item || !item->is_a(type_name)) {
        add_message(msg_no_such_item, nullptr, text_severity);
        return {};
    }
    return item;
}

void Qx3_Text_Diagram_Reader::read_process_occurrence_list(Qx3_Process_Flow& flow) {
    while (next_line() && !is_end_of("Process Occurrence List")) {
        if (!starts_with("Process")) {
            continue;
        }
        const Qx_Ref<Qx_Pool_Item> item =
            numbered_entry_item(cx_.process_pairs, Qx3_UOB::type_name);
        auto* process = element_as<Qx3_UOB>(item.get());
        if (process == nullptr) {
            continue;
        }
        const Qx_Ref<Qx3_Uob_Use> use = cx_.project.create_uob_use(*process, flow, false);
        if (use) {
            read_process_occurrence(*use);
        } else {
            add_message(msg_cannot_create, nullptr, text_severity);
        }
        show_counts();
    }
}

void Qx3_Text_Diagram_Reader::read_process_occurrence(Qx3_Uob_Use& use) {
    register_element_number(use);
    while (next_line() && !is_end_of("Process")) {
        const std::string& line = current_line();
        if (starts_with("IDEF0 Ref")) {
            use.set_idef0_ref(value_after_colon(line).c_str());
        } else if (starts_with("ID")) {
            if (cx_.session.merge_mode != Qx_Import_Info::merge_combine) {
                use.set_number(number_after_first_blank(line));
            }
        } else if (starts_with("User Placement Column")) {
            use.parse_user_column(value_after_colon(line).c_str());
        } else if (starts_with("User Placement Row")) {
            use.parse_user_row(value_after_colon(line).c_str());
        } else if (starts_with("Elaboration")) {
            // A use's elaboration starts as a copy of its process's; the text gives all of it.
            Qx_Ref<Qx3_Elab> elaboration = use.elaboration();
            if (elaboration != nullptr) {
                elaboration->clear();
            }
            reader_.pools().read_elaboration(std::move(elaboration));
        } else if (starts_with("Property List")) {
            read_property_list(use);
        }
    }
    cx_.project.mark_modified(&use);
}

void Qx3_Text_Diagram_Reader::read_process_list(Qx3_Process_Flow& flow) {
    while (next_line() && !is_end_of("Process List")) {
        const std::int32_t number = number_in(current_line());
        if (number == 0) {
            continue;
        }
        const Qx_Ref<Qx_Pool_Item> item = find_by_old_id(cx_.process_pairs, number);
        auto* process = element_as<Qx3_UOB>(item.get());
        if (process == nullptr) {
            add_message(msg_no_such_item, nullptr, text_severity);
            continue;
        }
        const Qx_Ref<Qx3_Uob_Use> use = cx_.project.create_uob_use(*process, flow, true);
        if (use) {
            register_element_number(*use);
        }
    }
}

void Qx3_Text_Diagram_Reader::read_state_occurrence_list(Qx3_OSTN& ostn) {
    while (next_line() && !is_end_of("State Occurrence List")) {
        if (!starts_with("State")) {
            continue;
        }
        const Qx_Ref<Qx_Pool_Item> item =
            numbered_entry_item(cx_.state_pairs, Qx3_State::type_name);
        auto* state = element_as<Qx3_State>(item.get());
        if (state == nullptr) {
            continue;
        }
        const Qx_Ref<Qx3_State_Use> use = cx_.project.create_state_use(*state, ostn, false);
        if (use) {
            read_state_occurrence(*use);
        } else {
            add_message(msg_cannot_create, nullptr, text_severity);
        }
        show_counts();
    }
}

void Qx3_Text_Diagram_Reader::read_state_occurrence(Qx3_State_Use& use) {
    register_element_number(use);
    while (next_line() && !is_end_of("State")) {
        const std::string& line = current_line();
        if (starts_with("User Placement Column")) {
            use.parse_user_column(value_after_colon(line).c_str());
        } else if (starts_with("User Placement Row")) {
            use.parse_user_row(value_after_colon(line).c_str());
        } else if (starts_with("Property List")) {
            read_property_list(use);
        }
    }
    cx_.project.mark_modified(&use);
}

void Qx3_Text_Diagram_Reader::read_state_list(Qx3_OSTN& ostn) {
    while (next_line() && !is_end_of("State List")) {
        const std::int32_t number = number_in(current_line());
        if (number == 0) {
            continue;
        }
        const Qx_Ref<Qx_Pool_Item> item = find_by_old_id(cx_.state_pairs, number);
        auto* state = element_as<Qx3_State>(item.get());
        if (state == nullptr) {
            add_message(msg_no_such_item, nullptr, text_severity);
            continue;
        }
        const Qx_Ref<Qx3_State_Use> use = cx_.project.create_state_use(*state, ostn, true);
        if (use) {
            register_element_number(*use);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Junctions

Qx3_Junction_Fan Qx3_Text_Diagram_Reader::cardinality_value() {
    const std::string value = value_after_colon(current_line());
    if (starts_with("Fan In", value)) {
        return Qx3_Junction::fan_in;
    }
    if (!starts_with("Fan Out", value)) {
        add_message(msg_bad_type, nullptr, text_severity);
    }
    return Qx3_Junction::fan_out;
}

Qx3_Junction_Type Qx3_Text_Diagram_Reader::junction_type_value() {
    struct Word {
        std::string_view word;
        Qx3_Junction_Type value;
    };
    // "Async." before "Sync.": neither is a prefix of the other, the order is the format's.
    static constexpr Word words[] = {{"Async. AND", Qx3_Junction_Type::async_and},
                                     {"Async. OR", Qx3_Junction_Type::async_or},
                                     {"Sync. AND", Qx3_Junction_Type::sync_and},
                                     {"Sync. OR", Qx3_Junction_Type::sync_or},
                                     {"XOR", Qx3_Junction_Type::exclusive_or}};
    const std::string value = value_after_colon(current_line());
    for (const Word& word : words) {
        if (starts_with(word.word, value)) {
            return word.value;
        }
    }
    add_message(msg_bad_type, nullptr, text_severity);
    return Qx3_Junction_Type::async_and;
}

void Qx3_Text_Diagram_Reader::read_junction_list(Qx3_Process_Flow& flow) {
    show_counts();
    reader_.pools().note_counter_was_zero(Qx3_Text_Pool_Reader::Counter_Kind::junction);
    read_element_list("Junction List", "Junction",
                      [&](std::int32_t number) { read_junction(flow, number); });
}

void Qx3_Text_Diagram_Reader::read_junction(Qx3_Process_Flow& flow, std::int32_t number) {
    Qx3_Junction_Type type = Qx3_Junction_Type::async_and;
    std::int32_t label_number = 0;
    std::optional<Qx3_Junction_Fan> fan; // none until a cardinality is read
    while (next_line() && !is_end_of("Junction")) {
        if (starts_with("Cardinality")) {
            fan = cardinality_value();
            break;
        }
        if (starts_with("Type")) {
            type = junction_type_value();
        } else if (starts_with("ID")) {
            label_number = leading_number(junction_label_digits(current_line()));
        }
    }
    const Qx_Ref<Qx3_Junction> junction =
        !fan ? nullptr : cx_.project.create_junction(flow, *fan, type);
    if (!junction) {
        // No junction: the entry ends here.
        add_message(msg_no_cardinality, nullptr, text_severity);
        return;
    }
    cx_.element_pairs.add(junction->id(), number);
    set_incoming_junction_number(*junction, label_number);
    if (!is_end_of("Junction")) {
        read_junction_keys(*junction);
    }
    reader_.simulation().add_simulation_owner(junction->id());
    cx_.project.mark_modified(junction.get());
}

void Qx3_Text_Diagram_Reader::set_incoming_junction_number(Qx3_Junction& junction,
                                                           std::int32_t number) {
    if (!reader_.pools().keeps_incoming_numbers() || number <= 0) {
        return;
    }
    set_junction_number(junction, number);
    reader_.pools().adjust_number_counter(Qx3_Text_Pool_Reader::Counter_Kind::junction, number);
}

void Qx3_Text_Diagram_Reader::read_junction_keys(Qx3_Junction& junction) {
    while (next_line() && !is_end_of("Junction")) {
        const std::string& line = current_line();
        if (starts_with("User Placement Column")) {
            junction.parse_user_column(value_after_colon(line).c_str());
        } else if (starts_with("User Placement Row")) {
            junction.parse_user_row(value_after_colon(line).c_str());
        } else if (starts_with("Glossary")) {
            read_glossary_into(junction.description(), "Glossary");
        } else if (starts_with("Elaboration")) {
            reader_.pools().read_elaboration(junction.elaboration());
        } else if (starts_with("ID")) {
            set_incoming_junction_number(junction, leading_number(junction_label_digits(line)));
        } else if (starts_with("Type")) {
            junction.set_type(junction_type_value());
        } else if (starts_with("Note List")) {
            read_element_note_list(junction);
        } else if (starts_with("Property List")) {
            read_property_list(junction);
        }
    }
}

void Qx3_Text_Diagram_Reader::read_element_note_list(Qx_Info_Component& element) {
    while (next_line() && !is_end_of("Note List")) {
        const Qx_Ref<Qx_Pool_Item> item = reader_.find_or_make_listed_item(
            cx_.project.note_pool(), reader_.note_pairs, reader_.note_names);
        if (auto* note = element_as<Qx_Note>(item.get())) {
            element.add_note(note);
        }
    }
    expect_end("Note List");
}
