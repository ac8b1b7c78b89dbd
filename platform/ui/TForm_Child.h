#pragma once

#include "platform/ui/TDialog.h"
#include "platform/ui/TFrameWindow.h"

#include <memory>

// A form shown as a child window of an MDI frame: the child's client is the form itself
// (made from its template, laid out by position), and the child keeps the form's size: it
// cannot be resized, minimized or maximized. When the form ends (OK, Cancel, its own
// unload), the child closes; closing the child's window is the form's Cancel.
class TForm_Child : public TMDIChild {
public:
    TForm_Child(TMDIFrame& frame, std::unique_ptr<TDialog> form);
    ~TForm_Child() override;

    TDialog& form() const { return *form_; }
    bool Create() override;
    bool CanClose() override;
    bool EvCommand(unsigned id, unsigned notify) override;

protected:
    QWidget* make_client(QWidget* parent_widget) override;

private:
    std::unique_ptr<TDialog> form_;
    bool closing_ = false;
};
