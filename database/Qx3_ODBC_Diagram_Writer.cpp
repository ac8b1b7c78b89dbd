/*
 * Turns a project's process flows and OSTNs into database rows, one statement at a time through
 * the shared export context, whose stopped and failed states steer every loop here. A diagram
 * passes from write_diagram_tree to write_diagram_rows and on to write_linkables, where visitors
 * pick out what depends on an element's kind. General rows go first: the element row, then the row
 * of the kind's own table, then elaborations. The precedence numbers come after all flow trees
 * because they are updates, which need the process use rows to be there already.
 */
#include "database/Qx3_ODBC_Diagram_Writer.h"

#include "database/Export_Words.h"
#include "database/Qx3_ODBC_Element_Writer.h"
#include "database/Qx3_ODBC_Export_Context.h"
#include "database/Sql_Row.h"
#include "idef3/Component_Node_List.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Hierarchy.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Stored_Code.h"

#include <string>

namespace {

// These numbers go to begin_row, which starts the row's statement; the cells are then added by
// position, so the order of the calls in each writer is part of the table's layout.
constexpr unsigned kShortElementRow = 29003;
constexpr unsigned kJunctionRow = 29004;
constexpr unsigned kReferentRow = 29005;
constexpr unsigned kScenarioRow = 29026;
constexpr unsigned kChildFlowRow = 29027;
constexpr unsigned kProcessUseRow = 29028;
constexpr unsigned kChildOstnRow = 29031;
constexpr unsigned kOstnRow = 29040;
constexpr unsigned kStateUseRow = 29041;
// Four pieces of a single update statement. update_precedence_sequence joins them with the
// position, the id, the project name and the version in between, in that order.
constexpr unsigned kPrecedenceSet = 29082;
constexpr unsigned kPrecedenceWhereId = 29083;
constexpr unsigned kPrecedenceAndName = 29084;
constexpr unsigned kPrecedenceAndVersion = 29085;

// Gives an empty string both for id 0, which is not looked up, and for a glossary that does not
// load, so the callers can pass the result straight to optional_text.
std::string glossary_text(Qx3_Project& project, std::uint32_t id) {
    if (id == 0) {
        return {};
    }
    const Qx_Ref<Qx_Glossary> glossary = project.load_glossary(id);
    return glossary ? glossary->text() : std::string();
}

} // namespace

// Only diagrams without a parent use start a tree here; the others are reached through the tree of
// their top diagram. Starting one from a decomposition as well would write its rows twice.
void Qx3_ODBC_Diagram_Writer::write_diagrams() {
    ctx_.begin_operation("Scenario List");
    ctx_.show_counts();
    {
        // The list lives only in this block, so it is gone before the precedence pass and the OSTN
        // list begin.
        auto flows = ctx_.project().list_all_process_flows();
        for (Qx_List_Iterator it(*flows); !it.at_end() && !ctx_.stopped(); it.next_item()) {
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
    // After Stop the OSTN trees are left out altogether, although the precedence numbers above
    // were still written.
    if (ctx_.stopped()) {
        return;
    }
    ctx_.begin_operation("OSTN List");
    ctx_.show_counts();
    auto ostns = ctx_.project().list_all_ostns();
    for (Qx_List_Iterator it(*ostns); !it.at_end() && !ctx_.stopped(); it.next_item()) {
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
void Qx3_ODBC_Diagram_Writer::write_diagram_tree(Qx3_Diagram& top, bool process_flows) {
    // The list of lower diagrams is fetched before anything is written. A top diagram whose kind
    // does not match process_flows leaves through the last branch without a single row.
    std::unique_ptr<Qx_List> below;
    if (auto* flow = element_as<Qx3_Process_Flow>(&top); process_flows && flow) {
        below = list_decomposition_flows(*flow);
    } else if (auto* ostn = element_as<Qx3_OSTN>(&top); !process_flows && ostn) {
        below = list_decomposition_ostns(*ostn);
    } else {
        return;
    }
    elements_.write_named_element_row(top);
    write_diagram_rows(top);
    ctx_.show_counts();
    // The list already holds the whole tree below the top, so this loop does not recurse. Each
    // diagram gets its element row before the rows that depend on its kind.
    for (Qx_List_Iterator it(*below); !it.at_end() && !ctx_.stopped(); it.next_item()) {
        auto* diagram = element_as<Qx3_Diagram>(it.current_item());
        if (diagram == nullptr) {
            continue;
        }
        elements_.write_named_element_row(*diagram);
        write_diagram_rows(*diagram);
        ctx_.show_counts();
    }
    ctx_.show_counts();
}

// Writes the diagram's own table row, then its placed elements list by list, then its annotations
// and elaboration. Stop is tested before each list because any of them can be long.
void Qx3_ODBC_Diagram_Writer::write_diagram_rows(Qx3_Diagram& diagram) {
    if (ctx_.stopped()) {
        return;
    }
    ctx_.show_counts();
    if (auto* flow = element_as<Qx3_Process_Flow>(&diagram)) {
        write_scenario_row(*flow);
        if (!ctx_.stopped()) {
            write_linkables(*flow->uob_uses());
        }
        if (!ctx_.stopped()) {
            write_linkables(*flow->junctions());
        }
    } else if (auto* ostn = element_as<Qx3_OSTN>(&diagram)) {
        write_ostn_row(*ostn);
        if (!ctx_.stopped()) {
            write_linkables(*ostn->state_uses());
        }
    }
    if (!ctx_.stopped()) {
        write_linkables(*diagram.referents());
    }
    // Tests failed, not stopped: a Stop during the element lists cuts those short, but the diagram
    // begun still gets its annotations and elaboration.
    if (ctx_.failed()) {
        return;
    }
    elements_.write_annotations(diagram);
    elements_.write_elaboration(diagram.elaboration());
}

// Writes one scenario row and, for a flow that decomposes a use, a second row tying it to that
// use. The three glossary texts close the first row.
void Qx3_ODBC_Diagram_Writer::write_scenario_row(Qx3_Process_Flow& flow) {
    const Qx_Ref<Qx3_Linkable> parent = flow.parent_use();
    Sql_Row row = ctx_.begin_row(kScenarioRow);
    row.quoted_number(flow.number())
        .text(flow.name())
        .word(export_words::decomposition_type_word(flow.view()))
        .word(export_words::review_status_word(flow.review_status()))
        .quoted_number(flow.revision_number());
    // The cell must be filled either way, since leaving it out would shift the project name and
    // all that follows by one place.
    if (parent) {
        row.id(parent->id());
    } else {
        row.null();
    }
    row.text(ctx_.project_name()).number(ctx_.version());
    ctx_.key(row, flow.id());
    row.optional_text(glossary_text(ctx_.project(), flow.context_id()))
        .optional_text(glossary_text(ctx_.project(), flow.purpose_id()))
        .optional_text(glossary_text(ctx_.project(), flow.viewpoint_id()));
    // The child row refers to the flow just written, so it is tried only when that row went in. A
    // top flow has no parent and ends here.
    if (!ctx_.execute_row(row) || !parent) {
        return;
    }
    Sql_Row child = ctx_.begin_row(kChildFlowRow);
    child.quoted_number(flow.number());
    ctx_.key(child, flow.id());
    ctx_.key(child, flow.id());
    ctx_.key(child, parent->id());
    ctx_.execute_row(child);
}

// Follows the same two steps as write_scenario_row, with a shorter main row that holds neither
// number nor name.
void Qx3_ODBC_Diagram_Writer::write_ostn_row(Qx3_Diagram& ostn) {
    const Qx_Ref<Qx3_Linkable> parent = ostn.parent_use();
    Sql_Row row = ctx_.begin_row(kOstnRow);
    row.word(export_words::review_status_word(ostn.review_status()))
        .quoted_number(ostn.revision_number());
    if (parent) {
        row.id(parent->id());
    } else {
        row.null();
    }
    row.text(ctx_.project_name()).number(ctx_.version());
    ctx_.key(row, ostn.id());
    row.optional_text(glossary_text(ctx_.project(), ostn.context_id()))
        .optional_text(glossary_text(ctx_.project(), ostn.purpose_id()))
        .optional_text(glossary_text(ctx_.project(), ostn.viewpoint_id()));
    if (!ctx_.execute_row(row) || !parent) {
        return;
    }
    Sql_Row child = ctx_.begin_row(kChildOstnRow);
    // The OSTN's number goes into this row alone, so for a top OSTN this method writes no number.
    child.quoted_number(ostn.number());
    ctx_.key(child, ostn.id());
    ctx_.key(child, parent->id());
    ctx_.key(child, ostn.id());
    ctx_.execute_row(child);
}

// Each element is handled completely before the next: its element row first, then accept leads to
// the visitor overload for its kind, which writes the second row.
void Qx3_ODBC_Diagram_Writer::write_linkables(const Qx_List& elements) {
    // The row of each kind's own table, after the element row every kind has.
    class Kind_Row_Writer final : public Qx3_Element_Visitor {
    public:
        // A local class has the access rights of the member function around it, which is how it
        // reaches the private row writers and ctx_.
        explicit Kind_Row_Writer(Qx3_ODBC_Diagram_Writer& diagrams) : diagrams_(diagrams) {}

        using Qx3_Element_Visitor::visit;

        void visit(Qx3_Uob_Use& use) override { diagrams_.write_process_use_row(use); }
        void visit(Qx3_State_Use& use) override { diagrams_.write_state_use_row(use); }
        void visit(Qx3_Junction& junction) override { diagrams_.write_junction_row(junction); }
        void visit(Qx3_Referent& referent) override {
            Sql_Row row = diagrams_.ctx_.begin_row(kReferentRow);
            diagrams_.ctx_.key(row, referent.id());
            row.word(export_words::referent_type_word(referent.referent_type()));
            diagrams_.ctx_.execute_row(row);
        }

    private:
        Qx3_ODBC_Diagram_Writer& diagrams_;
    };
    Kind_Row_Writer rows(*this);
    for (Qx_List_Iterator it(elements); !it.at_end() && !ctx_.stopped(); it.next_item()) {
        auto* element = element_as<Qx3_Linkable>(it.current_item());
        if (element == nullptr) {
            continue;
        }
        write_linkable_element_row(*element);
        // Only a failure skips the second row. When Stop arrives between the two, the element
        // still gets both and the loop ends at its next test.
        if (ctx_.failed()) {
            return;
        }
        element->accept(rows);
    }
}

// Writes the row shared by all kinds of placed elements, then, once that row is in, the
// description, property uses and annotations that belong to it.
void Qx3_ODBC_Diagram_Writer::write_linkable_element_row(Qx3_Linkable& element) {
    Sql_Row row = ctx_.begin_row(kShortElementRow);
    row.id(element.id())
        .stamp(element.created())
        .stamp(element.modified_stamp())
        .text(element.kind_text())
        .optional_text(element.name_text());
    // The reference number of the kinds that have one; a referent repeats its name.
    class Number_Cell final : public Qx3_Element_Visitor {
    public:
        // Each overload adds exactly one cell to the row under construction, so the project name
        // and version after it keep their places for every kind.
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
    row.text(ctx_.project_name()).number(ctx_.version());
    if (!ctx_.execute_row(row)) {
        return;
    }
    elements_.write_description_row(element, element.find_description());
    elements_.write_property_uses(element);
    elements_.write_annotations(element);
}

// A use whose process or flow does not load gets its element row alone.
void Qx3_ODBC_Diagram_Writer::write_process_use_row(Qx3_Uob_Use& use) {
    const Qx_Ref<Qx3_UOB> process = use.uob();
    const Qx_Ref<Qx3_Diagram> flow = use.diagram();
    if (!process || !flow) {
        return;
    }
    Sql_Row row = ctx_.begin_row(kProcessUseRow);
    row.quoted_number(stored_code(use.plug_decomposition()));
    ctx_.key(row, use.id());
    ctx_.key(row, process->id());
    ctx_.key(row, flow->id());
    // The elaboration hangs on the use's own row and is left out when that row was not written.
    if (ctx_.execute_row(row)) {
        elements_.write_elaboration(use.elaboration());
    }
}

// A use whose state or OSTN does not load gets no row here and keeps just its element row.
void Qx3_ODBC_Diagram_Writer::write_state_use_row(Qx3_State_Use& use) {
    const Qx_Ref<Qx3_State> state = use.state();
    const Qx_Ref<Qx3_OSTN> ostn = use.ostn();
    if (!state || !ostn) {
        return;
    }
    Sql_Row row = ctx_.begin_row(kStateUseRow);
    ctx_.key(row, use.id());
    ctx_.key(row, state->id());
    ctx_.key(row, ostn->id());
    ctx_.execute_row(row);
}

// A junction whose flow does not load is passed over in the same way, and its elaboration with it.
void Qx3_ODBC_Diagram_Writer::write_junction_row(Qx3_Junction& junction) {
    const Qx_Ref<Qx3_Process_Flow> flow = junction.process_flow();
    if (!flow) {
        return;
    }
    Sql_Row row = ctx_.begin_row(kJunctionRow);
    // The junction's type supplies two separate cells, one word for the logic and one for the
    // synchronisation.
    row.word(export_words::junction_fan_word(junction.fan()))
        .quoted_number(stored_code(junction.plug_decomposition()))
        .word(export_words::junction_logic_word(junction.type()))
        .word(export_words::junction_synch_word(junction.type()));
    ctx_.key(row, junction.id());
    ctx_.key(row, flow->id());
    if (ctx_.execute_row(row)) {
        elements_.write_elaboration(junction.elaboration());
    }
}

// Positions count over every element of the project's precedence sequence, process uses or
// not, and run on from one scenario to the next; only process uses get an update.
void Qx3_ODBC_Diagram_Writer::update_precedence_sequence() {
    if (ctx_.failed()) {
        return;
    }
    Component_Node_List nodes(ctx_.project(), precedence_order);
    const Id_Array& sequence = nodes.precedence_ids();
    const std::string set = Qx3_ODBC_Export_Context::statement_text(kPrecedenceSet);
    const std::string where_id = Qx3_ODBC_Export_Context::fixed_piece(kPrecedenceWhereId);
    const std::string and_name = Qx3_ODBC_Export_Context::fixed_piece(kPrecedenceAndName);
    const std::string and_version = Qx3_ODBC_Export_Context::fixed_piece(kPrecedenceAndVersion);
    // With a sequence of process use 7, junction 9 and process use 12, use 7 gets 0 and use 12
    // gets 2; position 1 stays unused. The numbers give an order and need not be consecutive.
    for (int position = 0; position < sequence.used() && !ctx_.failed(); ++position) {
        const std::uint32_t id = sequence[position];
        // An id of 0 is not looked up, yet it still takes up a position.
        const Qx_Ref<Qx_Component> component =
            id != 0 ? ctx_.project().load_component(id) : nullptr;
        if (!is_element<Qx3_Uob_Use>(component.get())) {
            continue;
        }
        // The id, project name and version together confine the update to one stored version of
        // the project, since the same id may occur in others.
        Sql_Row row = ctx_.begin_row_with(set);
        row.number(position).raw(where_id).id(id).raw(and_name).text(ctx_.project_name());
        row.raw(and_version).number(ctx_.version());
        if (!ctx_.execute_row(row, false)) {
            return;
        }
    }
}
