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

namespace fw {
namespace {

constexpr std::int16_t default_settings = 11;
constexpr std::int16_t project_header = 30;
constexpr std::int16_t resource_definition = 40;
constexpr std::int16_t task_definition = 60;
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
    return end_program;
}

// Reads until the line in hand is the record wanted (the line in hand counts), appending every
// line passed over to `passed` when it is given.
ado::Status read_to_record(Mpx_File& file, std::int16_t wanted, std::string_view expected,
                           std::string* passed) {
    for (;;) {
        std::int16_t record = 0;
        if (const ado::Status status = file.record_number(record); status != ado::ok) {
            return status;
        }
        if (record == wanted) {
            return ado::ok;
        }
        if (passed != nullptr) {
            *passed += file.line();
        }
        if (const ado::Status status = file.next_line(expected); status != ado::ok) {
            return status;
        }
    }
}

// Record 40's third item: 1 for "Initials", 2 for "Name", else the layout as it was.
ado::Status test_resource_layout(const Mpx_File& file) {
    std::string item;
    if (const ado::Status status = mpx_field(file.line(), layout_item, item); status != ado::ok) {
        return status;
    }
    if (item == "Initials") {
        mpx_state().mpx_field_layout = layout_initials;
    } else if (item == "Name") {
        mpx_state().mpx_field_layout = layout_name;
    }
    return ado::ok;
}

ado::Status find_layout(Mpx_File& file) {
    if (const ado::Status status =
            read_to_record(file, resource_definition, "record 40 (the resource fields)", nullptr);
        status != ado::ok) {
        return status;
    }
    if (const ado::Status status = test_resource_layout(file); status != ado::ok) {
        return status;
    }
    if (const ado::Status status =
            read_to_record(file, task_definition, "record 60 (the task fields)", nullptr);
        status != ado::ok) {
        return status;
    }
    if (contains_ignoring_case(file.line(), "Text2")) {
        mpx_state().mpx_field_layout = layout_text2;
    }
    return ado::ok;
}

} // namespace

ado::Status open_mpx_file(Mpx_File& file, const std::string& path) {
    mpx_state().mpx_field_layout = 0;
    if (file.open(path) != ado::ok) {
        return end_opening();
    }
    if (file.next_line("the first line, holding \"MPX\"") != ado::ok) {
        return end_opening();
    }
    if (file.line().find("MPX") == std::string::npos) {
        (void)ado::raise(ado::err_type_mismatch,
                         path + " is no MPX file: its first line does not hold \"MPX\".");
        return end_opening();
    }
    const ado::Status status = find_layout(file);
    if (status == end_program) {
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
    if (const ado::Status status = read_to_record(
            file, default_settings, "record 11 (the default settings)", &header.header_text);
        status != ado::ok) {
        return status;
    }
    std::string units;
    if (const ado::Status status = mpx_field(file.line(), units_item, units); status != ado::ok) {
        return status;
    }
    std::int16_t units_value = 0;
    if (const ado::Status status = ado::Variant(units).to_int16(units_value); status != ado::ok) {
        return file.fail(status, "the default duration units \"" + units +
                                     "\" are not a 16-bit whole number.");
    }
    mpx_state().mpx_duration_units = units_value;
    if (const ado::Status status = read_to_record(
            file, project_header, "record 30 (the project header)", &header.header_text);
        status != ado::ok) {
        return status;
    }
    std::string start;
    if (const ado::Status status = mpx_field_or_last(file.line(), start_date_item, start);
        status != ado::ok) {
        return status;
    }
    // The conversions share one OEM code page, set when an MPX file is written (437 before).
    start = date_text_from_first_digit(
        start, static_cast<std::int32_t>(plan_writer_state().oem_code_page));
    header.start_date = vb_text::is_date(start) ? start : "";
    if (const ado::Status status = read_to_record(
            file, resource_definition, "record 40 (the resource fields)", &header.header_text);
        status != ado::ok) {
        return status;
    }
    return test_resource_layout(file);
}

} // namespace fw
