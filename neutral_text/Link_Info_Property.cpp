/*
 * Reads link records from neutral text and writes them back in the same order, using the line
 * rules defined with the junction records. Each record runs from a "Link" line to its end line.
 * The two end points are carried as whole lines, the type as a value and the two sub-blocks as
 * text.
 */
#include "neutral_text/Link_Info_Property.h"

#include "model/Qx_Glossary.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Text_Utils.h"

#include <istream>
#include <ostream>

namespace {

constexpr const char* record_tag = "Link";
constexpr const char* origin_key = "Origin";
constexpr const char* destination_key = "Destination";
constexpr const char* type_key = "Type";
constexpr const char* glossary_tag = "Internal Glossary";
constexpr const char* elaboration_tag = "Elaboration";

} // namespace

Link_Info_Property::~Link_Info_Property() = default;

std::unique_ptr<Link_Info_Property> Link_Info_Property::load_from_use(Qx_Property_Use& use) {
    Qx_Ref<Qx_Glossary> glossary = use.value_glossary();
    if (!glossary) {
        return nullptr;
    }
    auto block = std::make_unique<Link_Info_Property>(use.id());
    block->load(std::move(glossary));
    return block;
}

void Link_Info_Property::read_text(std::istream& in) {
    std::string line;
    while (next_info_line(in, line)) {
        if (!is_info_key(line, record_tag)) {
            continue;
        }
        auto record = std::make_unique<Link_Info>();
        // Both loops share line and the stream: when this one stops at the end line, the outer
        // loop goes on with the line after it. At the end of the text both stop, and the
        // unfinished record is still appended.
        while (next_info_line(in, line) && !is_end_line(line.c_str(), record_tag)) {
            if (is_info_key(line, origin_key)) {
                // The whole line is kept, not the part after a colon, so write_text can put it
                // back without rebuilding the keyword or the spacing.
                record->origin_line = line;
            } else if (is_info_key(line, destination_key)) {
                record->destination_line = line;
            } else if (is_info_key(line, type_key)) {
                record->type_text = info_value(line);
            } else if (is_info_key(line, glossary_tag)) {
                read_info_lines(in, glossary_tag, record->glossary_text);
            } else if (is_info_key(line, elaboration_tag)) {
                read_info_lines(in, elaboration_tag, record->elab_text);
            }
        }
        append_owned(records_, std::move(record));
    }
}

void Link_Info_Property::write_text(std::ostream& out) const {
    for (W_TNode<Link_Info>* node = records_.head(); node != nullptr; node = node->next) {
        const Link_Info& record = *node->item;
        out << record_tag << '\n';
        // The stored line has lost only its LF, which is added again here. A record read without
        // an origin gives a blank line, which matches no key when it is read again.
        out << record.origin_line << '\n';
        out << record.destination_line << '\n';
        out << type_key << ":  " << record.type_text << '\n';
        write_info_sub_block(out, glossary_tag, record.glossary_text);
        write_info_sub_block(out, elaboration_tag, record.elab_text);
        out << "End  " << record_tag << '\n';
    }
}
