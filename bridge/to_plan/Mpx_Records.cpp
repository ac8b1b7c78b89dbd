/*
 * Builds the text of an MPX file in memory. The member functions append whole records through
 * line, so the records stand in the text in the order of the calls, and header has to come first.
 * Nothing is written to disk here; the result is fetched with text(). The two free functions at
 * the end prepare single fields, and only there are quotes doubled.
 */
#include "bridge/to_plan/Mpx_Records.h"

namespace fw {
namespace {

constexpr std::uint32_t japanese_code_page = 932;
constexpr std::uint32_t korean_code_page = 949;
constexpr char line_mark = 127;

// Written unchanged and in this order after the file line. In the first record the field that
// consists of a comma is itself quoted, since a bare comma would separate fields.
constexpr std::string_view fixed_records[] = {
    "10,$,1,2,\",\",.",
    "11,2,0,1,8,40,$10/h,$15/h,1,1",
    "12,0,0,480,/,:,AM,PM",
    "20,Standard,0,1,1,1,1,1,0",
    "25,1",
    "25,2,8:00 AM,12:00 PM,1:00 PM,5:00 PM",
    "25,3,8:00 AM,12:00 PM,1:00 PM,5:00 PM",
    "25,4,8:00 AM,12:00 PM,1:00 PM,5:00 PM",
    "25,5,8:00 AM,12:00 PM,1:00 PM,5:00 PM",
    "25,6,8:00 AM,12:00 PM,1:00 PM,5:00 PM",
    "25,7",
};

} // namespace

// Appends the record as it is. Quoting has to be done before, because a comma or quote in a value
// can no longer be told from the record's own here.
void Mpx_Records::line(std::string_view record) {
    text_ += record;
    text_ += "\r\n";
}

// Only the two code pages above are named by number: 932 ends the file line with "4.0,932", while
// 437, for example, ends it with "4.0,ANSI".
void Mpx_Records::header(std::uint32_t oem_code_page) {
    std::string file_line = "MPX,Microsoft Project for Windows,4.0,";
    if (oem_code_page == japanese_code_page || oem_code_page == korean_code_page) {
        file_line += std::to_string(oem_code_page);
    } else {
        file_line += "ANSI";
    }
    line(file_line);
    for (const std::string_view record : fixed_records) {
        line(record);
    }
}

void Mpx_Records::project(std::string_view mpx_path, std::string_view start_date) {
    line("30," + std::string(mpx_path) + ", Vorn,,," + std::string(start_date));
}

// The names in record 40 and the numbers in record 41 match by position, 19 of each, so a column
// has to be added, moved or removed in both.
void Mpx_Records::resource_fields() {
    line("40,ID,Unique ID,Name,Initials,Max Units,Standard Rate,Overtime Rate,Cost Per Use,"
         "Accrue At,Cost,Baseline Cost,Actual Cost,Work,Baseline Work,Actual Work,Overtime Work,"
         "Group,Code,Text1");
    line("41,40,49,1,2,41,42,43,44,45,30,31,32,20,21,22,24,3,4,5");
}

// The same pairing with 42 entries each. The adjacent literals join into one string, so each call
// still yields a single line.
void Mpx_Records::task_fields() {
    line("60,ID,Unique ID,Name,Duration,Fixed,Outline Level,Baseline Duration,"
         "Predecessors,Start,Finish,Early Start,Early Finish,Late Start,Late Finish,Free Slack,"
         "Total Slack,Delay,% Complete,Actual Start,Actual Finish,Baseline Start,Baseline Finish,"
         "Constraint Type,Constraint Date,Resume No Earlier Than,Stop,Resume,Created,Work,"
         "Baseline Work,"
         "Actual Work,Cost,Fixed Cost,Baseline Cost,Actual Cost,Remaining Cost,WBS,Priority,"
         "Milestone,"
         "Summary,Rollup,Text1");
    line("61,90,98,1,40,80,3,41,70,50,51,52,53,54,55,93,94,92,44,58,59,56,57,91,68,152,150,151,"
         "125,20,21,22,30,35,31,32,33,2,95,81,120,84,4");
}

// Supplies the closing quote that mpx_note_field leaves off: record "71" with the glossary "Weld"
// and CR LF becomes 71,"Weld, character 127 and the closing quote.
void Mpx_Records::note(std::string_view record, std::string_view glossary) {
    line(std::string(record) + "," + mpx_note_field(glossary) + "\"");
}

void Mpx_Records::resource_calendar() {
    line("55,Standard,2,2,2,2,2,2,2");
}

std::string mpx_note_field(std::string_view glossary) {
    std::string text = "\"";
    // Written as i + 1 < size rather than i < size - 1, which would wrap around for an empty
    // glossary. An empty one yields just the opening quote.
    for (std::size_t i = 0; i + 1 < glossary.size();) {
        const char c = glossary[i];
        if (c == '\r') {
            text += line_mark;
            // Steps over the CR and the character after it, taken to be its LF, so that a line
            // break gives one mark.
            i += 2;
            continue;
        }
        text += c == '"' ? std::string("\"\"") : std::string(1, c);
        ++i;
    }
    return text;
}

// Weld, "A" becomes "Weld, ""A""". A name without a comma is returned unchanged, even if it holds
// quotes.
std::string mpx_name_field(std::string_view name) {
    if (name.find(',') == std::string_view::npos) {
        return std::string(name);
    }
    std::string field = "\"";
    for (const char c : name) {
        field += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return field + "\"";
}

} // namespace fw
