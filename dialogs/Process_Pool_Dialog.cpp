/*
 * Runs the list dialogs of the process, object, state and fact pools on top of the general pool
 * dialog. The base class puts the label and caption into the shared template, and a middle class
 * adds merging for processes and objects. There merge_selected collects the selection, asks the
 * chooser for the item to keep, lets the derived class's merge_into do the project work and then
 * refills the list. The concrete classes supply the pool, the string ids and the texts shown for
 * an item.
 */
#include "dialogs/Process_Pool_Dialog.h"

#include "dialogs/Pool_Item_Merge.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_List.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Status.h"
#include "shell/Qx_Ui_Helpers.h"

#include <array>

namespace {

// String table ids. The label texts get their colon in EvInitDialog, so the strings should come
// without one.
constexpr unsigned kProcessesLabel = 3503;
constexpr unsigned kObjectsLabel = 7035;
constexpr unsigned kStatesLabel = 3457;
constexpr unsigned kFactsLabel = 3460;
constexpr unsigned kProcessPoolCaption = 3577;
constexpr unsigned kObjectPoolCaption = 3578;
constexpr unsigned kStatePoolCaption = 3579;
constexpr unsigned kFactPoolCaption = 3580;
// Kind k's text is string kFirstKindText + k.
constexpr unsigned kFirstKindText = 7040;
// Indexed by kind; the size is also the upper bound in object_kind_text. A new kind needs an entry
// here and a string at the matching id: kind 6 reads string 7046, kind 11 string 7051.
constexpr std::array<bool, 12> kKindHasText{true, true, true, true, true, false,
                                            true, true, true, true, true, true};

} // namespace

const char* object_kind_text(int kind) {
    // The range test comes before the lookup, so -1 and 12 answer null without reading the table,
    // and 5 answers null through its false entry.
    if (kind < 0 || kind >= static_cast<int>(kKindHasText.size()) ||
        !kKindHasText[static_cast<std::size_t>(kind)]) {
        return nullptr;
    }
    // The string table's shared buffer holds one text at a time, so a caller should copy the text
    // before loading another.
    return load_res_string(kFirstKindText + static_cast<unsigned>(kind));
}

// --- the IDEF3 base

Qx3_Pool_Dialog::Qx3_Pool_Dialog(Qx3_Project& project, Qx_Pool& pool, TWindow* main_window,
                                 int template_id, unsigned label_id, unsigned caption_id)
    : UI_Pool_Dialog(&project, &pool, main_window, template_id), project3_(project),
      label_id_(label_id), caption_id_(caption_id) {}

bool Qx3_Pool_Dialog::EvInitDialog() {
    // The base sets the dialog up first; the label and caption are then written over what the
    // template brought.
    UI_Pool_Dialog::EvInitDialog();
    SetDlgItemText(kLabelId, (res_std_string(label_id_) + ":").c_str());
    SetCaption(res_std_string(caption_id_).c_str());
    return true;
}

Qx3_Merging_Pool_Dialog::Qx3_Merging_Pool_Dialog(Qx3_Project& project, Qx_Pool& pool,
                                                 TWindow* main_window,
                                                 Merge_Target_Chooser* chooser, int template_id,
                                                 unsigned label_id, unsigned caption_id)
    : Qx3_Pool_Dialog(project, pool, main_window, template_id, label_id, caption_id),
      chooser_(chooser) {
    on_command(kMergeId, [this] { merge_selected(); });
}

void Qx3_Merging_Pool_Dialog::update_buttons() {
    UI_Pool_Dialog::update_buttons();
    // Merging needs two items: one selected line leaves the button grey, two enable it.
    EnableCtl(kMergeId, list_box(kListId)->GetSelCount() > 1 && chooser_ != nullptr);
}

void Qx3_Merging_Pool_Dialog::merge_selected() {
    std::unique_ptr<Qx_TList<Qx_Pool_Item>> items = selected_items();
    // The same conditions as for the button, tested again because this method is public and can be
    // called without it.
    if (items->count() < 2 || chooser_ == nullptr) {
        return;
    }
    // The target is an entry of items without a reference of its own, so the list has to live
    // until merge_into has returned.
    Qx_Pool_Item* target = chooser_->choose_merge_target(*items, project3_, this);
    if (target == nullptr) {
        return;
    }
    const Qx_Status status = merge_into(*items, *target);
    items.reset();
    if (status != Qx_Status::no_error) {
        show_error_code(status_code(status));
    }
    // The refill also runs after a refused merge, so the list shows what the project holds in
    // either case. The buttons come last because they depend on the selection in the refilled
    // list.
    reload_all_items();
    refill_list();
    update_buttons();
}

// --- processes

Process_Pool_Dialog::Process_Pool_Dialog(Qx3_Project& project, TWindow* main_window,
                                         Merge_Target_Chooser* chooser, int template_id)
    : Qx3_Merging_Pool_Dialog(project, project.uob_pool(), main_window, chooser, template_id,
                              kProcessesLabel, kProcessPoolCaption) {}

std::string Process_Pool_Dialog::usage_title(const Qx_Pool_Item& item) const {
    // The cast is unchecked: it relies on the item coming from the process pool that the
    // constructor passed on.
    const auto& process = static_cast<const Qx3_UOB&>(item);
    return "Usage of Process " + std::to_string(process.uob_number()) + ": '" + item.name_text() +
           "'";
}

Qx_Status Process_Pool_Dialog::merge_into(const Qx_TList<Qx_Pool_Item>& items,
                                          Qx_Pool_Item& target) {
    auto* process = element_as<Qx3_UOB>(&target);
    // A target of another class changes nothing and counts as success, so merge_selected shows no
    // error.
    if (process == nullptr) {
        return Qx_Status::no_error;
    }
    return merge_processes(project3_, items, *process);
}

// --- objects

Object_Pool_Dialog::Object_Pool_Dialog(Qx3_Project& project, TWindow* main_window,
                                       Merge_Target_Chooser* chooser, int template_id)
    : Qx3_Merging_Pool_Dialog(project, project.object_pool(), main_window, chooser, template_id,
                              kObjectsLabel, kObjectPoolCaption) {}

std::string Object_Pool_Dialog::usage_title(const Qx_Pool_Item& item) const {
    return "Usage of Object '" + item.name_text() + "'";
}

// Falls back to the bare name when the item is no object or its kind has no text. The kind text is
// copied into the line at once, before another string can be loaded.
std::string Object_Pool_Dialog::entry_text(const Qx_Pool_Item& item) const {
    std::string text = item.name_text();
    const auto* object = element_as<Qx3_Object>(&item);
    if (object == nullptr) {
        return text;
    }
    const char* kind = object_kind_text(object->object_kind());
    if (kind != nullptr) {
        text += std::string("  [") + kind + "]";
    }
    return text;
}

// Follows the process version, but merge_objects also clears repeated uses of the target from
// elaborations.
Qx_Status Object_Pool_Dialog::merge_into(const Qx_TList<Qx_Pool_Item>& items,
                                         Qx_Pool_Item& target) {
    auto* object = element_as<Qx3_Object>(&target);
    if (object == nullptr) {
        return Qx_Status::no_error;
    }
    return merge_objects(project3_, items, *object);
}

// --- object states and facts

State_Pool_Dialog::State_Pool_Dialog(Qx3_Project& project, TWindow* main_window)
    : Qx3_Pool_Dialog(project, project.state_pool(), main_window, kPoolTemplate, kStatesLabel,
                      kStatePoolCaption) {}

std::string State_Pool_Dialog::usage_title(const Qx_Pool_Item& item) const {
    return "Usage of Object State '" + item.name_text() + "'";
}

// Like the state dialog, this one derives straight from Qx3_Pool_Dialog, so it takes no chooser
// and has no merge_into to supply.
Fact_Pool_Dialog::Fact_Pool_Dialog(Qx3_Project& project, TWindow* main_window)
    : Qx3_Pool_Dialog(project, project.fact_pool(), main_window, kPoolTemplate, kFactsLabel,
                      kFactPoolCaption) {}

std::string Fact_Pool_Dialog::usage_title(const Qx_Pool_Item& item) const {
    return "Usage of Fact '" + item.name_text() + "'";
}
