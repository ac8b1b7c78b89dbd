/*
 * Turns one record between text and its two type values plus a list of other lines. load_from_use
 * makes a record only when the property use has a glossary value, which it passes to the base's
 * load. read_text sorts lines by key prefix and write_text puts them out in a fixed order, so the
 * type lines come first wherever they stood in the text read.
 */
#include "neutral_text/Tellum_Info_Property.h"

#include "model/Qx_Glossary.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Text_Utils.h"
#include "neutral_text/Junction_Info_Property.h"

#include <istream>
#include <ostream>

namespace {

constexpr const char* description_key = "Description Type";
// The sibling tool's key of the role type.
constexpr const char* role_type_key = "Specification Type";

} // namespace

Tellum_Info_Property::~Tellum_Info_Property() = default;

std::unique_ptr<Tellum_Info_Property> Tellum_Info_Property::load_from_use(Qx_Property_Use& use) {
    Qx_Ref<Qx_Glossary> glossary = use.value_glossary();
    if (!glossary) {
        return nullptr;
    }
    auto block = std::make_unique<Tellum_Info_Property>(use.id());
    block->load(std::move(glossary));
    return block;
}

void Tellum_Info_Property::read_text(std::istream& in) {
    std::string line;
    while (next_info_line(in, line)) {
        if (is_info_key(line, description_key)) {
            description_type_ = info_value(line);
        } else if (is_info_key(line, role_type_key)) {
            role_type_ = info_value(line);
        } else {
            append_text_copy(lines_, line.c_str());
        }
    }
}

void Tellum_Info_Property::write_text(std::ostream& out) const {
    out << description_key << ": " << description_type_ << '\n';
    out << role_type_key << ": " << role_type_ << '\n';
    // Nodes without text are passed over, so no blank line is written here, while the two type
    // lines are written even with empty values.
    for (W_TNode<char>* node = lines_.head(); node != nullptr; node = node->next) {
        if (node->item != nullptr && node->item[0] != '\0') {
            out << node->item << '\n';
        }
    }
}
