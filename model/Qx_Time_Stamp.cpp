#include "model/Qx_Time_Stamp.h"

#include "platform/common/Local_Time.h"

#include <charconv>
#include <ctime>
#include <iomanip>
#include <ostream>

namespace {

constexpr int tm_year_base = 1900;
// Six fields of up to 11 characters and the separators.
constexpr std::size_t formatted_capacity = 80;

// value in decimal, with zeros in front up to width characters.
void append_field(std::string& text, int value, int width) {
    char digits[16];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    (void)error;
    const auto length = static_cast<int>(end - digits);
    if (length < width) {
        text.append(static_cast<std::size_t>(width - length), '0');
    }
    text.append(digits, end);
}

Qx_Time_Stamp::Now_Source now_source = &Qx_Time_Stamp::local_now;

} // namespace

Qx_Time_Stamp Qx_Time_Stamp::local_now() {
    // Every component is stamped when it is made, also when it is only loaded (the record's
    // stamps replace it), thousands of times a second while a project is read or written: the
    // local time of one second is worked out once.
    thread_local bool known = false;
    thread_local std::time_t known_seconds = 0;
    thread_local Qx_Time_Stamp known_stamp;
    const std::time_t seconds = std::time(nullptr);
    if (known && seconds == known_seconds) {
        return known_stamp;
    }
    std::tm parts{};
    if (!local_time_of(seconds, parts)) {
        return {};
    }
    known_stamp = {parts.tm_sec,  parts.tm_min,     parts.tm_hour,
                   parts.tm_mday, parts.tm_mon + 1, parts.tm_year + tm_year_base};
    known_seconds = seconds;
    known = true;
    return known_stamp;
}

Qx_Time_Stamp::Now_Source Qx_Time_Stamp::set_now_source(Now_Source source) {
    const Now_Source previous = now_source;
    now_source = source != nullptr ? source : &Qx_Time_Stamp::local_now;
    return previous;
}

void Qx_Time_Stamp::set_now() {
    *this = now_source();
}

void Qx_Time_Stamp::set_fields(const Fields& fields) {
    second_ = static_cast<int>(fields[0]);
    minute_ = static_cast<int>(fields[1]);
    hour_ = static_cast<int>(fields[2]);
    day_ = static_cast<int>(fields[3]);
    month_ = static_cast<int>(fields[4]);
    year_ = static_cast<int>(fields[5]);
}

Qx_Time_Stamp::Fields Qx_Time_Stamp::get_fields() const {
    return {static_cast<std::uint32_t>(second_), static_cast<std::uint32_t>(minute_),
            static_cast<std::uint32_t>(hour_),   static_cast<std::uint32_t>(day_),
            static_cast<std::uint32_t>(month_),  static_cast<std::uint32_t>(year_)};
}

// Reports format two stamps for every item they list: the text is put together directly, as
// the stream form below would write it (the time fields zero-filled to two places).
std::string Qx_Time_Stamp::format(bool with_time) const {
    std::string text;
    text.reserve(formatted_capacity);
    append_field(text, month_, 0);
    text += '/';
    append_field(text, day_, 0);
    text += '/';
    append_field(text, year_, 0);
    if (with_time) {
        text += "  ";
        append_field(text, hour_, 2);
        text += ':';
        append_field(text, minute_, 2);
        text += '.';
        append_field(text, second_, 2);
    }
    return text;
}

std::ostream& operator<<(std::ostream& out, const Qx_Time_Stamp& stamp) {
    out << stamp.month() << '/' << stamp.day() << '/' << stamp.year() << "  " << std::setfill('0')
        << std::setw(2) << stamp.hour() << ':' << std::setw(2) << stamp.minute() << '.'
        << std::setw(2) << stamp.second() << std::setfill(' ');
    return out;
}
