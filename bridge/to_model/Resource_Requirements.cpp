/*
 * Turns the plan's resource assignments back into object occurrences of the model, in two passes
 * over ProjectResReqts. The first pass writes the model's numbers and names into each assignment
 * row; the second reads them from there, refreshes or adds the matching occurrence and marks it as
 * brought back. In overwrite mode a last step deletes sent occurrences that did not get the mark.
 * The passes share their data through the tables, so their order matters, and the two look-up
 * columns stay in memory between calls.
 */
#include "bridge/to_model/Resource_Requirements.h"

#include "bridge/to_model/Conversion_State.h"
#include "bridge/to_model/Kept_Read.h"
#include "bridge/to_model/Mpx_State.h"
#include "bridge/to_model/Row_Fields.h"
#include "platform/ado/Recordset.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace fw {
namespace {

// The first row's column of a lookup, when the lookup finds a row; `found` tells whether.
ado::Status look_up(std::string_view sql, std::vector<ado::Variant> keys, std::string_view column,
                    ado::Variant& value, bool& found) {
    ado::Recordset rows;
    if (const ado::Status status = open_interim_rows(rows, sql, std::move(keys));
        status != ado::ok) {
        return status;
    }
    // `value` is written only when a row is found. A found row may still hold Null in the column,
    // so callers that care must test both.
    found = !rows.Eof() && !rows.Bof();
    if (found) {
        if (const ado::Status status = rows.get(column, value); status != ado::ok) {
            return status;
        }
    }
    return rows.Close();
}

// One column of a table's rows of the project by their INTEGER number column (`PID`), read in
// one pass and kept while the table stays as it was through the connection and the project
// too: a look-up answers what "Select * ... where PID = ? and Msp_ProjID = ?" answers first (the
// first row of the number in row order). A key that is no whole number (Null, text, a real) is
// asked of the table itself.
class Kept_Column {
public:
    Kept_Column(const char* table, const char* column)
        : table_(table), column_(column), kept_{table} {}

    ado::Status look_up(const ado::Variant& key, ado::Variant& value, bool& found) {
        const std::optional<std::int32_t> number = stored_whole_number(key);
        if (!number) {
            // The qualifier is needed because the member function of the same name hides the free
            // one. This path asks the table each time and keeps nothing.
            return fw::look_up(std::string("Select ") + column_ + " from " + table_ +
                                   " where PID = ? and Msp_ProjID = ?",
                               {key, project_value()}, column_, value, found);
        }
        // Checked on each look-up and not once per run, so that a change of the table, the
        // connection or the project between two look-ups leads to a new read.
        if (const ado::Status status = refresh(); status != ado::ok) {
            return status;
        }
        const auto row = rows_.find(*number);
        found = row != rows_.end();
        if (found) {
            // Copied and not moved out, since the kept row has to answer later look-ups of the
            // same number.
            value = row->second;
        }
        return ado::ok;
    }

private:
    ado::Status refresh() {
        if (kept_.current(conversion_state().interim_connection, conversion_state().project_id)) {
            return ado::ok;
        }
        // Forgotten before the read starts and recorded only after it ends. A read that fails
        // halfway is thus not taken for a finished one, and the next look-up clears the partial
        // rows and starts again.
        kept_.forget();
        rows_.clear();
        if (const ado::Status status = for_each_interim_row<2>(
                std::string("Select PID, ") + column_ + " from " + table_ +
                    " where Msp_ProjID = ? order by rowid",
                {project_value()},
                [this](std::array<ado::Variant, 2>& values) {
                    // Rows whose PID is not stored as a whole number are left out, because no key
                    // that reaches the map could equal them.
                    if (const std::optional<std::int32_t> key = stored_whole_number(values[0])) {
                        // emplace keeps the entry that is already there. With the order by rowid,
                        // two rows of PID 7 holding "A" and then "B" answer "A", the first in row
                        // order.
                        rows_.emplace(*key, std::move(values[1]));
                    }
                    return ado::ok;
                });
            status != ado::ok) {
            return status;
        }
        kept_.read(conversion_state().interim_connection, conversion_state().project_id);
        return ado::ok;
    }

    // Both names are held as plain pointers and not copied, so they must outlive the object; the
    // string literals passed below do.
    const char* table_;
    const char* column_;
    std::unordered_map<std::int32_t, ado::Variant> rows_;
    Kept_Read kept_;
};

Kept_Column& task_objects() {
    // Static, so the rows read once serve all assignments of a run and later runs too, as long as
    // Kept_Read finds them current.
    static Kept_Column kept("ProjectAct", "Text1");
    return kept;
}

Kept_Column& resource_names() {
    static Kept_Column kept("ProjectRes", "Name");
    return kept;
}

// One assignment's task, resource and model object, each stored at once.
ado::Status resolve(ado::Recordset& requirement) {
    ado::Variant activity;
    ado::Variant resource;
    ado::Status status = requirement.get("ActivityPID", activity);
    if (status == ado::ok) {
        status = requirement.get("ResourcePID", resource);
    }
    struct Lookup {
        Kept_Column& rows;
        const ado::Variant* key;
        const char* target;
    };
    // The task comes first, then the resource. An assignment with ActivityPID 12 takes Text1 of
    // the ProjectAct row with PID 12 as its ActIdInTlm; ResourcePID leads to ResName in the same
    // way.
    const Lookup lookups[] = {
        {task_objects(), &activity, "ActIdInTlm"},
        {resource_names(), &resource, "ResName"},
    };
    for (const Lookup& lookup : lookups) {
        ado::Variant value;
        bool found = false;
        if (status == ado::ok) {
            status = lookup.rows.look_up(*lookup.key, value, found);
        }
        // A look-up without a row writes nothing, so the column keeps its earlier content. That is
        // no failure, and the next look-up still runs.
        if (status == ado::ok && found) {
            Row_Fields row;
            row.value(lookup.target, value);
            status = row.set_on(requirement);
        }
    }
    ado::Variant name;
    if (status == ado::ok) {
        // Read from the row and not from the look-up above, so a name already stored there is used
        // when the resource was not found. This works because the loop has stored its result by
        // now.
        status = requirement.get("ResName", name);
    }
    if (status != ado::ok || name.is_null()) {
        return status;
    }
    ado::Variant object;
    bool found = false;
    // The object is found by the resource's name, not by its number; when several resources share
    // the name, the first row answered decides.
    if (status =
            look_up("Select Qx3_OBJ_HEX from MSP_RESOURCES where RES_UID > 0 AND RES_Name = ? and "
                    "Proj_ID = ?",
                    {name, project_value()}, "Qx3_OBJ_HEX", object, found);
        status != ado::ok || !found) {
        return status;
    }
    Row_Fields row;
    row.value("ResIdInTlm", object);
    return row.set_on(requirement);
}

// Refreshes or adds the occurrence of one resolved assignment.
ado::Status bring_back(ado::Recordset& requirement) {
    ado::Variant activity;
    ado::Variant object;
    ado::Variant name;
    ado::Variant quantity;
    ado::Status status = requirement.get("ActIdInTlm", activity);
    if (status == ado::ok) {
        status = requirement.get("ResIdInTlm", object);
    }
    if (status == ado::ok) {
        status = requirement.get("ResName", name);
    }
    if (status == ado::ok) {
        status = requirement.get("Qty", quantity);
    }
    // An assignment that lacks either number cannot be matched to an occurrence. It is passed over
    // with status ok, so the loop goes on with the next one.
    if (status != ado::ok || activity.is_null() || object.is_null()) {
        return status;
    }
    ado::Recordset occurrence;
    if (status = open_interim_rows(occurrence,
                                   "Select * from Object_in_Activity_in_Scenario where "
                                   "Activity_Num = ? and Object_Occ_Num = ? and Msp_ProjID = ?",
                                   {activity, object, project_value()});
        status != ado::ok) {
        return status;
    }
    if (!occurrence.Eof()) {
        double amount = 0;
        // For an existing occurrence a quantity of 0 is replaced by the text "1", while 2.5 is
        // stored as it is. A quantity that does not convert to a number is not treated as 0 and is
        // passed on unchanged.
        const bool none = quantity.to_double(amount) == ado::ok && amount == 0;
        Row_Fields refreshed;
        refreshed.value("Qty", none ? ado::Variant(std::string("1")) : quantity)
            .value("Brought_from_Project", ado::Variant(std::int16_t{1}));
        if (status = refreshed.set_on(occurrence); status != ado::ok) {
            return status;
        }
        return occurrence.Close();
    }
    ado::Variant scenario;
    bool found = false;
    // The unary plus keeps SQLite from walking all the project's tasks by (PROJ_ID, TASK_UID)
    // instead of finding the number through its own index; against the literal 0 it changes no
    // comparison.
    if (status = look_up("Select Qx3_Scenario_HEX from MSP_TASKS where +TASK_UID > 0 AND "
                         "Qx3_PROCOCC_HEX = ? and "
                         "Proj_ID = ?",
                         {activity, project_value()}, "Qx3_Scenario_HEX", scenario, found);
        status != ado::ok) {
        return status;
    }
    // The task supplies the scenario in which the new occurrence belongs. When no task carries the
    // number, nothing is added and the assignment is passed over.
    if (found) {
        Row_Fields added;
        added.value("Scenario_Num", scenario)
            .value("Activity_Num", activity)
            .value("Object_Occ_Num", object)
            .value("Object_Name", name)
            .value("Qty", quantity)
            .value("Brought_from_Project", ado::Variant(std::int16_t{1}))
            .value("Msp_ProjID", project_value());
        // The record set that found no match is still open on the occurrence table, so the new row
        // is added through it.
        if (status = added.add_to(occurrence); status != ado::ok) {
            return status;
        }
    }
    return occurrence.Close();
}

// In overwrite mode: the occurrences the model sent and nothing brought back, unless their
// process occurrence is decomposed.
ado::Status prune() {
    // Relies on the marks set by bring_back; run before that pass, it would find every sent
    // occurrence unmarked.
    ado::Recordset occurrences;
    ado::Status status = open_interim_rows(
        occurrences,
        "Select * from Object_in_Activity_in_Scenario where Send_To_Project = 1 and "
        "Brought_from_Project = 0 and Msp_ProjID = ?",
        {project_value()});
    while (status == ado::ok && !occurrences.Eof()) {
        ado::Variant activity;
        ado::Variant parent;
        bool decomposed = false;
        status = occurrences.get("Activity_Num", activity);
        if (status == ado::ok) {
            // A process occurrence counts as decomposed when some scenario names it as its parent.
            // Only whether a row was found matters here; the number read into `parent` is not used
            // further.
            status = look_up("Select * from Scenario where Parent_num = ? and Msp_ProjID = ?",
                             {activity, project_value()}, "Num", parent, decomposed);
        }
        if (status == ado::ok && !decomposed) {
            status = occurrences.Delete();
        }
        if (status == ado::ok) {
            // Needed after a deletion as well: in ADO a deleted record stays the current one until
            // the cursor moves.
            status = occurrences.MoveNext();
        }
    }
    return status == ado::ok ? occurrences.Close() : status;
}

// Runs `each` on every requirement row of the project.
template <typename Each> ado::Status for_each_requirement(Each each) {
    // `each` gets the open record set standing on its row and may change that row, but must not
    // move the cursor, as the loop does that itself. The first failure stops the pass and is
    // answered.
    ado::Recordset requirements;
    ado::Status status = open_interim_rows(
        requirements, "Select * from ProjectResReqts where Msp_ProjID = ?", {project_value()});
    while (status == ado::ok && !requirements.Eof()) {
        status = each(requirements);
        if (status == ado::ok) {
            status = requirements.MoveNext();
        }
    }
    return status == ado::ok ? requirements.Close() : status;
}

} // namespace

ado::Status translate_resource_requirements() {
    // Must come first, since the reconciliation reads the ActIdInTlm, ResIdInTlm and ResName
    // columns that this pass fills.
    if (const ado::Status status = resolve_requirement_ids(); status != ado::ok) {
        return status;
    }
    return reconcile_object_occurrences();
}

ado::Status resolve_requirement_ids() {
    return for_each_requirement(resolve);
}

ado::Status reconcile_object_occurrences() {
    // Marks from an earlier run have to go first: an occurrence that still carried a 1 would
    // escape pruning although the plan no longer assigns it.
    if (const ado::Status status = execute_interim(
            "UPDATE Object_in_Activity_in_Scenario SET Brought_from_Project = 0 WHERE "
            "Msp_ProjID = ?",
            {project_value()});
        status != ado::ok) {
        return status;
    }
    // A failure returns before prune. After a pass that stopped halfway, occurrences still
    // assigned could be unmarked and would be deleted.
    if (const ado::Status status = for_each_requirement(bring_back); status != ado::ok) {
        return status;
    }
    // Any other mode leaves unmarked occurrences in place.
    return mpx_state().overwrite_mode == 1 ? prune() : ado::ok;
}

} // namespace fw
