/*
 * Copies one project's rows from the interim tables into maps and sets, then answers lookups from
 * memory without another query. read() runs four loaders in turn and stops at the first failure;
 * each hands read_rows a query and a callback, and the callback files one row at a time. Number
 * keys pass through compared_number and text keys through compared_text, while lookups by text
 * fold their argument with folded_text to meet those keys. A miss means "no such row" only after
 * read() has answered ado::ok.
 */
#include "bridge/to_plan/Task_Lookups.h"

#include "bridge/to_plan/Interim_Db.h"
#include "bridge/to_plan/Plan_Translation.h"

#include <initializer_list>

namespace fw {
namespace {

// Reads every row of a query of one table, in the order the rows were added, handing each
// row's values (in the order of `columns`) to `take`.
template <class Take>
ado::Status read_rows(const std::string& query, std::initializer_list<std::string_view> columns,
                      Take take) {
    ado::Recordset rows;
    if (const ado::Status status =
            rows.Open(query, interim_state().interim_connection, ado::adOpenStatic);
        status != ado::ok) {
        return status;
    }
    // One buffer serves the whole walk and is overwritten for each row, so a callback must not
    // keep a reference into it.
    std::vector<ado::Variant> values(columns.size());
    for (; !rows.Eof();) {
        std::size_t i = 0;
        for (const std::string_view column : columns) {
            if (const ado::Status status = rows.get(column, values[i++]); status != ado::ok) {
                return status;
            }
        }
        take(values);
        if (const ado::Status status = rows.MoveNext(); status != ado::ok) {
            return status;
        }
    }
    // Closing can fail too, so its status is the answer for a walk that reached the end.
    return rows.Close();
}

// Begins with a blank so that it can directly follow a table name; callers append further
// conditions with "and".
std::string where_project() {
    return " where " + project_clause();
}

} // namespace

// Nothing is cleared first, so call it once per object: a second call would append each link and
// object occurrence again, while the maps filled with emplace would keep their old values.
ado::Status Task_Lookups::read() {
    ado::Status status = read_occurrences();
    if (status == ado::ok) {
        status = read_links();
    }
    if (status == ado::ok) {
        status = read_pools();
    }
    if (status == ado::ok) {
        status = read_scenarios_and_objects();
    }
    return status;
}

ado::Status Task_Lookups::read_occurrences() {
    return read_rows("Select Use_Num, Project_ID from Activity_in_Scenario" + where_project() +
                         " and send_to_project = 1",
                     {"Use_Num", "Project_ID"}, [this](std::vector<ado::Variant>& row) {
                         if (const auto use = compared_number(row[0])) {
                             // emplace leaves an existing key alone, so the first row wins: after
                             // rows (7, A) and (7, B), sent_task(7) leads to A. A row whose number
                             // cannot be compared is skipped.
                             sent_tasks_.emplace(*use, row[1]);
                         }
                     });
}

ado::Status Task_Lookups::read_links() {
    return read_rows(
        "Select Destination_Num, Destination_Name, Origin_Type, Origin_Name, Origin_Num from "
        "Links_in_Scenario" +
            where_project(),
        {"Destination_Num", "Destination_Name", "Origin_Type", "Origin_Name", "Origin_Num"},
        [this](std::vector<ado::Variant>& row) {
            // Both indexes hold pointers into links_. Appending to a deque leaves references to
            // its elements valid, whereas a growing vector would move them and leave the indexes
            // dangling.
            const Link& link = links_.emplace_back(Link{row[2], row[3], row[4]});
            if (const auto number = compared_number(row[0])) {
                // The same link may be filed here and under its name below, so it can be found
                // either way. Links that share a destination stay in row order.
                links_by_number_[*number].push_back(&link);
            }
            if (auto name = compared_text(row[1])) {
                links_by_name_[std::move(*name)].push_back(&link);
            }
        });
}

ado::Status Task_Lookups::read_pools() {
    // The three reads fill separate containers and do not depend on each other; the chain of
    // status tests only makes the first failure the answer.
    ado::Status status = read_rows("Select ID from Junctions_in_Scenario" + where_project(), {"ID"},
                                   [this](std::vector<ado::Variant>& row) {
                                       if (auto id = compared_text(row[0])) {
                                           junction_ids_.insert(std::move(*id));
                                       }
                                   });
    if (status == ado::ok) {
        status = read_rows("Select Name, Glossary from Activity_Pool" + where_project(),
                           {"Name", "Glossary"}, [this](std::vector<ado::Variant>& row) {
                               if (auto name = compared_text(row[0])) {
                                   glossaries_.emplace(std::move(*name), row[1]);
                               }
                           });
    }
    if (status == ado::ok) {
        status = read_rows("Select Num, Alias from Object_Pool" + where_project(), {"Num", "Alias"},
                           [this](std::vector<ado::Variant>& row) {
                               if (const auto num = compared_number(row[0])) {
                                   // The alias is stored as text, so a pool row with an empty
                                   // alias still gives object_alias a string to point to; nullptr
                                   // is left for numbers without a row.
                                   aliases_.emplace(*num, row[1].text_or_empty());
                               }
                           });
    }
    return status;
}

ado::Status Task_Lookups::read_scenarios_and_objects() {
    ado::Status status = read_rows("Select Parent_num from Scenario" + where_project(),
                                   {"Parent_num"}, [this](std::vector<ado::Variant>& row) {
                                       if (const auto parent = compared_number(row[0])) {
                                           // Scenarios are filed by their parent: a row with
                                           // Parent_num 12 makes is_decomposed(12) true, and
                                           // further scenarios under 12 change nothing.
                                           decomposed_.insert(*parent);
                                       }
                                   });
    if (status == ado::ok) {
        status = read_rows("Select Activity_Num, Object_Occ_Num, PID from "
                           "Object_in_Activity_in_Scenario" +
                               where_project() + " and send_to_project = 1",
                           {"Activity_Num", "Object_Occ_Num", "PID"},
                           [this](std::vector<ado::Variant>& row) {
                               if (const auto activity = compared_number(row[0])) {
                                   // Unlike the emplace maps, this keeps repeated keys: two rows
                                   // for activity 7 give objects_of(7) two entries, in row order.
                                   objects_[*activity].push_back({row[1], row[2]});
                               }
                           });
    }
    return status;
}

// The pointer leads into the map, so it must not be used after this object is gone.
const ado::Variant* Task_Lookups::sent_task(std::int32_t use) const {
    const auto found = sent_tasks_.find(use);
    return found == sent_tasks_.end() ? nullptr : &found->second;
}

const std::vector<const Task_Lookups::Link*>&
Task_Lookups::links_to(std::int32_t destination) const {
    // A shared empty list lets a miss return a reference as well, so callers can loop over the
    // result without a test.
    static const std::vector<const Link*> none;
    const auto found = links_by_number_.find(destination);
    return found == links_by_number_.end() ? none : found->second;
}

const std::vector<const Task_Lookups::Link*>&
Task_Lookups::links_to(const std::string& destination_name) const {
    static const std::vector<const Link*> none;
    // The map compares keys byte by byte, so an unfolded name could miss an entry that differs
    // only in form.
    const auto found = links_by_name_.find(folded_text(destination_name));
    return found == links_by_name_.end() ? none : found->second;
}

bool Task_Lookups::is_junction(const std::string& id) const {
    return junction_ids_.count(folded_text(id)) != 0;
}

const ado::Variant* Task_Lookups::process_glossary(const std::string& name) const {
    const auto found = glossaries_.find(folded_text(name));
    return found == glossaries_.end() ? nullptr : &found->second;
}

bool Task_Lookups::is_decomposed(std::int32_t use) const {
    return decomposed_.count(use) != 0;
}

const std::vector<Task_Lookups::Object_Occurrence>&
Task_Lookups::objects_of(std::int32_t use) const {
    static const std::vector<Object_Occurrence> none;
    const auto found = objects_.find(use);
    return found == objects_.end() ? none : found->second;
}

const std::string* Task_Lookups::object_alias(std::int32_t object) const {
    const auto found = aliases_.find(object);
    return found == aliases_.end() ? nullptr : &found->second;
}

} // namespace fw
