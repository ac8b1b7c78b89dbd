/*
 * Merges an imported description into a component's own by the record's merge mode, setting a
 * differing text aside as the alternative in prompt mode, and empties the two component lists on
 * request.
 */
#include "model/Qx_Import_Info.h"

#include "model/Qx_Glossary.h"
#include "model/Qx_Info_Component.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Ref.h"

namespace {

constexpr std::string_view line_break = "\r\n";

} // namespace

Qx_Import_Info::~Qx_Import_Info() = default;

void Qx_Import_Info::release_components() {
    changed_descriptions.clear();
    unknowns.clear();
}

void Qx_Import_Info::merge_description(Qx_Info_Component& component, std::string_view text,
                                       Description_Conflict conflict, bool separate_first) {
    if (text.empty()) {
        return;
    }
    const Qx_Ref<Qx_Glossary> glossary = component.description();
    if (!glossary) {
        return;
    }
    const std::string current = glossary->text();
    switch (merge_mode) {
    case merge_use_incoming:
        glossary->replace_text(text);
        break;
    case merge_combine:
        if (current.empty() && !separate_first) {
            glossary->replace_text(text);
        } else {
            // Current "A" and incoming "B" give "A\r\nB"; with separate_first set and no current
            // text, the result is "\r\nB".
            glossary->replace_text(current + std::string(line_break) + std::string(text));
        }
        break;
    case merge_prompt:
        if (current.empty()) {
            glossary->replace_text(text);
        } else if (current != text && conflict != Description_Conflict::ignore) {
            const bool listed = changed_descriptions.accepts(&component);
            if (!listed && conflict == Description_Conflict::keep_pool_items) {
                break;
            }
            component.set_alt_description(text);
            if (listed) {
                // The list gives back one reference for each entry, so the component needs an
                // extra one before it goes in.
                component.add_reference();
                changed_descriptions.insert_at(&component, 0);
            }
        }
        break;
    // merge_ignore has no case of its own and ends here, with the current text unchanged.
    default:
        break;
    }
}
