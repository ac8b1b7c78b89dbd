#pragma once

#include "model/Qx_Ref.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Edit_Glossary_Dialog_Ids.h"

#include <string>

class Qx_Component;
class Qx_Glossary;
class Qx_Pool_Item;
class Qx_Property;
class Qx_Property_Use;

// The descriptive-text editor (251): one free text of at most 24576 characters. OK stores the
// text only when it was edited (and ends as Cancel otherwise); Cancel with an edited text asks
// before dropping it. The caller holds the glossary's reference.
class Edit_Glossary_Dialog : public TDialog {
public:
    static constexpr int kResourceId = edit_glossary_ids::kResourceId;
    static constexpr int kTextId = edit_glossary_ids::kTextId;
    static constexpr int kHelpId = edit_glossary_ids::kHelpId;
    static constexpr unsigned kHelpContext = 371;
    static constexpr int kTextLimit = 24576;

    // An empty caption keeps the template's.
    Edit_Glossary_Dialog(Qx_Glossary& glossary, TWindow* parent, std::string caption,
                         int resource_id = kResourceId, unsigned help_context = kHelpContext);

    bool EvInitDialog() override;
    void CmOk() override;
    void CmCancel() override;

protected:
    bool text_modified() const;
    // Replaces the glossary's text with the field's and clears the field's modified flag.
    void store_text();

    Qx_Glossary& glossary_;

private:
    std::string caption_;
};

// The editor of a source, note or unknown (252 with Notes and Sources, 253 with Notes only):
// name, creator and descriptive text. Notes and Sources change the item at once.
class Edit_Pool_Item_Dialog : public Edit_Glossary_Dialog {
public:
    static constexpr int kWithSources = edit_pool_item_ids::kWithSources;
    static constexpr int kWithoutSources = edit_pool_item_ids::kWithoutSources;
    static constexpr int kNameId = edit_pool_item_ids::kNameId;
    static constexpr int kCreatorId = edit_pool_item_ids::kCreatorId;
    static constexpr int kNotesId = edit_pool_item_ids::kNotesId;
    static constexpr int kSourcesId = edit_pool_item_ids::kSourcesId;
    static constexpr unsigned kHelpContext = 372;
    static constexpr int kCreatorLimit = 50;

    Edit_Pool_Item_Dialog(Qx_Pool_Item& item, Qx_Glossary& description, TWindow* parent,
                          int resource_id, std::string caption);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    Qx_Pool_Item& item_;
};

// Each answers true when its editor closed with OK.

// The editor that fits a generic component's class: property, source, note, unknown,
// property occurrence or glossary; false without a dialog for any other class.
bool edit_generic_component(Qx_Component& component, TWindow* parent);
// Runs the pool item editor on the item's description (made when missing).
bool edit_pool_item(Qx_Pool_Item& item, TWindow* parent, int resource_id, unsigned caption_id);
bool edit_source(Qx_Pool_Item& source, TWindow* parent);
bool edit_note(Qx_Pool_Item& note, TWindow* parent);
bool edit_unknown(Qx_Pool_Item& unknown, TWindow* parent);
// Takes over the caller's reference on glossary (released here); caption_id 0 keeps the
// template's caption. False for a null glossary.
bool edit_descriptive_text(Qx_Ref<Qx_Glossary>&& held, unsigned caption_id, TWindow* parent);
