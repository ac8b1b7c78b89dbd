#pragma once

#include "resources/Res_Dialog_Template.h"

#include <map>
#include <vector>

class QDialog;
class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

// How wide a window must be for the window manager to show its whole title beside the
// title bar's buttons: the title in the bold form of the window's font and room for the
// buttons.
int title_bar_width(const QWidget& window);

// Lays a dialog's controls out as its template says (see Res_Dialog_Template.h): one grid
// per frame, group boxes around their controls, command buttons in a column on the right,
// OK, Cancel, Done and Help in the button box at the bottom. Used once per dialog, while its
// controls are made in template order.
class Dialog_Layout {
public:
    explicit Dialog_Layout(QDialog* dialog);

    // Places the widget of a control made from res.
    void place(const Res_Control& res, QWidget* widget);
    // Ends the layout: the command buttons take their column (or columns, see
    // place_commands), empty parts go.
    void finish();

private:
    struct Frame {
        QGridLayout* grid = nullptr;
        int next_row = 0;
        QLabel* pending_label = nullptr; // a static text that started the current row
        int pending_row = -1;
    };

    Frame& frame_of(int frame_id);
    void place_in_grid(Frame& frame, const Res_Control& res, QWidget* widget);
    void place_button(const Res_Control& res, QWidget* widget);
    void place_commands();

    QVBoxLayout* commands_ = nullptr;
    std::vector<QWidget*> command_buttons_; // in template order
    bool content_stretches_ = false;        // a list, multi-line edit or black frame
    QDialogButtonBox* buttons_ = nullptr;
    std::map<int, Frame> frames_; // by group-box id; 0 is the dialog's own grid
};
