#pragma once

#include "bridge/to_model/Mpx_Fields.h"
#include "platform/ado/Ado_Err.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fw {

class Mpx_File;

// The body stage of an MPX file: from the record 40 in hand to the end, resources (50 with
// their notes 51) update or add MSP_RESOURCES rows and add ProjectRes rows, tasks (70 with
// their notes 71) add ProjectAct rows and assignments (75) ProjectResReqts rows, all of
// conversion_state().project_id. Reading stops at the end of the file or at the first record
// above 79; resources end at the first record after them that is neither a note, a calendar
// record nor another resource, and the project's resources still marked as sent but not found
// are deleted then. The file's last line, when it is a task or an assignment, is handled after
// the loop.
//
// A table whose definition record (41, 61) the file has is read at the items it declares, each
// item possibly quoted; the others at the items of the file's layout. Numbers (durations,
// quantities, units) are read in the file's decimal sign, predecessor lists at its separator
// with their relation codes in English or German. A field the conversion reads that a declared
// table lacks takes the format's default (Max Units 1, Duration 0, no Predecessors, Outline
// Level 1), counted into mpx_state().tally; a task table without Outline Level whose task is
// marked a summary task is refused (err_item_not_found). Each task's relations and each
// resource's number are kept in mpx_state() for the count of what the model cannot hold;
// assignments to a resource the file does not define, or without units, are counted.
//
// New resources are numbered on from the last model-object and resource numbers given; a
// number past 32767 fails. Every failure names the file, the line and the record; a refused
// name answers conversion_refused after its message.
class Mpx_Body_Reader {
public:
    Mpx_Body_Reader(Mpx_File& file, std::int16_t last_object, std::int16_t last_resource)
        : file_(file), last_object_(last_object), last_resource_(last_resource) {}

    [[nodiscard]] ado::Status read();

private:
    enum class State { before_resources, after_resource, before_tasks, after_task, finished };

    // Where a record's values stand: item numbers, or a layout's markers for the last item
    // and for none.
    struct Columns {
        bool declared;
        int number;
        int name;
        bool name_falls_back;
        int quantity;
    };
    struct Task_Columns {
        bool declared;
        int number;
        int name;
        int duration;
        int outline;
        int predecessors;
        int text1;
        int summary;
    };

    Columns resource_columns() const;
    Task_Columns task_columns() const;
    // The line in hand split whole (a declared table) or walked item by item (a layout).
    void take_line_apart(bool declared);
    [[nodiscard]] ado::Status name_item(int number, std::string& out) const;
    [[nodiscard]] ado::Status predecessor_item(int number, std::string& out) const;
    static std::string number_text(const std::string& text);

    [[nodiscard]] ado::Status step(State& state);
    [[nodiscard]] ado::Status resource_record();
    [[nodiscard]] ado::Status resource_notes(std::string& glossary);
    [[nodiscard]] ado::Status end_of_resources();
    [[nodiscard]] ado::Status task_record(bool last_line);
    [[nodiscard]] ado::Status assignment_record(bool last_line);
    [[nodiscard]] ado::Status item(int number, std::string& out) const;
    [[nodiscard]] ado::Status next_line();
    // The task's outline level, 1 where the file declares none: a summary task then refuses
    // the file, as its outline cannot be known.
    [[nodiscard]] ado::Status outline_level(const Task_Columns& positions, std::string& out) const;

    Mpx_File& file_;
    std::int16_t last_object_;
    std::int16_t last_resource_;
    // The ID of the last task record, as read, also when the task was passed over.
    std::string last_task_number_;
    bool split_ = false;
    std::vector<Mpx_Item> items_;
};

} // namespace fw
