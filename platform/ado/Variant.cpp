/*
 * Holds a value of one of nine kinds and converts it on request. The integer conversions round and
 * range-check what to_double gives, and the boolean tests compare it with zero after settling a
 * few cases themselves, so the rules for reading a number sit in one place. Parsing of numbers and
 * formatting of numbers and dates come from vb_text. A conversion writes its out parameter only
 * when it returns ok.
 */
#include "platform/ado/Variant.h"

#include "platform/ado/Vb_Text.h"

#include <cmath>
#include <limits>

namespace ado {
namespace {

constexpr int bool_true = -1;

// Rounds half to even, as the run time's integer conversions do.
double round_even(double value) {
    // nearbyint follows the current rounding mode, by default to nearest with ties to even: 2.5
    // gives 2 and 3.5 gives 4.
    return std::nearbyint(value);
}

template <typename Int> Status to_integer(const Variant& value, Int& out) {
    double number = 0;
    if (const Status status = value.to_double(number); status != ok) {
        return status;
    }
    const double rounded = round_even(number);
    // Written as a negation so that NaN, which fails both comparisons, is refused too. The cast
    // below is undefined out of range. For 16 bits, 32767.4 has become 32767 and fits, while
    // 32767.5 has become 32768 and overflows.
    if (!(rounded >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<Int>::max()))) {
        return raise(err_overflow);
    }
    out = static_cast<Int>(rounded);
    return ok;
}

} // namespace

Variant Variant::null() {
    Variant value;
    value.value_ = Null_Tag{};
    return value;
}

Variant Variant::null_at(std::string place) {
    Variant value;
    value.value_ = Null_Tag{std::move(place)};
    return value;
}

Status Variant::null_failure() const {
    // std::get throws unless the value is Null, so callers test the type first.
    const std::string& place = std::get<Null_Tag>(value_).place;
    if (place.empty()) {
        return raise(err_invalid_use_of_null);
    }
    return raise(err_invalid_use_of_null,
                 std::string(description_of(err_invalid_use_of_null)) + " (" + place + ")");
}

Variant_Type Variant::type() const {
    // Correct only while Variant_Type lists its members in the order of the alternatives of
    // value_; a new kind must take the same place in both.
    return static_cast<Variant_Type>(value_.index());
}

Status Variant::to_text(std::string& out) const {
    switch (type()) {
    case Variant_Type::empty:
        out.clear();
        return ok;
    case Variant_Type::null:
        return null_failure();
    case Variant_Type::int16:
        out = vb_text::integer_text(std::get<std::int16_t>(value_));
        return ok;
    case Variant_Type::int32:
        out = vb_text::integer_text(std::get<std::int32_t>(value_));
        return ok;
    case Variant_Type::float64:
        out = vb_text::number_text(std::get<double>(value_));
        return ok;
    case Variant_Type::text:
        out = std::get<std::string>(value_);
        return ok;
    case Variant_Type::boolean:
        out = std::get<bool>(value_) ? "True" : "False";
        return ok;
    case Variant_Type::bytes: {
        // The bytes are copied one for one without decoding, so zero bytes stay in the string.
        const auto& bytes = std::get<std::vector<unsigned char>>(value_);
        out.assign(bytes.begin(), bytes.end());
        return ok;
    }
    case Variant_Type::date:
        out = vb_text::date_text(std::get<Date_Time>(value_));
        return ok;
    }
    return raise(err_type_mismatch);
}

std::string Variant::text_or_empty() const {
    // Null is settled here because to_text would raise an error for it.
    if (is_null() || is_empty()) {
        return {};
    }
    std::string out;
    if (to_text(out) != ok) {
        return {};
    }
    return out;
}

Status Variant::to_double(double& out) const {
    switch (type()) {
    case Variant_Type::empty:
        out = 0;
        return ok;
    case Variant_Type::null:
        return null_failure();
    case Variant_Type::int16:
        out = std::get<std::int16_t>(value_);
        return ok;
    case Variant_Type::int32:
        out = std::get<std::int32_t>(value_);
        return ok;
    case Variant_Type::float64:
        out = std::get<double>(value_);
        return ok;
    case Variant_Type::boolean:
        // True counts as -1, so greater_than_zero answers false for it.
        out = std::get<bool>(value_) ? bool_true : 0;
        return ok;
    case Variant_Type::text: {
        // Blank text is refused here, unlike an Empty value, which counts as 0.
        const auto number = vb_text::parse_number(std::get<std::string>(value_));
        if (!number) {
            return raise(err_type_mismatch);
        }
        out = *number;
        return ok;
    }
    case Variant_Type::bytes:
    case Variant_Type::date:
        break;
    }
    return raise(err_type_mismatch);
}

Status Variant::to_int16(std::int16_t& out) const {
    return to_integer(*this, out);
}

Status Variant::to_int32(std::int32_t& out) const {
    return to_integer(*this, out);
}

Status Variant::to_bool(bool& out) const {
    if (const std::string* text = text_value(); text != nullptr) {
        const std::string_view word = *text;
        // Just these spellings are matched; "tRUE" goes on to to_double and ends in
        // err_type_mismatch.
        if (word == "True" || word == "true" || word == "TRUE") {
            out = true;
            return ok;
        }
        if (word == "False" || word == "false" || word == "FALSE") {
            out = false;
            return ok;
        }
    }
    double number = 0;
    if (const Status status = to_double(number); status != ok) {
        return status;
    }
    out = number != 0;
    return ok;
}

Status Variant::greater_than_zero(bool& out) const {
    // Null must be caught before to_double, which would refuse it.
    if (is_null() || is_empty()) {
        out = false;
        return ok;
    }
    double number = 0;
    if (const Status status = to_double(number); status != ok) {
        return status;
    }
    out = number > 0;
    return ok;
}

} // namespace ado
