#pragma once

#include "platform/ado/Ado_Err.h"

#include <string>

namespace fw {

class Mpx_File;

// What the header stage of an MPX file yields besides the module values it sets.
struct Mpx_Header {
    // Record 30's start date when it is a date, else empty.
    std::string start_date;
    // The lines from the file's second up to the one before the first record 40 (in a plan
    // without resources, record 60), joined.
    std::string header_text;
};

// Opens the MPX file at path, checks that its first line holds "MPX", takes its separator (the
// character after "MPX": a semicolon, else a comma) and finds its item layout
// (mpx_state().mpx_field_layout, from 0: record 40's third item "Initials" gives 1, "Name" 2;
// a record 60 holding "Text2" in any letter case gives 3), the decimal and thousands signs of its
// record 10 and the field numbers of its records 41 and 61 (the last looked for up to the first
// task), then leaves the file after its first line. A plan without resources has no record 40.
// A file that cannot be read, is no MPX file or lacks record 60 gets a message naming it and
// answers conversion_refused; so does a name refused on the way.
[[nodiscard]] ado::Status open_mpx_file(Mpx_File& file, const std::string& path);

// Reads from the file's second line up to the first record 40 (without resources, record 60),
// which stays in hand: the duration units of record 11 (mpx_state().mpx_duration_units), record
// 30's start date and the header text; record 40 tests the layout again (3 stays only when it
// names neither "Initials" nor "Name"). Records 11, 30 and 40 or 60 must come in this order:
// otherwise the failure names the file, the line and the record waited for. A record 61 without
// the task's ID or Name is refused naming the file, its line and the field
// (err_item_not_found); the other fields have defaults (see Mpx_Body_Reader).
[[nodiscard]] ado::Status read_mpx_header(Mpx_File& file, Mpx_Header& header);

} // namespace fw
