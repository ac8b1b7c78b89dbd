/*
 * Gives the conversion windows their shared helpers: hiding a form for the life of an object,
 * keeping project numbers as combo box item data, ending the event loop and showing help with a
 * fallback when no browser starts.
 */
#include "bridge/ui/Fw_Form_Support.h"

#include "bridge/Fw_Help.h"
#include "platform/process/Win_Process.h"
#include "platform/ui/Help_Window.h"
#include "platform/ui/TControl.h"
#include "platform/ui/TDialog.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_Defs.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QWidget>

namespace fw {
namespace {

// How long the opener may take to say that no browser could start.
constexpr int kBrowserVerdictMs = 3000;

QWidget* form_window(TDialog& form) {
    QWidget* widget = form.widget();
    if (widget == nullptr) {
        return nullptr;
    }
    // Inside the frame the visible window is the MDI child around the form; hiding the form alone
    // would leave that child standing empty.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(widget->parentWidget())) {
        return sub;
    }
    return widget;
}

} // namespace

Form_Hidden::Form_Hidden(TDialog& form) : form_(form) {
    if (QWidget* window = form_window(form); window != nullptr && window->isVisible()) {
        window->hide();
        hidden_ = true;
    }
}

Form_Hidden::~Form_Hidden() {
    // The window is looked up again because the form may have lost its widget meanwhile; the form
    // object itself must outlive this one.
    if (QWidget* window = form_window(form_); window != nullptr && hidden_) {
        window->show();
    }
}

void Combo_Project_List::enable() {
    combo_.EnableWindow(true);
}

void Combo_Project_List::clear() {
    combo_.ClearList();
}

void Combo_Project_List::add_item(const std::string& text, std::int32_t data) {
    const int index = combo_.AddString(text.c_str());
    // Going through uint32 avoids sign extension where the item data is wider: -1 is stored as
    // 0xFFFFFFFF, and selected_project reverses the casts to get -1 back.
    combo_.SetItemData(index, static_cast<std::uintptr_t>(static_cast<std::uint32_t>(data)));
}

std::optional<std::int32_t> selected_project(const TComboBox& combo) {
    const int index = combo.GetSelIndex();
    if (index < 0) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(combo.GetItemData(index)));
}

void Event_Loop_End::end_program() {
    // Only asks the loop to finish; control returns to the caller, whose remaining code still
    // runs.
    QApplication::exit(0);
}

void show_help(unsigned command, unsigned long data) {
    const std::string page = help_page(command, data);
    // An empty page ends the call silently, before any attempt to open it.
    if (page.empty() || open_document_waiting(page, kBrowserVerdictMs) == proc_status::ok) {
        return;
    }
    std::string text = "The browser could not be started to show the help page\n" + page;
    if (show_help_window(page)) {
        text += "\nThe page is shown in the program's own help window.";
    }
    static_cast<void>(MessageBox(nullptr, text.c_str(), "Ferrowind", MB_OK | MB_ICONINFORMATION));
}

} // namespace fw
