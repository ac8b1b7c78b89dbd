/*
 * Stands in for the user: code that opens a dialog or box through the installed Ui_Driver gets its
 * answer from queues filled beforehand. The constructor installs the driver and the destructor
 * puts the former one back. Expectations are queued first, and the program's calls then take them
 * in first-in, first-out order, from separate queues for message boxes, for each dialog id and for
 * each kind of common dialog. Dialog scripts act through Dialog_Player, which reports what it
 * cannot do to the driver's failure handler. check_done belongs at the end, when a filled queue
 * means something never happened.
 */
#include "platform/ui/Script_Ui_Driver.h"

#include "platform/codepage/Cp1252.h"
#include "platform/ui/TDialog.h"
#include "platform/ui/TTab_Control.h"
#include "platform/ui/Win_App.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QRect>

void Dialog_Player::pump() {
    win_app::deliver_posted();
}

void Dialog_Player::fail(const std::string& what) {
    driver_.fail("dialog " + std::to_string(dialog_.ResourceId()) + ": " + what);
}

void Dialog_Player::type(int id, const char* text) {
    if (TEdit* e = dialog_.edit(id)) {
        e->user_type(text);
    } else if (TComboBox* c = dialog_.combo_box(id)) {
        c->user_type(text);
    } else {
        fail("no edit field " + std::to_string(id));
    }
    pump();
}

void Dialog_Player::click(int id) {
    TButton* b = dialog_.button(id);
    if (b == nullptr) {
        fail("no button " + std::to_string(id));
    } else if (!b->IsWindowEnabled()) {
        fail("button " + std::to_string(id) + " is disabled");
    } else {
        b->user_click();
    }
    pump();
}

void Dialog_Player::select(int id, int index, bool extend) {
    if (TListBox* l = dialog_.list_box(id)) {
        l->user_select(index, extend);
    } else {
        fail("no list box " + std::to_string(id));
    }
    pump();
}

void Dialog_Player::double_click(int id, int index) {
    if (TListBox* l = dialog_.list_box(id)) {
        l->user_double_click(index);
    } else {
        fail("no list box " + std::to_string(id));
    }
    pump();
}

void Dialog_Player::select_combo(int id, int index) {
    if (TComboBox* c = dialog_.combo_box(id)) {
        c->user_select(index);
    } else {
        fail("no combo box " + std::to_string(id));
    }
    pump();
}

// The cast gives null both for an unknown id and for a control of another kind, so both end in the
// same failure.
void Dialog_Player::select_page(int id, int page) {
    // the dialog's control table holds TControl*
    if (auto* tab = dynamic_cast<TTab_Control*>(dialog_.control(id))) {
        tab->user_select_page(page);
    } else {
        fail("no tab control " + std::to_string(id));
    }
    pump();
}

// Enter goes to the dialog's hook first; when the dialog does not take it, it presses the
// default button.
void Dialog_Player::press_enter() {
    if (!win_app::deliver_enter_key(dialog_)) {
        for (const auto& c : dialog_.controls()) {
            if (c->resource().kind == Res_Control_Kind::default_button) {
                static_cast<TButton*>(c.get())->user_click();
                break;
            }
        }
    }
    pump();
}

void Dialog_Player::focus(int id) {
    if (dialog_.control(id) == nullptr) {
        fail("no control " + std::to_string(id));
    }
    dialog_.FocusCtl(id);
    pump();
}

void Dialog_Player::expect_message(const std::string& text, int answer) {
    driver_.expect_message(text, answer);
}

void Dialog_Player::expect_message_enter(const std::string& text) {
    driver_.enter_on_message(text);
}

// The driver in place is remembered before this one replaces it. Nested drivers must be destroyed
// in reverse order of creation, or set_ui_driver would be handed one that no longer exists.
Script_Ui_Driver::Script_Ui_Driver(Failure_Handler on_failure)
    : on_failure_(std::move(on_failure)), previous_(&ui_driver()) {
    set_ui_driver(this);
}

Script_Ui_Driver::~Script_Ui_Driver() {
    set_ui_driver(previous_);
}

// Scripts for one id queue up: with two queued, the first run of that dialog plays the first and
// the second run the other.
void Script_Ui_Driver::script(int dialog_id, Dialog_Script steps) {
    scripts_[dialog_id].push_back(std::move(steps));
}

void Script_Ui_Driver::expect_message(const std::string& text, int answer) {
    messages_.push_back({text, answer});
}

void Script_Ui_Driver::enter_on_message(const std::string& text) {
    messages_.push_back({text, IDOK, true});
}

// Shows the box without exec(), which would block until someone closed it: the key event is sent
// straight to the focused widget and posted messages are delivered by hand. Whether the box closed
// is read before hide(), after which any box would look closed.
int Script_Ui_Driver::press_enter_on_box(TWindow* owner, const std::string& text,
                                         const std::string& caption) {
    QWidget* owner_widget = owner == nullptr ? nullptr : owner->widget();
    // A QPointer, as the window may be deleted while the key is handled; it then reads as null.
    QPointer<QWidget> was_active = QApplication::activeWindow();
    QMessageBox box(owner_widget);
    box.setText(cp1252::to_qstring(text));
    box.setWindowTitle(cp1252::to_qstring(caption));
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.show();
    const QRect at = box.frameGeometry();
    boxes_shown_at_.push_back({at.left(), at.top(), at.width(), at.height()});
    QApplication::setActiveWindow(&box);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QWidget* receiver = box.focusWidget() != nullptr ? box.focusWidget() : &box;
    QApplication::sendEvent(receiver, &enter);
    win_app::deliver_posted();
    const bool closed = !box.isVisible();
    box.hide();
    QApplication::setActiveWindow(was_active);
    if (!closed) {
        fail("message box \"" + text + "\" still open after Enter");
        return IDCANCEL;
    }
    return IDOK;
}

void Script_Ui_Driver::answer_file(std::optional<std::string> path) {
    files_.push_back(std::move(path));
}

void Script_Ui_Driver::answer_folder(std::optional<std::string> path) {
    folders_.push_back(std::move(path));
}

void Script_Ui_Driver::answer_colour(std::optional<Win_Colour> colour) {
    colours_.push_back(colour);
}

void Script_Ui_Driver::answer_font(std::optional<Font_Request> font) {
    fonts_.push_back(std::move(font));
}

// Queues emptied by run_modal stay in the map, hence the test for empty. The queues are read and
// not cleared, so a second call reports the same leftovers again.
void Script_Ui_Driver::check_done() {
    for (const auto& [id, queue] : scripts_) {
        if (!queue.empty()) {
            fail("script for dialog " + std::to_string(id) + " never ran");
        }
    }
    for (const Expected_Message& m : messages_) {
        fail("expected message never shown: " + m.text);
    }
    if (!files_.empty() || !folders_.empty() || !colours_.empty() || !fonts_.empty()) {
        fail("common-dialog answers left over");
    }
}

int Script_Ui_Driver::run_modal(TDialog& dialog) {
    dialogs_run_.push_back(dialog.ResourceId());
    auto it = scripts_.find(dialog.ResourceId());
    if (it == scripts_.end() || it->second.empty()) {
        fail("unexpected dialog " + std::to_string(dialog.ResourceId()));
        return IDCANCEL;
    }
    // The script leaves the queue before it plays: if its steps open the same dialog again, that
    // inner run takes the next script instead of this one.
    Dialog_Script steps = std::move(it->second.front());
    it->second.pop_front();
    if (!dialog.Create()) {
        fail("dialog " + std::to_string(dialog.ResourceId()) + " has no template");
        return IDCANCEL;
    }
    win_app::deliver_posted();
    Dialog_Player player(*this, dialog);
    // Creation or the messages after it may already have ended the dialog; the script is then
    // skipped and the dialog's result still returned.
    if (!dialog.IsEnded()) {
        steps(player);
    }
    if (!dialog.IsEnded()) {
        fail("dialog " + std::to_string(dialog.ResourceId()) + " still open after its script");
        return IDCANCEL;
    }
    return dialog.Result();
}

int Script_Ui_Driver::message_box(TWindow* owner, const std::string& text,
                                  const std::string& caption, unsigned /*style*/) {
    messages_shown_.push_back(text);
    if (messages_.empty()) {
        fail("unexpected message box \"" + caption + "\": " + text);
        return IDCANCEL;
    }
    // Copied before pop_front, which destroys the queued entry. An entry whose text does not match
    // is used up too, so one wrong box does not leave it waiting for the next.
    const Expected_Message expected = messages_.front();
    messages_.pop_front();
    if (expected.text != text) {
        fail("message box \"" + text + "\" where \"" + expected.text + "\" was expected");
        return IDCANCEL;
    }
    return expected.by_enter ? press_enter_on_box(owner, text, caption) : expected.answer;
}

bool Script_Ui_Driver::folder_dialog(TWindow* /*owner*/, Folder_Request& request) {
    // Recorded before the answer is written in, so the log keeps what the program asked for.
    folder_requests_.push_back(request);
    // An empty queue is a failure, while a queued nullopt is a cancel the script asked for; both
    // answer false and leave the request's folder as it was.
    if (folders_.empty()) {
        fail("unexpected folder browser: " + request.title);
        return false;
    }
    const std::optional<std::string> answer = folders_.front();
    folders_.pop_front();
    if (!answer) {
        return false;
    }
    request.folder = *answer;
    return true;
}

bool Script_Ui_Driver::file_dialog(TWindow* /*owner*/, File_Dialog_Request& request) {
    file_requests_.push_back(request);
    // The watcher runs even when no answer is queued, so it sees an unexpected dialog as well.
    if (file_watcher_) {
        file_watcher_(request);
    }
    if (files_.empty()) {
        fail("unexpected file dialog: " + request.title);
        return false;
    }
    const std::optional<std::string> answer = files_.front();
    files_.pop_front();
    if (!answer) {
        return false;
    }
    request.file_name = *answer;
    return true;
}

bool Script_Ui_Driver::colour_dialog(TWindow* /*owner*/, Colour_Request& request) {
    colour_requests_.push_back(request);
    if (colours_.empty()) {
        fail("unexpected colour dialog");
        return false;
    }
    const std::optional<Win_Colour> answer = colours_.front();
    colours_.pop_front();
    if (!answer) {
        return false;
    }
    request.colour = *answer;
    return true;
}

bool Script_Ui_Driver::font_dialog(TWindow* /*owner*/, Font_Request& request) {
    if (fonts_.empty()) {
        fail("unexpected font dialog");
        return false;
    }
    const std::optional<Font_Request> answer = fonts_.front();
    fonts_.pop_front();
    if (!answer) {
        return false;
    }
    // The whole request is replaced here, where the other common dialogs fill in one field.
    request = *answer;
    return true;
}
