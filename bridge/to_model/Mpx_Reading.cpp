#include "bridge/to_model/Mpx_Reading.h"

#include "bridge/Fw_User.h"
#include "bridge/to_model/Mpx_Fields.h"
#include "bridge/to_model/Mpx_File.h"
#include "bridge/to_model/Mpx_State.h"
#include "bridge/to_plan/Plan_Writer.h"
#include "platform/ado/Variant.h"
#include "platform/ado/Vb_Text.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <vector>

namespace fw {
namespace {

constexpr std::int16_t currency_settings = 10;
constexpr std::int16_t default_settings = 11;
constexpr std::int16_t project_header = 30;
constexpr std::int16_t resource_definition = 40;
constexpr std::int16_t resource_numbers = 41;
constexpr std::int16_t task_definition = 60;
constexpr std::int16_t task_numbers = 61;
constexpr std::int16_t first_task = 70;
// Where record 10 names its thousands and decimal signs, counted from its record number at 0.
constexpr std::size_t thousands_item = 4;
constexpr std::size_t decimal_item = 5;
// Above every field number of the format; a larger one stands for no field.
constexpr std::int32_t largest_field_number = 1000000;
constexpr int layout_item = 3;
constexpr int units_item = 2;
constexpr int start_date_item = 6;
constexpr std::int16_t layout_initials = 1;
constexpr std::int16_t layout_name = 2;
constexpr std::int16_t layout_text2 = 3;

bool contains_ignoring_case(std::string_view text, std::string_view part) {
    return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           }) != text.end();
}

// The error exit of the opening: the failure's text in a box, and the end of the program.
ado::Status end_opening() {
    user().message_box(ado::err().description, program_title, mb_ok);
    return conversion_refused;
}

// Reads until the line in hand is the record wanted (the line in hand counts), handing every
// line passed over, by its record number, to `passed`.
template <typename Passed>
ado::Status read_to_record(Mpx_File& file, std::int16_t wanted, std::string_view expected,
                           Passed passed, std::int16_t or_else = 0) {
    for (;;) {
        std::int16_t record = 0;
        if (const ado::Status status = file.record_number(record); status != ado::ok) {
            return status;
        }
        if (record == wanted || (or_else != 0 && record == or_else)) {
            return ado::ok;
        }
        passed(record);
        if (const ado::Status status = file.next_line(expected); status != ado::ok) {
            return status;
        }
    }
}

// The header text gathers the lines passed over.
auto appending_to(const Mpx_File& file, std::string& text) {
    return [&file, &text](std::int16_t) { text += file.line(); };
}

// Record 40's third item: 1 for "Initials", 2 for "Name", else the layout as it was.
ado::Status test_resource_layout(const Mpx_File& file) {
    std::int16_t record = 0;
    if (const ado::Status status = file.record_number(record);
        status != ado::ok || record != resource_definition) {
        return status;
    }
    std::string item;
    if (const ado::Status status =
            mpx_field(file.line(), layout_item, item, file.separator(), file.place());
        status != ado::ok) {
        return status;
    }
    if (item == "Initials") {
        mpx_state().mpx_field_layout = layout_initials;
    } else if (item == "Name") {
        mpx_state().mpx_field_layout = layout_name;
    }
    return ado::ok;
}

// A sign of record 10: its one character, else the default.
char sign_of(const std::vector<Mpx_Item>& items, std::size_t at, char fallback) {
    return at < items.size() && items[at].text.size() == 1 ? items[at].text.front() : fallback;
}

// Takes note of the first record 10, 41 and 61 of the file.
void note_declaration(const Mpx_File& file, std::int16_t record, bool& currency_seen) {
    Mpx_State& state = mpx_state();
    Mpx_Declared_Fields* fields = nullptr;
    if (record == resource_numbers && state.resource_fields.line == 0) {
        fields = &state.resource_fields;
    } else if (record == task_numbers && state.task_fields.line == 0) {
        fields = &state.task_fields;
    } else if (record == currency_settings && !currency_seen) {
        currency_seen = true;
        const std::vector<Mpx_Item> items = mpx_items(file.line(), file.separator());
        state.decimal_sign = sign_of(items, decimal_item, '.');
        state.thousands_sign = sign_of(items, thousands_item, '\0');
        return;
    }
    if (fields == nullptr) {
        return;
    }
    fields->line = file.line_number();
    const std::vector<Mpx_Item> items = mpx_items(file.line(), file.separator());
    for (std::size_t at = 1; at < items.size(); ++at) {
        const Plain_Integer number = plain_integer(items[at].text, largest_field_number);
        fields->numbers.push_back(number.fits ? number.value : 0);
    }
}

ado::Status find_layout(Mpx_File& file) {
    bool currency_seen = false;
    const auto noting = [&file, &currency_seen](std::int16_t record) {
        note_declaration(file, record, currency_seen);
    };
    // A plan without resources has no resource table: its task table comes first.
    if (const ado::Status status = read_to_record(
            file, resource_definition, "record 60 (the task fields)", noting, task_definition);
        status != ado::ok) {
        return status;
    }
    if (const ado::Status status = test_resource_layout(file); status != ado::ok) {
        return status;
    }
    if (const ado::Status status =
            read_to_record(file, task_definition, "record 60 (the task fields)", noting);
        status != ado::ok) {
        return status;
    }
    if (contains_ignoring_case(file.line(), "Text2")) {
        mpx_state().mpx_field_layout = layout_text2;
    }
    // The task fields' numbers come between record 60 and the first task.
    while (!file.at_end()) {
        if (const ado::Status status = file.next_line("a further record"); status != ado::ok) {
            return status;
        }
        std::int16_t record = 0;
        if (const ado::Status status = file.record_number(record); status != ado::ok) {
            return status;
        }
        if (record == first_task) {
            break;
        }
        noting(record);
    }
    return ado::ok;
}

struct Needed_Field {
    int number;
    const char* name;
};

// Without these no model can be made of the tasks; every other field the conversion reads has a
// default (Outline Level is refused only where a summary task needs it, by the body stage).
constexpr Needed_Field needed_task_fields[] = {{mpx_fields::task_id, "ID"},
                                               {mpx_fields::task_name, "Name"}};

// A declared table must hold every field the conversion reads of it.
ado::Status check_declared(const Mpx_File& file, const Mpx_Declared_Fields& fields,
                           std::span<const Needed_Field> needed, std::string_view record,
                           std::string_view table) {
    if (fields.numbers.empty()) {
        return ado::ok;
    }
    for (const Needed_Field& field : needed) {
        if (std::find(fields.numbers.begin(), fields.numbers.end(), field.number) ==
            fields.numbers.end()) {
            return ado::raise(ado::err_item_not_found,
                              file.name() + ", line " + std::to_string(fields.line) + ", record " +
                                  std::string(record) + ": the " + std::string(table) +
                                  " fields hold no " + field.name + " (field " +
                                  std::to_string(field.number) + "), which the conversion needs.");
        }
    }
    return ado::ok;
}

} // namespace

ado::Status open_mpx_file(Mpx_File& file, const std::string& path) {
    Mpx_State& state = mpx_state();
    state.mpx_field_layout = 0;
    state.decimal_sign = '.';
    state.thousands_sign = ',';
    state.resource_fields = Mpx_Declared_Fields();
    state.task_fields = Mpx_Declared_Fields();
    if (file.open(path) != ado::ok) {
        return end_opening();
    }
    if (file.next_line("the first line, holding \"MPX\"") != ado::ok) {
        return end_opening();
    }
    const std::size_t mark = file.line().find("MPX");
    if (mark == std::string::npos) {
        (void)ado::raise(ado::err_type_mismatch,
                         path + " is no MPX file: its first line does not hold \"MPX\".");
        return end_opening();
    }
    // Planning programs write ";" where the decimal sign is a comma.
    const std::size_t after = mark + 3;
    file.set_separator(after < file.line().size() && file.line()[after] == ';' ? ';' : ',');
    const ado::Status status = find_layout(file);
    if (status == conversion_refused) {
        return status;
    }
    if (status != ado::ok) {
        return end_opening();
    }
    file.rewind();
    if (file.next_line("the first line") != ado::ok) {
        return end_opening();
    }
    return ado::ok;
}

ado::Status read_mpx_header(Mpx_File& file, Mpx_Header& header) {
    header = Mpx_Header();
    if (const ado::Status status = file.next_line("record 11 (the default settings)");
        status != ado::ok) {
        return status;
    }
    if (const ado::Status status =
            read_to_record(file, default_settings, "record 11 (the default settings)",
                           appending_to(file, header.header_text));
        status != ado::ok) {
        return status;
    }
    std::string units;
    if (const ado::Status status =
            mpx_field(file.line(), units_item, units, file.separator(), file.place());
        status != ado::ok) {
        return status;
    }
    std::int16_t units_value = 0;
    if (const ado::Status status = ado::Variant(units).to_int16(units_value); status != ado::ok) {
        return file.fail(status, "the default duration units \"" + units +
                                     "\" are not a 16-bit whole number.");
    }
    mpx_state().mpx_duration_units = units_value;
    if (const ado::Status status =
            read_to_record(file, project_header, "record 30 (the project header)",
                           appending_to(file, header.header_text));
        status != ado::ok) {
        return status;
    }
    std::string start;
    if (const ado::Status status =
            mpx_field_or_last(file.line(), start_date_item, start, file.separator(), file.place());
        status != ado::ok) {
        return status;
    }
    // The conversions share one OEM code page, set when an MPX file is written (437 before).
    start = date_text_from_first_digit(
        start, static_cast<std::int32_t>(plan_writer_state().oem_code_page));
    header.start_date = vb_text::is_date(start) ? start : "";
    if (const ado::Status status =
            read_to_record(file, resource_definition, "record 60 (the task fields)",
                           appending_to(file, header.header_text), task_definition);
        status != ado::ok) {
        return status;
    }
    if (const ado::Status status = test_resource_layout(file); status != ado::ok) {
        return status;
    }
    return check_declared(file, mpx_state().task_fields, needed_task_fields, "61", "task");
}

} // namespace fw
