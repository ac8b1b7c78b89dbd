#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The records of an MPX 4.0 file as the model-to-plan writer produces them: one record a line,
// comma-separated fields, each line ended by CR LF, text in Windows-1252 as the model holds it,
// numbers always with a decimal point.
namespace fw {

class Mpx_Records {
public:
    void line(std::string_view record);
    const std::string& text() const { return text_; }

    // The file line (by code page) and the fixed records 10 to 25.
    void header(std::uint32_t oem_code_page);
    // "30,<path>, Vorn,,,<start date>".
    void project(std::string_view mpx_path, std::string_view start_date);
    // The resource field records 40 and 41; the task field records 60 and 61.
    void resource_fields();
    void task_fields();
    // Record 51 or 71 from a glossary.
    void note(std::string_view record, std::string_view glossary);
    void resource_calendar();

private:
    std::string text_;
};

// The note text of records 51 and 71 without its closing quote: an opening double quote, then
// the glossary with each line break as character 127 and, unlike the plain form, each double
// quote doubled so that it cannot end the field. The glossary's last character is never taken
// (for a glossary ended by a line break, that is its line feed).
std::string mpx_note_field(std::string_view glossary);

// A name field: in double quotes (inner quotes doubled) when it holds a comma.
std::string mpx_name_field(std::string_view name);

} // namespace fw
