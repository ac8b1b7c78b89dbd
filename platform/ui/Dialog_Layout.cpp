#include "platform/ui/Dialog_Layout.h"

#include "platform/ui/Win_Defs.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using K = Res_Control_Kind;

// A column span that reaches the right edge of the grid.
constexpr int kToRightEdge = -1;

bool is_push_button(K kind) {
    return kind == K::push_button || kind == K::default_button;
}

bool stretches(K kind) {
    return kind == K::list_box || kind == K::multiline_edit || kind == K::black_frame;
}

// A control that shares the row of the static text before it.
bool follows_label(K kind) {
    return kind == K::edit || kind == K::combo_box || kind == K::static_text;
}

// The role of a button in the button box; NoRole for the other command buttons.
QDialogButtonBox::ButtonRole box_role(int id) {
    switch (id) {
    case res_button::ok:
    case res_button::done:
        return QDialogButtonBox::AcceptRole;
    case res_button::cancel:
        return QDialogButtonBox::RejectRole;
    case res_button::help:
    case IDHELP: // the platform's own Help id, which some templates keep
        return QDialogButtonBox::HelpRole;
    default:
        return QDialogButtonBox::NoRole;
    }
}

} // namespace

int title_bar_width(const QWidget& window) {
    // The close box and the system menu, with the frame's margins.
    constexpr int kTitleBarButtons = 120;
    QFont title_font = window.font();
    title_font.setBold(true);
    return QFontMetrics(title_font).horizontalAdvance(window.windowTitle()) + kTitleBarButtons;
}

Dialog_Layout::Dialog_Layout(QDialog* dialog) {
    auto* outer = new QVBoxLayout(dialog);
    // The dialog is always as large as its content needs, and only that large.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    auto* body = new QHBoxLayout();
    outer->addLayout(body, 1);
    auto* grid = new QGridLayout();
    grid->setColumnStretch(1, 1);
    body->addLayout(grid, 1);
    frames_[0].grid = grid;
    commands_ = new QVBoxLayout();
    body->addLayout(commands_);
    buttons_ = new QDialogButtonBox(dialog);
    outer->addWidget(buttons_);
}

Dialog_Layout::Frame& Dialog_Layout::frame_of(int frame_id) {
    const auto found = frames_.find(frame_id);
    // A frame the template does not define is the dialog itself.
    return found != frames_.end() ? found->second : frames_[0];
}

void Dialog_Layout::place(const Res_Control& res, QWidget* widget) {
    if (is_push_button(res.kind) && res.frame == 0) {
        place_button(res, widget);
        return;
    }
    Frame& frame = frame_of(res.frame);
    place_in_grid(frame, res, widget);
    if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        auto* inner = new QGridLayout(box);
        inner->setColumnStretch(1, 1);
        frames_[res.id].grid = inner;
    }
}

void Dialog_Layout::place_button(const Res_Control& res, QWidget* widget) {
    auto* button = qobject_cast<QPushButton*>(widget);
    const QDialogButtonBox::ButtonRole role = box_role(res.id);
    if (button != nullptr && role != QDialogButtonBox::NoRole) {
        buttons_->addButton(button, role);
        return;
    }
    command_buttons_.push_back(widget);
}

void Dialog_Layout::place_in_grid(Frame& frame, const Res_Control& res, QWidget* widget) {
    QGridLayout* grid = frame.grid;
    int row = res.cell.row;
    if (row >= 0) {
        grid->addWidget(widget, row, res.cell.column, res.cell.row_span, res.cell.column_span);
        frame.next_row = std::max(frame.next_row, row + res.cell.row_span);
        frame.pending_label = nullptr;
    } else if (frame.pending_label != nullptr && follows_label(res.kind)) {
        row = frame.pending_row;
        grid->addWidget(widget, row, 1);
        if (frame.pending_label->text().contains(QLatin1Char('&'))) {
            frame.pending_label->setBuddy(widget);
        }
        frame.pending_label = nullptr;
    } else {
        row = frame.next_row++;
        if (res.kind == K::static_text) {
            grid->addWidget(widget, row, 0);
            frame.pending_label = qobject_cast<QLabel*>(widget);
            frame.pending_row = row;
        } else {
            grid->addWidget(widget, row, 0, 1, kToRightEdge);
            frame.pending_label = nullptr;
        }
    }
    if (stretches(res.kind)) {
        grid->setRowStretch(row, 1);
        content_stretches_ = true;
    }
}

// Command buttons stand in one column beside content that stretches to any height. Beside
// content that does not, a column taller than the content would leave a blank band under
// it, so the buttons take as many columns as keep them within the content's height.
void Dialog_Layout::place_commands() {
    const int count = static_cast<int>(command_buttons_.size());
    if (count == 0) {
        return;
    }
    int rows = count;
    if (!content_stretches_) {
        const int spacing = std::max(0, frames_[0].grid->verticalSpacing());
        int button = 1;
        for (QWidget* w : command_buttons_) {
            button = std::max(button, w->sizeHint().height());
        }
        const int content = frames_[0].grid->sizeHint().height();
        rows = std::clamp((content + spacing) / (button + spacing), 1, count);
        const int columns = (count + rows - 1) / rows;
        rows = (count + columns - 1) / columns;
    }
    auto* grid = new QGridLayout();
    for (int i = 0; i < count; ++i) {
        grid->addWidget(command_buttons_[static_cast<std::size_t>(i)], i % rows, i / rows);
    }
    commands_->addLayout(grid);
    commands_->addStretch(1);
}

void Dialog_Layout::finish() {
    place_commands();
    if (buttons_->buttons().isEmpty()) {
        buttons_->hide();
    }
}
