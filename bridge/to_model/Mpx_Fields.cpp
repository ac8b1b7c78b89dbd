/*
 * Takes the lines of a plan file apart and turns their items into values. There are two ways in:
 * mpx_field and its two variants walk to one item by its number and allow quotes only at fixed
 * items, while mpx_items splits a whole line and allows them anywhere. The other functions turn
 * the item's text into numbers, dates, days or notes, or check a name. A name that cannot be taken
 * is shown to the user at once and answered with conversion_refused, which callers pass on without
 * a second message.
 */
#include "bridge/to_model/Mpx_Fields.h"

#include "bridge/Fw_User.h"
#include "bridge/to_plan/Pool_Readers.h"
#include "platform/ado/Variant.h"
#include "platform/ado/Vb_Text.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace fw {
namespace {

constexpr char quote = '"';
constexpr char mpx_line_break = 127;
// The three factors agree with each other: 2400 minutes, 40 hours and 1 week each give 5 days.
constexpr double minutes_a_day = 480;
constexpr double hours_a_day = 8;
constexpr double days_a_week = 5;
constexpr std::int32_t shortened_date_page = 932;
constexpr std::size_t shortened_date_length = 8;

// 1-based positions, as the item walk counts them; 0 means "not found".
char char_at(std::string_view line, long position) {
    // A position outside the line answers a null character, so the walk can look one place past a
    // separator or a quote without testing the length first.
    if (position < 1 || position > static_cast<long>(line.size())) {
        return '\0';
    }
    return line[static_cast<std::size_t>(position - 1)];
}

long find_from(std::string_view line, long from, char wanted) {
    // A start past the end is an ordinary case, met when a separator is the line's last character,
    // and answers 0 like a search without a find.
    if (from < 1 || from > static_cast<long>(line.size())) {
        return 0;
    }
    const std::size_t found = line.find(wanted, static_cast<std::size_t>(from - 1));
    return found == std::string_view::npos ? 0 : static_cast<long>(found) + 1;
}

std::string middle(std::string_view line, long start, long length) {
    // substr throws when its start lies past the end, hence the test; a length that reaches too
    // far is simply cut by it.
    if (length <= 0 || start < 1 || start > static_cast<long>(line.size())) {
        return {};
    }
    return std::string(
        line.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(length)));
}

enum class Quoting { items_3_4_8, items_3_4 };

// Where the walk over the items stopped: `start` is the separator (or opening quote) before
// item n, `end` the separator (or closing quote) after it.
struct Walk {
    // The walk begins on the second digit of the record number, so item 1 is the record number and
    // comes out empty. In 70,1,Pack,x item 2 lies between the commas at 3 and 5, and item 3
    // between those at 5 and 10.
    long start = 1;
    long end = 2;
    // The searches ran out before item n: it lies past the end of the line.
    bool past_end = false;
    // Item n is the line's last item (no comma after it).
    bool last_item = false;
    bool refused = false;
};

bool quotable(long item, Quoting quoting) {
    return item == 3 || item == 4 || (item == 8 && quoting == Quoting::items_3_4_8);
}

// Counts n down to the wanted item and item up, as the item's own number decides whether it may be
// quoted. An n of 0 or less walks nowhere and gives an empty item.
Walk walk_items(std::string_view line, int n, Quoting quoting, char separator) {
    Walk walk;
    long item = 0;
    bool quoted = false;
    while (n > 0) {
        // The last search found no separator and left 0, but more items are wanted.
        if (walk.end <= walk.start) {
            walk.past_end = true;
            return walk;
        }
        ++item;
        walk.start = walk.end;
        quoted = quotable(item, quoting) && char_at(line, walk.start + 1) == quote;
        if (quoted) {
            walk.start += 1;
            walk.end = find_from(line, walk.start + 1, quote);
            if (walk.end == 0) {
                walk.past_end = true;
                return walk;
            }
            const bool doubled = char_at(line, walk.end + 1) == quote;
            // An empty or doubled quote refuses items 3 and 4 even when the walk only passes them
            // on the way to a later item; item 8 may hold either.
            if ((doubled || walk.end == walk.start + 1) && item != 8) {
                walk.refused = true;
                return walk;
            }
            // More items follow, so the end moves from the closing quote to the separator after
            // it, where the next item starts. For the wanted item it stays on the quote, which
            // keeps the quote out of the result.
            if (n >= 2) {
                walk.end += 1;
            }
        } else {
            walk.end = find_from(line, walk.start + 1, separator);
        }
        --n;
    }
    walk.last_item = !quoted && walk.end == 0 && walk.start >= 1;
    return walk;
}

std::string walk_result(std::string_view line, const Walk& walk) {
    // This also catches an unquoted last item, whose end is 0: mpx_field answers it as empty, and
    // only mpx_field_or_last returns its text.
    if (walk.past_end || walk.end <= walk.start) {
        return {};
    }
    return middle(line, walk.start + 1, walk.end - walk.start - 1);
}

// The refusal's closing line: where in the file the name stands.
std::string place_line(std::string_view place) {
    return place.empty() ? std::string() : "\r\n" + std::string(place) + ".";
}

ado::Status refuse_quoted(std::string_view line, std::string_view title, std::string_view place) {
    user().message_box("Ferrowind requires that Task and Resource names do not have double "
                       "quotes.  Please change '" +
                           std::string(line) + "'." + place_line(place),
                       title, mb_ok | mb_icon_critical);
    restore_mouse_pointer();
    return conversion_refused;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

} // namespace

ado::Status mpx_field(std::string_view line, int n, std::string& out, char separator,
                      std::string_view place) {
    out.clear();
    const Walk walk = walk_items(line, n, Quoting::items_3_4_8, separator);
    if (walk.refused) {
        return refuse_quoted(line, quoted_name_title, place);
    }
    out = walk_result(line, walk);
    return ado::ok;
}

ado::Status mpx_field_or_last(std::string_view line, int n, std::string& out, char separator,
                              std::string_view place) {
    out.clear();
    const Walk walk = walk_items(line, n, Quoting::items_3_4_8, separator);
    if (walk.refused) {
        return refuse_quoted(line, quoted_name_title, place);
    }
    if (walk.last_item && !walk.past_end) {
        // The 1-based position of the separator is also the 0-based index of the character after
        // it: in 70,1,Pack the start is 5 and the text from index 5 is Pack.
        out = std::string(line.substr(static_cast<std::size_t>(walk.start)));
        return ado::ok;
    }
    out = walk_result(line, walk);
    return ado::ok;
}

ado::Status mpx_field_stripped(std::string_view line, int n, std::string& out, char separator,
                               std::string_view place) {
    out.clear();
    const Walk walk = walk_items(line, n, Quoting::items_3_4, separator);
    if (walk.refused) {
        return refuse_quoted(line, stripped_name_title, place);
    }
    out = walk_result(line, walk);
    if (out.find(quote) == std::string::npos) {
        return ado::ok;
    }
    // Item 8 was cut at the first separator even inside its quotes, so the text is taken again
    // from quote to quote. With the separator at 20 and "3,4" after it, the closing quote is at 25
    // and the three characters from 22 give 3,4. Without a closing quote the result is empty.
    const long closing = find_from(line, walk.start + 2, quote);
    out = closing > walk.start ? middle(line, walk.start + 2, closing - walk.start - 2) : "";
    return ado::ok;
}

// An empty line gives one empty item, and a separator at the end gives an empty item after it. A
// quote that is never closed takes in the rest of the line.
std::vector<Mpx_Item> mpx_items(std::string_view line, char separator) {
    std::vector<Mpx_Item> items;
    std::size_t at = 0;
    for (;;) {
        Mpx_Item item;
        if (at < line.size() && line[at] == quote) {
            bool doubled = false;
            bool closed = false;
            // The loop steps over the opening quote as it starts and over the closing one as it
            // ends, so the search for the next separator begins behind the quotes. The item "a
            // ""b"", c" becomes a "b", c in one piece and is marked as refused for a name because
            // of its doubled quotes.
            for (++at; at < line.size() && !closed; ++at) {
                if (line[at] != quote) {
                    item.text += line[at];
                } else if (at + 1 < line.size() && line[at + 1] == quote) {
                    item.text += quote;
                    doubled = true;
                    ++at;
                } else {
                    closed = true;
                }
            }
            item.refused_as_name = doubled || item.text.empty();
        }
        const std::size_t next = line.find(separator, std::min(at, line.size()));
        const std::size_t stop = next == std::string_view::npos ? line.size() : next;
        if (at < stop) {
            item.text += line.substr(at, stop - at);
        }
        items.push_back(std::move(item));
        if (next == std::string_view::npos) {
            return items;
        }
        at = next + 1;
    }
}

ado::Status refuse_quoted_name(std::string_view line, std::string_view place) {
    return refuse_quoted(line, quoted_name_title, place);
}

std::string mpx_number_text(std::string_view text, char decimal_sign, char thousands_sign) {
    // With a point as the decimal sign the text goes through unchanged, thousands signs included.
    // Otherwise, with a comma for decimals and a point for thousands, 1.234,5 becomes 1234.5.
    if (decimal_sign == '.') {
        return std::string(text);
    }
    std::string result;
    for (const char c : text) {
        if (c == decimal_sign) {
            result += '.';
        } else if (c != thousands_sign) {
            result += c;
        }
    }
    return result;
}

std::string mpx_last_field(std::string_view line, char separator) {
    const std::size_t last = line.rfind(separator);
    // A line without a separator has no last field in this sense: the answer is empty, not the
    // whole line.
    if (last == std::string_view::npos) {
        return {};
    }
    return std::string(line.substr(last + 1));
}

// Tells three cases apart: 12a is no integer, 40000 against a bound of 32767 is an integer that
// does not fit, and 12 fits and has its value. The bound is held against the size without the
// sign, so -32768 does not fit 32767 either.
Plain_Integer plain_integer(std::string_view text, std::int32_t bound) {
    Plain_Integer result;
    std::size_t position = 0;
    const bool negative = !text.empty() && text.front() == '-';
    position += negative ? 1 : 0;
    if (position == text.size()) {
        return result;
    }
    std::int64_t value = 0;
    bool within = true;
    for (; position < text.size(); ++position) {
        const char c = text[position];
        if (c < '0' || c > '9') {
            return result;
        }
        // Adding up stops once the value passes the 32-bit range, so the 64-bit sum cannot
        // overflow; the remaining digits are still checked, and a very long number is still
        // reported as an integer.
        if (within) {
            value = value * 10 + (c - '0');
            within = value <= std::numeric_limits<std::int32_t>::max();
        }
    }
    result.integer = true;
    if (within && value <= bound) {
        result.fits = true;
        result.value = static_cast<std::int32_t>(negative ? -value : value);
    }
    return result;
}

std::string date_text_from_first_digit(std::string_view text, std::int32_t code_page) {
    std::size_t first = 0;
    while (first < text.size() && !std::isdigit(static_cast<unsigned char>(text[first]))) {
        ++first;
    }
    // Empty when there is no digit or when the only one is the last character. Otherwise the text
    // starts at the digit: Mon 12/05/97 becomes 12/05/97.
    if (first + 1 >= text.size()) {
        return {};
    }
    std::string result(text.substr(first));
    if (code_page == shortened_date_page && result.size() > shortened_date_length) {
        result.resize(shortened_date_length);
    }
    return result;
}

std::string duration_to_days(std::string_view duration, std::int16_t units) {
    constexpr std::string_view fallback = "1";
    double days = 0;
    // A bare number is read in the units handed in, 12 in hours giving 1.5 days. Otherwise the
    // last character is taken off as the unit: 240m gives 0.5, 12h gives 1.5 and 2w gives 10,
    // while another letter such as d leaves days. Empty or unreadable text answers 1.
    if (const auto bare = vb_text::parse_number(duration)) {
        switch (units) {
        case units_minutes:
            days = *bare / minutes_a_day;
            break;
        case units_hours:
            days = *bare / hours_a_day;
            break;
        case units_weeks:
            days = *bare * days_a_week;
            break;
        default:
            days = *bare;
            break;
        }
    } else {
        if (duration.empty()) {
            return std::string(fallback);
        }
        const auto value = vb_text::parse_number(duration.substr(0, duration.size() - 1));
        if (!value) {
            return std::string(fallback);
        }
        if (contains(duration, "m")) {
            days = *value / minutes_a_day;
        } else if (contains(duration, "h")) {
            days = *value / hours_a_day;
        } else if (contains(duration, "w")) {
            days = *value * days_a_week;
        } else {
            days = *value;
        }
    }
    std::string formatted;
    if (vb_text::format_fixed(ado::Variant(days), 2, formatted) != ado::ok) {
        return std::string(fallback);
    }
    return formatted;
}

std::string mpx_note_text(std::string_view note) {
    std::string unquoted;
    // The length test keeps a single quote character from counting as both the opening and the
    // closing one. Doubled quotes are made single only inside such a pair; an unquoted note keeps
    // them.
    if (note.size() >= 2 && note.front() == quote && note.back() == quote) {
        const std::string_view inside = note.substr(1, note.size() - 2);
        for (std::size_t i = 0; i < inside.size(); ++i) {
            unquoted += inside[i];
            if (inside[i] == quote && i + 1 < inside.size() && inside[i + 1] == quote) {
                ++i;
            }
        }
    } else {
        unquoted = note;
    }
    std::string result;
    for (const char c : unquoted) {
        if (c == mpx_line_break) {
            result += "\r\n";
        } else {
            result += c;
        }
    }
    return result;
}

ado::Status check_resource_name(std::string_view name, std::string_view place) {
    // Stricter than check_task_name, which lets a comma pass.
    if (!contains(name, ",") && !contains(name, "\"")) {
        return ado::ok;
    }
    restore_mouse_pointer();
    user().message_box("Ferrowind requires that Resource names do not have commas or double "
                       "quotes.  Please change '" +
                           std::string(name) + "'." + place_line(place),
                       stripped_name_title, mb_ok | mb_icon_critical);
    return conversion_refused;
}

ado::Status check_task_name(std::string_view name, std::string_view place) {
    if (!contains(name, "\"")) {
        return ado::ok;
    }
    restore_mouse_pointer();
    user().message_box("Ferrowind requires that Task names do not have commas.  Please change '" +
                           std::string(name) + "'." + place_line(place),
                       "Project to Kalvex Translator. ", mb_ok | mb_icon_critical);
    return conversion_refused;
}

} // namespace fw
