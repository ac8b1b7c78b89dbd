#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>

// A date and time of day as six fields: second, minute, hour, day (1-31), month (1-12) and the
// full year. Records keep it as these six values, each a little-endian u32, in that order.
class Qx_Time_Stamp {
public:
    static constexpr int field_count = 6;
    using Fields = std::array<std::uint32_t, field_count>;
    // Where "now" comes from; the default reads the local time. Tests install a fixed one.
    using Now_Source = Qx_Time_Stamp (*)();

    Qx_Time_Stamp() = default;
    Qx_Time_Stamp(int second, int minute, int hour, int day, int month, int year)
        : second_(second), minute_(minute), hour_(hour), day_(day), month_(month), year_(year) {}

    void set_now();
    void set_fields(const Fields& fields);
    Fields get_fields() const;

    // "3/14/2001", and with_time "3/14/2001  09:07.05".
    std::string format(bool with_time) const;

    int second() const { return second_; }
    int minute() const { return minute_; }
    int hour() const { return hour_; }
    int day() const { return day_; }
    int month() const { return month_; }
    int year() const { return year_; }

    bool operator==(const Qx_Time_Stamp&) const = default;

    // Installs the source of set_now; null restores the local clock. Answers the previous one.
    static Now_Source set_now_source(Now_Source source);
    static Qx_Time_Stamp local_now();

private:
    int second_ = 0;
    int minute_ = 0;
    int hour_ = 0;
    int day_ = 0;
    int month_ = 0;
    int year_ = 0;
};

// Writes the form of format(true); leaves the stream's fill character a blank.
std::ostream& operator<<(std::ostream& out, const Qx_Time_Stamp& stamp);
