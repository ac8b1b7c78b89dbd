#include "platform/ui/TDialog.h"

#include "platform/codepage/Cp1252.h"
#include "platform/gdi/Painter_Dc.h"
#include "platform/ui/Dialog_Layout.h"
#include "platform/ui/Form_Layout.h"
#include "platform/ui/TTab_Control.h"
#include "platform/ui/Ui_Driver.h"
#include "resources/Res_Dialog_Template.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDialog>
#include <QEvent>
#include <QFont>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QSpacerItem>

#include <cassert>

namespace {

// The dialog window: closing it from the title bar or with Escape is Cancel. The dialog is
// found by its serial, so a late event after the dialog went reaches nobody.
class Dialog_Widget : public QDialog {
public:
    Dialog_Widget(TDialog* owner, QWidget* parent) : QDialog(parent), owner_(owner->serial()) {}

    void reject() override {
        if (TWindow* owner = window_of_serial(owner_)) {
            owner->EvCommand(IDCANCEL, BN_CLICKED);
        }
    }

    // A dialog laid out by its layout is kept wide enough for its whole title, whichever
    // title it gets later; a form keeps the size it was drawn at.
    void keep_title_room() {
        auto* box = qobject_cast<QBoxLayout*>(layout());
        if (box == nullptr) {
            return;
        }
        const int wanted = title_bar_width(*this);
        if (title_room_ == nullptr) {
            title_room_ = new QSpacerItem(wanted, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
            box->addItem(title_room_);
        } else {
            title_room_->changeSize(wanted, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
        }
        box->invalidate();
    }

protected:
    void changeEvent(QEvent* event) override {
        QDialog::changeEvent(event);
        if (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::FontChange) {
            keep_title_room();
        }
    }

    void paintEvent(QPaintEvent* event) override {
        QDialog::paintEvent(event);
        // the window list holds TWindow*
        auto* owner = dynamic_cast<TDialog*>(window_of_serial(owner_));
        if (owner == nullptr) {
            return;
        }
        gdi::Painter_Dc dc(this);
        const QRect r = event->rect();
        owner->Paint(dc, false, gdi::Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1});
    }

    // Clicks on the dialog itself and on the controls that let them through (black frames).
    void mousePressEvent(QMouseEvent* event) override {
        TWindow* owner = window_of_serial(owner_);
        if (owner == nullptr || event->button() != Qt::LeftButton) {
            QDialog::mousePressEvent(event);
            return;
        }
        const QPoint at = event->position().toPoint();
        owner->HandleMessage(WM_LBUTTONDOWN, MK_LBUTTON, make_lparam(at.x(), at.y()));
    }

private:
    std::uint64_t owner_;
    QSpacerItem* title_room_ = nullptr; // owned by the layout
};

std::unique_ptr<TControl> make_control(TDialog* dialog, const Res_Control& res) {
    switch (res.kind) {
    case Res_Control_Kind::static_text:
        return std::make_unique<TStatic>(dialog, res);
    case Res_Control_Kind::edit:
    case Res_Control_Kind::multiline_edit:
        return std::make_unique<TEdit>(dialog, res);
    case Res_Control_Kind::list_box:
        return std::make_unique<TListBox>(dialog, res);
    case Res_Control_Kind::combo_box:
        return std::make_unique<TComboBox>(dialog, res);
    case Res_Control_Kind::group_box:
        return std::make_unique<TGroupBox>(dialog, res);
    case Res_Control_Kind::black_frame:
        return std::make_unique<TFrame>(dialog, res);
    case Res_Control_Kind::h_scroll_bar:
        return std::make_unique<TScrollBar>(dialog, res);
    case Res_Control_Kind::tab_control:
        return std::make_unique<TTab_Control>(dialog, res);
    default:
        return std::make_unique<TButton>(dialog, res);
    }
}

} // namespace

TDialog::TDialog(TWindow* parent, int resource_id)
    : TWindow(parent, resource_id), resource_id_(resource_id),
      template_(find_dialog_template(resource_id)) {}

TDialog::TDialog(TWindow* parent, const Res_Dialog& res)
    : TWindow(parent, res.id), resource_id_(res.id), template_(&res) {}

TDialog::~TDialog() {
    // Controls go before the dialog widget that owns their widgets.
    controls_.clear();
}

int TDialog::Execute() {
    return ui_driver().run_modal(*this);
}

QWidget* TDialog::make_widget(QWidget* parent_widget) {
    if (template_ == nullptr) {
        return nullptr;
    }
    auto* dialog = new Dialog_Widget(this, parent_widget);
    dialog->setWindowTitle(cp1252::to_qstring(template_->caption));
    // A dialog frame: title, system menu and close box only. The window manager reads the
    // missing maximise button and, with the fixed size the layout sets, offers no resizing.
    // Some managers draw a fixed row of title buttons whatever a window asks for (openbox
    // does for every dialog): there the maximise button shows but does nothing, and minimise
    // takes the program's frame down with the dialog. No window flag removes them there, with
    // or without the system menu, and a tool window (a utility type) keeps them too.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    return dialog;
}

bool TDialog::Create() {
    ended_ = false;
    result_ = IDCANCEL;
    return TWindow::Create();
}

bool TDialog::create_embedded(QWidget* parent) {
    if (IsCreated()) {
        return true;
    }
    ended_ = false;
    result_ = IDCANCEL;
    QWidget* made = make_widget(parent);
    if (made == nullptr) {
        return false;
    }
    made->setWindowFlags(Qt::Widget);
    set_widget(made);
    SetupWindow();
    return true;
}

void TDialog::SetupWindow() {
    auto* dialog = qobject_cast<QDialog*>(widget());
    if (template_->width > 0) {
        build_form(dialog);
    } else {
        build_controls(dialog);
    }
    EvInitDialog();
}

bool TDialog::EvInitDialog() {
    return true;
}

void TDialog::build_controls(QDialog* dialog) {
    assert(dialog != nullptr);
    Dialog_Layout layout(dialog);
    QButtonGroup* radio_group = nullptr;
    Res_Control_Kind previous = Res_Control_Kind::group_box;
    for (const Res_Control& res : template_->controls) {
        auto control = make_control(this, res);
        if (!control->Create()) {
            continue;
        }
        layout.place(res, control->widget());
        if (res.kind == Res_Control_Kind::radio_button) {
            if (radio_group == nullptr || (res.style & res_style::group) != 0 ||
                previous != Res_Control_Kind::radio_button) {
                radio_group = new QButtonGroup(dialog);
            }
            static_cast<TButton*>(control.get())->join_group(radio_group);
        }
        previous = res.kind;
        controls_.push_back(std::move(control));
    }
    layout.finish();
    // make_widget made it
    if (auto* made = dynamic_cast<Dialog_Widget*>(dialog)) {
        made->keep_title_room();
    }
}

void TDialog::build_form(QDialog* dialog) {
    assert(dialog != nullptr);
    dialog->setFixedSize(twips_to_pixels(template_->width), twips_to_pixels(template_->height));
    // The places were measured for the small dialog font.
    QFont font = dialog->font();
    font.setPointSizeF(form_font_points);
    dialog->setFont(font);
    QButtonGroup* radio_group = nullptr;
    Res_Control_Kind previous = Res_Control_Kind::group_box;
    for (const Res_Control& res : template_->controls) {
        auto control = make_control(this, res);
        if (!control->Create()) {
            continue;
        }
        place_on_form(res, control->widget(), frame_control(res.frame));
        if (res.kind == Res_Control_Kind::radio_button) {
            if (radio_group == nullptr || (res.style & res_style::group) != 0 ||
                previous != Res_Control_Kind::radio_button) {
                radio_group = new QButtonGroup(dialog);
            }
            static_cast<TButton*>(control.get())->join_group(radio_group);
        }
        previous = res.kind;
        controls_.push_back(std::move(control));
    }
    for (const auto& control : controls_) {
        if (control->resource().kind == Res_Control_Kind::static_text) {
            fit_form_label(control->widget());
        }
    }
    for (const auto& control : controls_) {
        if (control->resource().kind == Res_Control_Kind::static_text) {
            align_form_label(control->widget());
        }
    }
}

TControl* TDialog::frame_control(int id) const {
    return id == 0 ? nullptr : control(id);
}

void TDialog::CmOk() {
    if (CanClose()) {
        CloseWindow(IDOK);
    }
}

void TDialog::CmCancel() {
    CloseWindow(IDCANCEL);
}

void TDialog::CloseWindow(int result) {
    ended_ = true;
    result_ = result;
    if (modal_ != nullptr) {
        modal_->done(result);
    } else if (close_handler_) {
        close_handler_(result);
    } else if (widget() != nullptr) {
        widget()->hide();
    }
}

bool TDialog::EvCommand(unsigned id, unsigned notify) {
    if (TWindow::EvCommand(id, notify)) {
        return true;
    }
    if (notify != BN_CLICKED) {
        return false;
    }
    if (id == static_cast<unsigned>(IDOK)) {
        CmOk();
        return true;
    }
    if (id == static_cast<unsigned>(IDCANCEL)) {
        CmCancel();
        return true;
    }
    return false;
}

TControl* TDialog::control(int id) const {
    for (const auto& c : controls_) {
        if (c->GetId() == id) {
            return c.get();
        }
    }
    return nullptr;
}

std::string TDialog::GetDlgItemText(int id) const {
    TControl* c = control(id);
    // the control table holds TControl*
    if (auto* e = dynamic_cast<TEdit*>(c)) {
        return e->GetText();
    }
    if (auto* s = dynamic_cast<TStatic*>(c)) {
        return s->GetText();
    }
    if (auto* b = dynamic_cast<TButton*>(c)) {
        return b->GetText();
    }
    if (auto* cb = dynamic_cast<TComboBox*>(c)) {
        return cb->GetText();
    }
    return {};
}

void TDialog::SetDlgItemText(int id, const char* text) {
    TControl* c = control(id);
    // the control table holds TControl*
    if (auto* e = dynamic_cast<TEdit*>(c)) {
        e->SetText(text);
    } else if (auto* s = dynamic_cast<TStatic*>(c)) {
        s->SetText(text);
    } else if (auto* b = dynamic_cast<TButton*>(c)) {
        b->SetText(text);
    } else if (auto* cb = dynamic_cast<TComboBox*>(c)) {
        cb->SetText(text);
    }
}

unsigned TDialog::GetDlgItemInt(int id, bool* translated) const {
    if (TEdit* e = edit(id)) {
        return e->GetUInt(translated);
    }
    if (translated != nullptr) {
        *translated = false;
    }
    return 0;
}

void TDialog::SetDlgItemInt(int id, unsigned value) {
    SetDlgItemText(id, std::to_string(value).c_str());
}

void TDialog::EnableCtl(int id, bool enable) {
    if (TControl* c = control(id)) {
        c->EnableWindow(enable);
    }
}

void TDialog::ShowCtl(int id, bool show) {
    if (TControl* c = control(id)) {
        c->ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
}

void TDialog::FocusCtl(int id) {
    if (TControl* c = control(id)) {
        c->SetFocus();
    }
}

void TDialog::Paint(gdi::Dc& /*dc*/, bool /*erase*/, const gdi::Rect& /*rect*/) {}

gdi::Rect TDialog::control_rect(int id) const {
    TControl* c = control(id);
    if (c == nullptr || c->widget() == nullptr || widget() == nullptr) {
        return {};
    }
    const QWidget* w = c->widget();
    const QPoint top_left = w->mapTo(widget(), QPoint(0, 0));
    return {top_left.x(), top_left.y(), top_left.x() + w->width(), top_left.y() + w->height()};
}

void TDialog::InvalidateRect(const gdi::Rect& rect, bool /*erase*/) {
    // Qt erases every repainted part to the background before a paint event.
    if (widget() != nullptr && !rect.is_empty()) {
        widget()->update(QRect(rect.left, rect.top, rect.width(), rect.height()));
    }
}
