/*
 * Moves a cost record between its fields and the text of a glossary, and supplies the line and
 * number formats for it. The two load functions differ only in how they look up the glossary: one
 * may create it, the other only finds it. Whole texts pass through string streams to read_text and
 * write_text.
 */
#include "costing/Qx3_ABC_Data.h"

#include "model/Qx_Component.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Property_Mixin.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>

namespace {

constexpr int significant_digits = 6;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Whether the exponent of the number text at p (digits, point, digits, e, sign) is negative.
bool has_negative_exponent(const char* p) {
    // For 1e-400 the scan stops at the e and finds the minus; for 1e400 it finds a digit instead.
    // Looking at p[1] stays inside the text, since *p is then not the terminating null.
    while (is_digit(*p) || *p == '.') {
        ++p;
    }
    return (*p == 'e' || *p == 'E') && p[1] == '-';
}

} // namespace

Qx3_ABC_Data::~Qx3_ABC_Data() = default;

void Qx3_ABC_Data::load_from(Qx_Property_Mixin& component) {
    load(component.value_glossary_for(property_name));
}

void Qx3_ABC_Data::load_existing_from(const Qx_Property_Mixin& component) {
    load(component.find_value_glossary(property_name));
}

void Qx3_ABC_Data::bind_to(Qx_Property_Mixin& component) {
    const Qx_Ref<Qx_Glossary> glossary = component.value_glossary_for(property_name);
    // Without a glossary the record keeps the binding it had.
    if (glossary) {
        set_glossary_id(glossary->id());
    }
}

std::uint32_t Qx3_ABC_Data::component_id(const Qx_Property_Mixin& component) {
    return component.owner() == nullptr ? 0 : component.owner()->id();
}

Qx_Property_Mixin* Qx3_ABC_Data::property_mixin_of(Qx_Component* component) {
    if (component == nullptr) {
        return nullptr;
    }
    return static_cast<Qx_Property_Mixin*>(component->as_class(Qx_Property_Mixin::type_name));
}

void Qx3_ABC_Data::read_from_text(std::string_view text) {
    std::istringstream in{std::string(text)};
    read_text(in);
}

std::string Qx3_ABC_Data::text() const {
    std::ostringstream out;
    write_text(out);
    return out.str();
}

double Qx3_ABC_Data::parse_number(const char* text) {
    if (text == nullptr) {
        return 0.0;
    }
    const char* p = text;
    // Everything in front of the first digit is skipped, so ".5" reads as 5.
    while (*p != '\0' && !is_digit(*p)) {
        ++p;
    }
    if (*p == '\0') {
        return 0.0;
    }
    double value = 0.0;
    // from_chars ignores the locale and stops at the first character that cannot continue the
    // number: "12.5 h" gives 12.5.
    const auto [end, error] = std::from_chars(p, p + std::strlen(p), value);
    if (error == std::errc::result_out_of_range) {
        // Past the range of a double: tiny values read as 0, huge ones as the largest double,
        // which the text can hold (an infinity would be written as "inf" and read back as 0).
        return has_negative_exponent(p) ? 0.0 : std::numeric_limits<double>::max();
    }
    return error == std::errc() ? value : 0.0;
}

std::string Qx3_ABC_Data::number_text(double value) {
    // Six significant digits with sign, point and exponent, such as -1.23457e-308, take 13
    // characters, so the buffer has room to spare.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                            std::chars_format::general, significant_digits);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

bool Qx3_ABC_Data::next_line(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) {
        return false;
    }
    // getline removes only the LF; a CR left at the end would become part of the line's value.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

void Qx3_ABC_Data::write_opening_line(std::ostream& out) {
    out << "  " << block_keyword << '\n';
}

void Qx3_ABC_Data::write_end_line(std::ostream& out) {
    out << "  End  " << block_keyword << '\n';
}

void Qx3_ABC_Data::write_key_line(std::ostream& out, const char* key, double value) {
    write_key_line(out, key, number_text(value));
}

void Qx3_ABC_Data::write_key_line(std::ostream& out, const char* key, std::string_view value) {
    out << "    " << key << "  " << value << '\n';
}
