/*
 * Produces the IDEF3 reports. An entry function makes a printout as a local object, hands it the
 * main window and the drawers and runs it; the overrides here supply the options dialog, the
 * formatter for the chosen output and the report itself. What is printed depends on the shared
 * user options: build() reads the flag words and print_scope from them and picks one report
 * builder accordingly. A given file name makes the pictures come first, and an abort there stops
 * the report.
 */
#include "reports/ui/UI3_Build_Printout.h"

#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "model/Qx_Resource_Text.h"
#include "options/Options_File.h"
#include "options/UI3_User_Options.h"
#include "platform/gdi/Painter_Dc.h"
#include "publish/pictures/Diagram_Pictures.h"
#include "publish/vrml/UI3_Html_Formatter.h"
#include "reports/Qx3_Diagram_Reports.h"
#include "reports/Qx3_Pool_Reports.h"
#include "reports/RTF_Text_Formatter.h"
#include "reports/UI3_Print_Formatter.h"
#include "reports/ui/UI3_Print_Options_Dialog.h"
#include "reports/ui/UI3_Print_Pool_Options_Dialog.h"
#include "reports/ui/UI_Print_Operation.h"
#include "shell/Qx_Ui_Helpers.h"

#include <new>

namespace {

constexpr unsigned kStylePrefix = 6901;
constexpr const char* kPictureCounter = "Files #:";
constexpr const char* kPictureOperation = "Generating Image Files";

// The screen the pictures are measured on.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kScreenDpi = 96;

// print_scope codes of the diagram scopes.
constexpr std::int32_t kFlowDiagram = 2;
constexpr std::int32_t kFlowDecomps = 3;
constexpr std::int32_t kFlowHierarchy = 4;
constexpr std::int32_t kOstnDiagram = 5;
constexpr std::int32_t kOstnDecomps = 6;
constexpr std::int32_t kOstnHierarchy = 7;

// The three values handed to whichever report builder is chosen, copied out of the user options at
// the start of build().
struct Report_Settings {
    std::uint32_t fields;
    std::uint32_t details;
    std::uint8_t node_order;
};

Report_Settings settings_of(UI3_User_Options& options) {
    // Brace initialisation refuses narrowing, so the conversions from the signed option words and
    // from the 0 or 1 choice are spelled out; the casts to unsigned keep the flag bits as they
    // are.
    return {static_cast<std::uint32_t>(options.print_options().print_fields),
            static_cast<std::uint32_t>(options.print_options().print_details),
            static_cast<std::uint8_t>(options.nodelist_options().sort_alphabetical ? 1 : 0)};
}

// Header and footer are set before run() so that the builder has them when it starts. The result
// of run() is dropped, as build() has no return value to pass it on with.
void run_builder(Qx_Report_Builder& builder, UI3_User_Options& options) {
    builder.set_header_text(options.print_text_options().header_text);
    builder.set_footer_text(options.print_text_options().footer_text);
    static_cast<void>(builder.run());
}

} // namespace

// The options are held by reference, so build() reads them as they stand when it runs, not as they
// were at construction.
UI3_Build_Printout::UI3_Build_Printout(Qx3_Project& project, W_Printer& printer, TWindow* parent,
                                       std::int32_t print_context, Qx3_Diagram* diagram)
    : UI_Build_Printout(project, printer, parent, user_options().print_options()),
      project3_(project), user_options_(user_options()), diagram_(diagram),
      print_context_(print_context) {}

UI3_Build_Printout::~UI3_Build_Printout() = default;

// Any dialog result other than IDOK counts as a cancel. The context tells the dialog which scopes
// to offer.
void UI3_Build_Printout::run_options() {
    if (run_and_delete_dialog(std::make_unique<UI3_Print_Options_Dialog>(printer_, parent_,
                                                                         print_context_)) != IDOK) {
        cancelled_ = true;
    }
}

std::unique_ptr<Qx_Text_Formatter>
UI3_Build_Printout::make_print_formatter(UI_Print_Operation& op) {
    // Without a print job there is no device to draw on, so no formatter is made.
    if (op.job() == nullptr) {
        return nullptr;
    }
    // The nothrow form yields null when the formatter's own memory cannot be had, so callers must
    // expect null for this reason as well as for a missing job.
    return std::unique_ptr<Qx_Text_Formatter>(new (std::nothrow) UI3_Print_Formatter(
        *op.job(), user_options_, &project3_, &printer_, drawers_));
}

// The style prefix comes from the string resources, font name and size from the print text options
// as they are when the formatter is made.
std::unique_ptr<Qx_Text_Formatter> UI3_Build_Printout::make_rtf_formatter(std::ostream& out) {
    const std::string prefix = res_std_string(kStylePrefix);
    const UI_Print_Text_Options& text = user_options_.print_text_options();
    return std::unique_ptr<Qx_Text_Formatter>(
        new (std::nothrow) RTF_Text_Formatter(out, prefix.c_str(), text.font_name, text.font_size));
}

// The HTML pages beside the chosen file, each diagram section with its VRML scene.
std::unique_ptr<Qx_Text_Formatter>
UI3_Build_Printout::make_html_formatter(const std::string& path) {
    return std::unique_ptr<Qx_Text_Formatter>(new (std::nothrow) UI3_Html_Formatter(
        path, project3_.name(), user_options_.diagram_options()));
}

// Only "/" separates folders here: "out/reports/a.rtf" gives "out/reports", and "a.rtf" gives ".".
std::string UI3_Build_Printout::picture_folder(const std::string& file_name) {
    const std::size_t slash = file_name.rfind('/');
    return slash == std::string::npos ? std::string(".") : file_name.substr(0, slash);
}

// The status texts are set before the window test, so they change even when no picture gets
// written.
void UI3_Build_Printout::write_pictures(const std::string& file_name, Qx_Job_Status& status) {
    status.set_counter_label(kPictureCounter);
    status.set_operation(kPictureOperation);
    // The window is only tested for null. Measuring happens on the fixed 1024 x 768 image at 96
    // dpi below, so the pictures do not depend on the size or resolution of the real screen.
    if (main_window_ == nullptr) {
        return;
    }
    gdi::Image_Dc screen(kScreenWidth, kScreenHeight, kScreenDpi);
    // The result is dropped; build() learns of an abort from status instead.
    static_cast<void>(write_diagram_images(project3_, user_options_.diagram_options(),
                                           picture_folder(file_name), status, picture_kind::wmf,
                                           false, Picture_Source{screen}));
}

void UI3_Build_Printout::build(Qx_Text_Formatter& formatter, Qx_Job_Status& status,
                               const std::string* file_name) {
    const Report_Settings s = settings_of(user_options_);
    if (file_name != nullptr) {
        write_pictures(*file_name, status);
        // An abort during the pictures ends the build before a report builder exists, so nothing
        // is sent to the formatter from here.
        if (status.abort != 0) {
            return;
        }
    }
    const std::int32_t scope = user_options_.print_options().print_scope;
    std::unique_ptr<Qx_Report_Builder> builder;
    // A diagram scope counts only when there is a diagram. Flow and OSTN codes share a builder
    // pairwise (2 and 5, 3 and 6, 4 and 7), since diagram_ already says which diagram is meant.
    // For example, an OSTN printed with its decompositions has scope 6 and gets
    // Qx3_Decomp_Reports.
    if (diagram_ != nullptr && (scope == kFlowDiagram || scope == kOstnDiagram)) {
        builder.reset(new (std::nothrow) Qx3_Diagram_Reports(*diagram_, formatter, status, s.fields,
                                                             s.details, s.node_order));
    } else if (diagram_ != nullptr && (scope == kFlowDecomps || scope == kOstnDecomps)) {
        builder.reset(new (std::nothrow) Qx3_Decomp_Reports(*diagram_, formatter, status, s.fields,
                                                            s.details, s.node_order));
    } else if (diagram_ != nullptr && (scope == kFlowHierarchy || scope == kOstnHierarchy)) {
        builder.reset(new (std::nothrow) Qx3_Hierarchy_Reports(*diagram_, formatter, status,
                                                               s.fields, s.details, s.node_order));
    } else {
        // Taken for scope 1, for a code not listed above, and for a diagram scope left in the
        // options while diagram_ is null.
        builder.reset(new (std::nothrow) Qx3_Report_Builder(project3_, formatter, status, s.fields,
                                                            s.details, s.node_order));
    }
    // A failed nothrow allocation leaves builder null, and the build then ends without a report.
    if (builder != nullptr) {
        run_builder(*builder, user_options_);
    }
}

// --- UI3_Pool_Printout

UI3_Pool_Printout::UI3_Pool_Printout(const Qx_List& items, Qx3_Project& project, W_Printer& printer,
                                     TWindow* parent)
    : UI3_Build_Printout(project, printer, parent, kPoolContext, nullptr), items_(items) {}

UI3_Pool_Printout::~UI3_Pool_Printout() = default;

void UI3_Pool_Printout::run_options() {
    // Tested before the dialog is made, because its construction takes the first item of the list.
    if (items_.count() == 0) {
        cancelled_ = true;
        return;
    }
    if (run_and_delete_dialog(std::make_unique<UI3_Print_Pool_Options_Dialog>(
            printer_, parent_, items_.item_at(0))) != IDOK) {
        cancelled_ = true;
    }
}

// Reads neither print_scope nor the file name, so a pool printout writes no pictures even when it
// knows the main window.
void UI3_Pool_Printout::build(Qx_Text_Formatter& formatter, Qx_Job_Status& status,
                              const std::string* /*file_name*/) {
    const Report_Settings s = settings_of(user_options_);
    std::unique_ptr<Qx_Report_Builder> builder(new (std::nothrow) Qx3_Pool_Reports(
        project3_, formatter, status, items_, s.fields, s.details, s.node_order));
    if (builder != nullptr) {
        run_builder(*builder, user_options_);
    }
}

// --- entry operations

namespace {

// Window and drawers have to be in place before run(), because write_pictures() and
// make_print_formatter() take them from the members.
void run_printout(UI3_Build_Printout& printout, TWindow* main_window, UI3_Print_Drawers* drawers) {
    printout.set_main_window(main_window);
    printout.set_print_drawers(drawers);
    printout.run();
}

} // namespace

void print_project(Qx3_Project& project, W_Printer& printer, TWindow* parent, TWindow* main_window,
                   UI3_Print_Drawers* drawers) {
    // With a null diagram, build() falls through to the whole-project builder whatever scope is
    // stored.
    UI3_Build_Printout printout(project, printer, parent, UI3_Build_Printout::kProjectContext,
                                nullptr);
    run_printout(printout, main_window, drawers);
}

void print_diagram(Qx3_Diagram& diagram, W_Printer& printer, TWindow* parent, TWindow* main_window,
                   UI3_Print_Drawers* drawers) {
    Qx3_Project* project = diagram.project();
    // The printout needs a project to refer to, so a diagram without one returns before any dialog
    // appears.
    if (project == nullptr) {
        return;
    }
    UI3_Build_Printout printout(*project, printer, parent, UI3_Build_Printout::kFlowContext,
                                &diagram);
    run_printout(printout, main_window, drawers);
}

void print_ostn(Qx3_OSTN& ostn, W_Printer& printer, TWindow* parent, TWindow* main_window,
                UI3_Print_Drawers* drawers) {
    Qx3_Project* project = ostn.project();
    if (project == nullptr) {
        return;
    }
    // The OSTN is passed as the printout's diagram; the context is what makes the dialog work with
    // scopes 5 to 7 instead of 2 to 4.
    UI3_Build_Printout printout(*project, printer, parent, UI3_Build_Printout::kOstnContext, &ostn);
    run_printout(printout, main_window, drawers);
}

void print_pool_list(const Qx_List& items, Qx3_Project& project, W_Printer& printer,
                     TWindow* parent, TWindow* main_window, UI3_Print_Drawers* drawers) {
    // The printout is local, so its reference to items ends when this function returns.
    UI3_Pool_Printout printout(items, project, printer, parent);
    run_printout(printout, main_window, drawers);
}
