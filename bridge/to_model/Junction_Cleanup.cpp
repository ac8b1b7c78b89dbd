/*
 * Removes or reroutes link rows through open record sets, changing each row where the cursor
 * stands. Moving an occurrence deletes the links at both of its ends and then writes the new
 * scenario on the caller's row. Dissolving junctions walks the junction table once and queries the
 * links afresh for each junction. Both public functions put their work in one transaction, and the
 * status of the first failed step is what finish receives.
 */
#include "bridge/to_model/Junction_Cleanup.h"

#include "bridge/to_model/Conversion_State.h"
#include "bridge/to_model/Junction_Rows.h"
#include "bridge/to_model/Mpx_State.h"
#include "bridge/to_model/Row_Fields.h"
#include "platform/ado/Recordset.h"

#include <cstdint>

namespace fw {
namespace {

// The column name in end becomes part of the SQL text, so it must be a name fixed in the code;
// number and project are bound. The scenario is not filtered, so links of every scenario of the
// project match.
ado::Status links_at(ado::Recordset& rows, std::string_view end, const ado::Variant& number) {
    return open_interim_rows(rows,
                             "Select * from Links_in_Scenario where " + std::string(end) +
                                 " = ? and Msp_ProjID = ?",
                             {number, project_value()});
}

ado::Status delete_every_row(ado::Recordset& rows) {
    while (!rows.Eof()) {
        if (const ado::Status status = rows.Delete(); status != ado::ok) {
            return status;
        }
        // Deleting leaves the cursor on the removed row, so the step forward is needed before Eof
        // can tell whether rows remain.
        if (const ado::Status status = rows.MoveNext(); status != ado::ok) {
            return status;
        }
    }
    return rows.Close();
}

// Whether the scenario of the entering link already links its origin to the leaving link's
// destination.
ado::Status has_link_like(ado::Recordset& entering, ado::Recordset& leaving, bool& answer) {
    // The answer is set before the first read, so a failed lookup leaves it false. Both record
    // sets must still stand on their rows, since the three values compared are taken from them.
    answer = false;
    ado::Variant scenario;
    ado::Variant origin;
    ado::Variant destination;
    ado::Status status = entering.get("Scenario_Num", scenario);
    if (status == ado::ok) {
        status = entering.get("Origin_Num", origin);
    }
    if (status == ado::ok) {
        status = leaving.get("Destination_Num", destination);
    }
    if (status != ado::ok) {
        return status;
    }
    ado::Recordset same;
    if (status = open_interim_rows(same,
                                   "Select * from Links_in_Scenario where Scenario_Num = ? and "
                                   "Origin_Num = ? and Destination_Num = ? and Msp_ProjID = ?",
                                   {scenario, origin, destination, project_value()});
        status != ado::ok) {
        return status;
    }
    answer = !same.Eof();
    return same.Close();
}

// The record set must stand on the junction to test. When the junction goes, its row is deleted
// under the caller's cursor, and the caller then moves on from there.
ado::Status remove_pass_through_junction(ado::Recordset& junction) {
    ado::Variant number;
    if (const ado::Status status = junction.get("Num", number); status != ado::ok) {
        return status;
    }
    // In SQL nothing equals null, so both link queries would come back empty and the junction
    // would be passed over without a word; it is reported as an error instead.
    if (number.is_null()) {
        return ado::raise(ado::err_invalid_use_of_null,
                          "A junction of project " + std::to_string(conversion_state().project_id) +
                              " has no number.");
    }
    ado::Recordset entering;
    if (const ado::Status status = links_at(entering, "Destination_num", number);
        status != ado::ok) {
        return status;
    }
    // With no entering link, or with several, the junction starts or joins something and must
    // stay, so the leaving side is not even read.
    if (entering.RecordCount() != 1) {
        return entering.Close();
    }
    ado::Recordset leaving;
    if (const ado::Status status = links_at(leaving, "Origin_num", number); status != ado::ok) {
        return status;
    }
    if (leaving.RecordCount() != 1) {
        return leaving.Close();
    }
    // The entering link takes over the leaving link's far end: its number, kind and name.
    Row_Fields carried;
    // These values have to be read before the leaving row is deleted. The entering row keeps its
    // origin: 5 to 12 followed by 12 to 9 becomes 5 to 9.
    for (const char* column : {"Destination_Num", "Destination_Type", "Destination_Name"}) {
        ado::Variant value;
        if (const ado::Status status = leaving.get(column, value); status != ado::ok) {
            return status;
        }
        carried.value(column, value);
    }
    ado::Variant entering_origin;
    if (const ado::Status status = entering.get("Origin_Num", entering_origin); status != ado::ok) {
        return status;
    }
    // In this case the one entering link and the one leaving link are the same row, so deleting
    // the one and rewriting the other would hit a single row twice.
    if (entering_origin == number) {
        // A junction that only leads back into itself joins nothing and is left alone.
        (void)leaving.Close();
        return entering.Close();
    }
    // The test must come before the deletions because it reads the leaving row. If 5 to 9 is
    // already stored beside 5 to 12 and 12 to 9, the entering link is deleted as well and one link
    // 5 to 9 remains.
    bool already_linked = false;
    if (const ado::Status status = has_link_like(entering, leaving, already_linked);
        status != ado::ok) {
        return status;
    }
    if (const ado::Status status = leaving.Delete(); status != ado::ok) {
        return status;
    }
    if (const ado::Status status = junction.Delete(); status != ado::ok) {
        return status;
    }
    // When the two ends are linked already, the entering link would only repeat that link.
    if (const ado::Status status = already_linked ? entering.Delete() : carried.set_on(entering);
        status != ado::ok) {
        return status;
    }
    (void)leaving.Close();
    return entering.Close();
}

} // namespace

ado::Status move_occurrence_to_current_scenario(ado::Recordset& task) {
    Builder_Transaction transaction;
    ado::Variant occurrence;
    ado::Status status = task.get("Qx3_PROCOCC_HEX", occurrence);
    // After a failure the remaining rounds run through without touching a row. The second query is
    // opened after the first deletions, so a link from the occurrence to itself is gone by then
    // and is not met twice.
    for (const char* end : {"Origin_Num", "Destination_Num"}) {
        ado::Recordset links;
        if (status == ado::ok) {
            status = links_at(links, end, occurrence);
        }
        if (status == ado::ok) {
            status = delete_every_row(links);
        }
    }
    if (status == ado::ok) {
        // The occurrence keeps its number; only its scenario and the mark change.
        // current_scenario_num must therefore already name the target scenario when this is
        // called.
        Row_Fields moved;
        moved.value("Qx3_SCENARIO_HEX", ado::Variant(mpx_state().current_scenario_num))
            .value("Qx3_PROCOCC_Brought_Back", ado::Variant(std::int16_t{1}));
        status = moved.set_on(task);
    }
    return transaction.finish(status);
}

ado::Status remove_pass_through_junctions() {
    Builder_Transaction transaction;
    ado::Recordset junctions;
    ado::Status status = open_interim_rows(
        junctions, "Select * from Junctions_in_Scenario where Msp_ProjID = ?", {project_value()});
    // Chains shrink link by link in this one pass. For 5 to 12, 12 to 13 and 13 to 9, junction 12
    // goes first and leaves 5 to 13; junction 13 then sees that link and leaves 5 to 9.
    while (status == ado::ok && !junctions.Eof()) {
        status = remove_pass_through_junction(junctions);
        if (status == ado::ok) {
            status = junctions.MoveNext();
        }
    }
    if (status == ado::ok) {
        status = junctions.Close();
    }
    return transaction.finish(status);
}

} // namespace fw
