// Element details of the database import: description, notes, sources and property uses.
#include "database/Qx_ODBC_Tables.h"

#include "Odbcstre/ODBC_Result.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Import_Info.h"
#include "model/Qx_Info_Component.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Project.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Source.h"

namespace {

constexpr int kGlossaryTooLong = 8;
constexpr int kNoSuchItem = 15;
constexpr std::string_view kAttachmentInformation = "@Attachment Information";

// Positions of cells in the rows that select_rows returns. Its statement is a SELECT *, so these
// numbers follow the column order of each table and must change with it.
constexpr std::size_t kDescriptionText = 0;
constexpr std::size_t kNoteKey = 0;
constexpr std::size_t kSourceKey = 3;
constexpr std::size_t kPropertyValue = 4;
constexpr std::size_t kPropertyUseName = 5;
constexpr std::size_t kPropertyKey = 7;

} // namespace

// There is no stop test between the four steps: each one tests for itself, so once the read is
// halted in an earlier step, the later ones add no note, source or property.
void Qx_ODBC_Tables::read_component_details(Qx_Info_Component& component, std::int32_t key) {
    read_description_plain(component, key);
    read_notes(component, key);
    read_sources(component, key);
    read_element_properties(component, key);
}

// Joins the text cells of the key's description rows in the order they come, with nothing put
// between them: rows "ab" and "cd" give "abcd". An empty result can mean no rows, empty cells or a
// failed read, so a caller has to test halted() to tell them apart.
std::string Qx_ODBC_Tables::read_description_text(std::int32_t key) {
    std::string text;
    auto result = select_rows(
        "Description", {"Project_Name", "Project_Version", "Qx_Component_Hexaity", key, {}, {}});
    if (!result) {
        return text;
    }
    for (std::size_t row = 0; row < result->row_count(); ++row) {
        const auto piece = cell_text(*result, "Description", row, kDescriptionText);
        // The pieces joined so far are dropped, so a half-read description is not returned as if
        // it were whole.
        if (!piece) {
            return {};
        }
        text += *piece;
    }
    // The length is only reported here; the text goes back uncut.
    if (text.size() > Qx_Glossary::text_limit) {
        add_message(kGlossaryTooLong, nullptr, 1);
    }
    return text;
}

void Qx_ODBC_Tables::read_description_plain(Qx_Info_Component& component, std::int32_t key) {
    const std::string text = read_description_text(key);
    // After a failed read the text is empty for want of data, not because the element has no
    // description, so it must not reach the merge. A stop by the user skips the merge as well.
    if (!halted()) {
        merge_description(component, text, false);
    }
}

void Qx_ODBC_Tables::merge_description(Qx_Info_Component& component, std::string_view text,
                                       bool conflict_notes) {
    import_info_.merge_description(component, text,
                                   conflict_notes
                                       ? Qx_Import_Info::Description_Conflict::keep_pool_items
                                       : Qx_Import_Info::Description_Conflict::ignore,
                                   true);
}

void Qx_ODBC_Tables::read_notes(Qx_Info_Component& component, std::int32_t key) {
    read_uses(component, key, true);
}

void Qx_ODBC_Tables::read_sources(Qx_Info_Component& component, std::int32_t key) {
    read_uses(component, key, false);
}

// Reads the links from an element to its notes or its sources. The flag picks the table, the
// condition columns, the key column, the pool and the lists, and these must stay matched.
void Qx_ODBC_Tables::read_uses(Qx_Info_Component& component, std::int32_t key, bool notes) {
    const std::string_view table = notes ? "Element_Note" : "Element_Source";
    const Where where =
        notes ? Where{"has_Project_Name",
                      "has_Project_Version",
                      "has_Qx_Component_Hexaity",
                      key,
                      {},
                      {}}
              : Where{"Project_Name", "Project_Version", "Qx_Component_Hexaity", key, {}, {}};
    auto result = select_rows(table, where);
    if (!result) {
        return;
    }
    const Pool_Kind kind = notes ? Pool_Kind::note : Pool_Kind::source;
    Qx_Pool& pool = notes ? static_cast<Qx_Pool&>(project_.note_pool())
                          : static_cast<Qx_Pool&>(project_.source_pool());
    for (std::size_t row = 0; row < result->row_count() && !halted(); ++row) {
        const auto item_key = cell_key(*result, table, row, notes ? kNoteKey : kSourceKey);
        if (!item_key) {
            return;
        }
        const Qx_Ref<Qx_Pool_Item> item =
            find_or_make_pool_item(*item_key, pool, pairs(kind), names(kind));
        // An item that is not of the wanted kind is not added, but its row still counts as a
        // record.
        if (auto* note = element_as<Qx_Note>(item.get()); notes && note != nullptr) {
            component.add_note(note);
        } else if (auto* source = element_as<Qx_Source>(item.get()); !notes && source != nullptr) {
            component.add_source(source);
        }
        next_record();
    }
}

void Qx_ODBC_Tables::read_element_properties(Qx_Property_Mixin& owner, std::int32_t key) {
    constexpr std::string_view table = "Property_of_Element";
    auto result =
        select_rows(table, {"EL_Project_Name", "EL_Project_Version", "EL_Hex", key, {}, {}});
    if (!result) {
        return;
    }
    for (std::size_t row = 0; row < result->row_count() && !halted(); ++row) {
        const auto value = cell_text(*result, table, row, kPropertyValue);
        const auto name = cell_text(*result, table, row, kPropertyUseName);
        const auto property_key = cell_key(*result, table, row, kPropertyKey);
        if (!value || !name || !property_key) {
            return;
        }
        // A use without a value is still a use: the property applies to the element.
        if (name->empty()) {
            continue;
        }
        Qx_Ref<Qx_Property_Use> use;
        // A nonzero key leads to the property in the pool, and the use is the owner's use of that
        // property. With a key of 0 the row's name is the only way to the use.
        if (*property_key != 0) {
            const Qx_Ref<Qx_Pool_Item> property =
                find_or_make_pool_item(*property_key, project_.property_pool(),
                                       pairs(Pool_Kind::property), names(Pool_Kind::property));
            if (auto* as_property = element_as<Qx_Property>(property.get())) {
                use = owner.find_or_add_use_for(as_property);
            }
        } else {
            use = owner.find_or_add_use(*name);
        }
        if (!use) {
            add_message(kNoSuchItem, nullptr, 1);
            continue;
        }
        // Kept aside: the use may be the attachment record itself, whose text is replaced below.
        std::string earlier;
        if (*name == kAttachmentInformation) {
            const Qx_Ref<Qx_Glossary> before = owner.find_value_glossary(kAttachmentInformation);
            earlier = before ? before->text() : std::string();
        }
        // The value is stored as read: appending a line break would grow it at every round trip.
        if (const Qx_Ref<Qx_Glossary> glossary = use->value_glossary()) {
            glossary->replace_text(*value);
        }
        copy_attachment_information(owner, *use, earlier);
    }
}

// Does nothing unless the use just filled is the attachment record. Its text then goes to the
// owner's glossary of that name: with earlier "A" and imported "B" the result is "AB" when the
// merge mode is merge_combine and the owner is a pool item, otherwise "B".
void Qx_ODBC_Tables::copy_attachment_information(Qx_Property_Mixin& owner, Qx_Property_Use& use,
                                                 const std::string& earlier) const {
    if (use.name() != kAttachmentInformation) {
        return;
    }
    const Qx_Ref<Qx_Glossary> from = use.find_value_glossary();
    // Taken as a copy, since the target may be the very glossary this text comes from.
    const std::string imported = from ? from->text() : std::string();
    const Qx_Ref<Qx_Glossary> target = owner.value_glossary_for(kAttachmentInformation);
    if (!target) {
        return;
    }
    const bool combine = import_info_.merge_mode == Qx_Import_Info::merge_combine &&
                         is_element<Qx_Pool_Item>(owner.owner());
    target->replace_text(combine ? earlier + imported : imported);
}

// A text of exactly text_limit is still stored; a longer one is reported and the glossary keeps
// what it had. The handle is used through the reference and not moved from, so the caller's handle
// stays as it was.
void Qx_ODBC_Tables::set_glossary_text(Qx_Ref<Qx_Glossary>&& held, std::string_view text) {
    if (!held) {
        return;
    }
    if (text.size() > Qx_Glossary::text_limit) {
        add_message(kGlossaryTooLong, nullptr, 1);
        return;
    }
    held->replace_text(text);
}
