#pragma once

#include <iosfwd>
#include <memory>
#include <string>

class Qx_Job_Status;
class Qx_Project;
class Qx_Text_Formatter;
class TWindow;
class UI_Print_Operation;
class UI_Print_Options;
class W_Printer;

// The frame every printout shares: run asks for the options, then sends the report to the
// destination the print options name (0 printer, 1 RTF file, 2 HTML pages; any other value
// does nothing), through the formatter the subclass makes for it, under a job status. The
// project's modified mark is the same after run as before, whatever happens.
//
// The RTF file is written whole or not at all: a file that cannot be opened is reported
// ("Unable to open the output file.", its path and the system's reason) and cancels the
// printout; one that could not be written to the end (a full disk) is reported as "Disk full."
// with its path and removed. A report written ends with one message that names its file. A
// stopped job keeps what was written.
class UI_Build_Printout {
public:
    // A target file: the default name is name + n + suffix, the first free n.
    struct Filename_Info {
        std::string name;
        std::string suffix;            // with its dot
        std::string default_extension; // without the dot
        std::string filter;            // ";"-separated
    };

    static constexpr int kJobStatusTemplate = 288;
    static constexpr int kCannotOpenText = 1009;
    static constexpr int kDiskFullCode = 5;

    // Everything is borrowed and outlives the printout.
    UI_Build_Printout(Qx_Project& project, W_Printer& printer, TWindow* parent,
                      UI_Print_Options& print_options);
    UI_Build_Printout(const UI_Build_Printout&) = delete;
    UI_Build_Printout& operator=(const UI_Build_Printout&) = delete;
    virtual ~UI_Build_Printout();

    virtual void run();
    // The path to write: the one chosen in the save dialog; after a Cancel (which sets
    // cancelled) the proposed name.
    virtual std::string ask_file_name(const Filename_Info& info);
    virtual void print_to_printer();
    virtual void write_rtf();
    virtual void write_html();
    // Shows the options; sets cancelled when the user cancels.
    virtual void run_options() = 0;
    // Writes the report; file_name is the RTF file (pictures go beside it), else null.
    virtual void build(Qx_Text_Formatter& formatter, Qx_Job_Status& status,
                       const std::string* file_name) = 0;
    // A new formatter for the destination, or null (nothing is then written).
    virtual std::unique_ptr<Qx_Text_Formatter> make_print_formatter(UI_Print_Operation& op) = 0;
    virtual std::unique_ptr<Qx_Text_Formatter> make_rtf_formatter(std::ostream& out) = 0;
    virtual std::unique_ptr<Qx_Text_Formatter> make_html_formatter(const std::string& path) = 0;

    static Filename_Info rtf_file_info();
    static Filename_Info html_file_info();

    bool cancelled() const { return cancelled_; }

protected:
    // Runs build under a job-status window over the disabled parent.
    void build_under_status(Qx_Text_Formatter& formatter, const std::string* file_name);
    // A message box over the parent with OK, the caption of caption_id and icon.
    void show_file_message(const std::string& text, unsigned caption_id, unsigned icon) const;

    Qx_Project& project_;
    TWindow* parent_;
    W_Printer& printer_;
    bool cancelled_ = false;
    UI_Print_Options& print_options_;
};
