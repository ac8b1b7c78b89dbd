#pragma once

#include "platform/gdi/Gdi_Types.h"
#include "platform/ui/TControl.h"
#include "platform/ui/TWindow.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QDialog;
struct Res_Dialog;
namespace gdi {
class Dc;
}

// A dialog built from its template: caption and controls come from the resource, laid out
// by the rules of Res_Dialog_Template.h. Derived dialogs read and set their controls by id
// and add handlers to the response table in their constructor or EvInitDialog.
//
// Life: construct, then Execute (modal, through the dialog runner) or Create and
// ShowWindow (modeless). CloseWindow (result) ends it: the result is kept, a modal run
// returns it, a modeless dialog is hidden. OK asks CanClose first; Cancel never does.
class TDialog : public TWindow {
public:
    TDialog(TWindow* parent, int resource_id);
    // A dialog from a template that is not in the resource table (kept by the caller).
    TDialog(TWindow* parent, const Res_Dialog& res);
    ~TDialog() override;

    int ResourceId() const { return resource_id_; }
    const Res_Dialog* resource() const { return template_; }

    // Runs the dialog modally through the installed runner and answers its result.
    int Execute();
    // Makes the window and its controls and calls SetupWindow, which calls EvInitDialog.
    bool Create() override;
    void SetupWindow() override;
    virtual bool EvInitDialog();
    // Makes the dialog as a plain widget inside parent (a form in a frame's child window)
    // instead of a window of its own; otherwise as Create.
    bool create_embedded(QWidget* parent);
    // Called by CloseWindow after the result is kept, instead of hiding a modeless dialog:
    // the holder of an embedded form closes its window here.
    void set_close_handler(std::function<void(int result)> handler) {
        close_handler_ = std::move(handler);
    }

    virtual void CmOk();
    virtual void CmCancel();
    void CloseWindow(int result = IDCANCEL) override;
    bool IsEnded() const { return ended_; }
    int Result() const { return result_; }

    // Unhandled clicks of IDOK and IDCANCEL go to CmOk and CmCancel.
    bool EvCommand(unsigned id, unsigned notify) override;

    // Controls by id; null when the template has no such control or it is of another kind.
    TControl* control(int id) const;
    TEdit* edit(int id) const { return dynamic_cast<TEdit*>(control(id)); }
    TStatic* static_text(int id) const { return dynamic_cast<TStatic*>(control(id)); }
    TButton* button(int id) const { return dynamic_cast<TButton*>(control(id)); }
    TListBox* list_box(int id) const { return dynamic_cast<TListBox*>(control(id)); }
    TComboBox* combo_box(int id) const { return dynamic_cast<TComboBox*>(control(id)); }
    TScrollBar* scroll_bar(int id) const { return dynamic_cast<TScrollBar*>(control(id)); }
    const std::vector<std::unique_ptr<TControl>>& controls() const { return controls_; }

    std::string GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const char* text);
    unsigned GetDlgItemInt(int id, bool* translated) const;
    void SetDlgItemInt(int id, unsigned value);
    void EnableCtl(int id, bool enable);
    void ShowCtl(int id, bool show);
    void FocusCtl(int id);

    // Painting of the dialog's client area, in client coordinates, after the controls' own
    // backgrounds: what a dialog draws into a black frame shows through it. `rect` is the
    // part to repaint. The base draws nothing.
    virtual void Paint(gdi::Dc& dc, bool erase, const gdi::Rect& rect);
    // The rectangle of a control in the dialog's client coordinates (right and bottom
    // exclusive); empty for no such control or one not made yet.
    gdi::Rect control_rect(int id) const;
    // Asks for a repaint of part of the client area; erase clears it to the background first.
    void InvalidateRect(const gdi::Rect& rect, bool erase);

    // The modal loop of the program's runner, set while it runs.
    void set_modal_widget(QDialog* dialog) { modal_ = dialog; }

protected:
    QWidget* make_widget(QWidget* parent_widget) override;

private:
    void build_controls(QDialog* dialog);
    void build_form(QDialog* dialog);
    TControl* frame_control(int id) const;

    int resource_id_;
    const Res_Dialog* template_;
    std::vector<std::unique_ptr<TControl>> controls_;
    bool ended_ = false;
    int result_ = IDCANCEL;
    QDialog* modal_ = nullptr;
    std::function<void(int)> close_handler_;
};
