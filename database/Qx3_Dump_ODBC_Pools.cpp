// The pool step of the database export: element rows of every pool item, the rows of each
// item's kind, the data types of properties, and the note and source relation rows.
#include "database/Qx3_Dump_ODBC.h"

#include "Odbcstre/ODBC_Result.h"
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
#include "model/Qx_Glossary.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Property.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Source.h"
#include "model/Qx_Unknown.h"
#include "model/Qx_Virtual_Property.h"
#include "simulation/records/Sim_Object_Lists.h"

#include <array>

namespace {

// Goes through nine pools in a fixed order and turns each item into rows. Each item first gets the
// row common to all kinds, with its description and property uses, and then a visitor picks the
// writer for its kind. Most of those writers put down the kind's own row first and add dependent
// rows after it, such as constraints, data types, notes and sources. Rows go out through a shared
// stream, and failure_ and stopped() tell the loops when to end. Nearly all loops over pools react
// to Stop, while the short loops over one item's relations react only to a failure.
constexpr unsigned kNamedElementRow = 29002;
constexpr unsigned kObjectPoolItemRow = 29013;
constexpr unsigned kPropertyRow = 29018;
constexpr unsigned kDataTypeRow = 29023;
constexpr unsigned kDataTypeInProjectRow = 29024;
constexpr unsigned kProcessRow = 29029;
constexpr unsigned kObjectStateRow = 29037;
constexpr unsigned kNoteRow = 29038;
constexpr unsigned kSourceRow = 29039;
constexpr unsigned kElementNoteRow = 29043;
constexpr unsigned kElementSourceRow = 29044;
constexpr unsigned kUnknownRow = 29045;
constexpr unsigned kConstraintOfStateRow = 29046;
// The same number serves as kProcessObjectRow in the display step, so a change to that statement
// affects both places.
constexpr unsigned kPoolLevelObjectRow = 29060;
constexpr unsigned kTypeInProjectLookup = 30002;
constexpr unsigned kTypeLookup = 30003;

} // namespace

std::string_view Qx3_Dump_ODBC::simulation_kind_word(std::int32_t kind) {
    static constexpr std::array<std::string_view, 6> words = {
        "Entity", "Dedicated Resource", "Shared Resource", "Queue", "Transport", "Logical"};
    constexpr std::int32_t first = 6;
    // Kinds run from 6 to 11 and are shifted down to index the array: kind 8 reads words[2],
    // "Shared Resource". Kinds 5 and 12 give an empty word.
    return kind >= first && kind < first + static_cast<std::int32_t>(words.size())
               ? words[static_cast<std::size_t>(kind - first)]
               : std::string_view();
}

std::string_view Qx3_Dump_ODBC::object_role_word(std::int32_t role) {
    static constexpr std::array<std::string_view, 5> words = {"Agent", "Affected", "Participant",
                                                              "Created", "Destroyed"};
    // Roles count from 0, so they index the array directly: 3 gives "Created". A negative role or
    // one above 4 gives an empty word.
    return role >= 0 && role < static_cast<std::int32_t>(words.size())
               ? words[static_cast<std::size_t>(role)]
               : std::string_view();
}

void Qx3_Dump_ODBC::write_pools() {
    struct Pool_Step {
        const char* operation;
        Qx_Pool& pool;
    };
    // The order matters for the relation rows: sources and notes come before the items annotated
    // with them, constraints before the states that list them, and objects before the processes
    // that use them. That way the pool rows of the referenced items are written first.
    const Pool_Step pools[] = {
        {"Source Pool", project_.source_pool()},   {"Note Pool", project_.note_pool()},
        {"Unknown Pool", project_.unknown_pool()}, {"Property Pool", project_.property_pool()},
        {"Fact Pool", project_.fact_pool()},       {"Constraint Pool", project_.constraint_pool()},
        {"Object Pool", project_.object_pool()},   {"UOB Pool", project_.uob_pool()},
        {"State Pool", project_.state_pool()},
    };
    for (const Pool_Step& step : pools) {
        if (stopped()) {
            return;
        }
        write_pool(step.pool, step.operation);
    }
}

void Qx3_Dump_ODBC::write_pool(Qx_Pool& pool, const char* operation) {
    begin_operation(operation);
    show_counts();
    // The list is built once before the loop and gives the items for both kinds of row, so the
    // pool is walked a single time.
    auto items = pool.make_item_list(false, nullptr);
    for (Qx_List_Iterator it(*items); !it.at_end() && !stopped(); it.next_item()) {
        auto* item = element_as<Qx_Pool_Item>(it.current_item());
        if (item == nullptr) {
            continue;
        }
        // The common row goes ahead of the kind's rows, which refer to the item by the same id.
        write_named_element_row(*item);
        if (!stopped()) {
            write_pool_item_rows(*item);
        }
    }
    show_counts();
}

void Qx3_Dump_ODBC::write_named_element_row(Qx_Named_Component& item) {
    const std::string kind = item.kind_text();
    Sql_Row row = begin_row(kNamedElementRow);
    row.id(item.id())
        .stamp(item.created())
        .stamp(item.modified_stamp())
        .text(kind)
        .optional_text(item.creator())
        .optional_text(item.label())
        .optional_text(item.name());
    // Processes and states share one number column. Other kinds must still fill it with NULL, or
    // the project name and version would move one column to the left.
    if (auto* process = element_as<Qx3_UOB>(&item)) {
        row.quoted_number(process->uob_number());
    } else if (auto* state = element_as<Qx3_State>(&item)) {
        row.quoted_number(state->state_number());
    } else {
        row.null();
    }
    row.text(project_name_).number(version_);
    // Description and property uses belong to this row, so they are skipped when it could not be
    // written.
    if (!execute_row(row)) {
        return;
    }
    write_description_row(item, item.find_description());
    write_property_uses(item);
}

void Qx3_Dump_ODBC::write_pool_item_rows(Qx_Pool_Item& item) {
    // Each kind of pool item has rows of its own; a kind not named here has none.
    class Row_Writer final : public Qx3_Element_Visitor {
    public:
        // The visitor holds only a reference to the export and lives no longer than this call. As
        // a local class of a member function it may call the export's private writers.
        explicit Row_Writer(Qx3_Dump_ODBC& dump) : dump_(dump) {}

        using Qx3_Element_Visitor::visit;

        // The overrides below hide the base class's other visit overloads by name; the using
        // declaration above keeps them visible.
        void visit(Qx3_UOB& process) override { dump_.write_process_rows(process); }
        void visit(Qx3_State& state) override { dump_.write_state_rows(state); }
        void visit(Qx3_Object& object) override { dump_.write_object_rows(object); }
        void visit(Qx3_Fact& fact) override {
            dump_.write_statement_rows(fact, true);
            dump_.write_annotations(fact);
        }
        void visit(Qx3_Note& note) override { dump_.write_key_row(kNoteRow, note); }
        void visit(Qx_Source& source) override { dump_.write_key_row(kSourceRow, source); }
        void visit(Qx_Property& property) override { dump_.write_property_rows(property); }
        void visit(Qx_Constraint& constraint) override {
            dump_.write_statement_rows(constraint, false);
            dump_.write_annotations(constraint);
        }
        void visit(Qx_Unknown& unknown) override { dump_.write_key_row(kUnknownRow, unknown); }

    private:
        Qx3_Dump_ODBC& dump_;
    };
    Row_Writer writer(*this);
    // accept calls back the visit overload for the item's real class, so no chain of type tests is
    // needed here.
    item.accept(writer);
}

// For kinds whose own table row consists of the key alone. It returns no result, so callers that
// go on afterwards depend on the shared failure state.
void Qx3_Dump_ODBC::write_key_row(unsigned statement_id, const Qx_Component& component) {
    Sql_Row row = begin_row(statement_id);
    key(row, component.id());
    execute_row(row);
}

void Qx3_Dump_ODBC::write_process_rows(Qx3_UOB& process) {
    Sql_Row row = begin_row(kProcessRow);
    row.optional_text(process.idef0_ref());
    key(row, process.id());
    // The elaboration, annotations and object rows all hang on the process row, so nothing follows
    // if it fails.
    if (!execute_row(row)) {
        return;
    }
    write_elaboration(process.elaboration());
    write_annotations(process);
    write_process_objects(process);
}

// One row per object of the process's elaboration, in use order.
void Qx3_Dump_ODBC::write_process_objects(Qx3_UOB& process) {
    // Id 0 means that the process has no elaboration, so there is nothing to load.
    if (process.elaboration_id() == 0 || stopped()) {
        return;
    }
    // The reference has to stay in scope during the loop, because elaboration is a plain pointer
    // taken from it.
    Qx_Ref<Qx_Component> loaded = project_.load_component(process.elaboration_id());
    auto* elaboration = element_as<Qx3_Elab>(loaded.get());
    if (elaboration == nullptr) {
        return;
    }
    auto uses = elaboration->object_uses();
    // Once begun, the loop tests only failure_, so a Stop does not cut a process's object list
    // short. A use that leads to no object is passed over. Repeated objects are not filtered: each
    // use with an object gives a row.
    for (Qx_List_Iterator it(*uses); !it.at_end() && !failure_; it.next_item()) {
        auto* use = element_as<Qx3_Object_Use>(it.current_item());
        if (use == nullptr) {
            continue;
        }
        Qx_Ref<Qx3_Object> object = use->object();
        if (!object) {
            continue;
        }
        Sql_Row row = begin_row(kPoolLevelObjectRow);
        key(row, object->id());
        key(row, process.id());
        execute_row(row);
    }
}

void Qx3_Dump_ODBC::write_state_rows(Qx3_State& state) {
    // The state's own row goes ahead of the constraint rows that carry its id.
    write_key_row(kObjectStateRow, state);
    write_state_constraints(state, "Entry Constraints", state.entry_constraints());
    write_state_constraints(state, "State Constraints", state.state_constraints());
    write_state_constraints(state, "Exit Constraints", state.exit_constraints());
    write_annotations(state);
}

// Takes over the list, and a null list counts as empty. The list name is stored in each row, so a
// constraint found in both the entry and the exit list gives two rows that can be told apart.
void Qx3_Dump_ODBC::write_state_constraints(Qx3_State& state, const char* list_name,
                                            std::unique_ptr<Qx_TList<Qx_Constraint>> constraints) {
    if (!constraints) {
        return;
    }
    for (Qx_List_Iterator it(*constraints); !it.at_end() && !stopped(); it.next_item()) {
        const Qx_Component* constraint = it.current_item();
        if (constraint == nullptr) {
            continue;
        }
        Sql_Row row = begin_row(kConstraintOfStateRow);
        row.word(list_name);
        key(row, state.id());
        key(row, constraint->id());
        execute_row(row);
        show_counts();
    }
}

void Qx3_Dump_ODBC::write_object_rows(Qx3_Object& object) {
    // Without simulation data the object gets neither its kind row nor its annotations; the common
    // element row has been written by then.
    const std::unique_ptr<Sim_Object> simulation = read_object_sim_info(object);
    if (!simulation) {
        return;
    }
    Sql_Row row = begin_row(kObjectPoolItemRow);
    row.word(simulation_kind_word(object.object_kind()))
        .word(object_role_word(object.role()))
        .word(simulation->type_word())
        // The alias is read from the object's own text as it stands, so it is a model text.
        .text(simulation->alias());
    key(row, object.id());
    if (execute_row(row)) {
        write_annotations(object);
    }
}

void Qx3_Dump_ODBC::write_property_rows(Qx_Property& property) {
    // The row is filled from this flat form of the property and not from the property itself. If
    // none can be made, the data type and annotation rows are left out as well.
    const std::unique_ptr<Qx_Virtual_Property> flat = make_virtual_property(property);
    if (!flat) {
        return;
    }
    Sql_Row row = begin_row(kPropertyRow);
    row.optional_text(flat->description()).optional_text(flat->type()).optional_text(flat->value());
    key(row, property.id());
    if (!execute_row(row)) {
        return;
    }
    write_data_type_rows(property);
    write_annotations(property);
}

// Data_Type holds each type name once for the whole database, Data_Type_used_in_Proj once per
// stored project; a look-up decides whether the row is still missing.
void Qx3_Dump_ODBC::write_data_type_rows(Qx_Property& property) {
    const std::unique_ptr<Qx_Virtual_Property> flat = make_virtual_property(property);
    // A property without a type name adds nothing to either data type table.
    if (!flat || flat->type().empty()) {
        return;
    }
    const std::string& type = flat->type();
    // For example, the first property of type "Real" writes both rows and a second one in the same
    // project finds both and writes none. When another project is exported later, only the row for
    // that project is added. A failed look-up answers true, so no insert follows it.
    if (!type_is_stored(type, false) && !failure_) {
        Sql_Row row = begin_row(kDataTypeRow);
        row.text(type);
        if (!execute_row(row)) {
            return;
        }
    }
    // The type row is settled before the project row that names it, and a failure in the first
    // look-up or insert prevents the second look-up.
    if (!failure_ && !type_is_stored(type, true) && !failure_) {
        Sql_Row row = begin_row(kDataTypeInProjectRow);
        row.text(type).text(project_name_).number(version_);
        execute_row(row);
    }
}

// Answers true when the look-up found the type (or gave no result set, in which case no row
// is written either); a failed look-up stops the export like any statement.
bool Qx3_Dump_ODBC::type_is_stored(std::string_view type, bool in_this_project) {
    const char* head = load_res_string(in_this_project ? kTypeInProjectLookup : kTypeLookup);
    // Built directly on the stream because this is a query whose result is read back. The project
    // conditions are appended only for the narrower look-up.
    Sql_Row row(stream_, head != nullptr ? head : "");
    row.text(type);
    if (in_this_project) {
        row.raw(" AND Project_Name=").text(project_name_).raw(" AND Project_Version=");
        row.number(version_);
    }
    row.finish(true, false);
    if (!stream_.execute_statement()) {
        // Answering true alone would look like a stored type; failure_ is what tells the caller
        // that the query failed.
        failure_ = stream_.failure();
        return true;
    }
    const std::unique_ptr<ODBC_Result> result = stream_.take_result();
    // The result is owned here and released on return. A count of 0 is the only answer that leads
    // to an insert.
    return !result || result->row_count() != 0;
}

// Writes only the note and source relations of the pool's items, without their element or kind
// rows.
void Qx3_Dump_ODBC::write_pool_annotations(Qx_Pool& pool) {
    auto items = pool.make_item_list(false, nullptr);
    for (Qx_List_Iterator it(*items); !it.at_end() && !stopped(); it.next_item()) {
        if (auto* item = element_as<Qx_Pool_Item>(it.current_item())) {
            write_annotations(*item);
        }
    }
}

// Both lists are handed over to the writers, which free them when they return; a null list writes
// nothing.
void Qx3_Dump_ODBC::write_annotations(Qx_Info_Component& owner) {
    write_element_notes(owner.notes(), owner);
    write_element_sources(owner.sources(), owner);
}

void Qx3_Dump_ODBC::write_element_notes(std::unique_ptr<Qx_TList<Qx_Note>> notes,
                                        const Qx_Component& owner) {
    if (!notes) {
        return;
    }
    for (Qx_List_Iterator it(*notes); !it.at_end() && !failure_; it.next_item()) {
        const Qx_Component* note = it.current_item();
        if (note == nullptr) {
            continue;
        }
        Sql_Row row = begin_row(kElementNoteRow);
        // The note's id comes first and the owner's second, the reverse of the source rows below.
        // Each order belongs to its own statement, so the two loops cannot simply share one body.
        key(row, note->id());
        key(row, owner.id());
        execute_row(row);
    }
}

void Qx3_Dump_ODBC::write_element_sources(std::unique_ptr<Qx_TList<Qx_Source>> sources,
                                          const Qx_Component& owner) {
    if (!sources) {
        return;
    }
    for (Qx_List_Iterator it(*sources); !it.at_end() && !failure_; it.next_item()) {
        const Qx_Component* source = it.current_item();
        if (source == nullptr) {
            continue;
        }
        Sql_Row row = begin_row(kElementSourceRow);
        // Here the owner's id comes first and the source's second. Both are plain ids, so swapping
        // them would still compile but link the wrong way round.
        key(row, owner.id());
        key(row, source->id());
        execute_row(row);
    }
}
