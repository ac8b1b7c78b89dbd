/*
 * Reads the resources, tasks and assignments of a project file line by line and writes them to the
 * interim tables. A loop in read() hands the line in hand to step(), whose state decides which
 * record numbers count at that point; the record handlers then move on to the next line
 * themselves. Resources must come before tasks, and an assignment belongs to the task line read
 * last, whose number is kept in last_task_number_. Field positions come from the fields the file
 * declares, else from a fixed layout. mpx_state() supplies these settings and collects the
 * numbers, relations and tallies gathered on the way.
 */
#include "bridge/to_model/Mpx_Body_Reader.h"

#include "bridge/to_model/Mpx_Fields.h"
#include "bridge/to_model/Mpx_File.h"
#include "bridge/to_model/Mpx_Predecessors.h"
#include "bridge/to_model/Mpx_State.h"
#include "bridge/to_model/Row_Fields.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Vb_Text.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <limits>
#include <span>

namespace fw {
namespace {

constexpr std::int16_t resource_record_number = 50;
constexpr std::int16_t resource_notes_number = 51;
constexpr std::int16_t task_definition_number = 60;
constexpr std::int16_t task_record_number = 70;
constexpr std::int16_t task_notes_number = 71;
constexpr std::int16_t assignment_number = 75;
constexpr std::int16_t last_record_read = 79;
// Records that may follow a resource without ending the resource section. 0 is the number that
// resource_notes() takes for a continuation line of a note.
constexpr std::array<std::int16_t, 5> resource_companions = {0, 51, 55, 56, 57};

constexpr std::int32_t max_16 = std::numeric_limits<std::int16_t>::max();
constexpr std::int32_t max_32 = std::numeric_limits<std::int32_t>::max();

// Item positions by layout: a number, the line's last item, or none at all.
constexpr int last_item = -1;
// Both markers are negative so that they cannot meet a real position, since items count from 1.
constexpr int no_item = -2;
// Item 1 is the record number, so the fields start at item 2; in the fixed layouts that is the
// number of the task or resource.
constexpr int number_item = 2;

// Where the fields stand in a file that declares none. The values are item positions counted from
// 1, with the record number as item 1, or one of the two markers above.
struct Layout {
    int resource_name;
    // Layout 1 takes the name from item 3 when item 4 is empty.
    bool name_falls_back;
    int resource_quantity;
    int task_name;
    int duration;
    int outline;
    // Always read as a quoted list.
    int predecessors;
    int text1;
};

// Indexed by mpx_field_layout, so the order of the rows matters. With layout 0 a task line gives
// its name in item 4, duration in 5, outline level in 7, predecessors in 9 and Text1 in its last
// item; layout 2 has no Text1.
constexpr std::array<Layout, 4> layouts = {{
    {4, false, 6, 4, 5, 7, 9, last_item},
    {4, true, 6, 3, 18, last_item, 4, 6},
    {3, false, last_item, 3, 9, 13, 4, no_item},
    {4, false, 6, 4, 5, 7, 9, 42},
}};

const Layout& layout() {
    const std::int16_t value = mpx_state().mpx_field_layout;
    // Precondition: the layout number is 0 to 3 by the time the first record without declared
    // fields is read.
    assert(value >= 0 && value < static_cast<std::int16_t>(layouts.size()));
    return layouts[static_cast<std::size_t>(value)];
}

// The item at which a declared field stands (its first place), else none.
int declared_item(const Mpx_Declared_Fields& fields, int number) {
    for (std::size_t at = 0; at < fields.numbers.size(); ++at) {
        if (fields.numbers[at] == number) {
            // Index 0 of the declared numbers is item 2 of the line, index 3 is item 5.
            return static_cast<int>(at) + number_item;
        }
    }
    return no_item;
}

// Drops the record number and keeps later separators, since a note may hold them: with a comma,
// "51,Call first, then go" gives "Call first, then go". A line without a separator gives an empty
// text.
std::string after_first_separator(const std::string& line, char separator) {
    const std::size_t comma = line.find(separator);
    return comma == std::string::npos ? std::string() : line.substr(comma + 1);
}

// A number that names a task or a resource, bound as a whole number when it is one that fits,
// else as the text read.
ado::Variant number_value(const std::string& text) {
    const Plain_Integer number = plain_integer(text, max_32);
    return number.fits ? ado::Variant(number.value) : ado::Variant(text);
}

// A resource's number as assignments name it: a whole number in its plain form, else as read.
std::string resource_key(const std::string& text) {
    // Resource lines and assignment lines both pass their number through here, so the search in
    // resources_read compares texts of the same form.
    const Plain_Integer number = plain_integer(text, max_32);
    return number.fits ? std::to_string(number.value) : text;
}

// A flag field set: "Yes" (or "Ja") in any letter case, or 1.
bool flag_set(std::string_view text) {
    const auto same = [text](std::string_view word) {
        // Equal lengths are checked first, which keeps word[at] in range below. Letters are raised
        // by hand for a to z, so the result does not depend on the locale.
        if (text.size() != word.size()) {
            return false;
        }
        for (std::size_t at = 0; at < word.size(); ++at) {
            const char c =
                text[at] >= 'a' && text[at] <= 'z' ? static_cast<char>(text[at] - 32) : text[at];
            if (c != word[at]) {
                return false;
            }
        }
        return true;
    };
    return same("YES") || same("JA") || same("1");
}

bool is_record(std::int16_t record, std::span<const std::int16_t> among) {
    for (const std::int16_t one : among) {
        if (one == record) {
            return true;
        }
    }
    return false;
}

} // namespace

// Declared fields win over the fixed layout, and the name fallback to item 3 exists just in the
// fixed one. A field the file does not declare comes out as no_item, which resource_record()
// answers with a default for the quantity and by passing over the line for the name.
Mpx_Body_Reader::Columns Mpx_Body_Reader::resource_columns() const {
    const Mpx_Declared_Fields& declared = mpx_state().resource_fields;
    if (declared.numbers.empty()) {
        const Layout& positions = layout();
        return {false, number_item, positions.resource_name, positions.name_falls_back,
                positions.resource_quantity};
    }
    return {true, declared_item(declared, mpx_fields::resource_id),
            declared_item(declared, mpx_fields::resource_name), false,
            declared_item(declared, mpx_fields::max_units)};
}

Mpx_Body_Reader::Task_Columns Mpx_Body_Reader::task_columns() const {
    const Mpx_Declared_Fields& declared = mpx_state().task_fields;
    if (declared.numbers.empty()) {
        const Layout& positions = layout();
        // The fixed layouts know no Summary field; outline_level() does not ask for it there,
        // because it returns early when nothing is declared.
        return {false,
                number_item,
                positions.task_name,
                positions.duration,
                positions.outline,
                positions.predecessors,
                positions.text1,
                no_item};
    }
    return {true,
            declared_item(declared, mpx_fields::task_id),
            declared_item(declared, mpx_fields::task_name),
            declared_item(declared, mpx_fields::duration),
            declared_item(declared, mpx_fields::outline_level),
            declared_item(declared, mpx_fields::predecessors),
            declared_item(declared, mpx_fields::text1),
            declared_item(declared, mpx_fields::summary)};
}

// Without a declared Outline Level, tasks stand at level 1, which holds for a flat list. A task
// flagged as summary shows that the list is not flat, and its depth cannot be told, so the reading
// stops with an error.
ado::Status Mpx_Body_Reader::outline_level(const Task_Columns& positions, std::string& out) const {
    if (!positions.declared || positions.outline != no_item) {
        return item(positions.outline, out);
    }
    out = "1";
    std::string summary;
    // One return serves two cases: a failed read passes its own error on, and a task not flagged
    // as summary returns ok with the level "1" set above. An undeclared Summary field reads as
    // empty and so counts as not set.
    if (const ado::Status status = item(positions.summary, summary);
        status != ado::ok || !flag_set(summary)) {
        return status;
    }
    return ado::raise(ado::err_item_not_found,
                      file_.name() + ", line " + std::to_string(mpx_state().task_fields.line) +
                          ", record 61: the task fields hold no Outline Level (field " +
                          std::to_string(mpx_fields::outline_level) +
                          "), which the conversion needs.");
}

// Must run before the items of a new line are read, because item() chooses by split_ between the
// pieces kept here and the line itself. The pieces are not renewed by next_line(), so a handler
// reads its fields before it moves on.
void Mpx_Body_Reader::take_line_apart(bool declared) {
    items_.clear();
    split_ = declared;
    if (declared) {
        items_ = mpx_items(file_.line(), file_.separator());
    }
}

ado::Status Mpx_Body_Reader::item(int number, std::string& out) const {
    out.clear();
    if (number == no_item) {
        return ado::ok;
    }
    // In a line taken apart, a position past its end is an empty field and no error: item 5 of a
    // line with four items gives "" and ok. The check for at least 1 comes first because number -
    // 1 would wrap to a huge index for a negative marker.
    if (split_) {
        const auto at = static_cast<std::size_t>(number - 1);
        if (number >= 1 && at < items_.size()) {
            out = items_[at].text;
        }
        return ado::ok;
    }
    if (number == last_item) {
        out = mpx_last_field(file_.line(), file_.separator());
        return ado::ok;
    }
    return mpx_field(file_.line(), number, out, file_.separator(), file_.place());
}

ado::Status Mpx_Body_Reader::name_item(int number, std::string& out) const {
    // mpx_items() marks a piece that may not serve as a name. The mark is looked at here and not
    // in item(), so the same text read as another kind of field is not refused.
    if (split_ && number >= 1 && static_cast<std::size_t>(number - 1) < items_.size() &&
        items_[static_cast<std::size_t>(number - 1)].refused_as_name) {
        return refuse_quoted_name(file_.line(), file_.place());
    }
    return item(number, out);
}

ado::Status Mpx_Body_Reader::predecessor_item(int number, std::string& out) const {
    if (split_) {
        return item(number, out);
    }
    // A line not taken apart reads this field through its own function instead of mpx_field(),
    // because the value is a quoted list in the fixed layouts.
    return mpx_field_stripped(file_.line(), number, out, file_.separator(), file_.place());
}

std::string Mpx_Body_Reader::number_text(const std::string& text) {
    const Mpx_State& state = mpx_state();
    return mpx_number_text(text, state.decimal_sign, state.thousands_sign);
}

ado::Status Mpx_Body_Reader::next_line() {
    return file_.next_line("a further record");
}

ado::Status Mpx_Body_Reader::read() {
    State state = State::before_resources;
    // The handlers called from step() move the file on, so the loop ends with the last line in
    // hand and not yet handled, unless a record past 79 finished it earlier.
    while (state != State::finished && !file_.at_end()) {
        if (const ado::Status status = step(state); status != ado::ok) {
            return status;
        }
    }
    std::int16_t record = 0;
    if (const ado::Status status = file_.record_number(record); status != ado::ok) {
        return status;
    }
    // The last line goes to the same handlers with last_line set, so that they do not ask for a
    // line after it. When the loop ended on a record past 79, neither test matches and nothing
    // more is read.
    if (record == task_record_number) {
        return task_record(true);
    }
    if (record == assignment_number) {
        return assignment_record(true);
    }
    return ado::ok;
}

// Handles the line in hand for the present state. A call must either move the file on or change
// the state, else the loop in read() would not end.
ado::Status Mpx_Body_Reader::step(State& state) {
    std::int16_t record = 0;
    if (const ado::Status status = file_.record_number(record); status != ado::ok) {
        return status;
    }
    if (record > last_record_read) {
        state = State::finished;
        return ado::ok;
    }
    switch (state) {
    case State::before_resources:
        if (record == resource_record_number) {
            state = State::after_resource;
            return resource_record();
        }
        if (record == task_definition_number) {
            state = State::before_tasks;
            return end_of_resources();
        }
        return next_line();
    case State::after_resource:
        if (is_record(record, resource_companions)) {
            return next_line();
        }
        if (record == resource_record_number) {
            return resource_record();
        }
        // The line that ended the resources stays in hand and is looked at again in the next
        // state, so a task record standing directly behind the resources is not lost.
        state = State::before_tasks;
        return end_of_resources();
    case State::before_tasks:
        if (record == task_record_number) {
            state = State::after_task;
            return task_record(false);
        }
        // An assignment found here is passed over, as no task line has yet given it a number to
        // belong to.
        return next_line();
    case State::after_task:
        if (record == task_record_number) {
            return task_record(false);
        }
        if (record == assignment_number) {
            return assignment_record(false);
        }
        return next_line();
    case State::finished:
        break;
    }
    return ado::ok;
}

// Stores a resource twice: in MSP_RESOURCES, matched by name within the project, and in ProjectRes
// under the number the file gives it. Two lines with the same name but different numbers thus
// share a row in the first table and have their own rows in the second, where the number stays
// known.
ado::Status Mpx_Body_Reader::resource_record() {
    const Columns positions = resource_columns();
    take_line_apart(positions.declared);
    std::string number;
    std::string name;
    std::string quantity;
    if (const ado::Status status = item(positions.number, number); status != ado::ok) {
        return status;
    }
    if (const ado::Status status = name_item(positions.name, name); status != ado::ok) {
        return status;
    }
    if (name.empty() && positions.name_falls_back) {
        if (const ado::Status status = item(3, name); status != ado::ok) {
            return status;
        }
    }
    if (const ado::Status status = check_resource_name(name, file_.place()); status != ado::ok) {
        return status;
    }
    Mpx_State& state = mpx_state();
    // A nameless resource is passed over before its number reaches resources_read, so assignments
    // that name it do not find it there. It is tallied just when the file declares no name field
    // at all.
    if (name.empty()) {
        if (positions.declared && positions.name == no_item) {
            ++state.tally.resources_without_name;
        }
        return next_line();
    }
    if (positions.declared && positions.quantity == no_item) {
        // The format's default: one unit, 100 %.
        quantity = "1";
        ++state.tally.quantities_defaulted;
    } else if (const ado::Status status = item(positions.quantity, quantity); status != ado::ok) {
        return status;
    }
    quantity = number_text(quantity);
    state.resources_read.push_back(resource_key(number));
    ado::Recordset resources;
    if (const ado::Status status = open_interim_rows(
            resources,
            "SELECT * FROM MSP_RESOURCES where RES_UID > 0 AND RES_Name = ? and Proj_ID = ?",
            {ado::Variant(name), project_value()});
        status != ado::ok) {
        return status;
    }
    Row_Fields resource;
    if (!resources.Eof() && !resources.Bof()) {
        if (const ado::Status status = resources.MoveFirst(); status != ado::ok) {
            return status;
        }
        // Setting Qx3_OBJ_Brought_Back to 0 keeps the row: end_of_resources() deletes the
        // project's rows where it is still 1.
        resource.text("Qx3_OBJ_Quantity", quantity).value("Qx3_OBJ_Brought_Back", std::int16_t{0});
    } else {
        // Checked before the counters rise and before AddNew, so no number passes 32767 and no row
        // is begun in vain. A counter at 32766 still gives 32767; at 32767 the resource is
        // refused.
        if (last_object_ >= max_16 || last_resource_ >= max_16) {
            return file_.fail(ado::err_overflow, "resource \"" + name +
                                                     "\" would be numbered past 32767 (the last "
                                                     "resource number is " +
                                                     std::to_string(last_resource_) +
                                                     ", the last object number " +
                                                     std::to_string(last_object_) + ").");
        }
        ++last_object_;
        ++last_resource_;
        if (const ado::Status status = resources.AddNew(); status != ado::ok) {
            return status;
        }
        resource.value("RES_UID", last_resource_)
            .value("Qx3_OBJ_HEX", last_object_)
            .text("RES_Name", name)
            .text("Qx3_OBJ_Quantity", quantity)
            .value("Qx3_OBJ_Brought_Back", std::int16_t{0})
            .value("Qx3_OBJ_Send_To_Project", std::int16_t{1})
            .text("Qx3_OBJ_Kalvex_Type", "Shared Resource")
            .text("Qx3_OBJ_Tellum_Type", "Agent")
            .value("Proj_ID", project_value());
    }
    Row_Fields plan_resource;
    plan_resource.value("PID", number_value(number))
        .text("Name", name)
        .text("Qty", quantity)
        .value("Msp_ProjID", project_value());
    if (const ado::Status status = add_interim_row("SELECT * FROM ProjectRes where Msp_ProjID = ?",
                                                   {project_value()}, plan_resource);
        status != ado::ok) {
        return status;
    }
    // The glossary stands on the lines behind the resource, so the MSP_RESOURCES row is filled in
    // last and its recordset stays open until then. This call also moves the file on, which is why
    // no next_line() follows.
    std::string glossary;
    if (const ado::Status status = resource_notes(glossary); status != ado::ok) {
        return status;
    }
    resource.text("Qx3_OBJ_Glossary", glossary);
    if (const ado::Status status = resource.set_on(resources); status != ado::ok) {
        return status;
    }
    return resources.Close();
}

// Reads the line after a resource and, when it is a note (51), the note with its continuation
// lines; the line after them stays in hand.
ado::Status Mpx_Body_Reader::resource_notes(std::string& glossary) {
    if (const ado::Status status = next_line(); status != ado::ok) {
        return status;
    }
    std::int16_t record = 0;
    if (const ado::Status status = file_.record_number(record); status != ado::ok) {
        return status;
    }
    if (record != resource_notes_number) {
        return ado::ok;
    }
    std::string note = after_first_separator(file_.line(), file_.separator());
    for (;;) {
        if (const ado::Status status =
                file_.next_line("the record after the resource's notes (record 51)");
            status != ado::ok) {
            return status;
        }
        if (const ado::Status status = file_.record_number(record); status != ado::ok) {
            return status;
        }
        // A line with record number 0 continues the note. "51,First" followed by "second" gives
        // "First" and "second" joined by a line break; the first numbered line ends the note and
        // is left for step().
        if (record != 0) {
            break;
        }
        note += "\r\n" + file_.line();
    }
    glossary = mpx_note_text(note) + "\r\n";
    return ado::ok;
}

// Runs once per file at most: both ways out of the resource states lead to before_tasks, and no
// state leads back. It must come after the last resource record, since these records clear the
// flag on rows to be kept. Rows with RES_UID 0 or below are not touched.
ado::Status Mpx_Body_Reader::end_of_resources() {
    return execute_interim("DELETE FROM MSP_RESOURCES WHERE RES_UID > 0 AND "
                           "Qx3_OBJ_Brought_Back = 1 AND Proj_ID = ?",
                           {project_value()});
}

// Turns a task line into an entry of tasks_read and a row of ProjectAct. With last_line set it
// neither moves the file on nor looks for a note.
ado::Status Mpx_Body_Reader::task_record(bool last_line) {
    const Task_Columns positions = task_columns();
    take_line_apart(positions.declared);
    std::string name;
    // The number is kept even when the line is then passed over, so assignments that follow refer
    // to this line and not to the task before it.
    if (const ado::Status status = item(positions.number, last_task_number_); status != ado::ok) {
        return status;
    }
    if (const ado::Status status = name_item(positions.name, name); status != ado::ok) {
        return status;
    }
    // integer tells whether the text is a whole number of whatever size, fits whether it also lies
    // within the bound. A number too long for 32 bits therefore still counts as numbered here.
    const bool numbered = plain_integer(last_task_number_, max_32).integer;
    if (!last_line && (!numbered || name.empty())) {
        return next_line();
    }
    if (last_line && !numbered) {
        return ado::ok;
    }
    if (const ado::Status status = check_task_name(name, file_.place()); status != ado::ok) {
        return status;
    }
    std::string duration;
    std::string outline;
    std::string predecessors;
    std::string text1;
    Mpx_State& state = mpx_state();
    // Fields the file does not declare take the format's defaults: no duration, no
    // predecessors.
    if (positions.declared && positions.duration == no_item) {
        duration = "0";
        ++state.tally.durations_defaulted;
    } else if (const ado::Status status = item(positions.duration, duration); status != ado::ok) {
        return status;
    }
    if (const ado::Status status = outline_level(positions, outline); status != ado::ok) {
        return status;
    }
    if (positions.declared && positions.predecessors == no_item) {
        ++state.tally.tasks_without_predecessors;
    } else if (const ado::Status status = predecessor_item(positions.predecessors, predecessors);
               status != ado::ok) {
        return status;
    }
    if (const ado::Status status = item(positions.text1, text1); status != ado::ok) {
        return status;
    }
    const Mpx_Predecessors relations = read_mpx_predecessors(predecessors, file_.separator());
    const std::string days = duration_to_days(number_text(duration), state.mpx_duration_units);
    // An outline level that is no whole number, or lies past 32767, becomes level 1 in both
    // tasks_read and the ProjectAct row.
    const Plain_Integer level = plain_integer(outline, max_16);
    Mpx_Read_Task read;
    // An ID past 32 bits is named by no predecessor entry either.
    const Plain_Integer id = plain_integer(last_task_number_, max_32);
    read.id = id.fits ? id.value : -1;
    read.level = level.fits ? static_cast<std::int16_t>(level.value) : std::int16_t{1};
    for (const Mpx_Predecessors::Entry& entry : relations.entries) {
        const Plain_Integer named = plain_integer(entry.id, max_32);
        // An entry whose number does not fit gets -2, while a task whose number does not fit gets
        // -1. The two differ so that such an entry is not taken for naming such a task.
        read.entries.push_back({named.fits ? named.value : -2, entry.start_to_finish, entry.lag});
    }
    state.tasks_read.push_back(std::move(read));
    Row_Fields task;
    task.value("PID", number_value(last_task_number_))
        .text("Name", name)
        .value("Msp_ProjID", project_value())
        .text("Duration", vb_text::is_numeric(days) ? days : "1")
        .value("Outline", level.fits ? static_cast<std::int16_t>(level.value) : std::int16_t{1})
        .value("Predecessor", ado::Variant(relations.list));
    // Text1 may hold free text, so three cases part here: "12" is stored as the use number, "abc"
    // leaves the column unset, and "40000" stops the reading, because it is a number but does not
    // fit 16 bits.
    const Plain_Integer use_number = plain_integer(text1, max_16);
    if (use_number.integer && !use_number.fits) {
        return file_.fail(ado::err_overflow, "Text1 \"" + text1 + "\" of task " +
                                                 last_task_number_ +
                                                 " is no use number: it lies past 32767.");
    }
    if (use_number.fits) {
        task.value("Text1", static_cast<std::int16_t>(use_number.value));
    }
    // The task's own fields have been read by now, as next_line() replaces the line they come
    // from. A note line (71) stays in hand after its text is taken; step() then passes over it.
    if (!last_line) {
        if (const ado::Status status = next_line(); status != ado::ok) {
            return status;
        }
        std::int16_t record = 0;
        if (const ado::Status status = file_.record_number(record); status != ado::ok) {
            return status;
        }
        if (record == task_notes_number) {
            task.text("notes",
                      mpx_note_text(after_first_separator(file_.line(), file_.separator())));
        }
    }
    return add_interim_row("SELECT * FROM ProjectAct where Msp_ProjID = ?", {project_value()},
                           task);
}

ado::Status Mpx_Body_Reader::assignment_record(bool last_line) {
    // Assignment positions are fixed, whatever fields the file declares for tasks and resources:
    // item 2 is the resource number, item 3 the units.
    take_line_apart(false);
    std::string resource;
    std::string units;
    if (const ado::Status status = item(number_item, resource); status != ado::ok) {
        return status;
    }
    if (const ado::Status status = item(3, units); status != ado::ok) {
        return status;
    }
    units = number_text(units);
    // The bound is narrower than in task_record(). A task numbered 40000 can itself be read, but
    // an assignment below it ends the reading with an overflow error.
    const Plain_Integer task = plain_integer(last_task_number_, max_16);
    if (!task.integer) {
        return file_.fail(ado::err_type_mismatch,
                          "the task before this assignment has no task number (\"" +
                              last_task_number_ + "\").");
    }
    if (!task.fits) {
        return file_.fail(ado::err_overflow, "the number " + last_task_number_ +
                                                 " of the task before this assignment lies "
                                                 "past 32767.");
    }
    // A resource number that is no whole number makes the assignment be skipped below; one that is
    // whole but too large is an error.
    const Plain_Integer resource_number = plain_integer(resource, max_32);
    if (resource_number.integer && !resource_number.fits) {
        return file_.fail(ado::err_overflow,
                          "the resource number " + resource + " lies past 2147483647.");
    }
    const bool skipped = !resource_number.integer || !vb_text::is_numeric(units) || task.value <= 0;
    const std::vector<std::string>& defined = mpx_state().resources_read;
    // An assignment raises one tally at most. Without numeric units it counts as lacking units,
    // even if its resource is unknown as well.
    if (!vb_text::is_numeric(units)) {
        ++mpx_state().tally.assignments_without_units;
    } else if (skipped ||
               std::find(defined.begin(), defined.end(), resource_key(resource)) == defined.end()) {
        ++mpx_state().tally.assignments_left_out;
    }
    if (!skipped) {
        const ado::Variant task_value(static_cast<std::int16_t>(task.value));
        const ado::Variant resource_value(resource_number.value);
        ado::Recordset existing;
        if (const ado::Status status = open_interim_rows(
                existing,
                "SELECT * FROM ProjectResReqts where Activitypid = ? and ResourcePID = ? and "
                "Msp_ProjID = ?",
                {task_value, resource_value, project_value()});
            status != ado::ok) {
            return status;
        }
        if (last_line || existing.Eof() || existing.Bof()) {
            Row_Fields assignment;
            assignment.value("ActivityPID", task_value)
                .value("ResourcePID", resource_value)
                .text("Qty", units)
                .value("Msp_ProjID", project_value());
            if (const ado::Status status = assignment.add_to(existing); status != ado::ok) {
                return status;
            }
        }
        if (const ado::Status status = existing.Close(); status != ado::ok) {
            return status;
        }
    }
    return last_line ? ado::ok : next_line();
}

} // namespace fw
