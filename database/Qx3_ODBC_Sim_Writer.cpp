/*
 * Turns simulation records into table rows, first for the objects of the project's object pool and
 * then for the object uses. The record is read into a local owner, the object's kind picks the row
 * writer, and the writer runs only if the record fits that kind. A writer begins a row through the
 * export context, adds the values in column order, adds the key last and executes the row. Rows
 * that hang on a parent row follow only when the parent went through. The context is the shared
 * state: its row count and its stop and failure flags steer the loops.
 */
#include "database/Qx3_ODBC_Sim_Writer.h"

#include "database/Export_Words.h"
#include "database/Qx3_ODBC_Export_Context.h"
#include "database/Sql_Row.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Ref.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Object_Lists.h"

#include <string>
#include <string_view>

namespace {

// The Row ids stand for statements begun by themselves. The Head and Columns ids are pieces: a
// statement joined from them starts with a head and ends with kKeyColumns, which is why the key
// values go in last.
constexpr unsigned kEntityUseRow = 29016;
constexpr unsigned kResourceUseRow = 29017;
constexpr unsigned kLocationUseHead = 29032;
constexpr unsigned kQueueUseRow = 29033;
constexpr unsigned kTransportRow = 29034;
constexpr unsigned kLogicalRow = 29035;
constexpr unsigned kLocationRow = 29051;
constexpr unsigned kQueueRow = 29052;
constexpr unsigned kResourceRow = 29053;
constexpr unsigned kEntityRow = 29054;
constexpr unsigned kAttributeChangeRow = 29055;
constexpr unsigned kEntityAttributeRow = 29056;
constexpr unsigned kSetupColumns = 29057;
constexpr unsigned kBreakdownColumns = 29058;
constexpr unsigned kKeyColumns = 29059;
constexpr unsigned kBreakdownHead = 29087;
constexpr unsigned kSetupHead = 29088;

// The simulation kinds of an object.
constexpr std::int32_t kEntityKind = 6;
constexpr std::int32_t kLocationKind = 7;
constexpr std::int32_t kResourceKind = 8;
constexpr std::int32_t kQueueKind = 9;
constexpr std::int32_t kTransportKind = 10;
constexpr std::int32_t kLogicalKind = 11;

// Takes the place of the arrival point's id in an entity row when there is no such component to
// name.
constexpr std::string_view kNullWord = "NULL";

// Null for a missing record and for one of another class, so callers need a single test. The cast
// rests on class_name naming T itself; the compiler cannot check that the two agree.
template <class T> const T* as_sim(const Sim_Object* object, std::string_view class_name) {
    return object != nullptr && object->is_a(class_name) ? static_cast<const T*>(object) : nullptr;
}

// Nodes without an item are skipped. The visitor cannot end the walk, so one that must stop after
// a failure has to test for it on each call. The next node is read after the visit, so a visitor
// must not remove the current one.
template <class T, class F> void for_each_item(const W_TList<T>& list, F visit) {
    for (const W_TNode<T>* node = list.head(); node != nullptr; node = node->next) {
        if (node->item != nullptr) {
            visit(*node->item);
        }
    }
}

} // namespace

void Qx3_ODBC_Sim_Writer::write_simulation_info() {
    ctx_.begin_operation("Simulation Info");
    ctx_.show_counts();
    {
        // The block releases the object list before the uses are listed.
        auto objects = ctx_.project().object_pool().make_item_list(false, nullptr);
        for (Qx_List_Iterator it(*objects); !it.at_end() && !ctx_.stopped(); it.next_item()) {
            if (auto* object = element_as<Qx3_Object>(it.current_item())) {
                // Comparing the row count before and after counts objects, not rows: a location
                // that writes its own row, a set-up and a breakdown moves the count from 40 to 43
                // and still adds 1. An object without a fitting record leaves the count at 40 and
                // adds 0.
                const int before = ctx_.rows();
                write_object_sim_rows(*object);
                ctx_.unkept().simulation_objects += ctx_.rows() > before ? 1 : 0;
            }
        }
    }
    auto uses = ctx_.project().list_object_uses();
    for (Qx_List_Iterator it(*uses); !it.at_end() && !ctx_.stopped(); it.next_item()) {
        if (auto* use = element_as<Qx3_Object_Use>(it.current_item())) {
            const int before = ctx_.rows();
            write_object_use_sim_rows(*use);
            ctx_.unkept().simulation_uses += ctx_.rows() > before ? 1 : 0;
        }
    }
}

void Qx3_ODBC_Sim_Writer::write_object_sim_rows(Qx3_Object& object) {
    // The record is owned here until the switch returns; the row writers only borrow it. An object
    // whose record is missing or does not fit its kind gets no row and no message from this
    // method.
    const std::unique_ptr<Sim_Object> sim = read_object_sim_info(object);
    switch (object.object_kind()) {
    case kEntityKind:
        if (const auto* entity = as_sim<Sim_Entity>(sim.get(), "Sim_Entity")) {
            write_entity_row(object, *entity);
        }
        return;
    case kLocationKind:
        if (const auto* location = as_sim<Sim_Dedicated>(sim.get(), "Sim_Dedicated")) {
            write_location_row(object, *location);
        }
        return;
    case kResourceKind:
        if (const auto* resource = as_sim<Sim_Shared>(sim.get(), "Sim_Shared")) {
            write_resource_row(object, *resource);
        }
        return;
    case kQueueKind:
        if (const auto* queue = as_sim<Sim_Queue>(sim.get(), "Sim_Queue")) {
            write_queue_row(object, *queue);
        }
        return;
    case kTransportKind:
        // Transport and logical objects write nothing but the icon, which the base record already
        // has, so any record will do and no class is tested.
        if (sim) {
            write_icon_row(kTransportRow, object, *sim);
        }
        return;
    case kLogicalKind:
        if (sim) {
            write_icon_row(kLogicalRow, object, *sim);
        }
        return;
    default:
        return;
    }
}

// The arrival point is named only when it still loads; the row is complete either way.
void Qx3_ODBC_Sim_Writer::write_entity_row(const Qx3_Object& object, const Sim_Entity& entity) {
    // An id of 0 means no arrival point and is not looked up. The reference keeps a loaded
    // component alive until its id is in the row.
    const std::uint32_t arrival_id = entity.arrival_point_id;
    const Qx_Ref<Qx_Component> arrival =
        arrival_id != 0 ? ctx_.project().load_component(arrival_id) : nullptr;
    Sql_Row row = ctx_.begin_row(kEntityRow);
    row.quoted_number(entity.icon())
        .word(export_words::arrival_mode_word(entity.mode))
        .text(entity.arrival_time)
        .text(entity.lot_size)
        .quoted_number(entity.performance_metrics);
    // Both branches add exactly one value, so the values after it keep their positions under the
    // column names.
    if (arrival) {
        row.id(arrival->id());
    } else {
        row.word(kNullWord);
    }
    row.text(ctx_.project_name()).number(ctx_.version());
    ctx_.key(row, object.id());
    // The attributes hang on the entity row, so they are written only once that row has gone
    // through.
    if (ctx_.execute_row(row)) {
        write_entity_attributes(object, entity);
    }
}

void Qx3_ODBC_Sim_Writer::write_entity_attributes(const Qx3_Object& object,
                                                  const Sim_Entity& entity) {
    for_each_item(entity.attributes, [&](const Sim_Attribute& attribute) {
        // The walk runs on after a failed row; this test turns the remaining attributes into
        // no-ops.
        if (!ctx_.failed()) {
            write_entity_attribute_row(object, attribute);
        }
    });
}

void Qx3_ODBC_Sim_Writer::write_entity_attribute_row(const Qx3_Object& object,
                                                     const Sim_Attribute& attribute) {
    Sql_Row row = ctx_.begin_row(kEntityAttributeRow);
    row.text(attribute.alias())
        .text(export_words::value_type_word(attribute.value_type))
        .word(export_words::fixed_variable_word(attribute.attribute_type))
        .text(attribute.initial_value);
    ctx_.key(row, object.id());
    ctx_.execute_row(row);
}

// Writes one to three rows in a fixed order: the location, then its set-up, then its breakdown,
// the last two only when their flags are not 0. With set-up allowed and breakdown not, two rows
// result. A row that fails ends the sequence, so no later row is tried.
void Qx3_ODBC_Sim_Writer::write_location_row(const Qx3_Object& object,
                                             const Sim_Dedicated& location) {
    Sql_Row row = ctx_.begin_row(kLocationRow);
    row.quoted_number(location.icon())
        .quoted_number(location.batch_size)
        .quoted_number(location.quantity)
        .quoted_number(location.performance_metrics)
        .word(Sim_Dedicated::buffer_word(location.buffer_kind))
        .quoted_number(static_cast<std::uint32_t>(location.capacity))
        .word(export_words::yes_no_word(location.allow_setup))
        .word(export_words::yes_no_word(location.allow_breakdown));
    ctx_.key(row, object.id());
    if (!ctx_.execute_row(row)) {
        return;
    }
    if (location.allow_setup != 0) {
        // The head is joined from the set-up part and the key part, so the set-up values must go
        // in before the key.
        Sql_Row setup = ctx_.begin_row_of({kSetupHead, kKeyColumns});
        write_setup_values(setup, location.setup);
        ctx_.key(setup, object.id());
        if (!ctx_.execute_row(setup)) {
            return;
        }
    }
    if (location.allow_breakdown != 0) {
        Sql_Row breakdown = ctx_.begin_row_of({kBreakdownHead, kKeyColumns});
        write_breakdown_values(breakdown, location.breakdown);
        ctx_.key(breakdown, object.id());
        ctx_.execute_row(breakdown);
    }
}

void Qx3_ODBC_Sim_Writer::write_resource_row(const Qx3_Object& object, const Sim_Shared& resource) {
    Sql_Row row = ctx_.begin_row(kResourceRow);
    row.quoted_number(resource.icon())
        .quoted_number(resource.quantity)
        .word(export_words::yes_no_word(resource.detail_cost));
    ctx_.key(row, object.id());
    ctx_.execute_row(row);
}

void Qx3_ODBC_Sim_Writer::write_queue_row(const Qx3_Object& object, const Sim_Queue& queue) {
    Sql_Row row = ctx_.begin_row(kQueueRow);
    row.quoted_number(queue.icon())
        .word(export_words::queue_delay_word(queue.delay_mode))
        .text(queue.min_delay_time)
        .text(queue.max_delay_time);
    ctx_.key(row, object.id());
    ctx_.execute_row(row);
}

// Shared by the transport and logical kinds, whose rows differ only in the statement.
void Qx3_ODBC_Sim_Writer::write_icon_row(unsigned statement_id, const Qx3_Object& object,
                                         const Sim_Object& sim) {
    Sql_Row row = ctx_.begin_row(statement_id);
    row.quoted_number(sim.icon());
    ctx_.key(row, object.id());
    ctx_.execute_row(row);
}

// Adds six values: the mode, two counts and three texts. They serve both the separate set-up row
// of a location and the set-up columns of a location use, so a change in number or order must be
// matched in kSetupHead and in kSetupColumns.
void Qx3_ODBC_Sim_Writer::write_setup_values(Sql_Row& row, const Sim_Setup_Struct& setup) {
    row.word(export_words::setup_mode_word(setup.mode))
        .quoted_number(setup.operations_before)
        .quoted_number(setup.operations_between);
    Qx3_ODBC_Export_Context::text_or_null_word(row, setup.setup_time);
    Qx3_ODBC_Export_Context::text_or_null_word(row, setup.labor_rule);
    Qx3_ODBC_Export_Context::text_or_null_word(row, setup.description);
}

// Adds six values for two statements as well, matching kBreakdownHead and kBreakdownColumns. The
// texts go in directly here, without the NULL word that the set-up texts can get.
void Qx3_ODBC_Sim_Writer::write_breakdown_values(Sql_Row& row,
                                                 const Sim_Breakdown_Struct& breakdown) {
    row.word(export_words::breakdown_mode_word(breakdown.mode))
        .word(export_words::yes_no_word(breakdown.setup_after))
        .quoted_number(breakdown.operations_between)
        .text(breakdown.down_time)
        .text(breakdown.repair_time)
        .text(breakdown.labor_rule);
}

// A use of an object that does not load, or of a transport or logical object, has no row.
void Qx3_ODBC_Sim_Writer::write_object_use_sim_rows(Qx3_Object_Use& use) {
    // The kind comes from the object while the values come from the use's own record. The
    // reference keeps the object loaded until its kind has been read.
    const Qx_Ref<Qx3_Object> object = use.object();
    if (!object) {
        return;
    }
    const std::unique_ptr<Sim_Object> sim = read_object_use_sim_info(use);
    switch (object->object_kind()) {
    case kEntityKind:
        if (const auto* entity = as_sim<Sim_Entity>(sim.get(), "Sim_Entity")) {
            write_entity_use_row(use, *entity);
        }
        return;
    case kLocationKind:
        if (const auto* location = as_sim<Sim_Dedicated>(sim.get(), "Sim_Dedicated")) {
            write_location_use_row(use, *location);
        }
        return;
    case kResourceKind:
        if (const auto* resource = as_sim<Sim_Shared>(sim.get(), "Sim_Shared")) {
            write_resource_use_row(use, *resource);
        }
        return;
    case kQueueKind:
        if (const auto* queue = as_sim<Sim_Queue>(sim.get(), "Sim_Queue")) {
            write_queue_use_row(use, *queue);
        }
        return;
    default:
        return;
    }
}

// The same two flags choose the column names and the values, so the lists always match.
void Qx3_ODBC_Sim_Writer::write_location_use_row(const Qx3_Object_Use& use,
                                                 const Sim_Dedicated& location) {
    const bool setups = location.allow_setup != 0;
    const bool breakdowns = location.allow_breakdown != 0;
    // The order of the pieces is the order of the values below. With set-ups on and breakdowns off
    // the head is 29032, 29057, 29059, and the values are the three common ones, six for the
    // set-up and then the key.
    std::string head = Qx3_ODBC_Export_Context::statement_text(kLocationUseHead);
    if (setups) {
        head += Qx3_ODBC_Export_Context::statement_text(kSetupColumns);
    }
    if (breakdowns) {
        head += Qx3_ODBC_Export_Context::statement_text(kBreakdownColumns);
    }
    head += Qx3_ODBC_Export_Context::statement_text(kKeyColumns);
    Sql_Row row = ctx_.begin_row_with(head);
    // The detail cost goes in as the number 1 or 0 here, not as the yes or no word the resource
    // and queue rows use.
    row.text(location.cost)
        .quoted_number(location.detail_cost != 0 ? 1 : 0)
        .quoted_number(location.exit_rule);
    if (setups) {
        write_setup_values(row, location.setup);
    }
    if (breakdowns) {
        write_breakdown_values(row, location.breakdown);
    }
    ctx_.key(row, use.id());
    ctx_.execute_row(row);
}

void Qx3_ODBC_Sim_Writer::write_resource_use_row(const Qx3_Object_Use& use,
                                                 const Sim_Shared& resource) {
    Sql_Row row = ctx_.begin_row(kResourceUseRow);
    row.text(resource.cost);
    ctx_.key(row, use.id());
    ctx_.execute_row(row);
}

void Qx3_ODBC_Sim_Writer::write_queue_use_row(const Qx3_Object_Use& use, const Sim_Queue& queue) {
    Sql_Row row = ctx_.begin_row(kQueueUseRow);
    row.quoted_number(static_cast<std::uint32_t>(queue.capacity))
        .quoted_number(queue.quantity)
        .word(export_words::queue_order_word(queue.input_order))
        .word(export_words::queue_order_word(queue.output_order))
        .word(export_words::yes_no_word(queue.detail_cost))
        .text(queue.cost);
    ctx_.key(row, use.id());
    ctx_.execute_row(row);
}

void Qx3_ODBC_Sim_Writer::write_entity_use_row(Qx3_Object_Use& use, const Sim_Entity& entity) {
    Sql_Row row = ctx_.begin_row(kEntityUseRow);
    // The arrival point's id is written as stored, 0 included; unlike the entity row of the
    // object, nothing is loaded to check it.
    row.text(entity.cycle_time).text(entity.labor_rule).quoted_number(entity.arrival_point_id);
    ctx_.key(row, use.id());
    if (ctx_.execute_row(row)) {
        write_attribute_changes(use, entity);
    }
}

void Qx3_ODBC_Sim_Writer::write_attribute_changes(Qx3_Object_Use& use, const Sim_Entity& entity) {
    for_each_item(entity.attributes, [&](const Sim_Attribute& attribute) {
        // Attributes of other types than variable_attribute have no change to record. The failure
        // test is needed per item because the walk cannot be ended from here.
        if (!ctx_.failed() && attribute.attribute_type == Sim_Attribute::variable_attribute) {
            write_attribute_change_row(use, attribute);
        }
    });
}

// Only an object use in the elaboration of a process use records attribute changes.
void Qx3_ODBC_Sim_Writer::write_attribute_change_row(Qx3_Object_Use& use,
                                                     const Sim_Attribute& attribute) {
    const Qx_Ref<Qx3_Elab> elaboration = use.elaboration();
    const Qx_Ref<Qx_Component> owner = elaboration ? elaboration->owner() : nullptr;
    // The owner is null when the use has no elaboration. Its id is read for the key below, so this
    // test has to turn away null as well as owners of other kinds.
    if (!is_element<Qx3_Uob_Use>(owner.get())) {
        return;
    }
    const Qx_Ref<Qx3_Object> entity = use.object();
    if (!entity) {
        return;
    }
    Sql_Row row = ctx_.begin_row(kAttributeChangeRow);
    // An empty new value is written as the text None, any other as it stands. Both arms are made
    // string views so that the conditional has one type and copies no string.
    row.word(export_words::change_at_word(attribute.set_value_at))
        .text(attribute.set_value_to.empty() ? std::string_view("None")
                                             : std::string_view(attribute.set_value_to))
        .text(attribute.alias());
    // Two keys identify the row, the process use first and the object second; the id of the object
    // use itself is not written, unlike in the other use rows.
    ctx_.key(row, owner->id());
    ctx_.key(row, entity->id());
    ctx_.execute_row(row);
}
