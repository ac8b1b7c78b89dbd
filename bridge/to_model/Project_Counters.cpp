/*
 * Keeps the project's row in the interim database and recomputes its two number counters from the
 * data itself. The update first reads the largest number of each kind, and writes the row only
 * after every read has succeeded, so a failure leaves the stored counters as they were.
 * Occurrences, links, junctions and the referents found in the scenario text are merged into one
 * use counter, while processes have their own. All queries go through open_interim_rows with
 * project_value(), so conversion_state() must already hold the interim connection and the project
 * id.
 */
#include "bridge/to_model/Project_Counters.h"

#include "bridge/to_model/Conversion_State.h"
#include "bridge/to_model/Row_Fields.h"
#include "platform/ado/Recordset.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace fw {
namespace {

// The largest number of a column over the project's rows, 0 without rows; `rows_sql` decides
// whether there are rows, `max_sql` gives the maximum as its first column.
ado::Status largest(std::string_view rows_sql, std::string_view max_sql, std::string_view what,
                    std::int16_t& out) {
    // Set before the first query, so that a table without rows answers 0 and not what the caller
    // had in the variable.
    out = 0;
    ado::Recordset rows;
    if (const ado::Status status = open_interim_rows(rows, rows_sql, {project_value()});
        status != ado::ok) {
        return status;
    }
    // The empty case has to be settled before the maximum is asked for: Max() over no rows still
    // answers one row, holding Null, and the Null test below would report that as a failure.
    if (rows.Eof()) {
        return rows.Close();
    }
    ado::Recordset maximum;
    if (const ado::Status status = open_interim_rows(maximum, max_sql, {project_value()});
        status != ado::ok) {
        return status;
    }
    ado::Variant value;
    if (const ado::Status status = maximum.get(0, value); status != ado::ok) {
        return status;
    }
    const std::string project = std::to_string(conversion_state().project_id);
    // Max() skips Nulls, so a Null here means that rows exist and none of them has a number. That
    // is raised as an error, since a counter of 0 would claim that no number is in use.
    if (value.is_null()) {
        return ado::raise(ado::err_invalid_use_of_null,
                          "Project " + project + " has " + std::string(what) +
                              " rows, but none of them carries a number.");
    }
    // The counters are 16-bit. A largest number of 40000 does not fit, so the conversion fails and
    // the message carries the value, the kind of number and the project.
    if (const ado::Status status = value.to_int16(out); status != ado::ok) {
        return ado::raise(status, "The largest " + std::string(what) + " number of project " +
                                      project + ", " + value.text_or_empty() +
                                      ", lies past 32767.");
    }
    return ado::ok;
}

// The number of a referent's header line ("  Referent  185"); 0 for any other line and for
// numbers past 32767, which no 16-bit counter can reach anyway.
std::int32_t referent_number(std::string_view line) {
    constexpr std::string_view header = "Referent  ";
    const std::size_t at = line.find_first_not_of(' ');
    // Any indentation is accepted, but the word must be followed by exactly the two blanks of the
    // header before the digits start. substr stops at the end of the line, so a shorter line just
    // compares unequal.
    if (at == std::string_view::npos || line.substr(at, header.size()) != header) {
        return 0;
    }
    std::string_view digits = line.substr(at + header.size());
    // The caller splits the text at '\n' only, so text with CR LF line ends still has its '\r'
    // here: "  Referent  185\r" is cut down to "185".
    while (!digits.empty() && (digits.back() == '\r' || digits.back() == ' ')) {
        digits.remove_suffix(1);
    }
    // These tests are what keeps std::stoi from throwing: it gets one to five digits, at most
    // 99999, and nothing else. A sign, an inner blank or a sixth digit makes the line count as no
    // header.
    if (digits.empty() || digits.size() > 5 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return 0;
    }
    const std::int32_t number = std::stoi(std::string(digits));
    return number <= std::numeric_limits<std::int16_t>::max() ? number : 0;
}

// The largest number of the referents that the scenarios keep as text from the model as it went
// out (Scenario.Referent_List, written back as it stands). Referents share their numbers with
// the occurrences, junctions and links of the scenarios, so new ones must lie above it, or the
// text would give two elements one number.
ado::Status largest_referent_number(std::int16_t& out) {
    ado::Recordset rows;
    if (const ado::Status status = open_interim_rows(
            rows, "SELECT Referent_List FROM Scenario WHERE Msp_ProjID = ?", {project_value()});
        status != ado::ok) {
        return status;
    }
    // Kept in 32 bits to match what referent_number returns, and narrowed once at the end.
    std::int32_t largest_number = 0;
    for (; !rows.Eof();) {
        ado::Variant value;
        if (const ado::Status status = rows.get(0, value); status != ado::ok) {
            return status;
        }
        const std::string text = value.text_or_empty();
        for (std::size_t start = 0; start < text.size();) {
            // The last line may lack its '\n' and then runs to the end of the text. For "a\nb" the
            // ends are 1 and 3, so start becomes 2 and then 4, which is past the size of 3 and
            // ends the loop.
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) {
                end = text.size();
            }
            largest_number = std::max(
                largest_number, referent_number(std::string_view(text).substr(start, end - start)));
            start = end + 1;
        }
        if (const ado::Status status = rows.MoveNext(); status != ado::ok) {
            return status;
        }
    }
    // The cast loses nothing, because referent_number answers 0 for whatever lies above 32767.
    out = static_cast<std::int16_t>(largest_number);
    return rows.Close();
}

} // namespace

ado::Status ensure_planning_project_row(const std::string& start_date) {
    ado::Recordset project;
    if (const ado::Status status = open_interim_rows(
            project, "SELECT * FROM MSP_Projects Where Proj_ID = ?", {project_value()});
        status != ado::ok) {
        return status;
    }
    Row_Fields row;
    if (project.Eof()) {
        // text() drops an empty start date, so the new row then leaves that column unset. The zero
        // counters go through value(), which keeps every value it is given.
        row.value("Proj_ID", project_value())
            .text("PROJ_PROP_AUTHOR", "Ferrowind")
            .value("Qx3_PROJ_Max_Use_Id", std::int16_t{0})
            .value("Qx3_PROJ_Max_Act_Id", std::int16_t{0})
            .text("Qx3_PROJ_Start_Date", start_date);
        if (const ado::Status status = row.add_to(project); status != ado::ok) {
            return status;
        }
    } else if (!start_date.empty()) {
        // Only the date is set on an existing row; its counters stay as they are until
        // update_id_counters runs.
        row.text("Qx3_PROJ_Start_Date", start_date);
        if (const ado::Status status = row.set_on(project); status != ado::ok) {
            return status;
        }
    }
    return project.Close();
}

ado::Status update_id_counters() {
    std::int16_t processes = 0;
    std::int16_t uses = 0;
    std::int16_t links = 0;
    std::int16_t junctions = 0;
    // Each query below runs only while the status is still ok, so the first failure skips the
    // remaining ones and is the one answered.
    ado::Status status = largest(
        "SELECT * FROM Activity_Pool Where Msp_ProjID = ?",
        "SELECT Max(Num) as Max_ID FROM Activity_Pool where Msp_ProjID = ?", "process", processes);
    if (status == ado::ok) {
        // The row test leaves out TASK_UID 0, so a project that has only that task counts as
        // having no rows and gives 0, without the check for missing numbers.
        status = largest("SELECT * FROM MSP_TASKS where TASK_UID > 0 AND Proj_ID = ?",
                         "SELECT Max(Qx3_PROCOCC_HEX) as Max_ID FROM MSP_TASKS where Proj_ID = ?",
                         "process occurrence", uses);
    }
    if (status == ado::ok) {
        status = largest("SELECT * FROM Links_in_Scenario where Msp_ProjID = ?",
                         "SELECT Max(Num) as Max_ID FROM Links_in_Scenario where Msp_ProjID = ?",
                         "link", links);
    }
    if (status == ado::ok) {
        status =
            largest("SELECT * FROM Junctions_in_Scenario where Msp_ProjID = ?",
                    "SELECT Max(Num) as Max_ID FROM Junctions_in_Scenario where Msp_ProjID = ?",
                    "junction", junctions);
    }
    std::int16_t referents = 0;
    if (status == ado::ok) {
        status = largest_referent_number(referents);
    }
    if (status != ado::ok) {
        return status;
    }
    // The four kinds draw on one number range, so the highest of them decides: occurrences up to
    // 120, links up to 98, junctions up to 131 and a referent 185 give 185. Process numbers stay
    // out, as they have their own counter.
    uses = std::max({uses, links, junctions, referents});
    ado::Recordset project;
    if (status = open_interim_rows(project, "SELECT * FROM MSP_PROJECTS where Proj_ID = ?",
                                   {project_value()});
        status != ado::ok) {
        return status;
    }
    Row_Fields counters;
    if (project.Eof()) {
        // Only the new row is begun here. Filling and storing it is left to set_on below, which
        // serves the new and the existing row alike and cancels the pending change when a field is
        // refused.
        if (status = project.AddNew(); status != ado::ok) {
            return status;
        }
        counters.value("Proj_ID", project_value());
    }
    counters.value("Qx3_PROJ_Max_Use_ID", uses).value("Qx3_PROJ_Max_Act_ID", processes);
    if (status = counters.set_on(project); status != ado::ok) {
        return status;
    }
    return project.Close();
}

} // namespace fw
