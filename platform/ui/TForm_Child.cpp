/*
 * Embeds a dialog as the client of an MDI child and ties their endings together through closing_.
 * A form that ends calls the handler, which closes the child; a close that starts at the child
 * reaches the form through CanClose.
 */
#include "platform/ui/TForm_Child.h"

#include <QMdiSubWindow>

TForm_Child::TForm_Child(TMDIFrame& frame, std::unique_ptr<TDialog> form)
    : TMDIChild(frame, form->resource() == nullptr ? "" : form->resource()->caption),
      form_(std::move(form)) {
    form_->set_close_handler([this](int /*result*/) {
        // Set before CloseWindow, whose close event asks CanClose: that then agrees without
        // calling CmCancel again.
        closing_ = true;
        CloseWindow();
    });
}

TForm_Child::~TForm_Child() {
    // The handler holds this, and form_ is destroyed only after this body has run.
    form_->set_close_handler(nullptr);
}

QWidget* TForm_Child::make_client(QWidget* parent_widget) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parent_widget)) {
        sub->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint);
        sub->setOption(QMdiSubWindow::RubberBandResize, false);
    }
    if (!form_->create_embedded(parent_widget)) {
        return TMDIChild::make_client(parent_widget);
    }
    return form_->widget();
}

bool TForm_Child::Create() {
    if (!TMDIChild::Create()) {
        return false;
    }
    if (QMdiSubWindow* sub = sub_window()) {
        sub->adjustSize();
        sub->setFixedSize(sub->sizeHint());
    }
    return true;
}

bool TForm_Child::CanClose() {
    // The close box of the child is the form's Cancel; the form ends and closes the child.
    if (!closing_ && !form_->IsEnded()) {
        form_->CmCancel();
        // CmCancel is virtual: if an override leaves the form running, this is false and the child
        // stays open.
        return closing_ || form_->IsEnded();
    }
    return true;
}

bool TForm_Child::EvCommand(unsigned id, unsigned notify) {
    return form_->EvCommand(id, notify) || TMDIChild::EvCommand(id, notify);
}
