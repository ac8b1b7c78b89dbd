/*
 * Reads and writes a record made of one elaboration text. load_from_use gets the glossary behind a
 * property use and loads a new record from it. Reading and writing use the line rules shared with
 * the junction records, so text read from a sub-block goes back out between the same two tags.
 */
#include "neutral_text/Elab_Info_Property.h"

#include "model/Qx_Glossary.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "neutral_text/Junction_Info_Property.h"

#include <istream>
#include <ostream>

namespace {

constexpr const char* elaboration_tag = "Elaboration";

} // namespace

Elab_Info_Property::~Elab_Info_Property() = default;

std::unique_ptr<Elab_Info_Property> Elab_Info_Property::load_from_use(Qx_Property_Use& use) {
    Qx_Ref<Qx_Glossary> glossary = use.value_glossary();
    if (!glossary) {
        return nullptr;
    }
    auto block = std::make_unique<Elab_Info_Property>(use.id());
    block->load(std::move(glossary));
    return block;
}

void Elab_Info_Property::read_text(std::istream& in) {
    std::string line;
    while (next_info_line(in, line)) {
        // Lines outside a sub-block are skipped. read_info_lines takes the end line too, so this
        // loop goes on after it, and a second sub-block is appended to elab_text_.
        if (is_info_key(line, elaboration_tag)) {
            read_info_lines(in, elaboration_tag, elab_text_);
        }
    }
}

void Elab_Info_Property::write_text(std::ostream& out) const {
    write_info_sub_block(out, elaboration_tag, elab_text_);
}
