/*
 * Reads junction records from neutral text into a list and writes them back, and defines the line
 * rules that the elaboration and link records share. The outer reading loop looks for the start of
 * a record and the inner one fills it key by key, leaving whole sub-blocks to read_info_lines.
 * Both loops and the helpers draw on the same stream, so each line is used once and the position
 * in the stream is the only state between them.
 */
#include "neutral_text/Junction_Info_Property.h"

#include "model/Qx_Glossary.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Text_Utils.h"

#include <istream>
#include <ostream>

namespace {

// With this mode the rest of the line does not matter: "ID:  7" matches the key "ID".
constexpr int prefix_mode = 0;
constexpr const char* record_tag = "Junction";
constexpr const char* id_key = "ID";
constexpr const char* cardinality_key = "Cardinality";
constexpr const char* type_key = "Type";
constexpr const char* property_tag = "Property List";
constexpr const char* glossary_tag = "Internal Glossary";
constexpr const char* elaboration_tag = "Elaboration";
constexpr const char* note_tag = "Note List";

// info_value skips the blanks after the colon, so the two written here do not pile up over
// repeated saves.
void write_key(std::ostream& out, std::string_view key, const std::string& value) {
    out << key << ":  " << value << '\n';
}

} // namespace

bool next_info_line(std::istream& in, std::string& line) {
    // getline fails only when nothing is left to take, so a last line without an LF is still
    // delivered.
    return static_cast<bool>(std::getline(in, line));
}

bool is_info_key(const std::string& line, const char* key) {
    return match_keyword(key, line.c_str(), prefix_mode);
}

std::string info_value(const std::string& line) {
    // A bare "Type" without a colon has no value and gives an empty string; value_of is asked only
    // for lines that have one.
    if (line.find(':') == std::string::npos) {
        return {};
    }
    return Qx_Property_Info_Base::value_of(line);
}

void read_info_lines(std::istream& in, const char* keyword, std::string& text) {
    std::string line;
    // The end line is consumed but not stored, so the caller goes on with the line after it.
    while (next_info_line(in, line) && !is_end_line(line.c_str(), keyword)) {
        // The line's own CR would otherwise stand before the CR LF added here, and every save
        // of the record would add one more.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        text += line;
        text += line_break_text();
    }
}

void write_info_sub_block(std::ostream& out, std::string_view tag, const std::string& text) {
    // "End" gets no line break of its own in front, so a text that is not empty must end with one,
    // as read_info_lines leaves it. An empty text puts the end line directly below the tag.
    out << tag << '\n' << text << "End  " << tag << '\n';
}

Junction_Info_Property::~Junction_Info_Property() = default;

std::unique_ptr<Junction_Info_Property>
Junction_Info_Property::load_from_use(Qx_Property_Use& use) {
    Qx_Ref<Qx_Glossary> glossary = use.value_glossary();
    if (!glossary) {
        return nullptr;
    }
    auto block = std::make_unique<Junction_Info_Property>(use.id());
    block->load(std::move(glossary));
    return block;
}

void Junction_Info_Property::read_text(std::istream& in) {
    std::string line;
    while (next_info_line(in, line)) {
        if (!is_info_key(line, record_tag)) {
            continue;
        }
        auto record = std::make_unique<Junction_Info>();
        // A text that stops before the end line ends this loop as well, and the record is appended
        // with what it has so far.
        while (next_info_line(in, line) && !is_end_line(line.c_str(), record_tag)) {
            if (is_info_key(line, id_key)) {
                // A repeated key replaces the earlier value, while a repeated sub-block adds to
                // its text.
                record->id_text = info_value(line);
            } else if (is_info_key(line, cardinality_key)) {
                record->cardinality_text = info_value(line);
            } else if (is_info_key(line, type_key)) {
                record->type_text = info_value(line);
            } else if (is_info_key(line, property_tag)) {
                // The whole sub-block is taken here, so a line inside it that starts with "Type"
                // or "ID" is not mistaken for a key of the record.
                read_info_lines(in, property_tag, record->property_text);
            } else if (is_info_key(line, glossary_tag)) {
                read_info_lines(in, glossary_tag, record->glossary_text);
            } else if (is_info_key(line, elaboration_tag)) {
                read_info_lines(in, elaboration_tag, record->elab_text);
            } else if (is_info_key(line, note_tag)) {
                read_info_lines(in, note_tag, record->note_text);
            }
        }
        append_owned(records_, std::move(record));
    }
}

void Junction_Info_Property::write_text(std::ostream& out) const {
    for (W_TNode<Junction_Info>* node = records_.head(); node != nullptr; node = node->next) {
        const Junction_Info& record = *node->item;
        out << record_tag << '\n';
        // The value may still end in the CR it was read with; with the LF added by write_key the
        // line then ends in CR LF, as it was read.
        write_key(out, id_key, record.id_text);
        write_key(out, cardinality_key, record.cardinality_text);
        write_key(out, type_key, record.type_text);
        write_info_sub_block(out, property_tag, record.property_text);
        write_info_sub_block(out, glossary_tag, record.glossary_text);
        write_info_sub_block(out, elaboration_tag, record.elab_text);
        out << "End  " << record_tag << '\n';
    }
}
