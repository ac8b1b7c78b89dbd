#pragma once

#include "bridge/to_model/Planning_Db_Helpers.h"

#include <cstdint>
#include <optional>
#include <string>

class TComboBox;
class TDialog;

namespace fw {

// Hides a conversion window while it asks a question in a window of its own, and shows it
// again: the child window that holds the form in the frame, or the form's own window. Only
// a window that was shown is hidden and shown again.
class Form_Hidden {
public:
    explicit Form_Hidden(TDialog& form);
    ~Form_Hidden();
    Form_Hidden(const Form_Hidden&) = delete;
    Form_Hidden& operator=(const Form_Hidden&) = delete;

private:
    TDialog& form_;
    bool hidden_ = false;
};

// A combo box of a form as the project list the project check fills: project names with
// their PROJ_ID as item data.
class Combo_Project_List : public Project_List_Control {
public:
    explicit Combo_Project_List(TComboBox& combo) : combo_(combo) {}
    void enable() override;
    void clear() override;
    void add_item(const std::string& text, std::int32_t data) override;

private:
    TComboBox& combo_;
};

// The item data of the combo box's selection as a PROJ_ID; nullopt without a selection.
std::optional<std::int32_t> selected_project(const TComboBox& combo);

// What a conversion window does when it ends the program (the user abandoned it in the
// chooser, or its writing failed). Whoever opens the window hands one over (the frame, with
// Event_Loop_End); a window given none ends nothing.
class Program_End {
public:
    Program_End() = default;
    Program_End(const Program_End&) = delete;
    Program_End& operator=(const Program_End&) = delete;
    virtual ~Program_End() = default;
    virtual void end_program() = 0;
};

// Ends the program's event loop, as Exit does.
class Event_Loop_End : public Program_End {
public:
    void end_program() override;
};

// Shows a help page (html_help's command and data) in the browser; when none can be started,
// in the program's own help window, with one message that names the page's file.
void show_help(unsigned command, unsigned long data = 0);

} // namespace fw
