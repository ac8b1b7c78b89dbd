/*
 * Drives one printout from the options to the finished output. run asks for the options, then
 * routes on output_target to the printer, an RTF file or HTML pages; each route gets its formatter
 * from a subclass hook and hands it to build together with a job status. A cancel, in the options
 * or in the save dialog, is carried in cancelled_, which the file routes test before they write.
 * The project's modified mark is read first and put back last.
 */
#include "reports/ui/UI_Build_Printout.h"

#include "model/Qx_File_Helpers.h"
#include "model/Qx_Project.h"
#include "model/Qx_Resource_Text.h"
#include "options/UI_Print_Options.h"
#include "platform/ui/Disabled_Window.h"
#include "platform/ui/Ui_Driver.h"
#include "reports/Qx_Text_Formatter.h"
#include "reports/Report_File.h"
#include "reports/ui/UI_Print_Operation.h"
#include "shell/Open_File_Info.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Job_Status.h"

#include <cerrno>
#include <cstring>

namespace {

constexpr int kPrinterTarget = 0;
constexpr int kRtfTarget = 1;
constexpr int kHtmlTarget = 2;

constexpr unsigned kRtfName = 1101;
constexpr unsigned kRtfExtension = 1117;
constexpr unsigned kRtfFilter = 1118;
constexpr unsigned kHtmlExtension = 1193;
constexpr unsigned kHtmlFilter = 1192;
constexpr const char* kRtfWritten = "The report has been written to";

} // namespace

UI_Build_Printout::UI_Build_Printout(Qx_Project& project, W_Printer& printer, TWindow* parent,
                                     UI_Print_Options& print_options)
    : project_(project), parent_(parent), printer_(printer), print_options_(print_options) {}

UI_Build_Printout::~UI_Build_Printout() = default;

UI_Build_Printout::Filename_Info UI_Build_Printout::rtf_file_info() {
    return {res_std_string(kRtfName), ".rtf", res_std_string(kRtfExtension),
            res_std_string(kRtfFilter)};
}

UI_Build_Printout::Filename_Info UI_Build_Printout::html_file_info() {
    return {"index", ".htm", res_std_string(kHtmlExtension), res_std_string(kHtmlFilter)};
}

void UI_Build_Printout::run() {
    const bool was_modified = project_.is_project_modified();
    run_options();
    if (!cancelled_) {
        switch (print_options_.output_target) {
        case kPrinterTarget:
            print_to_printer();
            break;
        case kRtfTarget:
            write_rtf();
            break;
        case kHtmlTarget:
            write_html();
            break;
        default:
            break;
        }
    }
    // Runs on the cancelled path too, so a mark changed while the options were open is also put
    // back.
    project_.set_project_modified(was_modified);
}

// The proposed name is only proposed: nothing is created in the folder before the report is
// written to the chosen path.
std::string UI_Build_Printout::ask_file_name(const Filename_Info& info) {
    Open_File_Info dialog(parent_);
    dialog.set_file_name(first_free_file_name("", info.name, info.suffix));
    dialog.set_default_ext(info.default_extension);
    dialog.set_filter(info.filter);
    if (!dialog.show_save()) {
        cancelled_ = true;
    }
    // After a Cancel this is still a usable name, so callers must test cancelled_ and not whether
    // the name is empty.
    return dialog.file_name();
}

void UI_Build_Printout::print_to_printer() {
    UI_Print_Operation operation;
    // begin_document has already cleaned up and told the user where that was needed, so there is
    // no document to end here.
    if (operation.begin_document(parent_, printer_) == -1) {
        return;
    }
    // The formatter lives in the scope of this if, so it is destroyed before end_document takes
    // away the job it writes to.
    if (std::unique_ptr<Qx_Text_Formatter> formatter = make_print_formatter(operation);
        formatter != nullptr && operation.job_status() != nullptr) {
        build(*formatter, *operation.job_status(), nullptr);
    }
    operation.end_document();
}

void UI_Build_Printout::build_under_status(Qx_Text_Formatter& formatter,
                                           const std::string* file_name) {
    // Locals go in reverse order: the status window is destroyed first and the parent is released
    // after it.
    const Disabled_Window disabled(parent_);
    UI_Job_Status status(parent_, kJobStatusTemplate);
    build(formatter, status, file_name);
}

void UI_Build_Printout::write_rtf() {
    const std::string path = ask_file_name(rtf_file_info());
    if (cancelled_) {
        return;
    }
    int error = 0;
    std::unique_ptr<Report_File> file = Report_File::create(path, {}, &error);
    if (file == nullptr) {
        // error is still 0 when the file could not be made but no system reason was given; EIO
        // then stands in, because strerror(0) describes success.
        show_file_message(res_std_string(kCannotOpenText) + "\n" + path + "\n" +
                              std::strerror(error != 0 ? error : EIO) + ".",
                          res_caption::error, MB_ICONERROR);
        cancelled_ = true;
        return;
    }
    // Stays false when the subclass makes no formatter; the file is still closed and checked, but
    // the success message is left out.
    bool built = false;
    if (std::unique_ptr<Qx_Text_Formatter> formatter = make_rtf_formatter(file->stream())) {
        build_under_status(*formatter, &path);
        built = true;
    }
    // The formatter's end goes out before the file is closed and checked.
    // A report that could not be written whole was never put in place: path is as it was.
    if (!file->close()) {
        show_file_message(error_code_text(kDiskFullCode) + "\n" + path, res_caption::error,
                          MB_ICONERROR);
        return;
    }
    if (built) {
        show_file_message(std::string(kRtfWritten) + "\n" + path, res_caption::info,
                          MB_ICONINFORMATION);
    }
}

void UI_Build_Printout::show_file_message(const std::string& text, unsigned caption_id,
                                          unsigned icon) const {
    static_cast<void>(
        MessageBox(parent_, text.c_str(), res_std_string(caption_id).c_str(), MB_OK | icon));
}

// There is no Report_File and no closing check on this route: the formatter gets the path itself
// and does the writing, and build gets a null file name.
void UI_Build_Printout::write_html() {
    const std::string path = ask_file_name(html_file_info());
    if (cancelled_) {
        return;
    }
    if (std::unique_ptr<Qx_Text_Formatter> formatter = make_html_formatter(path)) {
        build_under_status(*formatter, nullptr);
    }
}
