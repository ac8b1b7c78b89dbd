/*
 * Lists messages about components and lets the user open the component behind one or print the
 * list. Messages_Dialog handles the list box, the buttons and printing, and reaches the messages
 * through message_count, message_at and delete_message, which the derived class supplies.
 * Usage_Msg_Dialog does so from a list it owns. Editors and printing come from the program's
 * specific support object, which may be absent; the matching buttons are then disabled. Selected
 * line numbers serve as message indexes, so a deletion has to touch both the messages and the list
 * box.
 */
#include "shell/Messages_Dialog.h"

#include "model/Qx_Pool_Item.h"
#include "model/Qx_Project.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Resource_Text.h"
#include "platform/ui/TControl.h"
#include "shell/Message_Print_Service.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Specific_Support.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace {

constexpr unsigned kNoPrinterId = 1019;
constexpr int kOutOfMemoryCode = 12;
constexpr std::size_t kPrintLineLimit = 255;

// The widest line of the list in pixels of its font.
int widest_line(const TListBox& list) {
    // Without a widget there is no font to measure with, so the width is 0.
    if (list.widget() == nullptr) {
        return 0;
    }
    const QFontMetrics metrics(list.widget()->font());
    int widest = 0;
    for (int i = 0; i < list.GetCount(); ++i) {
        widest = std::max(
            widest, metrics.horizontalAdvance(QString::fromLatin1(list.GetString(i).c_str())));
    }
    return widest;
}

} // namespace

void print_list_lines(const TListBox* list, Message_Print_Target& out) {
    if (list == nullptr) {
        return;
    }
    for (int i = 0; i < list->GetCount(); ++i) {
        const std::string line = list->GetString(i);
        if (line.size() < kPrintLineLimit) {
            out.write_text(line);
        }
    }
}

// Null means that printing is unavailable, either because there is no support object or because it
// offers no print service.
Message_Print_Service* program_print_service() {
    UI_Specific_Support* support = specific_support();
    return support == nullptr ? nullptr : support->message_print_service();
}

bool program_edits_components() {
    const UI_Specific_Support* support = specific_support();
    return support != nullptr && support->has_component_editors();
}

// The options are asked before the job starts. Cancelling there ends quietly, while a missing
// printer is reported to the user.
void print_dialog_lines(TWindow* owner, const std::function<void(Message_Print_Target&)>& print) {
    Message_Print_Service* service = program_print_service();
    if (service == nullptr || !service->ask_print_options(owner)) {
        return;
    }
    const std::unique_ptr<Message_Print_Job> job = service->start_job(owner);
    if (job == nullptr) {
        message_box_ids(owner, kNoPrinterId, res_caption::error, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The job lives until this function returns, so its formatter stays usable for the whole
    // callback and the job ends right after it.
    print(job->formatter());
}

void printer_setup(TWindow* owner) {
    if (Message_Print_Service* service = program_print_service()) {
        service->printer_setup(owner);
    }
}

// --- Messages_Dialog

Messages_Dialog::Messages_Dialog(Qx_Project* project, TWindow* parent, int resource_id,
                                 const char* title)
    : TDialog(parent, resource_id), project_(project),
      title_(std::string(title != nullptr ? title : "").substr(0, kTitleLimit)) {
    // Closing through Done counts as OK.
    on_command(kDoneId, [this] { CloseWindow(IDOK); });
    on_command(kEditId, [this] { edit_selected(); });
    on_command(kDeleteId, [this] { delete_selected(); });
    on_command(kPrintId, [this] {
        print_dialog_lines(this, [this](Message_Print_Target& out) { print_messages(out); });
    });
    on_command(kPrinterSetupId, [this] { printer_setup(this); });
}

bool Messages_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    // The delete button is hidden here; a derived dialog that wants it has to show it after
    // calling this method.
    ShowCtl(kDeleteId, false);
    SetCaption(title_.c_str());
    fill_list();
    if (TListBox* list = list_box(kListId)) {
        list->SetSelIndex(0);
        // Lets the box scroll sideways far enough to reach the end of its longest line.
        list->SetHorizontalExtent(widest_line(*list));
    }
    // Edit needs both a message to act on and a program that has component editors.
    if (message_count() == 0 || !program_edits_components()) {
        EnableCtl(kEditId, false);
    }
    const bool can_print = program_print_service() != nullptr;
    EnableCtl(kPrintId, can_print);
    EnableCtl(kPrinterSetupId, can_print);
    return true;
}

void Messages_Dialog::fill_list() {
    TListBox* list = list_box(kListId);
    if (list == nullptr) {
        return;
    }
    for (int i = 0; i < message_count(); ++i) {
        if (const Qx_Message* message = message_at(i)) {
            list->AddString(message->text.c_str());
        }
    }
}

// Refuses by default, so delete_selected removes nothing unless a derived class overrides this.
bool Messages_Dialog::can_edit(Qx_Component& /*component*/) {
    return false;
}

void Messages_Dialog::print_messages(Message_Print_Target& out) {
    // The style is switched before each part is written, so the title prints as a heading and the
    // messages as body text.
    out.use_section_heading_style();
    out.write_text(title_);
    out.use_body_style();
    print_list_lines(list_box(kListId), out);
}

void Messages_Dialog::edit_selected() {
    const TListBox* list = list_box(kListId);
    const int selected = list == nullptr ? LB_ERR : list->GetSelIndex();
    const Qx_Message* message = selected == LB_ERR ? nullptr : message_at(selected);
    UI_Specific_Support* support = specific_support();
    if (message == nullptr || project_ == nullptr || support == nullptr) {
        return;
    }
    // A message stores only the id of its component, which is loaded when needed. If it cannot be
    // loaded, nothing happens.
    const Qx_Ref<Qx_Component> component = project_->load_component(message->component_id);
    if (!component) {
        return;
    }
    support->edit_component(*component, this);
}

void Messages_Dialog::delete_selected() {
    TListBox* list = list_box(kListId);
    const int selected = list == nullptr ? LB_ERR : list->GetSelIndex();
    const Qx_Message* message = selected == LB_ERR ? nullptr : message_at(selected);
    if (message == nullptr || project_ == nullptr) {
        return;
    }
    // The reference is held until the end, so the component stays valid while can_edit examines
    // it.
    const Qx_Ref<Qx_Component> component = project_->load_component(message->component_id);
    if (component && can_edit(*component)) {
        // Both removals use the same index to keep messages and lines paired. The message pointer
        // must not be used after this call, since the derived class may free the message.
        delete_message(selected);
        list->DeleteString(selected);
    }
}

// --- Usage_Msg_Dialog

Usage_Msg_Dialog::Usage_Msg_Dialog(std::unique_ptr<W_TList<Qx_Message>> messages,
                                   Qx_Project* project, TWindow* parent, const char* title)
    : Messages_Dialog(project, parent, kMessagesId, title), messages_(std::move(messages)) {
    on_command(CM_HELP, [this] { show_help_topic(this, kHelpContext); });
}

bool Usage_Msg_Dialog::EvInitDialog() {
    // Running the base first works even with a null message list, because message_count then
    // answers 0 and the box stays empty.
    Messages_Dialog::EvInitDialog();
    if (messages_ == nullptr) {
        show_error_code(kOutOfMemoryCode);
        PostMessage(WM_CLOSE);
    }
    return true;
}

void Usage_Msg_Dialog::delete_message(int index) {
    if (messages_ != nullptr) {
        // The removed message is no longer in the list, so it is freed here.
        delete messages_->remove_at(index);
    }
}

int Usage_Msg_Dialog::message_count() const {
    // A null list counts as empty, which keeps the base class from asking for messages.
    return messages_ == nullptr ? 0 : messages_->count();
}

Qx_Message* Usage_Msg_Dialog::message_at(int index) const {
    return messages_ == nullptr ? nullptr : messages_->item_at(index);
}
