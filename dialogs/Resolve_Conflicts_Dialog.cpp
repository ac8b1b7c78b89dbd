/*
 * Lets the user settle name clashes left by an import, pair by pair, by renaming the incoming item
 * or combining it into the existing one. The import information's two lists hold the pairs, and a
 * list box line number is used directly as an index into them, so lists and boxes must keep the
 * same order. Each settled pair is changed in the project inside an edit scope, taken out of both
 * lists, and the boxes are refilled. resolve_import_conflicts runs this dialog first, empties the
 * lists, and then checks for clashing reference numbers.
 */
#include "dialogs/Resolve_Conflicts_Dialog.h"

#include "dialogs/Resolve_Id_Conflicts_Dialog.h"
#include "idef3/Id_Conflict_Status.h"

#include "idef3/Qx3_Pool_Item.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_List.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Project.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Source.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"

#include <string>
#include <string_view>

namespace {

constexpr unsigned kStillConflictsText = 1195;
// This property is joined by appending text in combine_attachments, so combine_properties passes
// it over.
constexpr std::string_view kAttachmentName = "@Attachment Information";
constexpr std::string_view kDescriptionSeparator = "\r\n\r\n";

std::string item_line(const Qx_Pool_Item& item) {
    return item.name() + " (" + item.kind_text() + ")";
}

// E's description followed by the separator and as much of I's as fits the limit. When not
// even one character of I's fits, E's description stays as it is.
void combine_descriptions(Qx_Pool_Item& existing, const Qx_Pool_Item& incoming) {
    const Qx_Ref<Qx_Glossary> theirs = incoming.find_description();
    const std::string incoming_text = theirs ? theirs->text() : std::string();
    const Qx_Ref<Qx_Glossary> own = existing.description();
    if (!own) {
        return;
    }
    // The separator counts as 4 characters. If the limit were 100, an own text of 90 would leave
    // room for 6 incoming characters, and one of 96 would leave none.
    const std::size_t used = own->text().size() + kDescriptionSeparator.size();
    // Returning here also keeps the unsigned subtraction below from wrapping round to a huge room.
    if (used >= Qx_Glossary::text_limit) {
        return;
    }
    const std::size_t room = Qx_Glossary::text_limit - used;
    own->replace_text(own->text() + std::string(kDescriptionSeparator) +
                      incoming_text.substr(0, room));
}

void combine_attachments(Qx_Pool_Item& existing, const Qx_Pool_Item& incoming) {
    const Qx_Ref<Qx_Glossary> theirs = incoming.find_value_glossary(kAttachmentName);
    const Qx_Ref<Qx_Glossary> own = existing.value_glossary_for(kAttachmentName);
    if (own) {
        // An incoming item without attachments adds an empty text, which leaves the existing one
        // as it was.
        own->replace_text(own->text() + (theirs ? theirs->text() : std::string()));
    }
}

// Every other property use of I gives E a use of its name with I's value text and, when
// E's use has none, I's pool property.
void combine_properties(Qx_Pool_Item& existing, const Qx_Pool_Item& incoming) {
    const auto uses = incoming.property_uses();
    for (int i = 0; i < uses->count(); ++i) {
        const Qx_Property_Use* theirs = uses->item_at(i);
        // combine_attachments has already joined this text; copying the incoming value here would
        // replace the joined text.
        if (theirs->name() == kAttachmentName) {
            continue;
        }
        const Qx_Ref<Qx_Property_Use> own = existing.find_or_add_use(theirs->name());
        if (own) {
            own->copy_from(*theirs);
        }
    }
}

// The answers of the adds are dropped here; combine_items asks the edit scope for a refusal once
// everything has been tried.
void combine_notes_and_sources(Qx_Pool_Item& existing, const Qx_Pool_Item& incoming) {
    const auto notes = incoming.notes();
    for (int i = 0; i < notes->count(); ++i) {
        static_cast<void>(existing.add_note(notes->item_at(i)));
    }
    const auto sources = incoming.sources();
    for (int i = 0; i < sources->count(); ++i) {
        static_cast<void>(existing.add_source(sources->item_at(i)));
    }
}

} // namespace

Resolve_Conflicts_Dialog::Resolve_Conflicts_Dialog(TWindow* parent, Qx3_Import_Info& info)
    : TDialog(parent, kResourceId), info_(info) {
    on_command(kDoneId, [this] { done(); });
    on_command(CM_HELP, [this] { show_help_topic(this, kHelpContext); });
    on_command(kRenameId, [this] { rename_incoming(); });
    on_command(kCombineId, [this] { combine_items(); });
    // Both boxes share one handler, and the id tells it which one the user moved.
    on_notify(kExistingId, LBN_SELCHANGE, [this] { sync_selection(kExistingId); });
    on_notify(kIncomingId, LBN_SELCHANGE, [this] { sync_selection(kIncomingId); });
}

bool Resolve_Conflicts_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    fill_lists();
    if (TEdit* text = edit(kRenameTextId)) {
        text->LimitText(kRenameTextLimit);
        // LimitText restricts only what the user types, so a longer stored affix is cut before it
        // is shown.
        text->SetText(info_.rename_affix.substr(0, kRenameTextLimit).c_str());
    }
    const int side = info_.appending != 0 ? kAppendingId : kPrependingId;
    if (TButton* button_on = button(side)) {
        button_on->SetCheck(BF_CHECKED);
    }
    return true;
}

// Rebuilds both boxes from the import information after each settled pair. Line n must stay pair
// n, so the boxes must not sort their entries.
void Resolve_Conflicts_Dialog::fill_lists() {
    TListBox* existing = list_box(kExistingId);
    TListBox* incoming = list_box(kIncomingId);
    if (existing == nullptr || incoming == nullptr) {
        return;
    }
    existing->ClearList();
    incoming->ClearList();
    const Qx_TList<Qx_Pool_Item>& existing_items = info_.existing_conflicts;
    const Qx_TList<Qx_Pool_Item>& incoming_items = info_.incoming_conflicts();
    for (int i = 0; i < existing_items.count(); ++i) {
        existing->AddString(item_line(*existing_items.item_at(i)).c_str());
    }
    for (int i = 0; i < incoming_items.count(); ++i) {
        incoming->AddString(item_line(*incoming_items.item_at(i)).c_str());
    }
    // Each refill selects the first pair again. Setting the selection from code sends no
    // LBN_SELCHANGE, so the Combine button has to be updated by hand.
    existing->SetSelIndex(0);
    incoming->SetSelIndex(0);
    enable_combine();
}

void Resolve_Conflicts_Dialog::enable_combine() {
    const TListBox* existing = list_box(kExistingId);
    const TListBox* incoming = list_box(kIncomingId);
    bool combinable = false;
    if (existing != nullptr && incoming != nullptr) {
        const Qx_Pool_Item* kept = info_.existing_conflicts.item_at(existing->GetSelIndex());
        const Qx_Pool_Item* other = info_.incoming_conflicts().item_at(incoming->GetSelIndex());
        // The incoming item must be of the existing item's class or one derived from it; the test
        // does not work the other way round.
        combinable = kept != nullptr && other != nullptr && other->is_a(kept->class_name());
    }
    EnableCtl(kCombineId, combinable);
}

// Setting the other box raises no selection message of its own, so the two handlers do not call
// each other in a loop.
void Resolve_Conflicts_Dialog::sync_selection(int list_id) {
    const TListBox* from = list_box(list_id);
    TListBox* to = list_box(list_id == kExistingId ? kIncomingId : kExistingId);
    if (from != nullptr && to != nullptr) {
        to->SetSelIndex(from->GetSelIndex());
    }
    enable_combine();
}

// A negative answer means there is no pair to work on, which rename_incoming tests for.
int Resolve_Conflicts_Dialog::selected_pair() const {
    const TListBox* incoming = list_box(kIncomingId);
    return incoming == nullptr ? -1 : incoming->GetSelIndex();
}

void Resolve_Conflicts_Dialog::drop_pair(int index) {
    // adopt takes over the reference the list held and reset gives it back. Using one index for
    // both lists keeps the rest paired: after pair 1 of 0, 1 and 2 is dropped, the old pair 2 is
    // pair 1 in both.
    Qx_Ref<Qx_Pool_Item>::adopt(info_.existing_conflicts.remove_at(index)).reset();
    Qx_Ref<Qx_Pool_Item>::adopt(info_.incoming_conflicts().remove_at(index)).reset();
}

void Resolve_Conflicts_Dialog::rename_incoming() {
    const std::string affix = GetDlgItemText(kRenameTextId).substr(0, kRenameTextLimit);
    // The affix is stored before the selection is checked, so it is remembered even when there is
    // no pair to rename.
    if (affix != info_.rename_affix) {
        info_.rename_affix = affix;
    }
    const int index = selected_pair();
    Qx_Pool_Item* item = info_.incoming_conflicts().item_at(index);
    if (index < 0 || item == nullptr) {
        return;
    }
    const TButton* prepending = button(kPrependingId);
    // Unless the prepending button is checked the affix goes at the end: with affix "_2", "Press"
    // becomes "_2Press" when prepending and "Press_2" otherwise.
    const bool before = prepending != nullptr && prepending->GetCheck() == BF_CHECKED;
    const std::string name = before ? affix + item->name() : item->name() + affix;
    {
        // The inner block ends the edit while the conflict list still holds its reference to the
        // item; drop_pair gives that up afterwards.
        Qx_Edit_Scope edit(*item->project());
        item->set_name(name.c_str());
        edit.touch(item);
    }
    drop_pair(index);
    fill_lists();
}

// Folds the incoming item's texts, properties, notes and sources into the existing item and
// deletes the incoming one, all in one edit. The pair leaves the lists only when that succeeded.
void Resolve_Conflicts_Dialog::combine_items() {
    const TListBox* existing_list = list_box(kExistingId);
    const TListBox* incoming_list = list_box(kIncomingId);
    if (existing_list == nullptr || incoming_list == nullptr) {
        return;
    }
    const int existing_index = existing_list->GetSelIndex();
    const int incoming_index = incoming_list->GetSelIndex();
    Qx_Pool_Item* existing = info_.existing_conflicts.item_at(existing_index);
    Qx_Pool_Item* incoming = info_.incoming_conflicts().item_at(incoming_index);
    // Repeats the test behind the Combine button, so a command arriving without a valid pair
    // changes nothing.
    if (existing_index < 0 || incoming_index < 0 || existing == nullptr || incoming == nullptr ||
        !incoming->is_a(existing->class_name())) {
        return;
    }
    // The incoming item's delete comes last: when the store refuses it, the combination is
    // undone with it and the pair stays offered.
    Qx_Status status = Qx_Status::no_error;
    {
        Qx_Project& project = *existing->project();
        Qx_Edit_Scope edit(project, Qx_Edit_Scope::Kind::all_or_nothing);
        combine_descriptions(*existing, *incoming);
        combine_attachments(*existing, *incoming);
        combine_properties(*existing, *incoming);
        combine_notes_and_sources(*existing, *incoming);
        // Both items must still be in the project at this point, so this has to stay ahead of the
        // delete.
        merge_pool_item(*existing, *incoming);
        status = project.delete_component(incoming);
        // A refusal recorded by the scope takes precedence over the delete's own answer, so a step
        // refused earlier is reported even if the delete went through. It is read inside the
        // block, while the scope still exists.
        if (edit.refusal() != Qx_Status::no_error) {
            status = edit.refusal();
        }
    }
    if (!succeeded(status)) {
        show_error_code(status_code(status)); // both items stay in the project, as they were
        return;
    }
    // The existing item stays in the project; only the list's reference to it is given back.
    Qx_Ref<Qx_Pool_Item>::adopt(info_.existing_conflicts.remove_at(existing_index)).reset();
    Qx_Ref<Qx_Pool_Item>::adopt(info_.incoming_conflicts().remove_at(incoming_index)).reset();
    fill_lists();
}

void Resolve_Conflicts_Dialog::done() {
    // Pairs may be left unsettled, but only after a Yes; with another answer the dialog stays
    // open. With both lists empty it closes without asking.
    if (info_.existing_conflicts.count() > 0 || info_.incoming_conflicts().count() > 0) {
        // Copies: the string table's shared buffer holds one text at a time.
        const std::string text = res_std_string(kStillConflictsText);
        const std::string caption = res_std_string(res_caption::info);
        const int answer = MessageBox(this, text.c_str(), caption.c_str(), MB_YESNO);
        if (answer != IDYES) {
            return;
        }
    }
    CloseWindow(IDOK);
}

void resolve_import_conflicts(TWindow* parent, Qx3_Import_Info& info, Qx3_Project& project) {
    if (info.incoming_conflicts().count() > 0) {
        run_and_delete_dialog(std::make_unique<Resolve_Conflicts_Dialog>(parent, info));
    }
    // The clearing runs whether or not the dialog was shown, and also drops pairs the user left
    // unsettled.
    info.incoming_conflicts().clear();
    info.existing_conflicts.clear();
    // Built after the name dialog has returned, so it examines the project with the renames and
    // combinations already made.
    const Id_Conflict_Status id_conflicts(project);
    if (id_conflicts.conflict_ids().used() > 0 &&
        info.id_conflict_mode == Qx3_Import_Info::id_keep_and_show) {
        run_and_delete_dialog(
            std::make_unique<Resolve_Id_Conflicts_Dialog>(parent, id_conflicts, &project));
    }
}
