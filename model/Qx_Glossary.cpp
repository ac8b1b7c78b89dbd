/*
 * Holds one text and converts it to and from a binary record. Loading an object and peeking at a
 * record both go through stored_text, so they apply the same bounds checks. For writing, the fixed
 * part's table supplies the length, and write_variable_part needs variable_part_size() bytes from
 * position on. Edits end in replace_text, which marks the glossary modified; loading does not.
 */
#include "model/Qx_Glossary.h"

#include "model/Qx_Project.h"
#include "model/Qx_Record_Fields.h"
#include "model/Qx_Record_Layout.h"

#include <cstring>

namespace {

constexpr std::string_view glossary_kind = "Glossary";

} // namespace

Qx_Glossary::Qx_Glossary(Qx_Project* project, std::uint32_t id) : Qx_Component(project, id) {}

Qx_Glossary::~Qx_Glossary() = default;

std::string Qx_Glossary::name_text() const {
    return std::string(glossary_kind);
}

std::string Qx_Glossary::kind_text() const {
    return std::string(glossary_kind);
}

std::string_view Qx_Glossary::class_name() const {
    return type_name;
}

bool Qx_Glossary::is_a(std::string_view name) const {
    return name == type_name || Qx_Component::is_a(name);
}

// The stored length is only a hint: the text ends at its NUL, which must lie inside the
// record; a text with an embedded NUL reads back up to it.
long Qx_Glossary::stored_text(std::span<const std::uint8_t> record, std::size_t position,
                              std::optional<std::string_view>& text) {
    std::uint32_t length = 0;
    if (!qx_record::get_u32(record, length_offset, length)) {
        return -1;
    }
    // Testing position first keeps the subtraction from wrapping; the extra 1 is the NUL. A length
    // of 5 at position 67 needs a record of at least 73 bytes.
    if (position > record.size() ||
        record.size() - position < static_cast<std::size_t>(length) + 1) {
        return -1;
    }
    if (length > 0) {
        std::string_view view;
        if (!qx_record::get_text_view(record, position, static_cast<std::size_t>(length) + 1,
                                      view)) {
            return -1;
        }
        text = view;
    }
    // Counted from the stored length, not from the view, so an embedded NUL does not shift the
    // end.
    return static_cast<long>(position + length + 1);
}

long Qx_Glossary::read_variable_part(std::span<const std::uint8_t> record, std::size_t position) {
    std::optional<std::string_view> text;
    const long end = stored_text(record, position, text);
    // A stored length of 0 leaves text_ as it was, which in a new glossary is empty.
    if (end >= 0 && text) {
        text_.assign(*text);
    }
    return end;
}

bool Qx_Glossary::text_of_record(std::span<const std::uint8_t> record, std::string_view& text) {
    // The fixed part holds nothing a read sets besides the common part.
    if (record.size() < glossary_fixed_size) {
        return false;
    }
    std::optional<std::string_view> stored;
    if (stored_text(record, glossary_fixed_size, stored) < 0) {
        return false;
    }
    // An empty text still answers true, with an empty view, so callers can tell it from an
    // unreadable record.
    text = stored.value_or(std::string_view());
    return true;
}

std::size_t Qx_Glossary::write_variable_part(std::span<std::uint8_t> record,
                                             std::size_t position) const {
    std::memcpy(record.data() + position, text_.data(), text_.size());
    record[position + text_.size()] = 0;
    return position + text_.size() + 1;
}

std::size_t Qx_Glossary::variable_part_size() const {
    return text_.size() + 1;
}

struct Qx_Glossary::Fixed_Fields {
    static std::uint32_t length(const Qx_Glossary& glossary) {
        return static_cast<std::uint32_t>(glossary.text_.size());
    }

    // No setter: a read gets the length through stored_text, and a write derives it from text_.
    static constexpr Qx_Record_Field table[] = {
        qx_record::number<Qx_Glossary, &length, nullptr>(length_offset),
    };
    static_assert(qx_record::packed(table, common_part_size, glossary_fixed_size));
};

// NOLINTNEXTLINE(cppcoreguidelines-interfaces-global-init): constinit, an address only
constinit const Qx_Record_Layout Qx_Glossary::fixed_part{&Qx_Component::fixed_part,
                                                         Fixed_Fields::table, glossary_fixed_size};

const Qx_Record_Layout& Qx_Glossary::fixed_part_layout() const {
    return fixed_part;
}

void Qx_Glossary::replace_text(std::string_view text) {
    // Not cut to text_limit here, and marked modified even when the text is the same.
    text_.assign(text);
    project()->mark_modified(this);
}

void Qx_Glossary::copy_text(const Qx_Glossary& other) {
    replace_text(other.text_);
}

void Qx_Glossary::take_text(std::unique_ptr<char[]> text) {
    if (text == nullptr) {
        return;
    }
    // Copies up to the first NUL, so the buffer must hold one; the buffer is freed once the call
    // is over.
    replace_text(text.get());
}
