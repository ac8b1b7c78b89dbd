/*
 * Keeps a record as a plain list of lines, none of which is given a meaning. read_text feeds each
 * line it gets to add_line, which appends, and write_text walks the list from its head, so the
 * lines keep their order.
 */
#include "neutral_text/Vo0Vod_Info_Property.h"

#include "model/Qx_Glossary.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Text_Utils.h"
#include "neutral_text/Junction_Info_Property.h"

#include <istream>
#include <ostream>
#include <string>

Vo0Vod_Info_Property::~Vo0Vod_Info_Property() = default;

std::unique_ptr<Vo0Vod_Info_Property> Vo0Vod_Info_Property::load_from_use(Qx_Property_Use& use) {
    Qx_Ref<Qx_Glossary> glossary = use.value_glossary();
    // A use without a glossary value gives null, so the caller must test the result.
    if (!glossary) {
        return nullptr;
    }
    auto block = std::make_unique<Vo0Vod_Info_Property>(use.id());
    block->load(std::move(glossary));
    return block;
}

void Vo0Vod_Info_Property::add_line(const char* text) {
    append_text_copy(lines_, text);
}

void Vo0Vod_Info_Property::read_text(std::istream& in) {
    std::string line;
    while (next_info_line(in, line)) {
        add_line(line.c_str());
    }
}

void Vo0Vod_Info_Property::write_text(std::ostream& out) const {
    for (W_TNode<char>* node = lines_.head(); node != nullptr; node = node->next) {
        if (node->item != nullptr && node->item[0] != '\0') {
            out << node->item << '\n';
        }
    }
}
