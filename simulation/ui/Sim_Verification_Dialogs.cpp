/*
 * Takes a model check from the choice of tests to a list of findings. verify_simulation_model
 * drives it: the options dialog fills a bit mask, the validator runs with that mask, and the
 * messages are copied into a modeless results dialog. Those dialogs outlive the call, so a
 * function-local list owns them; later runs prune it, and the open and close functions at the end
 * work on the same list. The scope dialog, which stores a control id through the caller's pointer,
 * is separate from that path.
 */
#include "simulation/ui/Sim_Verification_Dialogs.h"

#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Project.h"
#include "model/Qx_Ref.h"
#include "platform/ui/Disabled_Window.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Job_Status.h"
#include "simulation/records/Sim_Validator.h"
#include "simulation/ui/Sim_Dialog_Support.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The starting mask for a run. Masked with shown_bits it gives 0xFF, so the options dialog opens
// with its boxes checked.
constexpr std::uint32_t all_checks = 0xFFFF;
constexpr std::uint32_t shown_bits = 0xFF;
constexpr unsigned no_option_selected = 4764;
constexpr unsigned no_problems = 4765;

// Ties a check box's control id to the validator bit it stands for. Both loading and storing the
// mask go through the table below, so a new check needs a single entry there.
struct Check_Box {
    int id;
    std::uint32_t bit;
};
constexpr std::array<Check_Box, 8> check_boxes = {{
    {545, Sim_Validator::check_stations},
    {548, Sim_Validator::check_aliases},
    {549, Sim_Validator::check_labor_rules},
    {547, Sim_Validator::check_arrivals},
    {546, Sim_Validator::check_entities},
    {550, Sim_Validator::check_queues},
    {566, Sim_Validator::check_referents},
    {952, Sim_Validator::check_junctions},
}};

bool is_checked(const TDialog& dialog, int id) {
    const TButton* box = dialog.button(id);
    return box != nullptr && box->GetCheck() == BF_CHECKED;
}

void set_checked(const TDialog& dialog, int id, bool on) {
    if (TButton* box = dialog.button(id)) {
        box->SetCheck(on ? BF_CHECKED : BF_UNCHECKED);
    }
}

// The results dialogs still alive; a closed one goes when the next run opens its own, or
// with close_verification_results.
std::vector<std::unique_ptr<Sim_Valid_Msg_Dialog>>& results_windows() {
    static std::vector<std::unique_ptr<Sim_Valid_Msg_Dialog>> windows;
    return windows;
}

} // namespace

// --- Sim_Validation_Dialog

Sim_Validation_Dialog::Sim_Validation_Dialog(TWindow* parent, std::uint32_t* mask)
    : TDialog(parent, kResourceId), mask_(mask) {
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

// Reads the mask through the caller's pointer, which therefore has to stay valid until the dialog
// has ended.
bool Sim_Validation_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    const std::uint32_t shown = *mask_ & shown_bits;
    for (const Check_Box& box : check_boxes) {
        set_checked(*this, box.id, (shown & box.bit) != 0);
    }
    return result;
}

void Sim_Validation_Dialog::CmOk() {
    // Built from zero rather than from the old mask, so bits without a box, such as the upper
    // eight of 0xFFFF, are dropped on OK.
    std::uint32_t mask = 0;
    for (const Check_Box& box : check_boxes) {
        mask |= is_checked(*this, box.id) ? box.bit : 0;
    }
    // The caller's mask is written only after this test, so a refused OK leaves it unchanged and
    // the dialog open.
    if (mask == 0) {
        sim_info_message(this, no_option_selected);
        return;
    }
    *mask_ = mask;
    TDialog::CmOk();
}

// --- Sim_Validation_Options_Dialog

Sim_Validation_Options_Dialog::Sim_Validation_Options_Dialog(TWindow* parent, int* choice)
    : TDialog(parent, kResourceId), choice_(choice) {
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

// Any stored value other than the two button ids, kNoChoiceId included, leaves both buttons
// unchecked.
bool Sim_Validation_Options_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    set_checked(*this, kActiveOnlyId, *choice_ == kActiveOnlyId);
    set_checked(*this, kWithDecompsId, *choice_ == kWithDecompsId);
    return result;
}

void Sim_Validation_Options_Dialog::CmOk() {
    *choice_ = is_checked(*this, kActiveOnlyId)    ? kActiveOnlyId
               : is_checked(*this, kWithDecompsId) ? kWithDecompsId
                                                   : kNoChoiceId;
    TDialog::CmOk();
}

// --- Sim_Valid_Msg_Dialog

Sim_Valid_Msg_Dialog::Sim_Valid_Msg_Dialog(const W_TList<Qx_Message>& messages,
                                           Qx3_Process_Flow& flow, TWindow* parent, int resource_id,
                                           const char* caption)
    : Messages_Dialog(nullptr, parent, resource_id, caption) {
    // Each message is copied with its text already formatted, because the flow and the message
    // list may be gone while the dialog is still open. The base class gets a null list; the
    // overrides below supply the rows from lines_ instead.
    for (W_TList_Iterator<Qx_Message> it(messages); const Qx_Message* message = it.next_item();) {
        std::unique_ptr<Qx_Message> line =
            make_message(message->component_id, format_message(*message, flow).c_str());
        line->number = message->number;
        line->kind = message->kind;
        // Ownership passes to lines_ only if the append really added the line. If the count did
        // not grow, the unique_ptr still holds the message and frees it.
        const int before = lines_.count();
        lines_.append(line.get());
        if (lines_.count() > before) {
            (void)line.release();
        }
    }
    // Greys Edit again after a selection change, in keeping with can_edit, which refuses every
    // component.
    on_notify(kListId, LBN_SELCHANGE, [this] { EnableCtl(kEditId, false); });
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

bool Sim_Valid_Msg_Dialog::EvInitDialog() {
    const bool result = Messages_Dialog::EvInitDialog();
    EnableCtl(kEditId, false);
    return result;
}

// An element that loads but has an empty name is treated like one that does not load: the line
// starts with the diagram's name.
std::string Sim_Valid_Msg_Dialog::format_message(const Qx_Message& message,
                                                 Qx3_Process_Flow& flow) {
    std::string name;
    Qx_Project* project = flow.project();
    if (message.component_id != 0 && project != nullptr) {
        const Qx_Ref<Qx_Component> element = project->load_component(message.component_id);
        if (element) {
            name = element->name_text();
        }
    }
    if (name.empty()) {
        name = flow.name_text();
    }
    const std::string line =
        name + ": " + sim_string(static_cast<unsigned>(validation_message_text_id(message.number)));
    return sim_cut(line, line_limit);
}

bool Sim_Valid_Msg_Dialog::can_edit(Qx_Component& /*component*/) {
    return false;
}

void Sim_Valid_Msg_Dialog::delete_message(int index) {
    // remove_at hands the message back without freeing it, so it is deleted here.
    delete lines_.remove_at(index);
}

int Sim_Valid_Msg_Dialog::message_count() const {
    return lines_.count();
}

Qx_Message* Sim_Valid_Msg_Dialog::message_at(int index) const {
    return lines_.item_at(index);
}

// --- the command

int verify_simulation_model(TWindow* parent, Qx3_Process_Flow& flow) {
    std::uint32_t mask = all_checks;
    if (run_and_delete_dialog(std::make_unique<Sim_Validation_Dialog>(parent, &mask)) != IDOK) {
        return 0;
    }
    std::unique_ptr<W_TList<Qx_Message>> messages;
    {
        // The block ends the run's helpers before anything else is shown. Locals go in reverse
        // order, so the parent is released first and the status window last, and neither is left
        // over when a message box or the results appear.
        UI_Job_Status status(parent, Abort_Op_Dialog::kResourceId);
        Sim_Validator validator(flow, &status, mask);
        const Disabled_Window disabled(parent);
        messages = validator.run();
    }
    if (messages == nullptr || messages->count() == 0) {
        message_box_ids(parent, no_problems, sim_info_caption, MB_OK | MB_ICONEXCLAMATION);
        return 1;
    }
    auto& windows = results_windows();
    // Dialogs from earlier runs that are still open stay in the list, so several result windows
    // can exist side by side.
    std::erase_if(windows, [](const std::unique_ptr<Sim_Valid_Msg_Dialog>& w) {
        return w->IsEnded() || !w->IsCreated();
    });
    const std::string caption = sim_string(Sim_Valid_Msg_Dialog::kCaptionId);
    auto results = std::make_unique<Sim_Valid_Msg_Dialog>(
        *messages, flow, parent != nullptr ? parent->Parent() : nullptr,
        Messages_Dialog::kMessagesId, caption.c_str());
    // The dialog has made its own lines by now, so the validator's list can be freed before the
    // window is created.
    messages.reset();
    // On failure the unique_ptr destroys the dialog, and it never enters the list.
    if (!results->Create()) {
        return 1;
    }
    results->ShowWindow(SW_SHOW);
    windows.push_back(std::move(results));
    return 1;
}

Sim_Valid_Msg_Dialog* open_verification_results() {
    auto& windows = results_windows();
    // Only the last entry is examined. When the latest results are closed, the answer is null even
    // if an older window is still open.
    if (windows.empty() || windows.back()->IsEnded()) {
        return nullptr;
    }
    return windows.back().get();
}

void close_verification_results() {
    // Destroys the dialogs, so pointers obtained from open_verification_results are invalid
    // afterwards.
    results_windows().clear();
}
