/*
 * Shows the sources or notes attached to a component and lets the user add, edit and remove them.
 * EvInitDialog takes the attached items from the derived class, sorts them by name and fills the
 * list box from them. From then on items_ and the list box must hold the same entries in the same
 * order, because a selected line number is used directly as an index into items_. The two derived
 * classes supply the pool, the link and unlink calls and the editor, so the shared code never
 * needs to know which kind it handles.
 */
#include "shell/Edit_Info_List_Dialog.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "model/Qx_Info_Component.h"
#include "model/Qx_List.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Project.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Source.h"
#include "shell/Edit_Glossary_Dialog.h"
#include "shell/Pool_Item_Helpers.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/Select_Pool_Item_Dialog.h"

namespace {

constexpr unsigned kSourcesText = 1021;
constexpr unsigned kNotesText = 1023;
constexpr unsigned kSourceListCaption = 7030;
constexpr unsigned kNoteListCaption = 7031;

} // namespace

// The component must already belong to a project, since its project pointer is dereferenced here
// without a test.
Edit_Info_List_Dialog::Edit_Info_List_Dialog(Qx_Info_Component& component, TWindow* parent,
                                             unsigned label_id, unsigned caption_id,
                                             unsigned help_context)
    : TDialog(parent, kResourceId), component_(component), project_(*component.project()),
      label_id_(label_id), caption_id_(caption_id),
      items_(std::make_unique<Qx_TList<Qx_Pool_Item>>(true)) {
    on_command(kAddId, [this] { CmAdd(); });
    on_command(kEditId, [this] { CmEdit(); });
    on_command(kRemoveId, [this] { CmRemove(); });
    on_command(kDoneId, [this] { CloseWindow(IDOK); });
    on_command(kHelpId, [this, help_context] { show_help_topic(this, help_context); });
    on_notify(kListId, LBN_SELCHANGE, [this] { update_buttons(); });
}

Edit_Info_List_Dialog::~Edit_Info_List_Dialog() = default;

bool Edit_Info_List_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    items_->take_all(current_items());
    // Sorting comes before filling so that line i of the box shows item i of items_; insert_sorted
    // in CmAdd also relies on this order.
    items_->sort(compare_by_name);
    fill_name_list(*items_, *this, kListId);
    // The selection is set first because update_buttons reads it to decide whether Edit and Remove
    // are enabled.
    list_box(kListId)->SetSelIndex(0);
    update_buttons();
    SetDlgItemText(kLabelId, (res_std_string(label_id_) + ":").c_str());
    SetCaption(res_std_string(caption_id_).c_str());
    return true;
}

void Edit_Info_List_Dialog::update_buttons() {
    const bool selected = list_box(kListId)->GetSelIndex() >= 0;
    EnableCtl(kEditId, selected);
    EnableCtl(kRemoveId, selected);
}

void Edit_Info_List_Dialog::CmAdd() {
    Qx_TList<Qx_Pool_Item> chosen(true);
    const std::string title = res_std_string(label_id_);
    if (run_and_delete_dialog(std::make_unique<Select_Pool_Item_Dialog>(chosen, pool(), this,
                                                                        title.c_str())) != IDOK) {
        return;
    }
    TListBox* box = list_box(kListId);
    while (chosen.count() > 0) {
        // The reference that leaves chosen is taken over here, so a skipped duplicate is released
        // at the end of its pass.
        Qx_Ref<Qx_Pool_Item> held = Qx_Ref<Qx_Pool_Item>::adopt(chosen.remove_at(0));
        if (items_->find_by_id(held->id()) != nullptr) {
            continue;
        }
        // The plain pointer is taken before held is moved away; afterwards items_ keeps the item
        // alive.
        Qx_Pool_Item* item = held.get();
        // The position found in items_ is reused for the list box. With A and C listed, a B that
        // sorts between them gets index 1 in both.
        const int index = items_->insert_sorted(std::move(held), compare_by_name);
        link(*item);
        box->InsertString(item->name_text().c_str(), index);
    }
    update_buttons();
}

void Edit_Info_List_Dialog::CmRemove() {
    const int index = list_box(kListId)->GetSelIndex();
    if (index < 0) {
        return;
    }
    // Holds the reference the list gave up, so the item stays valid while unlink works on it.
    const Qx_Ref<Qx_Pool_Item> item = Qx_Ref<Qx_Pool_Item>::adopt(items_->remove_at(index));
    unlink(*item);
    list_box(kListId)->DeleteString(index);
    list_box(kListId)->SetSelIndex(-1); // no line stays selected after a removal
    FocusCtl(kListId);
    update_buttons();
}

void Edit_Info_List_Dialog::CmEdit() {
    const int index = list_box(kListId)->GetSelIndex();
    if (index < 0) {
        return;
    }
    Qx_Pool_Item* item = items_->item_at(index);
    edit_item(*item);
    // The line is rewritten whether the editor closed with OK or Cancel. It keeps its index, so it
    // still matches its entry in items_ after a rename.
    listbox_replace_item(*this, kListId, index, *item);
    FocusCtl(kListId);
}

Edit_Sources_Dialog::Edit_Sources_Dialog(Qx_Info_Component& component, TWindow* parent)
    : Edit_Info_List_Dialog(component, parent, kSourcesText, kSourceListCaption, kHelpContext) {}

std::unique_ptr<Qx_List> Edit_Sources_Dialog::current_items() const {
    return component_.sources();
}

Qx_Pool& Edit_Sources_Dialog::pool() const {
    return project_.source_pool();
}

void Edit_Sources_Dialog::link(Qx_Pool_Item& item) {
    // A pool item of another class gives null here and is left unlinked.
    if (auto* source = element_as<Qx_Source>(&item)) {
        static_cast<void>(component_.add_source(source));
    }
}

void Edit_Sources_Dialog::unlink(Qx_Pool_Item& item) {
    if (auto* source = element_as<Qx_Source>(&item)) {
        static_cast<void>(component_.remove_source(source));
    }
}

void Edit_Sources_Dialog::edit_item(Qx_Pool_Item& item) {
    static_cast<void>(edit_source(item, this));
}

Edit_Notes_Dialog::Edit_Notes_Dialog(Qx_Info_Component& component, TWindow* parent)
    : Edit_Info_List_Dialog(component, parent, kNotesText, kNoteListCaption, kHelpContext) {}

std::unique_ptr<Qx_List> Edit_Notes_Dialog::current_items() const {
    return component_.notes();
}

Qx_Pool& Edit_Notes_Dialog::pool() const {
    return project_.note_pool();
}

void Edit_Notes_Dialog::link(Qx_Pool_Item& item) {
    if (auto* note = element_as<Qx_Note>(&item)) {
        static_cast<void>(component_.add_note(note));
    }
}

void Edit_Notes_Dialog::unlink(Qx_Pool_Item& item) {
    if (auto* note = element_as<Qx_Note>(&item)) {
        static_cast<void>(component_.remove_note(note));
    }
}

void Edit_Notes_Dialog::edit_item(Qx_Pool_Item& item) {
    static_cast<void>(edit_note(item, this));
}
