/*
 * Writes a project's pools to the export database, item by item. write_pools hands the pools one
 * after another to write_pool, which writes an item's element row and then sends the item through
 * a visitor to the method for its kind. Rows go out through the shared export context, whose
 * stopped and failed states the walks test between items, so a failure deep in one row ends the
 * loops above it. The visitor gives notes and sources a key row but no annotations; those come
 * from the two annotation methods, meant to run after write_pools.
 */
#include "database/Qx3_ODBC_Pool_Writer.h"

#include "Odbcstre/ODBC_Result.h"
#include "database/Export_Words.h"
#include "database/Qx3_ODBC_Element_Writer.h"
#include "database/Qx3_ODBC_Export_Context.h"
#include "database/Sql_Row.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Note.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_List.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Property.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Source.h"
#include "model/Qx_Unknown.h"
#include "model/Qx_Virtual_Property.h"
#include "simulation/records/Sim_Object_Lists.h"

namespace {

// Each number is passed to begin_row to choose the statement a row starts from. The values added
// afterwards go in by position, so their order in the methods below must stay as that statement
// expects.
constexpr unsigned kObjectPoolItemRow = 29013;
constexpr unsigned kPropertyRow = 29018;
constexpr unsigned kDataTypeRow = 29023;
constexpr unsigned kDataTypeInProjectRow = 29024;
constexpr unsigned kProcessRow = 29029;
constexpr unsigned kObjectStateRow = 29037;
constexpr unsigned kNoteRow = 29038;
constexpr unsigned kSourceRow = 29039;
constexpr unsigned kUnknownRow = 29045;
constexpr unsigned kConstraintOfStateRow = 29046;
constexpr unsigned kPoolLevelObjectRow = 29060;
// The look-up texts are completed in type_is_stored by adding the type name directly behind them,
// so each must end where a value can follow.
constexpr unsigned kTypeInProjectLookup = 30002;
constexpr unsigned kTypeLookup = 30003;

} // namespace

void Qx3_ODBC_Pool_Writer::write_pools() {
    struct Pool_Step {
        const char* operation;
        Qx_Pool& pool;
    };
    Qx3_Project& project = ctx_.project();
    // The order puts referenced items first: constraints go before the states whose rows name
    // them, and objects before the processes whose object rows name them.
    const Pool_Step pools[] = {
        {"Source Pool", project.source_pool()},   {"Note Pool", project.note_pool()},
        {"Unknown Pool", project.unknown_pool()}, {"Property Pool", project.property_pool()},
        {"Fact Pool", project.fact_pool()},       {"Constraint Pool", project.constraint_pool()},
        {"Object Pool", project.object_pool()},   {"UOB Pool", project.uob_pool()},
        {"State Pool", project.state_pool()},
    };
    for (const Pool_Step& step : pools) {
        // Tested before the pool starts, so a stopped job does not announce a further operation.
        if (ctx_.stopped()) {
            return;
        }
        write_pool(step.pool, step.operation);
    }
}

void Qx3_ODBC_Pool_Writer::write_note_pool_annotations() {
    ctx_.begin_operation("Element Notes");
    write_pool_annotations(ctx_.project().note_pool());
}

void Qx3_ODBC_Pool_Writer::write_source_pool_annotations() {
    ctx_.begin_operation("Element Sources");
    write_pool_annotations(ctx_.project().source_pool());
}

void Qx3_ODBC_Pool_Writer::write_pool(Qx_Pool& pool, const char* operation) {
    ctx_.begin_operation(operation);
    ctx_.show_counts();
    auto items = pool.make_item_list(false, nullptr);
    // The iterator walks the list held by items, which therefore has to live until the loop ends.
    for (Qx_List_Iterator it(*items); !it.at_end() && !ctx_.stopped(); it.next_item()) {
        auto* item = element_as<Qx_Pool_Item>(it.current_item());
        if (item == nullptr) {
            continue;
        }
        // The element row goes first, and the rows of the item's kind follow only while the job
        // still runs, so a stop here leaves no kind rows for an item whose element row did not go
        // in.
        elements_.write_named_element_row(*item);
        if (!ctx_.stopped()) {
            write_pool_item_rows(*item);
        }
    }
    // Also reached after a stop, so the display ends on the counts achieved.
    ctx_.show_counts();
}

void Qx3_ODBC_Pool_Writer::write_pool_item_rows(Qx_Pool_Item& item) {
    // Each kind of pool item has rows of its own; a kind not named here has none.
    class Row_Writer final : public Qx3_Element_Visitor {
    public:
        explicit Row_Writer(Qx3_ODBC_Pool_Writer& pools) : pools_(pools) {}

        using Qx3_Element_Visitor::visit;

        // The item's accept calls the visit overload for its concrete type, which replaces a chain
        // of casts. A new kind of pool item needs an overload here to get rows of its own.
        void visit(Qx3_UOB& process) override { pools_.write_process_rows(process); }
        void visit(Qx3_State& state) override { pools_.write_state_rows(state); }
        void visit(Qx3_Object& object) override { pools_.write_object_rows(object); }
        void visit(Qx3_Fact& fact) override {
            pools_.elements_.write_statement_rows(fact, true);
            pools_.elements_.write_annotations(fact);
        }
        // Annotations are left out for notes and sources because write_note_pool_annotations and
        // write_source_pool_annotations walk those pools again for them.
        void visit(Qx3_Note& note) override { pools_.ctx_.write_key_row(kNoteRow, note); }
        void visit(Qx_Source& source) override { pools_.ctx_.write_key_row(kSourceRow, source); }
        void visit(Qx_Property& property) override { pools_.write_property_rows(property); }
        void visit(Qx_Constraint& constraint) override {
            pools_.elements_.write_statement_rows(constraint, false);
            pools_.elements_.write_annotations(constraint);
        }
        void visit(Qx_Unknown& unknown) override {
            pools_.ctx_.write_key_row(kUnknownRow, unknown);
        }

    private:
        // A local class has the same access as the member function around it, so the visits may
        // use the pool writer's private methods and fields.
        Qx3_ODBC_Pool_Writer& pools_;
    };
    Row_Writer writer(*this);
    item.accept(writer);
}

void Qx3_ODBC_Pool_Writer::write_process_rows(Qx3_UOB& process) {
    Sql_Row row = ctx_.begin_row(kProcessRow);
    row.optional_text(process.idef0_ref());
    ctx_.key(row, process.id());
    // Without its process row the process gets no elaboration, annotations or object rows.
    if (!ctx_.execute_row(row)) {
        return;
    }
    elements_.write_elaboration(process.elaboration());
    elements_.write_annotations(process);
    write_process_objects(process);
}

// One row per object of the process's elaboration, in use order.
void Qx3_ODBC_Pool_Writer::write_process_objects(Qx3_UOB& process) {
    // An elaboration id of 0 means the process has none, so nothing is loaded.
    if (process.elaboration_id() == 0 || ctx_.stopped()) {
        return;
    }
    // This reference keeps the elaboration alive; the plain pointer taken from it below is valid
    // only as long as it is.
    Qx_Ref<Qx_Component> loaded = ctx_.project().load_component(process.elaboration_id());
    auto* elaboration = element_as<Qx3_Elab>(loaded.get());
    if (elaboration == nullptr) {
        return;
    }
    auto uses = elaboration->object_uses();
    for (Qx_List_Iterator it(*uses); !it.at_end() && !ctx_.failed(); it.next_item()) {
        auto* use = element_as<Qx3_Object_Use>(it.current_item());
        if (use == nullptr) {
            continue;
        }
        // A use can lack an object; it then adds no row and the walk goes on.
        Qx_Ref<Qx3_Object> object = use->object();
        if (!object) {
            continue;
        }
        Sql_Row row = ctx_.begin_row(kPoolLevelObjectRow);
        // The object's key goes in before the process's key; swapping the two would link the wrong
        // elements.
        ctx_.key(row, object->id());
        ctx_.key(row, process.id());
        ctx_.execute_row(row);
    }
}

void Qx3_ODBC_Pool_Writer::write_state_rows(Qx3_State& state) {
    ctx_.write_key_row(kObjectStateRow, state);
    // The three lists share one table, and the word passed here is what tells their rows apart. A
    // state with two entry constraints and one exit constraint gives three rows, two of them
    // marked "Entry Constraints".
    write_state_constraints(state, "Entry Constraints", state.entry_constraints());
    write_state_constraints(state, "State Constraints", state.state_constraints());
    write_state_constraints(state, "Exit Constraints", state.exit_constraints());
    elements_.write_annotations(state);
}

void Qx3_ODBC_Pool_Writer::write_state_constraints(
    Qx3_State& state, const char* list_name, std::unique_ptr<Qx_TList<Qx_Constraint>> constraints) {
    // The method owns the list it is given and frees it on return. A null list counts as an empty
    // one.
    if (!constraints) {
        return;
    }
    for (Qx_List_Iterator it(*constraints); !it.at_end() && !ctx_.stopped(); it.next_item()) {
        const Qx_Component* constraint = it.current_item();
        if (constraint == nullptr) {
            continue;
        }
        Sql_Row row = ctx_.begin_row(kConstraintOfStateRow);
        row.word(list_name);
        ctx_.key(row, state.id());
        ctx_.key(row, constraint->id());
        ctx_.execute_row(row);
        ctx_.show_counts();
    }
}

void Qx3_ODBC_Pool_Writer::write_object_rows(Qx3_Object& object) {
    // Kind, role, type word and alias share one row, so an object whose simulation details cannot
    // be had gets neither that row nor annotations.
    const std::unique_ptr<Sim_Object> simulation = read_object_sim_info(object);
    if (!simulation) {
        return;
    }
    Sql_Row row = ctx_.begin_row(kObjectPoolItemRow);
    row.word(export_words::simulation_kind_word(object.object_kind()))
        .word(export_words::object_role_word(object.role()))
        .word(simulation->type_word())
        // The alias is read from the object's own text as it stands, so it is a model text.
        .text(simulation->alias());
    ctx_.key(row, object.id());
    if (ctx_.execute_row(row)) {
        elements_.write_annotations(object);
    }
}

void Qx3_ODBC_Pool_Writer::write_property_rows(Qx_Property& property) {
    // The row is filled from a flat form of the property, which supplies description, type and
    // value as plain texts. Without it, data type rows and annotations are skipped too.
    const std::unique_ptr<Qx_Virtual_Property> flat = make_virtual_property(property);
    if (!flat) {
        return;
    }
    Sql_Row row = ctx_.begin_row(kPropertyRow);
    row.optional_text(flat->description()).optional_text(flat->type()).optional_text(flat->value());
    ctx_.key(row, property.id());
    if (!ctx_.execute_row(row)) {
        return;
    }
    write_data_type_rows(property);
    elements_.write_annotations(property);
}

// Data_Type holds each type name once for the whole database, Data_Type_used_in_Proj once per
// stored project; a look-up decides whether the row is still missing.
void Qx3_ODBC_Pool_Writer::write_data_type_rows(Qx_Property& property) {
    const std::unique_ptr<Qx_Virtual_Property> flat = make_virtual_property(property);
    // A property without a type adds nothing to either type table.
    if (!flat || flat->type().empty()) {
        return;
    }
    const std::string& type = flat->type();
    // For a type "Real" new to the database, the first property writes both rows and a second
    // property of that type writes none. When the project is stored again under another version,
    // this look-up finds the type and just the project row is added.
    if (!type_is_stored(type, false) && !ctx_.failed()) {
        Sql_Row row = ctx_.begin_row(kDataTypeRow);
        row.text(type);
        if (!ctx_.execute_row(row)) {
            return;
        }
    }
    // The first test avoids a second look-up after a failed one.
    if (!ctx_.failed() && !type_is_stored(type, true) && !ctx_.failed()) {
        Sql_Row row = ctx_.begin_row(kDataTypeInProjectRow);
        row.text(type).text(ctx_.project_name()).number(ctx_.version());
        ctx_.execute_row(row);
    }
}

// Answers true when the look-up found the type (or gave no result set, in which case no row
// is written either); a failed look-up stops the export like any statement.
bool Qx3_ODBC_Pool_Writer::type_is_stored(std::string_view type, bool in_this_project) {
    // A resource that cannot be loaded becomes an empty head, since the row is built from this
    // pointer.
    const char* head = load_res_string(in_this_project ? kTypeInProjectLookup : kTypeLookup);
    Sql_Row row(ctx_.stream(), head != nullptr ? head : "");
    row.text(type);
    // The project form narrows the same look-up by name and version, so a type used by version 1
    // alone still counts as missing for version 2.
    if (in_this_project) {
        row.raw(" AND Project_Name=").text(ctx_.project_name()).raw(" AND Project_Version=");
        row.number(ctx_.version());
    }
    row.finish(true, false);
    if (!ctx_.stream().execute_statement()) {
        ctx_.take_stream_failure();
        // Answering true on failure keeps the caller from adding a row on the strength of a
        // look-up that never worked.
        return true;
    }
    const std::unique_ptr<ODBC_Result> result = ctx_.stream().take_result();
    return !result || result->row_count() != 0;
}

void Qx3_ODBC_Pool_Writer::write_pool_annotations(Qx_Pool& pool) {
    auto items = pool.make_item_list(false, nullptr);
    for (Qx_List_Iterator it(*items); !it.at_end() && !ctx_.stopped(); it.next_item()) {
        if (auto* item = element_as<Qx_Pool_Item>(it.current_item())) {
            elements_.write_annotations(*item);
        }
    }
}
