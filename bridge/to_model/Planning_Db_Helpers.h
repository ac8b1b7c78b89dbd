#pragma once

#include "platform/ado/Ado_Err.h"
#include "platform/ado/Connection.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ado {
class Recordset;
}

namespace fw {

// The project list of the form that asks for a planning project: item text and item data.
class Project_List_Control {
public:
    virtual ~Project_List_Control() = default;
    virtual void enable() = 0;
    virtual void clear() = 0;
    virtual void add_item(const std::string& text, std::int32_t data) = 0;
};

// Fills the list with the database's planning projects (name as text, PROJ_ID as data) and
// answers whether the database can be converted: it has a project and its first task row has
// an outline number. Shows its own messages (see the texts in the source) and answers false
// after any failure.
bool check_planning_project(const ado::Connection_Ref& connection, Project_List_Control& list);

// The number of tasks of conversion_state().project_id (TASK_UID > 0). More than 32767 tasks
// answer err_overflow.
[[nodiscard]] ado::Status count_planning_tasks(std::int16_t& count);

// 1 when the result has a column of exactly this name (letter case counts), else 0.
int has_column(const ado::Recordset& set, std::string_view name);

// answer: 1 when the database lists a table of exactly this name (letter case counts), else 0.
[[nodiscard]] ado::Status has_table(const ado::Connection_Ref& connection, std::string_view name,
                                    int& answer);

// Beeps and shows the current failure in an "Error" box; a refused file (70) gets a second box
// that asks to close it elsewhere.
void report_error();

// The message of a section's or the driver's caught failure: its description, OK button only.
void show_failure();

} // namespace fw
