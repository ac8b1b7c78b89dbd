#pragma once

#include "reports/ui/UI_Build_Printout.h"

#include <cstdint>

class Qx_List;
class Qx_Pool_Item;
class Qx3_Diagram;
class Qx3_OSTN;
class Qx3_Project;
class UI3_Print_Drawers;
class UI3_User_Options;
template <class T> class Qx_TList;

// The printouts of the IDEF3 model: the whole project, one diagram with the scope the user
// picks, or a list of pool items, on the printer or as an RTF file. For the RTF file, a
// printout that knows the main window first writes a metafile picture of every process flow
// and OSTN into "images" beside the file, which the report refers to; without one no pictures
// are written.
class UI3_Build_Printout : public UI_Build_Printout {
public:
    // print_context: 0 pool list, 1 whole project, 2 process flow, 5 OSTN.
    static constexpr std::int32_t kPoolContext = 0;
    static constexpr std::int32_t kProjectContext = 1;
    static constexpr std::int32_t kFlowContext = 2;
    static constexpr std::int32_t kOstnContext = 5;

    // The diagram (may be null) and everything else are borrowed.
    UI3_Build_Printout(Qx3_Project& project, W_Printer& printer, TWindow* parent,
                       std::int32_t print_context, Qx3_Diagram* diagram);
    ~UI3_Build_Printout() override;

    void run_options() override;
    void build(Qx_Text_Formatter& formatter, Qx_Job_Status& status,
               const std::string* file_name) override;
    std::unique_ptr<Qx_Text_Formatter> make_print_formatter(UI_Print_Operation& op) override;
    std::unique_ptr<Qx_Text_Formatter> make_rtf_formatter(std::ostream& out) override;
    // The HTML pages are the publishing command's; this printout makes no formatter for them.
    std::unique_ptr<Qx_Text_Formatter> make_html_formatter(const std::string& path) override;

    // The window whose screen the pictures are measured on; null: no pictures.
    void set_main_window(TWindow* main_window) { main_window_ = main_window; }
    // What draws the printed pages' pictures (borrowed); null: the printed report has none.
    void set_print_drawers(UI3_Print_Drawers* drawers) { drawers_ = drawers; }

    // The folder of the RTF file the pictures go beside: the path up to its last "/", or "."
    // for a bare name.
    static std::string picture_folder(const std::string& file_name);

protected:
    void write_pictures(const std::string& file_name, Qx_Job_Status& status);

    Qx3_Project& project3_;
    UI3_User_Options& user_options_;
    Qx3_Diagram* diagram_;
    TWindow* main_window_ = nullptr;
    UI3_Print_Drawers* drawers_ = nullptr;
    std::int32_t print_context_;
};

// The printout of a list of pool items: only the items' report, whatever the scope says. An
// empty list ends it before any dialog.
class UI3_Pool_Printout : public UI3_Build_Printout {
public:
    // items is the caller's and outlives the printout.
    UI3_Pool_Printout(const Qx_List& items, Qx3_Project& project, W_Printer& printer,
                      TWindow* parent);
    ~UI3_Pool_Printout() override;

    void run_options() override;
    void build(Qx_Text_Formatter& formatter, Qx_Job_Status& status,
               const std::string* file_name) override;

private:
    const Qx_List& items_;
};

// The Print commands: each makes its printout, runs it and deletes it. main_window may be
// null (no pictures for the RTF file), and so may drawers (no pictures on printed pages).
void print_project(Qx3_Project& project, W_Printer& printer, TWindow* parent, TWindow* main_window,
                   UI3_Print_Drawers* drawers);
void print_diagram(Qx3_Diagram& diagram, W_Printer& printer, TWindow* parent, TWindow* main_window,
                   UI3_Print_Drawers* drawers);
void print_ostn(Qx3_OSTN& ostn, W_Printer& printer, TWindow* parent, TWindow* main_window,
                UI3_Print_Drawers* drawers);
void print_pool_list(const Qx_List& items, Qx3_Project& project, W_Printer& printer,
                     TWindow* parent, TWindow* main_window, UI3_Print_Drawers* drawers);
