#include "model/Qx_Property_Info_Base.h"

#include "model/Qx_Glossary.h"
#include "model/Qx_Project.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Text_Utils.h"
#include "model/W_TList.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>

namespace {

constexpr std::string_view property_types_name = "@Defined Property Types";
constexpr const char* type_key = "Type";
constexpr std::size_t longest_type = 99;
constexpr int prefix_mode = 0;

struct Parsed_Number {
    bool negative = false;
    // Saturates at the first value past what any caller keeps.
    std::uint64_t magnitude = 0;
};

bool is_white(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

Parsed_Number parse_decimal(const char* text) {
    constexpr std::uint64_t ceiling = std::uint64_t{1} << 33;
    Parsed_Number number;
    if (text == nullptr) {
        return number;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0 && is_white(*p)) {
        ++p;
    }
    if (*p == '+' || *p == '-') {
        number.negative = *p == '-';
        ++p;
    }
    while (*p >= '0' && *p <= '9') {
        number.magnitude = number.magnitude * 10 + (*p - '0');
        if (number.magnitude > ceiling) {
            number.magnitude = ceiling;
        }
        ++p;
    }
    return number;
}

} // namespace

Qx_Property_Info_Base::~Qx_Property_Info_Base() = default;

void Qx_Property_Info_Base::read_from_glossary(const Qx_Glossary& glossary) {
    std::istringstream in(glossary.text());
    read_text(in);
}

void Qx_Property_Info_Base::read_text(std::istream& /*in*/) {}

void Qx_Property_Info_Base::write_to_project(Qx_Project& project) {
    const Qx_Ref<Qx_Glossary> glossary = project.load_glossary(glossary_id_);
    if (!glossary) {
        return;
    }
    std::ostringstream out;
    write_text(out);
    const std::string text = out.str();
    auto buffer = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(buffer.get(), text.data(), text.size());
    buffer[text.size()] = '\0';
    glossary->take_text(std::move(buffer));
}

void Qx_Property_Info_Base::write_text(std::ostream& /*out*/) const {}

void Qx_Property_Info_Base::load(Qx_Ref<Qx_Glossary>&& held) {
    if (!held) {
        return;
    }
    glossary_id_ = held->id();
    read_from_glossary(*held);
}

void Qx_Property_Info_Base::save(Qx_Project& project) {
    write_to_project(project);
}

bool Qx_Property_Info_Base::next_block_line(std::istream& in, const char* tag, std::string& line) {
    if (!std::getline(in, line)) {
        return false;
    }
    if (is_end_line(line.c_str(), tag)) {
        return false;
    }
    trim_string(line, 2);
    return true;
}

const char* Qx_Property_Info_Base::value_of(const std::string& line) {
    return text_after_char(line.c_str(), ':');
}

std::int32_t Qx_Property_Info_Base::number_value(const char* text) {
    const Parsed_Number number = parse_decimal(text);
    constexpr auto high = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    if (number.negative) {
        if (number.magnitude > high) {
            return std::numeric_limits<std::int32_t>::min();
        }
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(number.magnitude));
    }
    return number.magnitude > high ? std::numeric_limits<std::int32_t>::max()
                                   : static_cast<std::int32_t>(number.magnitude);
}

std::uint32_t Qx_Property_Info_Base::unsigned_value(const char* text) {
    const Parsed_Number number = parse_decimal(text);
    constexpr auto high = static_cast<std::uint64_t>(std::numeric_limits<std::uint32_t>::max());
    const auto magnitude = static_cast<std::uint32_t>(std::min(number.magnitude, high));
    return number.negative ? static_cast<std::uint32_t>(0u - magnitude) : magnitude;
}

bool Qx_Property_Info_Base::truth_value(const char* text) {
    return match_keyword("Yes", text, prefix_mode);
}

const char* Qx_Property_Info_Base::truth_text(bool value) {
    return value ? "Yes" : "No";
}

void Qx_Property_Info_Base::write_value(std::ostream& out, std::string_view key,
                                        std::string_view value) {
    out << key << ":  " << value << '\n';
}

void Qx_Property_Info_Base::write_value(std::ostream& out, std::string_view key,
                                        std::int64_t value) {
    out << key << ":  " << value << '\n';
}

void Qx_Property_Info_Base::write_end(std::ostream& out, std::string_view tag) {
    out << "End " << tag << '\n';
}

std::unique_ptr<W_TList<char>> property_types(Qx_Project& project) {
    auto types = std::make_unique<W_TList<char>>(true, true);
    const Qx_Ref<Qx_Property_Use> use = project.find_project_use(property_types_name);
    if (!use) {
        return types;
    }
    const Qx_Ref<Qx_Glossary> glossary = use->value_glossary();
    if (!glossary) {
        return types;
    }
    std::istringstream in(glossary->text());
    std::string line;
    while (std::getline(in, line)) {
        if (!match_keyword(type_key, line.c_str(), prefix_mode)) {
            continue;
        }
        trim_string(line, 2);
        const char* type = text_after_char(line.c_str(), ':');
        const std::size_t length = std::strlen(type);
        if (length >= 1 && length <= longest_type) {
            append_text_copy(*types, type);
        }
    }
    return types;
}

void store_property_types(Qx_Project& project, const W_TList<char>& types) {
    const Qx_Ref<Qx_Property_Use> use = project.find_or_add_project_use(property_types_name);
    if (!use) {
        return;
    }
    const Qx_Ref<Qx_Glossary> glossary = use->value_glossary();
    if (!glossary) {
        return;
    }
    std::string text;
    for (W_TNode<char>* node = types.head(); node != nullptr; node = node->next) {
        text += type_key;
        text += ":  ";
        text += node->item == nullptr ? "" : node->item;
        text += line_break_text();
    }
    glossary->replace_text(text);
}
