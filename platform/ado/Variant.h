#pragma once

#include "platform/ado/Ado_Err.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ado {

// A date and time as a column gives it; no time zone.
struct Date_Time {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const Date_Time&) const = default;
};

enum class Variant_Type { empty, null, int16, int32, float64, text, boolean, bytes, date };

// A value of a field or a parameter, with the run time's conversions. Text is Windows-1252.
// A boolean true is -1 as a number.
class Variant {
public:
    Variant() = default;
    static Variant null();
    // A Null read from a stored row; `place` says where it stood ("table T, row 3, column C"),
    // and a conversion that refuses the Null names that place after the run time's words. A
    // place never makes two Nulls differ.
    static Variant null_at(std::string place);
    Variant(std::int16_t value) : value_(value) {}
    Variant(std::int32_t value) : value_(value) {}
    Variant(double value) : value_(value) {}
    Variant(bool value) : value_(value) {}
    Variant(std::string value) : value_(std::move(value)) {}
    Variant(const char* value) : value_(std::string(value)) {}
    Variant(std::vector<unsigned char> value) : value_(std::move(value)) {}
    Variant(Date_Time value) : value_(value) {}

    Variant_Type type() const;
    bool is_null() const { return type() == Variant_Type::null; }
    bool is_empty() const { return type() == Variant_Type::empty; }

    // The value as text, as the run time's string conversion gives it: whole numbers in plain
    // decimal, fractions in their shortest decimal form, booleans "True"/"False", dates as
    // "m/d/yyyy  hh:mm.ss" (the form the modelling tool writes its stamps in; the time is left
    // off at midnight). Null answers err_invalid_use_of_null.
    [[nodiscard]] Status to_text(std::string& out) const;
    // The same, with Null and Empty giving empty text, as joining a value to a text does.
    std::string text_or_empty() const;

    // 16-bit and 32-bit conversions: fractions round half to even; out of range answers
    // err_overflow, text that is no number err_type_mismatch, Null err_invalid_use_of_null.
    [[nodiscard]] Status to_int16(std::int16_t& out) const;
    [[nodiscard]] Status to_int32(std::int32_t& out) const;
    [[nodiscard]] Status to_double(double& out) const;
    // Non-zero numbers are true; text must read as a number or "True"/"False".
    [[nodiscard]] Status to_bool(bool& out) const;

    // "value > 0" as a condition: Null and Empty compare false, text must read as a number.
    [[nodiscard]] Status greater_than_zero(bool& out) const;

    const std::string* text_value() const { return std::get_if<std::string>(&value_); }
    const std::vector<unsigned char>* bytes_value() const {
        return std::get_if<std::vector<unsigned char>>(&value_);
    }
    const Date_Time* date_value() const { return std::get_if<Date_Time>(&value_); }

    bool operator==(const Variant&) const = default;

private:
    struct Null_Tag {
        std::string place;
        bool operator==(const Null_Tag&) const { return true; }
    };
    [[nodiscard]] Status null_failure() const;
    std::variant<std::monostate, Null_Tag, std::int16_t, std::int32_t, double, std::string, bool,
                 std::vector<unsigned char>, Date_Time>
        value_;
};

} // namespace ado
