// Steps 4, 5, 7 and 8 of the database export: diagrams with their placed elements and the
// precedence numbers, links and transition arcs, referent relations, and object uses.
#include "database/Qx3_Dump_ODBC.h"

#include "database/Sql_Row.h"
#include "idef3/Component_Node_List.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Hierarchy.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Stored_Code.h"

namespace {

constexpr unsigned kShortElementRow = 29003;
constexpr unsigned kJunctionRow = 29004;
constexpr unsigned kReferentRow = 29005;
constexpr unsigned kLinkRow = 29006;
constexpr unsigned kReferencedElementRow = 29007;
constexpr unsigned kAttachableReferentRow = 29008;
constexpr unsigned kReferentAtUseRow = 29009;
constexpr unsigned kReferentAtLinkRow = 29010;
constexpr unsigned kReferentAtJunctionRow = 29011;
constexpr unsigned kObjectUseRow = 29015;
constexpr unsigned kScenarioRow = 29026;
constexpr unsigned kChildFlowRow = 29027;
constexpr unsigned kProcessUseRow = 29028;
constexpr unsigned kReferentAtArcRow = 29030;
constexpr unsigned kChildOstnRow = 29031;
constexpr unsigned kOstnRow = 29040;
constexpr unsigned kStateUseRow = 29041;
constexpr unsigned kTransitionArcRow = 29048;
constexpr unsigned kReferentInScenarioRow = 29049;
constexpr unsigned kReferentInOstnRow = 29050;
constexpr unsigned kPrecedenceSet = 29082;
constexpr unsigned kPrecedenceWhereId = 29083;
constexpr unsigned kPrecedenceAndName = 29084;
constexpr unsigned kPrecedenceAndVersion = 29085;

std::string res_text(unsigned id) {
    const char* text = load_res_string(id);
    return text != nullptr ? text : "";
}

// The fixed pieces of a look-up or update hold the quotes around values that are bound or
// printed here; the quotes go, the words stay.
std::string without_quotes(std::string text) {
    std::erase(text, '\'');
    return text;
}

std::string glossary_text(Qx3_Project& project, std::uint32_t id) {
    if (id == 0) {
        return {};
    }
    const Qx_Ref<Qx_Glossary> glossary = project.load_glossary(id);
    return glossary ? glossary->text() : std::string();
}

} // namespace

void Qx3_Dump_ODBC::write_pair_row(unsigned statement_id, std::uint32_t first,
                                   std::uint32_t second) {
    if (failure_) {
        return;
    }
    Sql_Row row = begin_row(statement_id);
    key(row, first);
    key(row, second);
    execute_row(row);
}

void Qx3_Dump_ODBC::write_diagrams() {
    begin_operation("Scenario List");
    show_counts();
    {
        auto flows = project_.list_all_process_flows();
        for (Qx_List_Iterator it(*flows); !it.at_end() && !stopped(); it.next_item()) {
            auto* flow = element_as<Qx3_Process_Flow>(it.current_item());
            if (flow == nullptr) {
                continue;
            }
            if (flow->parent_use_id() == 0) {
                write_diagram_tree(*flow, true);
            }
        }
    }
    // Runs also after Stop, so a cancelled export keeps consistent numbers for what it wrote.
    update_precedence_sequence();
    if (stopped()) {
        return;
    }
    begin_operation("OSTN List");
    show_counts();
    auto ostns = project_.list_all_ostns();
    for (Qx_List_Iterator it(*ostns); !it.at_end() && !stopped(); it.next_item()) {
        auto* ostn = element_as<Qx3_OSTN>(it.current_item());
        if (ostn == nullptr) {
            continue;
        }
        if (ostn->parent_use_id() == 0) {
            write_diagram_tree(*ostn, false);
        }
    }
}

// The top diagram first, then every diagram below it, depth first.
void Qx3_Dump_ODBC::write_diagram_tree(Qx3_Diagram& top, bool process_flows) {
    std::unique_ptr<Qx_List> below;
    if (auto* flow = element_as<Qx3_Process_Flow>(&top); process_flows && flow) {
        below = list_decomposition_flows(*flow);
    } else if (auto* ostn = element_as<Qx3_OSTN>(&top); !process_flows && ostn) {
        below = list_decomposition_ostns(*ostn);
    } else {
        return;
    }
    write_named_element_row(top);
    write_diagram_rows(top);
    show_counts();
    for (Qx_List_Iterator it(*below); !it.at_end() && !stopped(); it.next_item()) {
        auto* diagram = element_as<Qx3_Diagram>(it.current_item());
        if (diagram == nullptr) {
            continue;
        }
        write_named_element_row(*diagram);
        write_diagram_rows(*diagram);
        show_counts();
    }
    show_counts();
}

void Qx3_Dump_ODBC::write_diagram_rows(Qx3_Diagram& diagram) {
    if (stopped()) {
        return;
    }
    show_counts();
    if (auto* flow = element_as<Qx3_Process_Flow>(&diagram)) {
        write_scenario_row(*flow);
        if (!stopped()) {
            write_linkables(*flow->uob_uses());
        }
        if (!stopped()) {
            write_linkables(*flow->junctions());
        }
    } else if (auto* ostn = element_as<Qx3_OSTN>(&diagram)) {
        write_ostn_row(*ostn);
        if (!stopped()) {
            write_linkables(*ostn->state_uses());
        }
    }
    if (!stopped()) {
        write_linkables(*diagram.referents());
    }
    if (failure_) {
        return;
    }
    write_annotations(diagram);
    write_elaboration(diagram.elaboration());
}

void Qx3_Dump_ODBC::write_scenario_row(Qx3_Process_Flow& flow) {
    const Qx_Ref<Qx3_Linkable> parent = flow.parent_use();
    Sql_Row row = begin_row(kScenarioRow);
    row.quoted_number(flow.number())
        .text(flow.name())
        .word(decomposition_type_word(flow.view()))
        .word(review_status_word(flow.review_status()))
        .quoted_number(flow.revision_number());
    if (parent) {
        row.id(parent->id());
    } else {
        row.null();
    }
    row.text(project_name_).number(version_);
    key(row, flow.id());
    row.optional_text(glossary_text(project_, flow.context_id()))
        .optional_text(glossary_text(project_, flow.purpose_id()))
        .optional_text(glossary_text(project_, flow.viewpoint_id()));
    if (!execute_row(row) || !parent) {
        return;
    }
    Sql_Row child = begin_row(kChildFlowRow);
    child.quoted_number(flow.number());
    key(child, flow.id());
    key(child, flow.id());
    key(child, parent->id());
    execute_row(child);
}

void Qx3_Dump_ODBC::write_ostn_row(Qx3_Diagram& ostn) {
    const Qx_Ref<Qx3_Linkable> parent = ostn.parent_use();
    Sql_Row row = begin_row(kOstnRow);
    row.word(review_status_word(ostn.review_status())).quoted_number(ostn.revision_number());
    if (parent) {
        row.id(parent->id());
    } else {
        row.null();
    }
    row.text(project_name_).number(version_);
    key(row, ostn.id());
    row.optional_text(glossary_text(project_, ostn.context_id()))
        .optional_text(glossary_text(project_, ostn.purpose_id()))
        .optional_text(glossary_text(project_, ostn.viewpoint_id()));
    if (!execute_row(row) || !parent) {
        return;
    }
    Sql_Row child = begin_row(kChildOstnRow);
    child.quoted_number(ostn.number());
    key(child, ostn.id());
    key(child, parent->id());
    key(child, ostn.id());
    execute_row(child);
}

void Qx3_Dump_ODBC::write_linkables(const Qx_List& elements) {
    // The row of each kind's own table, after the element row every kind has.
    class Kind_Row_Writer final : public Qx3_Element_Visitor {
    public:
        explicit Kind_Row_Writer(Qx3_Dump_ODBC& dump) : dump_(dump) {}

        using Qx3_Element_Visitor::visit;

        void visit(Qx3_Uob_Use& use) override { dump_.write_process_use_row(use); }
        void visit(Qx3_State_Use& use) override { dump_.write_state_use_row(use); }
        void visit(Qx3_Junction& junction) override { dump_.write_junction_row(junction); }
        void visit(Qx3_Referent& referent) override {
            Sql_Row row = dump_.begin_row(kReferentRow);
            dump_.key(row, referent.id());
            row.word(referent_type_word(referent.referent_type()));
            dump_.execute_row(row);
        }

    private:
        Qx3_Dump_ODBC& dump_;
    };
    Kind_Row_Writer rows(*this);
    for (Qx_List_Iterator it(elements); !it.at_end() && !stopped(); it.next_item()) {
        auto* element = element_as<Qx3_Linkable>(it.current_item());
        if (element == nullptr) {
            continue;
        }
        write_linkable_element_row(*element);
        if (failure_) {
            return;
        }
        element->accept(rows);
    }
}

void Qx3_Dump_ODBC::write_linkable_element_row(Qx3_Linkable& element) {
    Sql_Row row = begin_row(kShortElementRow);
    row.id(element.id())
        .stamp(element.created())
        .stamp(element.modified_stamp())
        .text(element.kind_text())
        .optional_text(element.name_text());
    // The reference number of the kinds that have one; a referent repeats its name.
    class Number_Cell final : public Qx3_Element_Visitor {
    public:
        explicit Number_Cell(Sql_Row& cells) : row_(cells) {}

        using Qx3_Element_Visitor::visit;

        void visit(Qx_Component&) override { row_.null(); }
        void visit(Qx3_Uob_Use& use) override { row_.quoted_number(use.number()); }
        void visit(Qx3_State_Use& use) override { row_.quoted_number(use.number()); }
        void visit(Qx3_Junction& junction) override { row_.quoted_number(junction.number()); }
        void visit(Qx3_Referent& referent) override { row_.text(referent.name_text()); }

    private:
        Sql_Row& row_;
    };
    Number_Cell cell(row);
    element.accept(cell);
    row.text(project_name_).number(version_);
    if (!execute_row(row)) {
        return;
    }
    write_description_row(element, element.find_description());
    write_property_uses(element);
    write_annotations(element);
}

// A use whose process or flow does not load gets its element row alone.
void Qx3_Dump_ODBC::write_process_use_row(Qx3_Uob_Use& use) {
    const Qx_Ref<Qx3_UOB> process = use.uob();
    const Qx_Ref<Qx3_Diagram> flow = use.diagram();
    if (!process || !flow) {
        return;
    }
    Sql_Row row = begin_row(kProcessUseRow);
    row.quoted_number(stored_code(use.plug_decomposition()));
    key(row, use.id());
    key(row, process->id());
    key(row, flow->id());
    if (execute_row(row)) {
        write_elaboration(use.elaboration());
    }
}

void Qx3_Dump_ODBC::write_state_use_row(Qx3_State_Use& use) {
    const Qx_Ref<Qx3_State> state = use.state();
    const Qx_Ref<Qx3_OSTN> ostn = use.ostn();
    if (!state || !ostn) {
        return;
    }
    Sql_Row row = begin_row(kStateUseRow);
    key(row, use.id());
    key(row, state->id());
    key(row, ostn->id());
    execute_row(row);
}

void Qx3_Dump_ODBC::write_junction_row(Qx3_Junction& junction) {
    const Qx_Ref<Qx3_Process_Flow> flow = junction.process_flow();
    if (!flow) {
        return;
    }
    Sql_Row row = begin_row(kJunctionRow);
    row.word(junction_fan_word(junction.fan()))
        .quoted_number(stored_code(junction.plug_decomposition()))
        .word(junction_logic_word(junction.type()))
        .word(junction_synch_word(junction.type()));
    key(row, junction.id());
    key(row, flow->id());
    if (execute_row(row)) {
        write_elaboration(junction.elaboration());
    }
}

// Positions count over every element of the project's precedence sequence, process uses or
// not, and run on from one scenario to the next; only process uses get an update.
void Qx3_Dump_ODBC::update_precedence_sequence() {
    if (failure_) {
        return;
    }
    Component_Node_List nodes(project_, precedence_order);
    const Id_Array& sequence = nodes.precedence_ids();
    const std::string set = res_text(kPrecedenceSet);
    const std::string where_id = without_quotes(res_text(kPrecedenceWhereId));
    const std::string and_name = without_quotes(res_text(kPrecedenceAndName));
    const std::string and_version = without_quotes(res_text(kPrecedenceAndVersion));
    for (int position = 0; position < sequence.used() && !failure_; ++position) {
        const std::uint32_t id = sequence[position];
        const Qx_Ref<Qx_Component> component = id != 0 ? project_.load_component(id) : nullptr;
        if (!is_element<Qx3_Uob_Use>(component.get())) {
            continue;
        }
        Sql_Row row(stream_, set, std::move(spare_shape_));
        row.number(position).raw(where_id).id(id).raw(and_name).text(project_name_);
        row.raw(and_version).number(version_);
        if (!execute_row(row, false)) {
            return;
        }
    }
}

void Qx3_Dump_ODBC::write_links() {
    begin_operation("Links");
    show_counts();
    {
        auto links = project_.list_pf_links();
        for (Qx_List_Iterator it(*links); !it.at_end() && !stopped(); it.next_item()) {
            write_link_rows(*static_cast<Qx3_Link*>(it.current_item()));
        }
    }
    auto arcs = project_.list_transition_arcs();
    for (Qx_List_Iterator it(*arcs); !it.at_end() && !stopped(); it.next_item()) {
        write_link_rows(*static_cast<Qx3_Link*>(it.current_item()));
    }
}

void Qx3_Dump_ODBC::write_link_rows(Qx3_Link& link) {
    write_short_element_row(link);
    if (failure_) {
        return;
    }
    Sql_Row row = begin_row(kLinkRow);
    row.word(link_type_word(link.link_type()));
    key(row, link.id());
    key(row, link.origin_id());
    key(row, link.destination_id());
    if (!execute_row(row)) {
        return;
    }
    if (is_element<Qx3_Transition_Arc>(&link)) {
        Sql_Row arc = begin_row(kTransitionArcRow);
        key(arc, link.id());
        if (!execute_row(arc)) {
            return;
        }
    }
    write_description_row(link, link.glossary());
    write_elaboration(link.elaboration());
}

// The element row of a link or an object use, followed by its property-use rows only.
void Qx3_Dump_ODBC::write_short_element_row(Qx_Component& component) {
    Sql_Row row = begin_row(kShortElementRow);
    row.id(component.id())
        .stamp(component.created())
        .stamp(component.modified_stamp())
        .text(component.kind_text())
        .optional_text(component.name_text());
    if (const auto* link = element_as<Qx3_Link>(&component);
        is_element<Qx3_PF_Link>(link) || is_element<Qx3_Transition_Arc>(link)) {
        row.quoted_number(link->number());
    } else {
        row.null();
    }
    row.text(project_name_).number(version_);
    if (execute_row(row)) {
        write_property_uses(component);
    }
}

void Qx3_Dump_ODBC::write_referents() {
    begin_operation("Referents");
    show_counts();
    auto referents = project_.list_referents();
    for (Qx_List_Iterator it(*referents); !it.at_end() && !stopped(); it.next_item()) {
        write_referent_relations(*static_cast<Qx3_Referent*>(it.current_item()));
        show_counts();
    }
}

void Qx3_Dump_ODBC::write_referent_relations(Qx3_Referent& referent) {
    if (Qx_Ref<Qx3_Diagram> diagram = referent.diagram()) {
        const bool flow = is_element<Qx3_Process_Flow>(diagram.get());
        write_pair_row(flow ? kReferentInScenarioRow : kReferentInOstnRow, referent.id(),
                       diagram->id());
    }
    const std::uint32_t referenced_id = referent.referenced_element_id();
    if (Qx_Ref<Qx_Component> referenced =
            referenced_id != 0 ? project_.load_component(referenced_id) : nullptr) {
        write_pair_row(kReferencedElementRow, referenced->id(), referent.id());
    }
    const std::uint32_t attached_id = referent.attached_element_id();
    if (attached_id == 0 || failure_) {
        return;
    }
    Sql_Row row = begin_row(kAttachableReferentRow);
    key(row, referent.id());
    if (!execute_row(row)) {
        return;
    }
    const Qx_Ref<Qx_Component> attached = project_.load_component(attached_id);
    if (!attached) {
        return;
    }
    // A transition arc is a link too, so it is tested first.
    unsigned table = 0;
    if (is_element<Qx3_Uob_Use>(attached.get())) {
        table = kReferentAtUseRow;
    } else if (is_element<Qx3_Transition_Arc>(attached.get())) {
        table = kReferentAtArcRow;
    } else if (is_element<Qx3_Link>(attached.get())) {
        table = kReferentAtLinkRow;
    } else if (is_element<Qx3_Junction>(attached.get())) {
        table = kReferentAtJunctionRow;
    }
    if (table != 0) {
        write_pair_row(table, referent.id(), attached->id());
    }
}

void Qx3_Dump_ODBC::write_object_uses() {
    begin_operation("Object Uses");
    show_counts();
    auto uses = project_.list_object_uses();
    for (Qx_List_Iterator it(*uses); !it.at_end() && !stopped(); it.next_item()) {
        auto* use = element_as<Qx3_Object_Use>(it.current_item());
        if (use == nullptr) {
            continue;
        }
        write_short_element_row(*use);
        write_object_use_row(*use);
    }
}

// A use without object, elaboration or elaboration owner keeps its element row alone.
void Qx3_Dump_ODBC::write_object_use_row(Qx3_Object_Use& use) {
    const Qx_Ref<Qx3_Object> object = use.object();
    const Qx_Ref<Qx3_Elab> elaboration = object ? use.elaboration() : nullptr;
    const Qx_Ref<Qx_Component> owner = elaboration ? elaboration->owner() : nullptr;
    if (!owner || failure_) {
        return;
    }
    Sql_Row row = begin_row(kObjectUseRow);
    key(row, object->id());
    key(row, owner->id());
    key(row, use.id());
    execute_row(row);
}
