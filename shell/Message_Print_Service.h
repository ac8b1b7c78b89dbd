#pragma once

#include <memory>
#include <string>

class TWindow;

// A text formatter as the message and results dialogs print through it: a heading style, a
// body style, and lines of text.
class Message_Print_Target {
public:
    virtual ~Message_Print_Target() = default;
    virtual void use_section_heading_style() = 0;
    virtual void use_body_style() = 0;
    virtual void write_text(const std::string& line) = 0;
};

// One print job of a message list: asks the print-text options, then hands out the formatter
// for the job's pages. Ended when it is destroyed.
class Message_Print_Job {
public:
    virtual ~Message_Print_Job() = default;
    virtual Message_Print_Target& formatter() = 0;
};

// Where printing of message lists starts. `ask_print_options` runs the print-text options
// dialog (false when the user cancels); `start_job` answers null when no printer is there.
class Message_Print_Service {
public:
    virtual ~Message_Print_Service() = default;
    [[nodiscard]] virtual bool ask_print_options(TWindow* owner) = 0;
    virtual std::unique_ptr<Message_Print_Job> start_job(TWindow* owner) = 0;
    virtual void printer_setup(TWindow* owner) = 0;
};
