/*
 * Writes an IDEF3 project's pools and model sections through one text formatter, with the
 * print_fields and print_details bits choosing the parts. write_model_sections goes from the node
 * lists to the scenarios and then the OSTNs; each top-level diagram starts a walk that queues its
 * decompositions and reports the queue one by one. In a precedence walk a router lays out the
 * diagram and Routed_Walk turns its links into queue order. Scenario and OSTN reports both begin
 * with write_diagram_frame, which sets the page diagram before it opens a page. Abort is tested
 * between sections and between diagrams.
 */
#include "reports/Qx3_Report_Builder.h"

#include "idef3/Component_Node_List.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Switch.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Hierarchy.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_OSTN_Router.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_PF_Router.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Indented_Node.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Virtual_Property.h"
#include "model/W_TStack.h"
#include "options/Options_File.h"
#include "options/UI3_Diagram_Options.h"
#include "options/UI3_User_Options.h"
#include "reports/Qx_Text_Formatter.h"

#include <set>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr std::string_view two_blanks = "  ";
constexpr int routed_stack_capacity = 50;
constexpr int routed_stack_growth = 50;

// The picture of a diagram in a word processor's document: a field that includes the
// metafile the printout writes beside the report.
constexpr std::string_view picture_field_start =
    "{\\field{\\*\\fldinst { INCLUDEPICTURE \"images/dgm";
// The doubled backslashes have two layers: C++ halves them, and RTF reads the remaining pair as
// one literal backslash. The field instruction therefore ends in the switches \* MERGEFORMAT and
// \d, so changing the number of backslashes breaks the field.
constexpr std::string_view picture_field_end =
    ".wmf\"\\\\* MERGEFORMAT \\\\d }}{\\fldrslt {\\lang1024 }}}";

// A leading '@' hides a property from the report: "@tmp" is hidden, "tmp@" is shown. The empty
// test comes first because front() must not be called on an empty string, and an unnamed property
// counts as shown.
bool is_hidden_name(const std::string& name) {
    return !name.empty() && name.front() == '@';
}

// Takes out of list the first element with the greatest row.
Qx3_Routed_Elmt* take_lowest_placed(W_TList<Qx3_Routed_Elmt>& list) {
    // best < 0 marks that nothing is chosen yet, so the first element is taken whatever its row.
    // The strict comparison keeps the earlier of two equals: rows 2, 5, 5 give index 1. An empty
    // list gives null, which ends the callers' loops.
    int best = -1;
    int best_row = 0;
    for (int i = 0; i < list.count(); ++i) {
        const Qx3_Routed_Elmt* element = list.item_at(i);
        if (best < 0 || element->row > best_row) {
            best = i;
            best_row = element->row;
        }
    }
    return best < 0 ? nullptr : list.remove_at(best);
}

// A referent that hangs on another element has a nonzero attached id. The routed walk skips such
// referents both as starting points and in its final sweep.
bool is_attached_referent(const Qx3_Linkable& component) {
    const auto* referent = element_as<Qx3_Referent>(&component);
    return referent != nullptr && referent->attached_element_id() != 0;
}

} // namespace

Qx3_Report_Builder::Qx3_Report_Builder(Qx3_Project& project, Qx_Text_Formatter& formatter,
                                       Qx_Job_Status& status, std::uint32_t print_fields,
                                       std::uint32_t print_details, std::uint8_t node_order)
    : Qx_Report_Builder(project, formatter, status, print_fields, print_details),
      project3_(project), node_order_(node_order),
      walk_order_(user_options().diagram_options().decomp_print_order) {}

Qx3_Report_Builder::~Qx3_Report_Builder() = default;

// --- pools

void Qx3_Report_Builder::write_pools() {
    // The sections come out in the order of this table, whatever the order of the bits. The base
    // class's pools follow after the IDEF3 ones, and that call is made even when the job was
    // aborted, so it is left to the base to deal with an abort.
    update_progress();
    struct Section {
        std::uint32_t bit;
        Qx_Pool& pool;
        std::string_view title;
    };
    const Section sections[] = {
        {field_process_pool, project3_.uob_pool(), report_text::process_pool},
        {field_object_pool, project3_.object_pool(), report_text::object_pool},
        {field_state_pool, project3_.state_pool(), report_text::state_pool},
        {field_fact_pool, project3_.fact_pool(), report_text::fact_pool},
        {field_property_pool, project3_.property_pool(), report_text::property_pool},
    };
    for (const Section& section : sections) {
        if (!aborted() && (print_fields() & section.bit) != 0) {
            write_pool_section(section.pool, section.title);
        }
    }
    Qx_Report_Builder::write_pools();
}

std::unique_ptr<W_TList<Qx_Message>> Qx3_Report_Builder::usage_messages(Qx_Pool_Item& item) {
    return item.attached_to_messages_short();
}

void Qx3_Report_Builder::write_item_extras(Qx_Pool_Item& item) {
    update_progress();
    // The handler is picked by the item's real kind. Elaborations and simulation data depend on
    // their detail bits, while an object's properties and a state's constraints are written
    // without a test here.
    on_element_kind(
        item,
        [this](Qx3_UOB& uob) {
            // The IDEF0 reference shares the bit of the dates, so it appears and disappears with
            // them. An empty reference still gets its line, with the "none" text as the value.
            if ((print_details() & detail_dates) != 0) {
                write_label_line(report_text::idef0_ref,
                                 uob.idef0_ref().empty() ? report_text::none
                                                         : std::string_view(uob.idef0_ref()),
                                 0);
            }
            if ((print_details() & detail_elaboration) != 0) {
                write_elaboration(uob.elaboration(), 0);
            }
        },
        [this](Qx3_Object& object) {
            if ((print_details() & detail_elaboration) != 0) {
                write_elaboration(object.elaboration(), 0);
            }
            write_properties(object);
            if ((print_details() & detail_simulation) != 0) {
                write_object_sim_info(object);
            }
        },
        [this](Qx3_State& state) {
            update_progress();
            write_state_constraints(state);
        });
}

void Qx3_Report_Builder::write_state_constraints(Qx3_State& state) {
    write_related_list(state.entry_constraints(), report_text::entry_constraints, 0, nullptr);
    write_related_list(state.state_constraints(), report_text::state_constraints, 0, nullptr);
    write_related_list(state.exit_constraints(), report_text::exit_constraints, 0, nullptr);
}

void Qx3_Report_Builder::write_elaboration(Qx_Ref<Qx3_Elab>&& held, int level) {
    update_progress();
    // An element without an elaboration writes nothing, not even headings. The caller's temporary
    // keeps the elaboration alive until the three lists have been written.
    if (!held) {
        return;
    }
    write_contents_list(held->object_uses(), report_text::objects, level, nullptr);
    write_related_list(held->facts(), report_text::facts, level, nullptr);
    write_related_list(held->constraints(), report_text::constraints, level, nullptr);
}

void Qx3_Report_Builder::write_properties(Qx_Property_Mixin& component) {
    // The visible uses are gathered before anything is written, so that a component with only
    // hidden properties gets no heading and the loop below knows which entry is last. The gathered
    // pointers are plain ones into this list, so uses has to stay in scope until the end of the
    // method.
    const std::unique_ptr<Qx_TList<Qx_Property_Use>> uses = component.property_uses();
    std::vector<Qx_Property_Use*> shown;
    for (W_TNode<Qx_Component>* node = uses->nodes().head(); node != nullptr; node = node->next) {
        auto* use = element_as<Qx_Property_Use>(node->item);
        if (use != nullptr && !is_hidden_name(use->name())) {
            shown.push_back(use);
        }
    }
    if (shown.empty()) {
        return;
    }
    Qx_Text_Formatter& out = formatter();
    if (out.needs_page_break(0, 1, 3)) {
        out.new_page();
    }
    out.use_sub_title_style();
    out.set_indents_in_tabs(0, 0, 0);
    out.write_text(report_text::properties, true);
    update_progress();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        Qx_Property_Use& use = *shown[i];
        out.use_body_style();
        out.set_indents_in_tabs(1, 0, 0);
        out.use_character_format(item_name_style());
        out.write_text(use.name(), false);
        out.use_plain();
        out.write_text(":", false);
        out.write_text(two_blanks, false);
        if (const std::unique_ptr<Qx_Virtual_Property> fields = use.to_virtual_property()) {
            out.write_text(fields->description(), true);
        }
        // Blank lines separate entries and do not follow the last one: three shown properties give
        // two blank lines.
        if (i + 1 < shown.size()) {
            out.write_blank_line();
        }
    }
}

// --- model sections

bool Qx3_Report_Builder::node_sections_wanted() const {
    // The cover bit alone is enough to enter the node sections; write_node_sections then writes a
    // lone title page.
    return (print_fields() & (field_node_list | field_vertical_tree | field_horizontal_tree)) !=
               0 ||
           (print_details() & detail_nodelist_cover) != 0;
}

bool Qx3_Report_Builder::scenario_sections_wanted() const {
    // The cover, summary and contents bits are also tested in ostn_sections_wanted, so setting one
    // of them asks for scenarios and OSTNs alike. The creator, date and description bits are
    // absent here because they only choose parts inside a diagram that is already being reported.
    return (print_details() &
            (detail_process_uses | detail_scenario_graphics | detail_matrix | detail_element_info |
             detail_diagram_cover | detail_diagram_summary | detail_contents_list)) != 0;
}

bool Qx3_Report_Builder::ostn_sections_wanted() const {
    return (print_details() &
            (detail_state_uses | detail_ostn_graphics | detail_ostn_referents |
             detail_diagram_cover | detail_diagram_summary | detail_contents_list)) != 0;
}

void Qx3_Report_Builder::write_model_sections() {
    update_progress();
    if (!aborted() && node_sections_wanted()) {
        write_node_sections();
    }
    if (!aborted() && scenario_sections_wanted()) {
        write_all_scenarios();
    }
    if (!aborted() && ostn_sections_wanted()) {
        write_all_ostns();
    }
    // The table of contents comes last because the sections above add its entries as they are
    // written. This call is not guarded by aborted().
    write_contents_if_asked();
}

void Qx3_Report_Builder::write_node_sections() {
    constexpr std::uint32_t kinds = field_node_list | field_horizontal_tree | field_vertical_tree;
    // With no list or tree asked for, the cover stands alone under the node list's title.
    // Otherwise write_node_section puts a cover before each section, so asking for all three with
    // covers gives three title pages.
    if ((print_fields() & kinds) == 0) {
        if ((print_details() & detail_nodelist_cover) != 0) {
            write_title_page(report_text::node_list);
        }
        return;
    }
    if ((print_fields() & field_node_list) != 0) {
        write_node_section(Qx_Text_Formatter::graphics_indented_nodes, report_text::node_list);
    }
    if ((print_fields() & field_horizontal_tree) != 0) {
        write_node_section(Qx_Text_Formatter::graphics_horizontal_tree,
                           report_text::horizontal_tree);
    }
    if ((print_fields() & field_vertical_tree) != 0) {
        write_node_section(Qx_Text_Formatter::graphics_vertical_tree, report_text::vertical_tree);
    }
}

void Qx3_Report_Builder::write_node_section(int kind, std::string_view title) {
    if (aborted()) {
        return;
    }
    // The string copy gives c_str() a terminated text, which a string_view does not promise. The
    // temporary lives until the call returns.
    job_status().set_operation(std::string(title).c_str());
    update_progress();
    if ((print_details() & detail_nodelist_cover) != 0) {
        write_title_page(title);
    }
    Qx_Text_Formatter& out = formatter();
    // A formatter that can draw this kind gets a single graphic and the section is done. For the
    // others the code below writes an indented text outline, which is the same for all three kinds
    // apart from the title.
    if (out.supports_graphics(kind, nullptr)) {
        out.insert_graphics(kind, nullptr, title, 0);
        return;
    }
    out.use_section_heading_style();
    out.add_toc_entry(title, 0, false);
    Component_Node_List nodes(project3_, node_order_);
    nodes.refresh(true);
    // The iterator below walks visible nodes, so the tree is filled and then fully expanded before
    // the iterator is made. Without the expansion, rows under collapsed nodes would be left out.
    nodes.expand_all(nullptr);
    update_progress();
    Qx_Visible_Node_Iterator rows(nodes);
    while (Qx_Indented_Node* node = rows.next_item()) {
        if (node->level() == 0) {
            out.use_bold_style();
        } else {
            out.use_body_style();
        }
        // The node's level is used directly as the number of indent tabs: a root at level 0 is
        // bold and flush left, a node at level 2 is two tabs in.
        out.set_indents_in_tabs(node->level(), 0, 0);
        out.write_text(node->display_text(), true);
    }
}

void Qx3_Report_Builder::write_all_scenarios() {
    const std::unique_ptr<Qx_TList<Qx3_Process_Flow>> flows = project3_.list_all_process_flows();
    if (flows == nullptr || flows->count() == 0) {
        return;
    }
    if (!formatter().is_page_empty()) {
        formatter().new_page();
    }
    for (W_TNode<Qx_Component>* node = flows->nodes().head(); node != nullptr && !aborted();
         node = node->next) {
        auto* flow = element_as<Qx3_Process_Flow>(node->item);
        // A nonzero parent use marks a decomposition. It is skipped here because the walk of its
        // parent diagram brings it in; starting a walk from it as well would print it twice.
        if (flow == nullptr || flow->parent_use_id() != 0) {
            continue;
        }
        job_status().set_operation(flow->name().c_str());
        update_progress();
        write_decomposition_walk(*flow);
    }
}

void Qx3_Report_Builder::write_all_ostns() {
    const std::unique_ptr<Qx_TList<Qx3_OSTN>> ostns = project3_.list_all_ostns();
    if (ostns == nullptr || ostns->count() == 0) {
        return;
    }
    if (!formatter().is_page_empty()) {
        formatter().new_page();
    }
    for (W_TNode<Qx_Component>* node = ostns->nodes().head(); node != nullptr && !aborted();
         node = node->next) {
        auto* ostn = element_as<Qx3_OSTN>(node->item);
        // As with the scenarios, only top-level OSTNs start a walk and their decompositions are
        // found from there.
        if (ostn == nullptr || ostn->parent_use_id() != 0) {
            continue;
        }
        job_status().set_operation(ostn->name().c_str());
        update_progress();
        write_decomposition_walk(*ostn);
    }
}

// Breadth first: the diagram, then all its decompositions, then theirs, in queue order. The
// queue holds a reference on each diagram; a diagram already queued is not queued again, so
// a decomposition that (in a damaged project) contains its own parent ends the walk.
void Qx3_Report_Builder::write_decomposition_walk(Qx3_Diagram& diagram) {
    update_progress();
    Qx_List queue(true);
    // The queue gives up one reference for each diagram it holds when it is destroyed. This extra
    // one is for the queue, so the caller's diagram keeps its own count.
    diagram.add_reference();
    queue.append(&diagram);
    for (W_TNode<Qx_Component>* node = queue.nodes().head(); node != nullptr && !aborted();
         node = node->next) {
        // The queue holds only diagrams: the walk's own and their decompositions.
        auto* diagram_here = element_as<Qx3_Diagram>(node->item);
        if (diagram_here == nullptr) {
            continue;
        }
        Qx3_Diagram& current = *diagram_here;
        // The order is tested anew for each diagram. Decompositions are queued before the current
        // diagram is written, and because the loop reads node->next only after its body, diagrams
        // appended here are still reached.
        if (walk_order_ == precedence_walk) {
            append_routed_decompositions(queue, current);
        } else {
            Qx_List found(true);
            append_decompositions(found, current);
            while (found.count() > 0) {
                // remove_at hands over the list's reference and adopt takes it without adding
                // another. If the diagram is already queued, next drops that reference at the end
                // of the pass. The queue is local to one walk, so repeats are caught within a walk
                // but not between two top-level diagrams.
                Qx_Ref<Qx_Component> next = Qx_Ref<Qx_Component>::adopt(found.remove_at(0));
                if (queue.find_by_id(next->id()) == nullptr) {
                    queue.append(std::move(next));
                }
            }
        }
        formatter().set_page_diagram(&current);
        write_diagram_report(current);
    }
}

namespace {

// One diagram's precedence walk: the router's elements from the start elements along their
// links, joins once every input has arrived.
class Routed_Walk {
public:
    explicit Routed_Walk(Qx_List& queue) : queue_(queue) {}

    // Queues the decompositions of one element, at most once for each serial. The mark is set
    // before the component is looked at, so an element without a component is marked too and
    // simply adds nothing.
    void visit(Qx3_Routed_Elmt* element) {
        if (!visited_.insert(element->serial()).second) {
            return;
        }
        Qx3_Linkable* component = element->component();
        if (component == nullptr) {
            return;
        }
        // The decompositions are collected in a list of their own first, so that each can be
        // checked against the whole queue before it is appended. Elements that are neither UOB
        // uses nor state uses leave the list empty.
        Qx_List found(true);
        if (const auto* use = element_as<Qx3_Uob_Use>(component)) {
            if (use->has_decomposition()) {
                append_uob_use_decompositions(found, *use, false);
            }
        } else if (const auto* state_use = element_as<Qx3_State_Use>(component)) {
            append_state_use_decompositions(found, *state_use, false);
        }
        while (found.count() > 0) {
            Qx_Ref<Qx_Component> next = Qx_Ref<Qx_Component>::adopt(found.remove_at(0));
            if (queue_.find_by_id(next->id()) == nullptr) {
                queue_.append(std::move(next));
            }
        }
    }

    void push(Qx3_Routed_Elmt* element) { stack_.push(element); }

    // Goes depth first: an element is visited when popped, and its successors are pushed on top of
    // whatever still waits. An element without decompositions is followed all the same, because
    // paths lead through junctions and other elements.
    void run() {
        while (!stack_.empty()) {
            Qx3_Routed_Elmt* element = stack_.pop();
            visit(element);
            // The successors are copied because take_lowest_placed empties the list it works on,
            // and the router's own list must stay whole. The greatest row is pushed first, so the
            // smallest is popped first: rows 1, 4, 2 are pushed as 4, 2, 1 and followed as 1, 2,
            // 4.
            W_TList<Qx3_Routed_Elmt> successors(false);
            for (W_TNode<Qx3_Routed_Elmt>* node = element->successors.head(); node != nullptr;
                 node = node->next) {
                successors.append(node->item);
            }
            while (Qx3_Routed_Elmt* successor = take_lowest_placed(successors)) {
                release(successor);
            }
        }
    }

private:
    void release(Qx3_Routed_Elmt* successor) {
        const Qx3_Linkable* component = successor->component();
        const int inputs = component == nullptr ? 0 : component->incoming_link_ids().used();
        // Only joins are counted, since the first test cuts off the increment for one input or
        // none. With three incoming links, arrivals one and two return and the third pushes the
        // join. Equality holds for just one arrival, so a join is pushed once at most; this is
        // also what stops a loop that leads back into a join.
        if (inputs > 1 && ++arrived_[successor->serial()] != inputs) {
            return;
        }
        push(successor);
    }

    Qx_List& queue_;
    W_TStack<Qx3_Routed_Elmt*> stack_{routed_stack_capacity, routed_stack_growth};
    std::unordered_set<std::uint32_t> visited_;
    std::unordered_map<std::uint32_t, int> arrived_;
};

} // namespace

// Start elements by ascending row (router order among equals), each path followed before
// the next; a join waits for all its inputs. Unlinked elements follow in router order, then
// whatever no path reached (a cycle, a join never completed), also in router order, so no
// decomposition drops out of the report.
void Qx3_Report_Builder::append_routed_decompositions(Qx_List& queue, Qx3_Diagram& diagram) {
    // The router is declared before the walk and the lists because they hold plain pointers to its
    // elements. It must therefore outlive them, and route() has to run before the elements are
    // read.
    std::unique_ptr<Qx3_Router> router;
    if (auto* flow = element_as<Qx3_Process_Flow>(&diagram)) {
        router = std::make_unique<Qx3_PF_Router>(flow);
    } else if (auto* ostn = element_as<Qx3_OSTN>(&diagram)) {
        router = std::make_unique<Qx3_OSTN_Router>(ostn);
    } else {
        return;
    }
    router->route();
    Routed_Walk walk(queue);
    W_TList<Qx3_Routed_Elmt> starts(false);
    W_TList<Qx3_Routed_Elmt> unlinked(false);
    for (W_TNode<Qx3_Routed_Elmt>* node = router->own_elements().head(); node != nullptr;
         node = node->next) {
        const Qx3_Linkable* component = node->item->component();
        // An element with an incoming link is not a start; a path will reach it, or the final
        // sweep will pick it up.
        if (component == nullptr || component->incoming_link_ids().used() > 0 ||
            is_attached_referent(*component)) {
            continue;
        }
        if (component->outgoing_link_ids().used() > 0) {
            // Inserting at the front reverses the router order, and the stack reverses it back.
            // With A, B and C in router order on one row, the list is C, B, A, they are pushed in
            // that order, and A is popped first.
            starts.insert_at(node->item, 0);
        } else {
            unlinked.append(node->item);
        }
    }
    // The start with the greatest row goes in first and ends up at the bottom, so the walk begins
    // with the smallest row and finishes its path before the next start is popped.
    while (Qx3_Routed_Elmt* start = take_lowest_placed(starts)) {
        walk.push(start);
    }
    walk.run();
    // Unlinked elements have no outgoing links to follow, so they are visited directly and do not
    // go through the stack.
    for (W_TNode<Qx3_Routed_Elmt>* node = unlinked.head(); node != nullptr; node = node->next) {
        walk.visit(node->item);
    }
    // The sweep covers every element of the router again. Those already reached are turned away by
    // the visited set, so just the leftovers add something to the queue.
    for (W_TNode<Qx3_Routed_Elmt>* node = router->own_elements().head(); node != nullptr;
         node = node->next) {
        const Qx3_Linkable* component = node->item->component();
        if (component != nullptr && !is_attached_referent(*component)) {
            walk.visit(node->item);
        }
    }
}

void Qx3_Report_Builder::write_diagram_report(Qx3_Diagram& diagram) {
    if (auto* flow = element_as<Qx3_Process_Flow>(&diagram)) {
        write_scenario_report(*flow);
    } else if (auto* ostn = element_as<Qx3_OSTN>(&diagram)) {
        write_ostn_report(*ostn);
    }
}

void Qx3_Report_Builder::write_picture_field(Qx3_Diagram& diagram) {
    Qx_Text_Formatter& out = formatter();
    if (!out.is_page_empty()) {
        out.new_page();
    }
    out.use_section_heading_style();
    out.write_text(std::string(report_text::title_prefix) + diagram.name(), true);
    // The id ties the field to its picture file: diagram 42 refers to images/dgm42.wmf. The
    // printout has to use the same name. The result goes out through write_raw because it is
    // already RTF markup.
    const std::string field = std::string(picture_field_start) + std::to_string(diagram.id()) +
                              std::string(picture_field_end);
    out.write_raw(field.c_str(), false);
    out.write_blank_line();
}

// What scenario and OSTN reports share up to their contents list.
void Qx3_Report_Builder::write_diagram_frame(Qx3_Diagram& diagram, bool is_flow) {
    Qx_Text_Formatter& out = formatter();
    job_status().set_operation(diagram.name().c_str());
    update_progress();
    out.set_page_diagram(&diagram);
    if (!out.is_page_empty()) {
        out.new_page();
    }
    // A nonzero parent use makes the title a decomposition's. A flow named Pack is titled "Process
    // Flow Decomp:  Pack" below a parent and "Scenario:  Pack" at the top level. The title is used
    // only on the cover page.
    const bool decomposition = diagram.parent_use_id() != 0;
    // "Process Flow Decomp" or "Scenario"; "OSTN Decomp" or "OSTN".
    std::string title;
    if (decomposition) {
        title = std::string(is_flow ? report_text::process_flow : report_text::ostn) + " " +
                std::string(report_text::decomp);
    } else {
        title = is_flow ? report_text::scenario : report_text::ostn;
    }
    title += ":";
    title += two_blanks;
    title += diagram.name();
    if ((print_details() & detail_diagram_cover) != 0) {
        write_title_page(title);
    }
    // The same bit is tested again in the scenario and OSTN reports, where insert_graphics is
    // called if the formatter supports the diagram.
    const std::uint32_t picture_bit = is_flow ? detail_scenario_graphics : detail_ostn_graphics;
    if ((print_details() & picture_bit) != 0) {
        write_picture_field(diagram);
    }
    if ((print_details() & (detail_diagram_summary | detail_creator | detail_dates |
                            detail_attachments | detail_description | detail_elaboration)) != 0 ||
        (print_fields() & (field_attached_notes | field_attached_sources)) != 0) {
        write_diagram_summary(diagram);
        // Whatever follows the summary starts on a fresh page. The emptiness test avoids a blank
        // page when nothing was written since the last break.
        if (!out.is_page_empty()) {
            out.new_page();
        }
    }
}

void Qx3_Report_Builder::write_scenario_report(Qx3_Process_Flow& flow) {
    Qx_Text_Formatter& out = formatter();
    write_diagram_frame(flow, true);
    if ((print_details() & detail_contents_list) != 0) {
        write_scenario_contents(flow);
    }
    if ((print_details() & detail_scenario_graphics) != 0 &&
        out.supports_graphics(Qx_Text_Formatter::graphics_diagram, &flow)) {
        update_progress();
        out.insert_graphics(Qx_Text_Formatter::graphics_diagram, &flow,
                            std::string(report_text::process_flow_diagram) + ": " + flow.name(), 1);
        update_progress();
    }
    if ((print_details() & detail_matrix) != 0) {
        update_progress();
        // Support is asked for the matrix in general, without a flow, and the flow is given only
        // to the insertion. The page break sits inside the test so that a formatter without
        // matrices gets no extra page.
        if (out.supports_graphics(Qx_Text_Formatter::graphics_matrix, nullptr)) {
            out.new_page();
            out.insert_graphics(Qx_Text_Formatter::graphics_matrix, &flow, report_text::matrix, 1);
        }
    }
    if ((print_details() & detail_process_uses) != 0 && !aborted()) {
        if (!out.is_page_empty()) {
            out.new_page();
        }
        out.add_toc_entry(report_text::process_list, 1, false);
        // No heading is passed, since the list's title has just gone to add_toc_entry.
        write_element_list(flow.uob_uses(), nullptr, 1, nullptr);
    }
    if ((print_details() & detail_element_info) != 0) {
        // data() may stand in for a C string here because these constants view whole string
        // literals, which end in a null character. A view of part of a text would not do.
        write_element_list(flow.junctions(), report_text::junction_list.data(), 1, nullptr);
        write_element_list(flow.referents(), report_text::referent_list.data(), 1, nullptr);
        write_element_list(flow.links(), report_text::link_list.data(), 1, nullptr);
    }
    update_progress();
}

void Qx3_Report_Builder::write_ostn_report(Qx3_OSTN& ostn) {
    Qx_Text_Formatter& out = formatter();
    write_diagram_frame(ostn, false);
    if ((print_details() & detail_contents_list) != 0) {
        write_ostn_contents(ostn);
    }
    if ((print_details() & detail_ostn_graphics) != 0 &&
        out.supports_graphics(Qx_Text_Formatter::graphics_diagram, &ostn)) {
        update_progress();
        out.insert_graphics(Qx_Text_Formatter::graphics_diagram, &ostn,
                            std::string(report_text::ostn_diagram) + ": " + ostn.name(), 1);
        update_progress();
    }
    if ((print_details() & detail_state_uses) != 0 && !aborted()) {
        if (!out.is_page_empty()) {
            out.new_page();
        }
        out.add_toc_entry(report_text::state_list, 1, false);
        write_element_list(ostn.state_uses(), nullptr, 1, nullptr);
    }
    // OSTNs have a separate bit for their referents, where scenarios print junctions, referents
    // and links together under detail_element_info. The links of an OSTN are listed only in its
    // contents.
    if ((print_details() & detail_ostn_referents) != 0) {
        write_element_list(ostn.referents(), report_text::referents.data(), 1, nullptr);
    }
    update_progress();
}

void Qx3_Report_Builder::write_diagram_summary(Qx3_Diagram& diagram) {
    update_progress();
    // Only the summary bit lets this method write. The bits for creator, dates and the rest choose
    // parts of the summary and have no effect here without it.
    if ((print_details() & detail_diagram_summary) == 0) {
        return;
    }
    Qx_Text_Formatter& out = formatter();
    out.use_section_heading_style();
    out.add_toc_entry(report_text::summary, 1, true);
    // If no part is chosen, all are written. With the summary bit alone, creator, dates,
    // attachments, texts and elaboration all appear, the stamps at level 1. Adding detail_creator
    // leaves the creator line at level 0 and drops the other parts guarded by wanted. A notes or
    // sources bit also counts as a choice, so it too turns off the write-everything default.
    const bool selected = (print_details() & (detail_creator | detail_dates | detail_attachments |
                                              detail_description | detail_elaboration)) != 0 ||
                          (print_fields() & (field_attached_notes | field_attached_sources)) != 0;
    const auto wanted = [&](std::uint32_t bit) {
        return !selected || (print_details() & bit) != 0;
    };
    const int stamp_level = selected ? 0 : 1;
    if (wanted(detail_creator)) {
        write_label_line(report_text::creator, diagram.creator(), stamp_level);
    }
    if (wanted(detail_dates)) {
        write_stamp_line(report_text::date_created, diagram.created(), stamp_level);
        write_stamp_line(report_text::date_modified, diagram.modified_stamp(), stamp_level);
    }
    if (wanted(detail_attachments)) {
        write_attachments(diagram.attachment_lines(true), 0);
    }
    if (wanted(detail_description)) {
        write_glossary_block(diagram.obtain_purpose(), report_text::purpose, 1, nullptr);
        write_glossary_block(diagram.obtain_viewpoint(), report_text::viewpoint, 1, nullptr);
        write_glossary_block(diagram.obtain_context(), report_text::context, 1, nullptr);
        write_glossary_block(diagram.description(), report_text::description, 1, nullptr);
    }
    // Called without a test of wanted, since notes and sources are chosen by print_fields bits and
    // not by print_details.
    write_notes_and_sources(diagram, 1);
    if (wanted(detail_elaboration)) {
        write_elaboration(diagram.elaboration(), 1);
    }
    update_progress();
}

void Qx3_Report_Builder::write_scenario_contents(Qx3_Process_Flow& flow) {
    update_progress();
    formatter().use_section_heading_style();
    formatter().add_toc_entry(report_text::contents, 1, true);
    // The four lists are written under the one contents bit, whether or not detail_element_info
    // later adds the full entries.
    write_contents_list(flow.uob_uses(), report_text::processes, 1, nullptr);
    write_contents_list(flow.junctions(), report_text::junctions, 1, nullptr);
    write_contents_list(flow.referents(), report_text::referents, 1, nullptr);
    write_contents_list(flow.links(), report_text::links, 1, nullptr);
    update_progress();
}

void Qx3_Report_Builder::write_ostn_contents(Qx3_OSTN& ostn) {
    update_progress();
    formatter().use_section_heading_style();
    formatter().add_toc_entry(report_text::contents, 1, true);
    write_contents_list(ostn.state_uses(), report_text::object_states, 1, nullptr);
    write_contents_list(ostn.referents(), report_text::referents, 1, nullptr);
    // An OSTN's links are the same kind of list as a flow's, but they are titled as transition
    // arcs.
    write_contents_list(ostn.links(), report_text::transition_arcs, 1, nullptr);
    update_progress();
}
