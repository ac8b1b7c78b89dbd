#pragma once

#include "platform/ui/TWindow.h"

#include <QIcon>

#include <string>
#include <vector>

class QLabel;
class QStatusBar;
class QToolBar;
class TFrameWindow;

// The frame's status bar: text panes (gadgets) from left to right, and a hint text that
// covers them while a menu item or a button is highlighted.
class TStatusBar : public TWindow {
public:
    explicit TStatusBar(TFrameWindow& frame);

    // Adds a pane sized for chars average characters; answers its index.
    int add_text_gadget(int chars);
    void SetText(int pane, const char* text);
    std::string GetText(int pane) const;
    void set_pane_width(int pane, int pixels);
    int pane_width(int pane) const;
    int pane_count() const { return static_cast<int>(panes_.size()); }
    // Null or empty brings the panes back.
    void SetHintText(const char* text);
    std::string hint_text() const { return hint_; }

protected:
    QWidget* make_widget(QWidget* parent_widget) override;

private:
    QStatusBar* bar() const;
    std::vector<QLabel*> panes_;
    std::string hint_;
};

// A bar of command buttons (the gadget window). A button posts its command to the frame as
// a menu command would arrive; before it does, button_pressed lets a subclass mark the
// source. Buttons follow the command enablers of the frame.
class TGadgetWindow : public TWindow {
public:
    explicit TGadgetWindow(TFrameWindow& frame);

    void add_button(unsigned command, const QIcon& icon, const char* hint);
    void add_separator();
    void remove_all();
    std::vector<unsigned> commands() const;
    // What a click does; tests call it.
    void press(unsigned command);
    void update_buttons();
    bool is_enabled(unsigned command) const;

protected:
    QWidget* make_widget(QWidget* parent_widget) override;
    virtual void button_pressed(unsigned /*command*/) {}

private:
    QToolBar* bar() const;
    TFrameWindow& frame_;
};
