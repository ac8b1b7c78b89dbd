/*
 * Wraps a Qt status bar and a Qt tool bar as windows of the frame. Neither class keeps a pointer
 * to its bar: bar() casts the window's widget on each call and gives null until that widget
 * exists, so gadgets and buttons can be added only after creation. A button carries its command
 * number as a property of its action. A click posts that number to the frame, and update_buttons
 * passes the same number to the frame's CommandEnable to set the button's look.
 */
#include "platform/ui/TGadgetWindow.h"

#include "platform/codepage/Cp1252.h"
#include "platform/ui/TFrameWindow.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>

namespace {

// add_button writes this property and the loops over the actions read it back; separators are
// given none, so those loops skip them first.
const char* const kCommandProperty = "kx_command";

} // namespace

// ---- TStatusBar ----

TStatusBar::TStatusBar(TFrameWindow& frame) : TWindow(&frame, 0) {}

QWidget* TStatusBar::make_widget(QWidget* parent_widget) {
    auto* bar = new QStatusBar(parent_widget);
    bar->setSizeGripEnabled(false);
    return bar;
}

QStatusBar* TStatusBar::bar() const {
    return qobject_cast<QStatusBar*>(widget());
}

// The index is the pane's place in panes_, which only grows here, so an index stays good once
// given. Without a widget no pane is made and the answer is -1, which the other pane calls ignore.
int TStatusBar::add_text_gadget(int chars) {
    QStatusBar* b = bar();
    if (b == nullptr) {
        return -1;
    }
    auto* pane = new QLabel(b);
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Left to itself, a QLabel guesses the format and would render a text such as "<b>" as markup.
    pane->setTextFormat(Qt::PlainText);
    pane->setMinimumWidth(QFontMetrics(pane->font()).averageCharWidth() * chars);
    // A pane added with addPermanentWidget would stay visible beside a temporary message, and the
    // hint could not cover it.
    b->addWidget(pane);
    panes_.push_back(pane);
    return static_cast<int>(panes_.size()) - 1;
}

void TStatusBar::SetText(int pane, const char* text) {
    if (pane >= 0 && pane < pane_count()) {
        panes_[static_cast<std::size_t>(pane)]->setText(
            cp1252::to_qstring(text == nullptr ? "" : text));
    }
}

std::string TStatusBar::GetText(int pane) const {
    if (pane < 0 || pane >= pane_count()) {
        return {};
    }
    return cp1252::from_qstring(panes_[static_cast<std::size_t>(pane)]->text());
}

void TStatusBar::set_pane_width(int pane, int pixels) {
    if (pane >= 0 && pane < pane_count()) {
        QLabel* label = panes_[static_cast<std::size_t>(pane)];
        // Equal minimum and maximum fix the width, so the layout can't stretch the pane;
        // pane_width reads the minimum back.
        label->setMinimumWidth(pixels);
        label->setMaximumWidth(pixels);
    }
}

int TStatusBar::pane_width(int pane) const {
    if (pane < 0 || pane >= pane_count()) {
        return 0;
    }
    return panes_[static_cast<std::size_t>(pane)]->minimumWidth();
}

void TStatusBar::SetHintText(const char* text) {
    // Stored before the widget is looked up, so hint_text answers with the latest hint even when
    // there is no bar to show it.
    hint_ = text == nullptr ? "" : text;
    QStatusBar* b = bar();
    if (b == nullptr) {
        return;
    }
    // The bar hides its panes while it shows a temporary message.
    if (hint_.empty()) {
        b->clearMessage();
    } else {
        b->showMessage(cp1252::to_qstring(hint_));
    }
}

// ---- TGadgetWindow ----

TGadgetWindow::TGadgetWindow(TFrameWindow& frame) : TWindow(&frame, 0), frame_(frame) {}

QWidget* TGadgetWindow::make_widget(QWidget* parent_widget) {
    auto* bar = new QToolBar(parent_widget);
    bar->setMovable(false);
    return bar;
}

QToolBar* TGadgetWindow::bar() const {
    return qobject_cast<QToolBar*>(widget());
}

void TGadgetWindow::add_button(unsigned command, const QIcon& icon, const char* hint) {
    QToolBar* b = bar();
    if (b == nullptr) {
        return;
    }
    const std::string tip = hint == nullptr ? "" : hint;
    QAction* action = b->addAction(icon, cp1252::to_qstring(tip));
    action->setProperty(kCommandProperty, command);
    action->setToolTip(cp1252::to_qstring(tip));
    // triggered comes from a click but not from setChecked, so update_buttons can change the check
    // without posting a command.
    QObject::connect(action, &QAction::triggered, [this, command] { press(command); });
    // The lambda holds its own copy of the tip, so the caller's hint text need not outlive this
    // call.
    QObject::connect(action, &QAction::hovered, [this, tip] { frame_.SetHintText(tip.c_str()); });
}

void TGadgetWindow::add_separator() {
    if (QToolBar* b = bar()) {
        b->addSeparator();
    }
}

void TGadgetWindow::remove_all() {
    if (QToolBar* b = bar()) {
        b->clear();
    }
}

std::vector<unsigned> TGadgetWindow::commands() const {
    std::vector<unsigned> out;
    if (QToolBar* b = bar()) {
        for (QAction* a : b->actions()) {
            if (!a->isSeparator()) {
                out.push_back(a->property(kCommandProperty).toUInt());
            }
        }
    }
    return out;
}

// The command is posted, as the button's notice would be, so it runs after the click.
void TGadgetWindow::press(unsigned command) {
    // Runs before the post, so whatever a subclass marks here is already set when the frame
    // handles the command.
    button_pressed(command);
    frame_.PostMessage(WM_COMMAND, static_cast<WPARAM>(command), 0);
}

void TGadgetWindow::update_buttons() {
    QToolBar* b = bar();
    if (b == nullptr) {
        return;
    }
    for (QAction* a : b->actions()) {
        if (a->isSeparator()) {
            continue;
        }
        TCommandEnabler enabler(a->property(kCommandProperty).toUInt());
        frame_.CommandEnable(enabler);
        a->setEnabled(enabler.enabled());
        // An action must be checkable before it can be checked, hence the order. Once a command
        // has been reported checked its button stays checkable, and later passes only switch the
        // check on or off.
        a->setCheckable(enabler.checked() || a->isCheckable());
        a->setChecked(enabler.checked());
    }
}

// Reads the state the action already has, without asking CommandEnable again. The first button
// with the command decides; an absent command counts as disabled.
bool TGadgetWindow::is_enabled(unsigned command) const {
    if (QToolBar* b = bar()) {
        for (QAction* a : b->actions()) {
            if (!a->isSeparator() && a->property(kCommandProperty).toUInt() == command) {
                return a->isEnabled();
            }
        }
    }
    return false;
}
