/*
 * Loads the project's simulation defaults into one edit box and three combo boxes and, on OK,
 * writes them back in one call. EvInitDialog fills the lists from the project's object pool and
 * keeps each object's id as the item data of its entry. CmOk gets the ids back through
 * selected_id, so the text of an entry plays no part in what is stored. An id of 0 stands for no
 * object on both the reading and the writing side.
 */
#include "options/ui/Sim_Process_Opts_Dialog.h"

#include "dialogs/UI3_Diagram_Helpers.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_List.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Simulation_Defaults.h"
#include "options/Sim_Process_Defaults.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Ui_Driver.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"

#include <array>
#include <string>

namespace {

// Ties a combo box to the stored id to look for in it; selection stays 0 until an object with that
// id is added to that list.
struct Object_List {
    int list_id;
    std::uint32_t stored_id;
    int selection = 0;
};

// Locations and queues share one list. A result of 0 means the kind belongs to no list, and
// EvInitDialog then leaves the object out.
int list_for_kind(std::int32_t kind) {
    switch (kind) {
    case Sim_Process_Opts_Dialog::entity_kind:
        return Sim_Process_Opts_Dialog::kEntityId;
    case Sim_Process_Opts_Dialog::location_kind:
    case Sim_Process_Opts_Dialog::queue_kind:
        return Sim_Process_Opts_Dialog::kLocQueueId;
    case Sim_Process_Opts_Dialog::resource_kind:
        return Sim_Process_Opts_Dialog::kResourceListId;
    default:
        return 0;
    }
}

} // namespace

Sim_Process_Opts_Dialog::Sim_Process_Opts_Dialog(Qx3_Project& project, TWindow* parent,
                                                 int resource_id)
    : TDialog(parent, resource_id), project_(project) {
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

Sim_Process_Opts_Dialog::~Sim_Process_Opts_Dialog() = default;

bool Sim_Process_Opts_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    const Sim_Process_Defaults defaults = read_process_defaults(simulation_defaults(project_));
    if (TEdit* time = edit(kProcessTimeId)) {
        time->LimitText(time_limit);
        time->SetText(defaults.process_time.c_str());
    }
    objects_ = project_.object_pool().make_item_list(false, nullptr);
    // An id text "0" names no object; the number of any other text is compared.
    const auto stored = [](const std::string& text) {
        return text == "0" ? 0U : Sim_Process_Defaults::id_value(text);
    };
    std::array<Object_List, 3> lists = {{{kLocQueueId, stored(defaults.loc_queue_id)},
                                         {kEntityId, stored(defaults.entity_id)},
                                         {kResourceListId, stored(defaults.resource_id)}}};
    // The "none" entry goes in before any object and carries item data 0, so choosing it makes
    // selected_id return 0.
    for (Object_List& list : lists) {
        if (TComboBox* combo = combo_box(list.list_id)) {
            const int index = combo->AddString(load_res_string(kNoneText));
            combo->SetItemData(index, 0);
        }
    }
    // With no object list the loop does not run and the combo boxes offer just the "none" entry.
    for (int i = 0; objects_ != nullptr && i < objects_->count(); ++i) {
        auto* object = element_as<Qx3_Object>(objects_->item_at(i));
        if (object == nullptr) {
            continue;
        }
        const int list_id = list_for_kind(object->object_kind());
        TComboBox* combo = list_id == 0 ? nullptr : combo_box(list_id);
        if (combo == nullptr) {
            continue;
        }
        std::string text = object->name();
        append_object_kind_suffix(object->object_kind(), text);
        const int index = combo->AddString(text.c_str());
        combo->SetItemData(index, object->id());
        for (Object_List& list : lists) {
            // The list has to match as well as the id: a stored entity id that now belongs to a
            // resource selects nothing in either list. A stored 0 is never compared with object
            // ids.
            if (list.list_id == list_id && list.stored_id != 0 && list.stored_id == object->id()) {
                list.selection = index;
            }
        }
    }
    for (const Object_List& list : lists) {
        if (TComboBox* combo = combo_box(list.list_id)) {
            combo->SetSelIndex(list.selection);
        }
    }
    return result;
}

std::uint32_t Sim_Process_Opts_Dialog::selected_id(int list_id) const {
    const TComboBox* combo = combo_box(list_id);
    // A missing combo box gives -1 as well, so the next line returns 0 before it would use the
    // null pointer.
    const int index = combo == nullptr ? -1 : combo->GetSelIndex();
    return index < 0 ? 0U : static_cast<std::uint32_t>(combo->GetItemData(index));
}

void Sim_Process_Opts_Dialog::CmOk() {
    std::string time = GetDlgItemText(kProcessTimeId);
    // Repeats the edit box's limit on the text itself, so at most 255 characters are written
    // whatever the control returns.
    if (time.size() > static_cast<std::size_t>(time_limit)) {
        time.resize(static_cast<std::size_t>(time_limit));
    }
    // The check comes before the write, so a refusal leaves the project as it was and the dialog
    // open.
    if (time.empty()) {
        message_box_ids(this, kEmptyFieldText, res_caption::info, MB_OK | MB_ICONINFORMATION);
        return;
    }
    set_simulation_defaults(project_, write_process_defaults(time, selected_id(kLocQueueId),
                                                             selected_id(kEntityId),
                                                             selected_id(kResourceListId)));
    CloseWindow(IDOK);
}
