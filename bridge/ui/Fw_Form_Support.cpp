#include "bridge/ui/Fw_Form_Support.h"

#include "platform/ui/TControl.h"
#include "platform/ui/TDialog.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QWidget>

namespace fw {
namespace {

QWidget* form_window(TDialog& form) {
    QWidget* widget = form.widget();
    if (widget == nullptr) {
        return nullptr;
    }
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
    QApplication::exit(0);
}

} // namespace fw
