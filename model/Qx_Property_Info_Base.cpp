/*
 * Turns records into lines of tagged text and back, and keeps that text in a project glossary.
 * load notes the glossary's id and parses its text; save loads the glossary again by that id and
 * replaces the whole text, so a load has to come first. Derived records supply read_text and
 * write_text and build them from the static line and number helpers here. The two free functions
 * at the end store a plain list of types in the same line form, without a record object.
 */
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

// A NUL ends text as it ends a C string: it is neither white space, a sign nor a digit.
Parsed_Number parse_decimal(std::string_view text) {
    // 2^33 lies above the largest signed and unsigned 32-bit values, so a saturated number still
    // counts as too large in both converters. It is also low enough that ceiling * 10 + 9 fits in
    // 64 bits, so a long run of digits cannot wrap around.
    constexpr std::uint64_t ceiling = std::uint64_t{1} << 33;
    Parsed_Number number;
    std::size_t at = 0;
    // Bytes are read as unsigned, so one above 127 does not turn negative where char is signed.
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    while (at < text.size() && is_white(byte(at))) {
        ++at;
    }
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        number.negative = text[at] == '-';
        ++at;
    }
    for (; at < text.size() && byte(at) >= '0' && byte(at) <= '9'; ++at) {
        number.magnitude = number.magnitude * 10 + (byte(at) - '0');
        if (number.magnitude > ceiling) {
            number.magnitude = ceiling;
        }
    }
    return number;
}

std::string_view c_text(const char* text) {
    // A string_view must not be built from a null pointer; null becomes empty text, which parses
    // as 0.
    return text == nullptr ? std::string_view() : std::string_view(text);
}

// Values out of range stop at the nearest limit: "3000000000" gives 2147483647 and "-3000000000"
// gives -2147483648. The magnitude 2147483648 with a minus sign also takes the first branch, which
// gives exactly the right minimum.
std::int32_t clamped_number(const Parsed_Number& number) {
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

// The magnitude is limited before the sign is applied, and the sign then works modulo 2^32:
// "5000000000" gives 4294967295, and "-1" gives 4294967295 too.
std::uint32_t low_bits(const Parsed_Number& number) {
    constexpr auto high = static_cast<std::uint64_t>(std::numeric_limits<std::uint32_t>::max());
    const auto magnitude = static_cast<std::uint32_t>(std::min(number.magnitude, high));
    return number.negative ? static_cast<std::uint32_t>(0u - magnitude) : magnitude;
}

} // namespace

Qx_Property_Info_Base::~Qx_Property_Info_Base() = default;

void Qx_Property_Info_Base::read_from_glossary(const Qx_Glossary& glossary) {
    read_text_view(glossary.text());
}

void Qx_Property_Info_Base::read_text(std::istream& /*in*/) {}

void Qx_Property_Info_Base::read_text_view(std::string_view text) {
    std::istringstream in{std::string(text)};
    read_text(in);
}

void Qx_Property_Info_Base::write_to_project(Qx_Project& project) {
    const Qx_Ref<Qx_Glossary> glossary = project.load_glossary(glossary_id_);
    if (!glossary) {
        return;
    }
    std::ostringstream out;
    write_text(out);
    const std::string text = out.str();
    // A text of 5 bytes needs a buffer of 6, because memcpy brings no terminator along. The NUL is
    // set before take_text receives ownership of the buffer.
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
    // The id is stored before parsing, so an override of read_from_glossary can already use
    // glossary_id().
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
    // The end line is consumed here, so after a nested block the reader of the outer block goes on
    // with the line behind it. A block that is never closed ends with the stream and gives the
    // same false.
    if (is_end_line(line.c_str(), tag)) {
        return false;
    }
    trim_string(line, 2);
    return true;
}

const char* Qx_Property_Info_Base::value_of(const std::string& line) {
    return text_after_char(line.c_str(), ':');
}

// Only the first separator counts: with ':' the line "a:  b:c" gives "b:c". The view points into
// the caller's text and must not outlive it.
std::string_view Qx_Property_Info_Base::text_after(std::string_view line, char separator) {
    const std::size_t at = line.find(separator);
    if (at == std::string_view::npos) {
        return {};
    }
    std::size_t first = at + 1;
    while (first < line.size() && is_white(static_cast<unsigned char>(line[first]))) {
        ++first;
    }
    return line.substr(first);
}

std::int32_t Qx_Property_Info_Base::number_value(const char* text) {
    return clamped_number(parse_decimal(c_text(text)));
}

std::int32_t Qx_Property_Info_Base::number_value(std::string_view text) {
    return clamped_number(parse_decimal(text));
}

std::uint32_t Qx_Property_Info_Base::unsigned_value(const char* text) {
    return low_bits(parse_decimal(c_text(text)));
}

std::uint32_t Qx_Property_Info_Base::unsigned_value(std::string_view text) {
    return low_bits(parse_decimal(text));
}

bool Qx_Property_Info_Base::truth_value(const char* text) {
    return match_keyword("Yes", text, prefix_mode);
}

const char* Qx_Property_Info_Base::truth_text(bool value) {
    return value ? "Yes" : "No";
}

// The value must not contain an LF, since readers would take the rest of it for a new line. The
// two blanks after the colon are dropped again by text_after.
void Qx_Property_Info_Base::write_value(std::ostream& out, std::string_view key,
                                        std::string_view value) {
    out << key << ":  " << value << '\n';
}

// The 64-bit parameter holds signed and unsigned 32-bit values alike, so 4294967295 is written
// whole and unsigned_value can read it back.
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
        // Trimming comes before the pointer is taken, because it changes line. It also removes the
        // CR left by getline, so "Type:  Date" with CR LF gives "Date" of length 4.
        trim_string(line, 2);
        const char* type = text_after_char(line.c_str(), ':');
        const std::size_t length = std::strlen(type);
        if (length >= 1 && length <= longest_type) {
            // type is taken from line's buffer, which the next getline overwrites, so the list
            // needs a copy.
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
    // The text is built from nothing and replaced in one step. Lines of other kinds, which
    // property_types skips, do not survive a store, and an empty list leaves an empty text.
    std::string text;
    for (W_TNode<char>* node = types.head(); node != nullptr; node = node->next) {
        text += type_key;
        text += ":  ";
        // A null item becomes a line without a value, which property_types drops on reading
        // because its length is 0.
        text += node->item == nullptr ? "" : node->item;
        text += line_break_text();
    }
    glossary->replace_text(text);
}
