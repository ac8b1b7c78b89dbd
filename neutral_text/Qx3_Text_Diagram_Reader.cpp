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
#include "model/Qx_Load_Hold.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Ref.h"
#include "neutral_text/Qx3_Import_Context.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/Qx3_Text_Element_Numbers.h"
#include "neutral_text/Qx3_Text_Link_Reader.h"
#include "neutral_text/Qx3_Text_Pool_Reader.h"
#include "neutral_text/Qx3_Text_Referent_Reader.h"
#include "neutral_text/Qx3_Text_Sim_Reader.h"
#include "neutral_text/Qx_Text_Source.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Message codes of the diagram blocks.
constexpr std::int32_t msg_no_cardinality = 102;
// A "Parent" that lies inside the diagram or below it would close a loop of decompositions.
constexpr std::int32_t msg_parent_in_own_subtree = 109;

// A Type line starts from the role value, and only the objective value leads to a change, so an
// unknown view word has the same effect on the diagram as the role view.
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
    // The search runs to the first digit, then steps back over one sign. In "ID  J-4" the J is at
    // 4 and the digit at 6, so at goes back to 5 and the result is "-4". Without a digit, at
    // reaches the line's length, where substr() is still allowed and gives the empty text.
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

void Qx3_Text_Diagram_Reader::read_diagram_list(std::string_view keyword) {
    text_.show_counts();
    while (text_.next_line() && !text_.is_end_of(keyword) && job_status_.abort == 0) {
        if (text_.starts_with("Scenario")) {
            read_diagram("Scenario");
        } else if (text_.starts_with("OSTN")) {
            read_diagram("OSTN");
        } else if (text_.starts_with("Decomp")) {
            read_diagram("Decomp");
        }
        // A model built in memory is written a diagram at a time, so that the largest diagram,
        // not the model, bounds what the read holds; what the diagram's simulation records name
        // is known by then, as a rule, and remapped first.
        if (Qx_Load_Hold::defers_first_writes(cx_.project)) {
            sim_.remap_settled_owners();
            Qx_Build_Hold::let_go(cx_.project);
        }
    }
    // No further block can bring a missing use now, so Parent lines still waiting are dropped
    // after this last look.
    check_waiting_parents(true);
    text_.expect_end(keyword);
}

// Reads one block: gets the diagram its number stands for, fills it from the keys, then joins the
// referents that waited for later elements of the block. A number of 0 counts as missing, and no
// diagram is made for it.
void Qx3_Text_Diagram_Reader::read_diagram(std::string_view kind) {
    // Before the numbers of a text that numbers per diagram start again.
    check_waiting_parents(false);
    numbers_.start_diagram();
    // Attachments wait only for elements of their own block, so any left from an earlier block
    // must not be matched with this block's numbers.
    referents_.forget_pending_attachments();
    const std::int32_t number = text_.number_in(text_.current_line());
    if (number == 0) {
        text_.add_message(Qx_Text_Source::msg_no_number, nullptr, Qx_Text_Source::text_severity);
        return;
    }
    Qx_Ref<Qx3_Diagram> diagram;
    // A referent may have made the diagram already. If number 7 is paired with id 120, diagram 120
    // is loaded and filled; making another would leave the referent on an empty one.
    if (const std::uint32_t id = cx_.diagram_pairs.new_id_for(number); id != 0) {
        diagram = cx_.project.load_diagram(id);
    }
    if (!diagram) {
        // Scenario and Decomp blocks both become process flows; what ties a flow to the use it
        // decomposes is its Parent line. The name stays empty until the Name line is read.
        if (kind == "OSTN") {
            diagram = cx_.project.create_ostn("");
        } else {
            diagram = cx_.project.create_process_flow("");
        }
        if (!diagram) {
            text_.add_message(Qx_Text_Source::msg_cannot_create, nullptr,
                              Qx_Text_Source::text_severity);
            return;
        }
    }
    // Paired before the keys are read, so that a line in this block or a later one that gives this
    // number finds this diagram.
    cx_.diagram_pairs.add(diagram->id(), number);
    block_kind_ = kind;
    block_number_ = number;
    read_diagram_keys(*diagram, kind);
    // Runs once the block's elements have been read, so that an attachment to a later element can
    // be resolved.
    referents_.attach_pending_referents();
    text_.show_counts();
}

// Tests the keys shared by both kinds of diagram first and hands the rest to read_flow_key() or
// read_ostn_key(), depending on which cast succeeded. Keys that open a list or block pass control
// to a reader that takes the lines of that part.
void Qx3_Text_Diagram_Reader::read_diagram_keys(Qx3_Diagram& diagram, std::string_view kind) {
    auto* const flow = element_as<Qx3_Process_Flow>(&diagram);
    auto* const ostn = element_as<Qx3_OSTN>(&diagram);
    while (text_.next_line() && !text_.is_end_of(kind)) {
        const std::string& line = text_.current_line();
        if (line.empty()) {
            continue;
        }
        if (text_.starts_with("Name")) {
            set_diagram_name(diagram, text_.value_after_colon(line));
        } else if (text_.starts_with("Decomp-rightmost")) {
            // Looked up at once and not kept waiting, so the element must stand earlier in the
            // text; an unknown number gives id 0 and the line is passed over.
            if (const std::uint32_t id = cx_.element_pairs.new_id_for(
                    text_.number_in(line, Qx_Text_Source::Past_Range::none));
                id != 0) {
                diagram.set_plug_exit_id(id);
                diagram.mark_imported();
            }
        } else if (text_.starts_with("Parent")) {
            read_diagram_parent(diagram);
        } else if (text_.starts_with("Label")) {
            diagram.set_label(text_.value_after_colon(line).c_str());
        } else if (text_.starts_with("Creator")) {
            diagram.set_creator(text_.value_after_colon(line).c_str());
        } else if (text_.starts_with("Revision Number")) {
            diagram.set_revision_number(static_cast<std::uint32_t>(text_.number_in(line)));
        } else if (text_.starts_with("Review Status")) {
            diagram.set_review_status(text_.review_status());
        } else if (text_.starts_with("Property List")) {
            text_.read_property_list(diagram);
        } else if (text_.starts_with("Purpose")) {
            text_.read_glossary_into(diagram.obtain_purpose(), "Purpose");
        } else if (text_.starts_with("Viewpoint")) {
            text_.read_glossary_into(diagram.obtain_viewpoint(), "Viewpoint");
        } else if (text_.starts_with("Context")) {
            text_.read_glossary_into(diagram.obtain_context(), "Context");
        } else if (text_.starts_with("Description")) {
            text_.read_glossary_into(diagram.description(), "Description");
        } else if (text_.starts_with("Note List")) {
            text_.read_note_list(diagram);
        } else if (text_.starts_with("Source List")) {
            text_.read_source_list(diagram);
        } else if (text_.starts_with("Referent List")) {
            referents_.read_referent_list(diagram);
        } else if (text_.starts_with("Elaboration")) {
            pools_.read_elaboration(diagram.elaboration());
        } else if (flow != nullptr) {
            read_flow_key(*flow);
        } else if (ostn != nullptr) {
            read_ostn_key(*ostn);
        }
    }
    // A Parent line that still waits has set nothing, so its diagram is numbered as a top-level
    // one too, and check_waiting_parents() does not change that later.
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

// The plain Process List gives a number per line and no keys, while each entry of the Process
// Occurrence List is a block with its own end line. Both make uses in the flow.
void Qx3_Text_Diagram_Reader::read_flow_key(Qx3_Process_Flow& flow) {
    if (text_.starts_with("Process List")) {
        read_process_list(flow);
    } else if (text_.starts_with("Process Occurrence List")) {
        read_process_occurrence_list(flow);
    } else if (text_.starts_with("Junction List")) {
        read_junction_list(flow);
    } else if (text_.starts_with("Link List")) {
        links_.read_link_list(flow);
    } else if (text_.starts_with("Type")) {
        read_diagram_view(flow);
    }
}

void Qx3_Text_Diagram_Reader::read_ostn_key(Qx3_OSTN& ostn) {
    if (text_.starts_with("State Occurrence List")) {
        read_state_occurrence_list(ostn);
    } else if (text_.starts_with("State List")) {
        read_state_list(ostn);
    } else if (text_.starts_with("Transition Arc List")) {
        links_.read_transition_arc_list(ostn);
    }
}

void Qx3_Text_Diagram_Reader::set_diagram_name(Qx3_Diagram& diagram, const std::string& name) {
    std::string result = name;
    // Two merge modes avoid a second diagram under a known name: if "Main" is in diagram_names,
    // the diagram gets what affixed_name("Main") returns. In the other modes "Main" is taken
    // unchanged.
    const std::int32_t mode = cx_.session.merge_mode;
    if (mode == Qx_Import_Info::merge_use_incoming || mode == Qx_Import_Info::merge_prompt) {
        if (cx_.diagram_names.find(name) != nullptr) {
            result = cx_.affixed_name(name);
        }
    }
    diagram.set_name(result.c_str());
}

// A Parent line names the decomposed use in one of two ways: by element number, written after a
// hash sign, or by the word State or Process with the number of a pool item. If parent_use() finds
// the use, the parent is handled now; otherwise the line is kept in waiting_parents_.
void Qx3_Text_Diagram_Reader::read_diagram_parent(Qx3_Diagram& diagram) {
    const std::string& line = text_.current_line();
    const bool names_element = Qx_Text_Source::first_number_follows_hash(line);
    Parent_Line parent;
    parent.number = text_.number_in(line, names_element ? Qx_Text_Source::Past_Range::none
                                                        : Qx_Text_Source::Past_Range::largest);
    if (parent.number == 0) {
        return;
    }
    parent.value = text_.value_after_colon(line);
    if (!names_element) {
        // "Object" and any other word name nothing a diagram decomposes.
        if (text_.starts_with("State", parent.value)) {
            parent.form = Parent_Line::Form::state;
        } else if (text_.starts_with("Process", parent.value)) {
            parent.form = Parent_Line::Form::process;
        } else {
            return;
        }
    }
    // A waiting line is looked at again when its block is over and another line is current, so it
    // must carry all that the later check and its message need.
    parent.diagram_id = diagram.id();
    parent.kind = block_kind_;
    parent.diagram_number = block_number_;
    parent.line = text_.line_counter();
    if (const Qx_Ref<Qx3_Linkable> use = parent_use(parent)) {
        set_diagram_parent(diagram, *use, parent);
    } else {
        waiting_parents_.push_back(std::move(parent));
    }
}

// Gives null while the element number has no pair, the pool item is unknown or of another type, or
// the item has no use yet. In the word forms the first use in the item's list stands for the item.
Qx_Ref<Qx3_Linkable> Qx3_Text_Diagram_Reader::parent_use(const Parent_Line& parent) {
    if (parent.form == Parent_Line::Form::element) {
        const std::uint32_t id = cx_.element_pairs.new_id_for(parent.number);
        return id == 0 ? nullptr : cx_.project.load_linkable(id);
    }
    Qx_Ref<Qx3_Linkable> first_use;
    if (parent.form == Parent_Line::Form::state) {
        const Qx_Ref<Qx_Pool_Item> item = text_.find_by_old_id(cx_.state_pairs, parent.number);
        if (auto* state = element_as<Qx3_State>(item.get())) {
            auto uses = state->state_uses();
            if (uses->count() > 0) {
                Qx3_State_Use* use = uses->item_at(0);
                // adopt() takes over a reference without counting it, so one is added first;
                // otherwise the release by first_use would use up a reference that belongs to the
                // list.
                use->add_reference();
                first_use = Qx_Ref<Qx3_Linkable>::adopt(use);
            }
        }
    } else {
        const Qx_Ref<Qx_Pool_Item> item = text_.find_by_old_id(cx_.process_pairs, parent.number);
        if (auto* process = element_as<Qx3_UOB>(item.get())) {
            auto uses = process->uob_uses();
            if (uses->count() > 0) {
                Qx3_Uob_Use* use = uses->item_at(0);
                use->add_reference();
                first_use = Qx_Ref<Qx3_Linkable>::adopt(use);
            }
        }
    }
    return first_use;
}

// Makes the use the diagram's parent if their kinds fit: a process flow decomposes a process use,
// an OSTN a state use. A misfit is passed over without a message, a loop with one.
void Qx3_Text_Diagram_Reader::set_diagram_parent(Qx3_Diagram& diagram, Qx3_Linkable& use,
                                                 const Parent_Line& parent) {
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
    // Tested before the parent is set, because afterwards the diagram would already lie below
    // itself.
    if (element_lies_in_or_below(use, diagram)) {
        // For a Decomp block with number 4 and name Weld and the value "Process 3" the text is:
        // Decomp 4 "Weld", Parent "Process 3": the Parent line was passed over. It is reported at
        // the Parent line's own place, as the reader may be far beyond it.
        const std::string detail = parent.kind + " " + std::to_string(parent.diagram_number) +
                                   " \"" + diagram.name() + "\", Parent \"" + parent.value +
                                   "\": the Parent line was passed over.";
        text_.add_message_at(msg_parent_in_own_subtree, detail.c_str(),
                             Qx_Text_Source::text_severity, parent.line);
        return;
    }
    if (flow_parent) {
        flow->set_parent_uob_use(process_use);
    } else {
        ostn->set_parent_state_use(state_use);
    }
}

// Looks again at each waiting Parent line. One whose use is now found leaves the list; one still
// without a use stays only if a later block can bring it. read_diagram() calls this before it
// reads a block, and read_diagram_list() once at the end with list_end set.
void Qx3_Text_Diagram_Reader::check_waiting_parents(bool list_end) {
    std::vector<Parent_Line> still_waiting;
    for (Parent_Line& parent : waiting_parents_) {
        const Qx_Ref<Qx3_Linkable> use = parent_use(parent);
        if (!use) {
            // A pool item can get its first use in a later diagram, so the word forms may wait on.
            // An element number may wait only where numbers span the text: with numbering per
            // diagram, 15 in the next block is another element than the 15 meant here.
            const bool may_come =
                parent.form != Parent_Line::Form::element || numbers_.numbers_span_text();
            if (!list_end && may_come) {
                still_waiting.push_back(std::move(parent));
            }
            continue;
        }
        // Only a loop is told (set_diagram_parent refuses it); a use the diagram could take
        // changes nothing, as the line named nothing when it was read.
        const Qx_Ref<Qx3_Diagram> diagram = cx_.project.load_diagram(parent.diagram_id);
        if (diagram && element_lies_in_or_below(*use, *diagram)) {
            set_diagram_parent(*diagram, *use, parent);
        }
    }
    waiting_parents_ = std::move(still_waiting);
}

// Only an objective view changes anything, and it needs the parent use, so the Parent line has to
// come before this one in the text. Without a parent, or for a word that is neither view, the flow
// stays as it is.
void Qx3_Text_Diagram_Reader::read_diagram_view(Qx3_Process_Flow& flow) {
    const std::string value = text_.value_after_colon(text_.current_line());
    std::int32_t view = role_view_value;
    if (text_.starts_with("Objective View", value)) {
        view = objective_view_value;
    } else if (!text_.starts_with("Role View", value)) {
        text_.add_message(Qx_Text_Source::msg_bad_type, nullptr, Qx_Text_Source::text_severity);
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

Qx_Ref<Qx_Pool_Item> Qx3_Text_Diagram_Reader::numbered_entry_item(const Qx_Import_Pair_List& pairs,
                                                                  std::string_view type_name) {
    const std::int32_t number = text_.number_in(text_.current_line());
    if (number == 0) {
        text_.add_message(Qx_Text_Source::msg_no_number, nullptr, Qx_Text_Source::text_severity);
        return {};
    }
    Qx_Ref<Qx_Pool_Item> item = text_.find_by_old_id(pairs, number);
    // A number may lead to an item of another type, so the type is checked too. Both failures are
    // reported here and give null, so callers need no message of their own and go on to the next
    // line.
    if (!item || !item->is_a(type_name)) {
        text_.add_message(Qx_Text_Source::msg_no_such_item, nullptr, Qx_Text_Source::text_severity);
        return {};
    }
    return item;
}

// Makes a use of an already known process for each entry and lets read_process_occurrence() take
// the entry's lines. An entry naming an unknown process makes no use.
void Qx3_Text_Diagram_Reader::read_process_occurrence_list(Qx3_Process_Flow& flow) {
    while (text_.next_line() && !text_.is_end_of("Process Occurrence List")) {
        if (!text_.starts_with("Process")) {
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
            text_.add_message(Qx_Text_Source::msg_cannot_create, nullptr,
                              Qx_Text_Source::text_severity);
        }
        text_.show_counts();
    }
}

void Qx3_Text_Diagram_Reader::read_process_occurrence(Qx3_Uob_Use& use) {
    // Comes before the keys, because links, referents and Parent lines find the use by its element
    // number.
    numbers_.register_element_number(use);
    while (text_.next_line() && !text_.is_end_of("Process")) {
        const std::string& line = text_.current_line();
        // Must be tested before "ID", which "IDEF0 Ref" also starts with; the other way round the
        // reference would be read as the use's number.
        if (text_.starts_with("IDEF0 Ref")) {
            use.set_idef0_ref(text_.value_after_colon(line).c_str());
        } else if (text_.starts_with("ID")) {
            // In the combine mode the text's number is ignored and the use keeps the one it has.
            if (cx_.session.merge_mode != Qx_Import_Info::merge_combine) {
                use.set_number(Qx3_Text_Section::number_after_first_blank(text_, line));
            }
        } else if (text_.starts_with("User Placement Column")) {
            use.parse_user_column(text_.value_after_colon(line).c_str());
        } else if (text_.starts_with("User Placement Row")) {
            use.parse_user_row(text_.value_after_colon(line).c_str());
        } else if (text_.starts_with("Elaboration")) {
            // A use's elaboration starts as a copy of its process's; the text gives all of it.
            Qx_Ref<Qx3_Elab> elaboration = use.elaboration();
            if (elaboration != nullptr && !elaboration->holds_nothing()) {
                elaboration->clear();
            }
            pools_.read_elaboration(std::move(elaboration));
        } else if (text_.starts_with("Property List")) {
            text_.read_property_list(use);
        }
    }
    use.mark_imported();
}

// Each line with a number makes one use and registers its element number; no keys are read for it.
// Lines without a number are skipped in silence, while a number that leads to no process is
// reported.
void Qx3_Text_Diagram_Reader::read_process_list(Qx3_Process_Flow& flow) {
    while (text_.next_line() && !text_.is_end_of("Process List")) {
        const std::int32_t number = text_.number_in(text_.current_line());
        if (number == 0) {
            continue;
        }
        const Qx_Ref<Qx_Pool_Item> item = text_.find_by_old_id(cx_.process_pairs, number);
        auto* process = element_as<Qx3_UOB>(item.get());
        if (process == nullptr) {
            text_.add_message(Qx_Text_Source::msg_no_such_item, nullptr,
                              Qx_Text_Source::text_severity);
            continue;
        }
        const Qx_Ref<Qx3_Uob_Use> use = cx_.project.create_uob_use(*process, flow, true);
        if (use) {
            numbers_.register_element_number(*use);
        }
    }
}

void Qx3_Text_Diagram_Reader::read_state_occurrence_list(Qx3_OSTN& ostn) {
    while (text_.next_line() && !text_.is_end_of("State Occurrence List")) {
        if (!text_.starts_with("State")) {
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
            text_.add_message(Qx_Text_Source::msg_cannot_create, nullptr,
                              Qx_Text_Source::text_severity);
        }
        text_.show_counts();
    }
}

// Takes placement and property list only; there is no ID or Elaboration key as there is for
// process uses.
void Qx3_Text_Diagram_Reader::read_state_occurrence(Qx3_State_Use& use) {
    numbers_.register_element_number(use);
    while (text_.next_line() && !text_.is_end_of("State")) {
        const std::string& line = text_.current_line();
        if (text_.starts_with("User Placement Column")) {
            use.parse_user_column(text_.value_after_colon(line).c_str());
        } else if (text_.starts_with("User Placement Row")) {
            use.parse_user_row(text_.value_after_colon(line).c_str());
        } else if (text_.starts_with("Property List")) {
            text_.read_property_list(use);
        }
    }
    use.mark_imported();
}

// Works like read_process_list(), but with the state pairs: the number must lead to a known state,
// or the line is reported and makes no use.
void Qx3_Text_Diagram_Reader::read_state_list(Qx3_OSTN& ostn) {
    while (text_.next_line() && !text_.is_end_of("State List")) {
        const std::int32_t number = text_.number_in(text_.current_line());
        if (number == 0) {
            continue;
        }
        const Qx_Ref<Qx_Pool_Item> item = text_.find_by_old_id(cx_.state_pairs, number);
        auto* state = element_as<Qx3_State>(item.get());
        if (state == nullptr) {
            text_.add_message(Qx_Text_Source::msg_no_such_item, nullptr,
                              Qx_Text_Source::text_severity);
            continue;
        }
        const Qx_Ref<Qx3_State_Use> use = cx_.project.create_state_use(*state, ostn, true);
        if (use) {
            numbers_.register_element_number(*use);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Junctions

Qx3_Junction_Fan Qx3_Text_Diagram_Reader::cardinality_value() {
    // A value that is neither of the two known words is reported and still gives fan out, so the
    // junction can be made all the same.
    const std::string value = text_.value_after_colon(text_.current_line());
    if (text_.starts_with("Fan In", value)) {
        return Qx3_Junction::fan_in;
    }
    if (!text_.starts_with("Fan Out", value)) {
        text_.add_message(Qx_Text_Source::msg_bad_type, nullptr, Qx_Text_Source::text_severity);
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
    const std::string value = text_.value_after_colon(text_.current_line());
    // The first word that the value starts with decides. With no match the result is async_and,
    // the type read_junction() also assumes when no Type line comes before the cardinality.
    for (const Word& word : words) {
        if (text_.starts_with(word.word, value)) {
            return word.value;
        }
    }
    text_.add_message(Qx_Text_Source::msg_bad_type, nullptr, Qx_Text_Source::text_severity);
    return Qx3_Junction_Type::async_and;
}

void Qx3_Text_Diagram_Reader::read_junction_list(Qx3_Process_Flow& flow) {
    text_.show_counts();
    // Must come before the junctions are read, since their numbers go to the same counter through
    // adjust_number_counter().
    pools_.note_counter_was_zero(Qx3_Text_Pool_Reader::Counter_Kind::junction);
    numbers_.read_element_list("Junction List", "Junction",
                               [&](std::int32_t number) { read_junction(flow, number); });
}

// A junction cannot be made without its fan, so the loop only collects type and number up to the
// Cardinality line; then the junction is made and read_junction_keys() takes the rest of the
// entry. "ID  J3", "Type: XOR" and "Cardinality: Fan In" make a fan-in junction of type
// exclusive_or, which is then offered number 3. Other keys before the cardinality are passed over.
void Qx3_Text_Diagram_Reader::read_junction(Qx3_Process_Flow& flow, std::int32_t number) {
    Qx3_Junction_Type type = Qx3_Junction_Type::async_and;
    std::int32_t label_number = 0;
    std::optional<Qx3_Junction_Fan> fan; // none until a cardinality is read
    while (text_.next_line() && !text_.is_end_of("Junction")) {
        if (text_.starts_with("Cardinality")) {
            fan = cardinality_value();
            break;
        }
        if (text_.starts_with("Type")) {
            type = junction_type_value();
        } else if (text_.starts_with("ID")) {
            label_number = text_.leading_number(junction_label_digits(text_.current_line()));
        }
    }
    // fan is still none when the entry ended without a Cardinality line. Nothing is made then, and
    // the element number gets no pair.
    const Qx_Ref<Qx3_Junction> junction =
        !fan ? nullptr : cx_.project.create_junction(flow, *fan, type);
    if (!junction) {
        // No junction: the entry ends here.
        text_.add_message(msg_no_cardinality, nullptr, Qx_Text_Source::text_severity);
        return;
    }
    cx_.element_pairs.add(junction->id(), number);
    set_incoming_junction_number(*junction, label_number);
    // The loop above stopped at the Cardinality line, so the keys behind it are still unread.
    if (!text_.is_end_of("Junction")) {
        read_junction_keys(*junction);
    }
    sim_.add_simulation_owner(junction->id());
    junction->mark_imported();
}

void Qx3_Text_Diagram_Reader::set_incoming_junction_number(Qx3_Junction& junction,
                                                           std::int32_t number) {
    // Number 0 means that no label was read, and a label such as "J-4" gives a negative one;
    // neither replaces the number the junction has. When a number is set, the counter must be
    // adjusted with it, so that the two stay in step.
    if (!pools_.keeps_incoming_numbers() || number <= 0) {
        return;
    }
    Qx3_Text_Section::set_junction_number(junction, number);
    pools_.adjust_number_counter(Qx3_Text_Pool_Reader::Counter_Kind::junction, number);
}

// Reads what stands behind the Cardinality line. Type and ID may come here as well; they act on
// the finished junction at once, so a type read here replaces the one it was made with, and a
// number still has to pass the test in set_incoming_junction_number().
void Qx3_Text_Diagram_Reader::read_junction_keys(Qx3_Junction& junction) {
    while (text_.next_line() && !text_.is_end_of("Junction")) {
        const std::string& line = text_.current_line();
        if (text_.starts_with("User Placement Column")) {
            junction.parse_user_column(text_.value_after_colon(line).c_str());
        } else if (text_.starts_with("User Placement Row")) {
            junction.parse_user_row(text_.value_after_colon(line).c_str());
        } else if (text_.starts_with("Glossary")) {
            text_.read_glossary_into(junction.description(), "Glossary");
        } else if (text_.starts_with("Elaboration")) {
            pools_.read_elaboration(junction.elaboration());
        } else if (text_.starts_with("ID")) {
            set_incoming_junction_number(junction,
                                         text_.leading_number(junction_label_digits(line)));
        } else if (text_.starts_with("Type")) {
            junction.set_type(junction_type_value());
        } else if (text_.starts_with("Note List")) {
            pools_.read_element_note_list(junction);
        } else if (text_.starts_with("Property List")) {
            text_.read_property_list(junction);
        }
    }
}
