/*
 * Reads and writes the text block common to simulation records, and supplies the matching and
 * number helpers for such texts. For reading, Sim_Stream_Lines fetches each line, Sim_Text_Line
 * splits it into views, and Widget_Level picks out the alias and icon until a matching end line
 * closes the level. Writing emits the same keys, so the two sides must change together. Storing a
 * record first settles which glossary it belongs to.
 */
#include "simulation/records/Sim_Widget.h"

#include "model/Qx_Component.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Project.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Text_Utils.h"
#include "platform/common/Number_Text.h"
#include "simulation/records/Sim_Info_Factories.h"

#include <array>
#include <istream>
#include <ostream>

namespace {

// The level readers' keys and tags: none holds white space (Sim_Text_Line::has_key).
constexpr const char* widget_tag = "Sim_Widget";
// End word of the base block in texts of older releases.
constexpr const char* old_widget_tag = "Simulation_Widget";
constexpr int trailing = 2;

constexpr bool is_ascii_alnum(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The bytes an alias keeps as they are, by value.
constexpr std::array<bool, 256> alias_bytes = [] {
    // Bytes from 128 up stay false, so each byte of a multi-byte character becomes its own
    // underscore in set_alias.
    std::array<bool, 256> kept{};
    for (std::size_t c = 0; c < kept.size(); ++c) {
        kept[c] = is_ascii_alnum(static_cast<unsigned char>(c));
    }
    return kept;
}();

bool is_white(char c) {
    return Sim_Text_Line::is_white(static_cast<unsigned char>(c));
}

std::size_t skip_white(std::string_view text, std::size_t at) {
    while (at < text.size() && is_white(text[at])) {
        ++at;
    }
    return at;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The common shares, such as "0.25" or "1", converted without the general reader and to the
// same value: digits and an optional fraction, 15 digits at most in all, no sign, exponent or
// hexadecimal prefix. Such a value is the quotient of two doubles that hold their integers
// exactly, which IEEE division rounds as the general reader rounds the text. False for any
// other text.
bool plain_decimal(std::string_view text, double& value) {
    // Fifteen digits stay below 2^53, so the integer converts to double without rounding.
    constexpr int most_digits = 15;
    constexpr std::array<double, most_digits + 1> powers = {
        1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::uint64_t digits = 0;
    int count = 0;
    int fraction = 0;
    std::size_t at = 0;
    // The bound lets a sixteenth digit through, so that count exceeds most_digits and the text is
    // refused below instead of being cut short.
    for (; at < text.size() && is_digit(text[at]) && count <= most_digits; ++at, ++count) {
        digits = digits * 10 + static_cast<std::uint64_t>(text[at] - '0');
    }
    // Text starting with a point, a sign or white space has no leading digit and goes to the
    // general reader.
    if (count == 0) {
        return false;
    }
    if (at < text.size() && text[at] == '.') {
        for (++at; at < text.size() && is_digit(text[at]) && count <= most_digits;
             ++at, ++count, ++fraction) {
            digits = digits * 10 + static_cast<std::uint64_t>(text[at] - '0');
        }
    }
    if (count > most_digits) {
        return false;
    }
    // Other trailing text is ignored, but these letters could change the number's meaning.
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E' || text[at] == 'x' ||
                             text[at] == 'X' || is_digit(text[at]))) {
        return false;
    }
    // "0.25" gives digits 25 and fraction 2, hence 25 / 100. At least one digit precedes the
    // point, so fraction is at most 14 and the index stays in range.
    value = static_cast<double>(digits) / powers[static_cast<std::size_t>(fraction)];
    return true;
}

} // namespace

// The views point into the caller's buffer and last only until it changes; for Sim_Stream_Lines
// that is the next call of next().
void Sim_Text_Line::set(std::string_view line, std::size_t text_length) {
    raw = line;
    const char* const data = line.data();
    const std::size_t size = text_length < line.size() ? text_length : line.size();
    text = std::string_view(data, size);
    std::size_t length = size;
    while (length > 0 && is_white(static_cast<unsigned char>(data[length - 1]))) {
        --length;
    }
    trimmed = std::string_view(data, length);
    ended_at = none;
    std::size_t at = 0;
    while (at < length && is_white(static_cast<unsigned char>(data[at]))) {
        ++at;
    }
    // A blank line gets first 0, which matches no case in take_open.
    if (at == length) {
        first = 0;
        lead = size;
        return;
    }
    lead = at;
    first = fold(static_cast<unsigned char>(data[at]));
    // Skips the whole word that begins with "End", then the white space after it. For "End
    // Sim_Widget" ended_at becomes 4; a bare "End" leaves it at none.
    if (first == 'E' && matches_at(at + 1, "ND")) {
        at += 3;
        while (at < size && !is_white(static_cast<unsigned char>(data[at]))) {
            ++at;
        }
        if (at < size) {
            ended_at = skip_white(text, at);
        }
    }
}

bool Sim_Stream_Lines::next(Sim_Text_Line& line) {
    if (!std::getline(in_, buffer_)) {
        return false;
    }
    // Without a NUL, find gives npos, which set cuts down to the line's size.
    line.set(buffer_, buffer_.find('\0'));
    return true;
}

// Cuts to alias_limit bytes first, then replaces one byte by one, so the length no longer changes:
// "Cell 4-B" becomes "Cell_4_B".
void Sim_Widget::set_alias(std::string_view text) {
    alias_.assign(text.substr(0, alias_limit));
    for (char& c : alias_) {
        c = alias_bytes[static_cast<unsigned char>(c)] ? c : '_';
    }
}

void Sim_Widget::read_text(std::istream& in) {
    Sim_Stream_Lines lines(in);
    Widget_Level level(*this);
    read_levels(lines, level);
}

void Sim_Widget::Widget_Level::take_open(const Sim_Text_Line& line) {
    switch (line.first) {
    case 'E':
        // Any other end word leaves this level open.
        if (line.ends(widget_tag) || line.ends(old_widget_tag)) {
            close();
        }
        break;
    case 'A':
        if (line.has_key("Alias:")) {
            const std::string_view value = value_in(line.trimmed);
            // An empty value keeps the alias already held. A present one is stored directly,
            // without set_alias's replacement.
            if (!value.empty()) {
                record_.alias_ = value;
            }
        }
        break;
    case 'I':
        if (line.has_key("Icon:")) {
            record_.icon_ = number_value(value_in(line.trimmed));
        }
        break;
    default:
        break;
    }
}

void Sim_Widget::write_text(std::ostream& out) const {
    out << widget_tag << '\n';
    out << "Alias:  " << alias_ << '\n';
    out << "Icon:  " << icon_ << '\n';
    out << "End " << widget_tag << '\n';
}

// The glossary id must be set before the base class writes the record. An id already set is kept,
// and if the owner or its glossary cannot be had, the record is still written with id 0.
void Sim_Widget::write_to_project(Qx_Project& project) {
    if (glossary_id() == 0 && owner_id() != 0) {
        const Qx_Ref<Qx_Component> owner = project.load_component(owner_id());
        if (owner) {
            const Qx_Ref<Qx_Glossary> glossary = sim_info_glossary_for_write(*owner);
            if (glossary) {
                set_glossary_id(glossary->id());
            }
        }
    }
    Qx_Property_Info_Base::write_to_project(project);
}

bool Sim_Widget::next_line(std::istream& in, std::string& line, bool trim) {
    if (!std::getline(in, line)) {
        return false;
    }
    if (trim) {
        trim_string(line, trailing);
    }
    return true;
}

// match_keyword's prefix rule on a view: a NUL of line fails the comparison with the key's
// next byte just as the end of a C string does.
bool Sim_Widget::full_key_match(std::string_view line, const char* key) {
    // A null key counts as empty and so matches every line.
    const char* k = key == nullptr ? "" : key;
    while (*k != '\0' && is_white(*k)) {
        ++k;
    }
    const std::string_view rest = line.substr(skip_white(line, 0));
    for (std::size_t i = 0; k[i] != '\0'; ++i) {
        if (i == rest.size()) {
            return false;
        }
        const auto byte = static_cast<unsigned char>(rest[i]);
        const auto wanted = static_cast<unsigned char>(k[i]);
        // Equal bytes pass at once; folding is needed only when they differ.
        if (byte != wanted && fold_letter(byte) != fold_letter(wanted)) {
            return false;
        }
    }
    return true;
}

// is_end_line on a view: "End" as a prefix, the rest of its word, white space, then keyword.
bool Sim_Widget::full_end_match(std::string_view line, const char* keyword) {
    if (!full_key_match(line, "End")) {
        return false;
    }
    std::size_t at = skip_white(line, 0);
    while (at < line.size() && line[at] != '\0' && !is_white(line[at])) {
        ++at;
    }
    // A line with nothing after its first word is no match, even for an empty keyword.
    if (at == line.size() || line[at] == '\0') {
        return false;
    }
    // The keyword is matched as a prefix too, so "End Sim_Widget2" also ends "Sim_Widget".
    return full_key_match(line.substr(at), keyword);
}

// Calls text_after once per colon to pass; with n of 0 the number is read from the start of the
// line.
std::uint32_t Sim_Widget::id_after_colon(std::string_view line, int n) {
    for (int i = 0; i < n; ++i) {
        line = text_after(line, ':');
    }
    return unsigned_value(line);
}

float Sim_Widget::float_value(const char* text) {
    return text == nullptr ? 0.0f : float_value(std::string_view(text));
}

float Sim_Widget::float_value(std::string_view text) {
    double value = 0.0;
    if (plain_decimal(text, value)) {
        // Both paths form a double first and narrow it last, so they give the same float.
        return static_cast<float>(value);
    }
    return static_cast<float>(number_text::leading_double(text));
}

void Sim_Widget::rewind(std::istream& in, std::streampos start) {
    // seekg does nothing while the fail bit is set, as it is after reading past the end.
    in.clear();
    in.seekg(start);
    // Drops a failure of the seek itself, so callers get no sign of it from the stream state.
    in.clear();
}

bool Sim_Widget::read_text_block(std::istream& in, const char* keyword, std::string& text) {
    const std::unique_ptr<char[]> block =
        ::read_text_block(in, keyword, static_cast<int>(text_block_limit));
    // On failure text keeps its former content.
    if (!block) {
        return false;
    }
    text = block.get();
    trim_string(text, trailing);
    return true;
}

// An empty result can mean no project, id 0, a component that did not load, or one without a name;
// component_exists tells the last case apart.
std::string Sim_Widget::component_name(Qx_Project* project, std::uint32_t id) {
    if (project == nullptr || id == 0) {
        return {};
    }
    const Qx_Ref<Qx_Component> component = project->load_component(id);
    return component ? component->name_text() : std::string();
}

bool Sim_Widget::component_exists(Qx_Project* project, std::uint32_t id) {
    if (project == nullptr || id == 0) {
        return false;
    }
    // The component is really loaded for this test, and the reference is released on return.
    return static_cast<bool>(project->load_component(id));
}
