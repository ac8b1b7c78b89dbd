/*
 * Lets the user settle one item's description by choosing between two editable texts or joining
 * them. EvInitDialog loads the current description and the incoming text into two fields, and the
 * buttons then write the result into the description glossary. That glossary must be obtained
 * first, since decide and merge use it without a test.
 */
#include "shell/Merge_Description_Dialog.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Resource_Text.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"

#include <string>

namespace {

constexpr unsigned kOutOfMemoryId = 836;
constexpr unsigned kAbandonChangesId = 1013;
constexpr const char* kAltDescriptionName = "@Alt. Description";

// An item that carries no properties, or has no incoming text stored, yields an empty string.
std::string incoming_text(Qx_Pool_Item& item) {
    auto* mixin = element_as<Qx_Property_Mixin>(&item);
    if (mixin == nullptr) {
        return {};
    }
    const Qx_Ref<Qx_Glossary> alt = mixin->find_value_glossary(kAltDescriptionName);
    return alt ? alt->text() : std::string();
}

} // namespace

Merge_Description_Dialog::Merge_Description_Dialog(TWindow* parent, Qx_Pool_Item& item)
    : TDialog(parent, kResourceId), item_(item) {
    on_command(kUseCurrentId, [this] { decide(kCurrentId, kIncomingId); });
    on_command(kUseIncomingId, [this] { decide(kIncomingId, kCurrentId); });
    on_command(kMergeId, [this] { merge(); });
    on_command(kHelpId, [this] { show_help_topic(this, kHelpContext); });
}

bool Merge_Description_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    description_ = item_.description();
    if (!description_) {
        message_box_ids(this, kOutOfMemoryId, res_caption::error, MB_OK | MB_ICONINFORMATION);
        PostMessage(WM_CLOSE);
        return true;
    }
    SetDlgItemText(kNameId, item_.name_text().c_str());
    const std::string current = description_->text();
    const std::string incoming = incoming_text(item_);
    for (const auto& [id, text] : {std::pair{kCurrentId, &current}, {kIncomingId, &incoming}}) {
        TEdit* field = edit(id);
        if (field == nullptr) {
            continue;
        }
        field->LimitText(static_cast<int>(Qx_Glossary::text_limit));
        if (!text->empty()) {
            field->SetText(text->c_str());
        }
        // Only edits made after loading count when decide asks about lost changes.
        field->ClearModify();
    }
    // Merging needs two texts; this is judged once, from the texts as loaded.
    EnableCtl(kMergeId, !current.empty() && !incoming.empty());
    return true;
}

void Merge_Description_Dialog::decide(int chosen_id, int other_id) {
    const TEdit* other = edit(other_id);
    // Asks only when the field about to be dropped was edited, and any answer but Yes returns to
    // the dialog.
    if (other != nullptr && other->IsModified() &&
        message_box_ids(this, kAbandonChangesId, res_caption::confirm,
                        MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    // The text is read from the field, so edits made to the chosen side are stored too.
    description_->replace_text(GetDlgItemText(chosen_id));
    CloseWindow(IDOK);
}

void Merge_Description_Dialog::merge() {
    // The current text comes first, on its own line: "A" and "B" become "A\r\nB".
    description_->replace_text(GetDlgItemText(kCurrentId) + "\r\n" + GetDlgItemText(kIncomingId));
    CloseWindow(IDOK);
}
