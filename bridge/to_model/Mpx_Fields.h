#pragma once

#include "platform/ado/Ado_Err.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Taking apart the record lines of an MPX 4.0 file, and the small text rules of the plan's
// return trip. Items are counted from 1, the record number being item 1; the first separator
// is looked for from the third character on, record numbers having two digits. The separator
// is the file's (the character after "MPX" on its first line): a comma unless it says a
// semicolon.
namespace fw {

// The refusals of a quoted name: the box is shown and the status is conversion_refused. Every
// refusal of a name ends with a line naming its place in the file ("<file>, line <n>.") when one is
// given.
inline constexpr std::string_view quoted_name_title = "Project to Kalvex Translator";
inline constexpr std::string_view stripped_name_title = "Project to Kalvex Translator.";

// Item n of the line: the text between the separator before it and the one after it. An item
// without a separator after it (the line's last item) and any item past the end read as empty.
// At items 3, 4 and 8 an item that begins with a double quote runs to the next double quote
// (separators inside are passed over) and comes without its quotes; at items 3 and 4 such an item
// that is empty or holds a doubled quote is refused with the whole line in the message.
[[nodiscard]] ado::Status mpx_field(std::string_view line, int n, std::string& out,
                                    char separator = ',', std::string_view place = {});

// The same with quoted items at 3 and 4 only; an item found elsewhere that begins with a double
// quote gives its text up to the next double quote of the line, commas included (quoted
// predecessor lists).
[[nodiscard]] ado::Status mpx_field_stripped(std::string_view line, int n, std::string& out,
                                             char separator = ',', std::string_view place = {});

// The text after the line's last separator; empty when there is none or the line ends with one.
std::string mpx_last_field(std::string_view line, char separator = ',');

// Item n as mpx_field finds it, except that an item with no comma after it (the line's last
// item) reads as the rest of the line instead of empty.
[[nodiscard]] ado::Status mpx_field_or_last(std::string_view line, int n, std::string& out,
                                            char separator = ',', std::string_view place = {});

// One item of a record line taken apart whole, as planning programs quote their fields: an
// item that begins with a double quote runs to the quote that closes it (a doubled quote inside
// stands for one; text after the closing quote up to the next separator is kept) and comes
// without its quotes; an unclosed quote runs to the end of the line. The last item is the text
// after the last separator.
struct Mpx_Item {
    std::string text;
    // Quoted and empty, or holding a doubled quote: a name mpx_field would refuse.
    bool refused_as_name = false;
};
std::vector<Mpx_Item> mpx_items(std::string_view line, char separator);

// mpx_field's refusal of a quoted name, for the line given: shown, answered conversion_refused.
[[nodiscard]] ado::Status refuse_quoted_name(std::string_view line, std::string_view place);

// A number as the file writes it turned into the point-decimal form the conversion reads: under
// a decimal sign other than the point, the thousands signs are dropped and the decimal sign
// becomes a point; under the point the text stays as it is.
std::string mpx_number_text(std::string_view text, char decimal_sign, char thousands_sign);

// A text of decimal digits with an optional leading minus and nothing else (no blanks,
// separators, point or exponent): the one form of the numbers that name tasks and resources.
struct Plain_Integer {
    bool integer = false;
    // Set only when the value lies within the bound given.
    bool fits = false;
    std::int32_t value = 0;
};
Plain_Integer plain_integer(std::string_view text, std::int32_t bound);

// The text from its first digit on (a leading weekday name is dropped); empty when it holds no
// digit or its first digit is its last character. Under code page 932 a result longer than 8
// characters keeps its first 8.
std::string date_text_from_first_digit(std::string_view text, std::int32_t code_page);

// The default duration units of record 11.
inline constexpr std::int16_t units_minutes = 0;
inline constexpr std::int16_t units_hours = 1;
inline constexpr std::int16_t units_days = 2;
inline constexpr std::int16_t units_weeks = 3;

// A task duration in working days of 8 hours, 5 to a week, formatted "0.00". A bare number is
// read in the default units; otherwise the last character is the unit and the text before it
// the number ("m" minutes, "h" hours, "w" weeks, anything else days). Anything unreadable
// gives "1".
std::string duration_to_days(std::string_view duration, std::int16_t units);

// A note as the file holds it turned into the model's text: one pair of enclosing double quotes
// is taken off and the quotes doubled inside it undoubled; each character 127 (the line break
// inside MPX notes) becomes CR LF.
std::string mpx_note_text(std::string_view note);

// The planning tool's names the model cannot carry: a resource name with a comma or a double
// quote, a task name with a double quote. The refusal is shown and answered as conversion_refused.
[[nodiscard]] ado::Status check_resource_name(std::string_view name, std::string_view place = {});
[[nodiscard]] ado::Status check_task_name(std::string_view name, std::string_view place = {});

} // namespace fw
