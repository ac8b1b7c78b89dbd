// The frame's File > Generate commands: the HTML site (361), the XML document (362) and SVG
// files (365).
#include "kalvex/Qx3_Main_Window.h"

#include "idef3/Qx3_Project.h"
#include "model/Qx_File_Helpers.h"
#include "options/UI3_HTML_Options.h"
#include "options/UI3_User_Options.h"
#include "options/UI3_XML_Options.h"
#include "platform/gdi/Painter_Dc.h"
#include "platform/gdi/Print_Job.h"
#include "platform/process/Win_Process.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_Defs.h"
#include "publish/html/Qx3_HTML_Generator.h"
#include "publish/pictures/Diagram_Pictures.h"
#include "publish/ui/HTML_Generation_Dialog.h"
#include "publish/ui/HTML_Launch_Dialog.h"
#include "publish/ui/XML_Generation_Dialog.h"
#include "publish/xml/Qx3_XML_Generator_V2.h"
#include "publish/xml/Renderer_Page.h"
#include "reports/W_Printer.h"
#include "shell/UI_Job_Status.h"
#include "shell/UI_Op_Toolkit.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <optional>

namespace {

// Runs the two generate commands, each as a dialog on the stored options, a run under a status
// window and a closing step. The HTML run writes the diagram pictures first and hands their count
// to the site generator; the pictures can be measured on a printer context opened on a scratch
// file, else on a fixed-size screen context. The XML run writes the document, copies two shipped
// files beside it and adds a page for showing it. A write failure noted on the way ends either
// command before its closing step.
constexpr unsigned kGenerateHtml = 361;
constexpr unsigned kGenerateXml = 362;
constexpr unsigned kGenerateHtmlHelp = 1105;
constexpr unsigned kGenerateXmlHelp = 1106;

// Owner may write, others may list and enter; the process umask can still take bits away.
constexpr mode_t kFolderMode = 0755;
constexpr std::size_t kPathMax = 4096;

// The screen the pictures are measured on when they do not come from the printer.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kScreenDpi = 96;

constexpr const char* kErrorTitle = "Error";
constexpr const char* kStatusTitle = "Status";
constexpr const char* kCannotWrite = "Unable to open the output file.";
constexpr const char* kNoPrinter = "There is no printer installed on this computer. \nHTML will "
                                   "be generated using screen device context.";

// One make-directory call: an existing folder is no error, and a folder that cannot be made
// shows when the files in it cannot be written.
void make_folder(const std::string& path) {
    // Makes the last folder of the path only, so the parent has to exist: with /tmp/a present
    // /tmp/a/b is made, without it nothing is.
    static_cast<void>(::mkdir(path.c_str(), kFolderMode));
}

// Files that could not be written end a command with this box instead of its success text.
void show_write_failure(const std::string& path) {
    static_cast<void>(MessageBox(nullptr, (std::string(kCannotWrite) + "\n" + path).c_str(),
                                 kErrorTitle, MB_OK | MB_ICONERROR));
}

// The first path of a run that could not be written.
class Failed_Path {
public:
    void note(bool written, const std::string& path) {
        // Later failures are dropped: if the document succeeds and then a copy and the page fail,
        // the box names the copy.
        if (!written && !path_) {
            path_ = path;
        }
    }
    // Shows the failure box when a path was noted; true then.
    bool report() const {
        if (path_) {
            show_write_failure(*path_);
        }
        return path_.has_value();
    }

private:
    std::optional<std::string> path_;
};

// The printer's context, for pictures measured at its resolution: a job of the frame's
// printer started on a scratch file of its own, so the printer's output is never touched. The
// job ends and the scratch file goes with the object. No context when the printer has no print
// data or its job cannot start.
class Printer_Reference {
public:
    explicit Printer_Reference(const W_Printer& printer) {
        // Both early returns leave job_ empty, which dc() answers as null.
        if (!printer.print_data()) {
            return;
        }
        scratch_ = make_temp_file_name();
        if (scratch_.empty()) {
            return;
        }
        // The port is changed in copies, so the frame's printer keeps its own while this job
        // writes to the scratch file.
        W_Printer probe = printer;
        Print_Data data = *printer.print_data();
        data.port = scratch_;
        probe.set_print_data(data);
        job_ = probe.create_dc();
        // A page is started only after the document start succeeded. Dropping the job when either
        // fails means the destructor ends a page and document only where both were begun.
        if (job_ && (job_->start_doc("") < 0 || job_->start_page() < 0)) {
            job_.reset();
        }
    }
    ~Printer_Reference() {
        if (job_) {
            static_cast<void>(job_->end_page());
            static_cast<void>(job_->end_doc());
        }
        // Tested apart from the job, because the name is kept even when no job could be started.
        if (!scratch_.empty()) {
            static_cast<void>(remove_file(scratch_));
        }
    }
    Printer_Reference(const Printer_Reference&) = delete;
    Printer_Reference& operator=(const Printer_Reference&) = delete;

    // Callers must not keep the pointer longer than this object, whose job supplies it.
    gdi::Dc* dc() const { return job_ ? job_->dc() : nullptr; }

private:
    std::string scratch_;
    std::unique_ptr<gdi::Print_Job> job_;
};

} // namespace

void Qx3_Main_Window::register_generate_commands() {
    command(kGenerateHtml, kGenerateHtmlHelp, [this] { generate_html(); });
    command(kGenerateXml, kGenerateXmlHelp, [this] { generate_xml(); });
}

// Folder of the running program with its trailing slash, so a file name can be appended directly:
// /opt/app/prog gives /opt/app/. A folder set in program_folder_ is answered as it stands and has
// to bring its own slash. Empty when the link cannot be read.
std::string Qx3_Main_Window::program_folder() const {
    if (!program_folder_.empty()) {
        return program_folder_;
    }
    std::array<char, kPathMax> buffer{};
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) {
        return {};
    }
    // readlink writes no terminating null, so the string is built from the returned length.
    const std::string program(buffer.data(), static_cast<std::size_t>(n));
    return program.substr(0, program.rfind('/') + 1);
}

void Qx3_Main_Window::generate_html() {
    Qx3_Project* project = idef3_project();
    if (project == nullptr) {
        return;
    }
    // The same options object goes to the dialog, the generator and the launch dialog; the target
    // folder is read only after the dialog ended with OK.
    UI3_HTML_Options& options = user_options().html_options();
    HTML_Generation_Dialog dialog(this, options);
    if (dialog.Execute() != IDOK) {
        return;
    }
    make_folder(options.target_folder);
    // Lives outside the block so the path survives it; the status object is gone before the
    // failure box or the launch dialog comes up.
    std::optional<std::string> failed;
    {
        UI_Job_Status status(this);
        status.set_counter_label("Files #:");
        status.set_operation("Generating Image Files");
        std::optional<Printer_Reference> printer;
        if (options.printer_resolution) {
            // Built in place, since a Printer_Reference cannot be copied, and kept to the end of
            // the block because the picture source points at its context.
            printer.emplace(support_.printer());
            // Going on with OK leaves the printer pointer null, so only the screen context is
            // handed over; another answer ends the command before a picture is written.
            if (printer->dc() == nullptr &&
                MessageBox(this, kNoPrinter, "Warning", MB_OKCANCEL | MB_ICONWARNING) != IDOK) {
                return;
            }
        }
        gdi::Image_Dc screen(kScreenWidth, kScreenHeight, kScreenDpi);
        const Picture_Source source{screen, printer ? printer->dc() : nullptr, false};
        const int pictures =
            write_diagram_images(*project, user_options().diagram_options(), options.target_folder,
                                 status, picture_kind::jpeg, true, source);
        // Declared ahead of the generator that gets its address, so it is destroyed after it.
        UI_Op_Toolkit toolkit(this);
        Qx3_HTML_Generator generator(*project, options, status, pictures);
        generator.set_program_folder(program_folder());
        generator.set_op_toolkit(&toolkit);
        generator.generate();
        if (generator.failed_file_count() > 0) {
            failed = generator.first_failed_path();
        }
    }
    if (failed) {
        show_write_failure(*failed);
        return;
    }
    HTML_Launch_Dialog launch(this, options);
    static_cast<void>(launch.Execute());
}

void Qx3_Main_Window::generate_xml() {
    Qx3_Project* project = idef3_project();
    if (project == nullptr) {
        return;
    }
    UI3_XML_Options& options = user_options().xml_options();
    // Copied before the dialog opens, so the general user option overrides a value left in the XML
    // options by an earlier run.
    options.check_special_characters = user_options().check_xml_characters;
    XML_Generation_Dialog dialog(this, options);
    if (dialog.Execute() != IDOK) {
        return;
    }
    make_folder(options.target_path);
    Failed_Path failed;
    {
        UI_Job_Status status(this);
        status.set_counter_label("Lines #:");
        status.set_operation("Generating XML File");
        Qx3_XML_Generator_V2 generator(
            *project, options, options.target_path + "/" + options.file_name + ".xml", status);
        generator.generate();
        // note() expects success, hence the negation; the path is copied because the generator
        // ends with this block.
        failed.note(!generator.failed(), generator.path());
    }
    const std::string folder = program_folder();
    struct Shipped_File {
        const char* name;
        const char* missing_text;
    };
    for (const Shipped_File& file :
         {Shipped_File{"idef3.dtd", "Cannot find the IDEF3 DTD: "},
          Shipped_File{"Renderer.jar", "Cannot find the IDEF3 Renderer: "}}) {
        const std::string source = folder + file.name;
        // A missing shipped file has its own box and is not noted as a failed path, so the next
        // file is still tried and the run can still end in the success box.
        if (file_exists(source) == 0) {
            static_cast<void>(MessageBox(this, (file.missing_text + source).c_str(), kErrorTitle,
                                         MB_OK | MB_ICONERROR));
            continue;
        }
        const std::string target = options.target_path + "/" + file.name;
        // The target comes first, and an answer of 0 counts as success.
        failed.note(copy_file(target, source) == 0, target);
    }
    // With target /tmp/out and file name plant this is /tmp/out/plant.html, and the page is given
    // the bare name plant.xml of the document beside it.
    const std::string page = options.target_path + "/" + options.file_name + ".html";
    failed.note(write_renderer_page(page, options.file_name + ".xml"), page);
    if (failed.report()) {
        return;
    }
    if (MessageBox(nullptr, "Success Generating XML File.\n Launch Renderer?", kStatusTitle,
                   MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) {
        return;
    }
    if (open_document(page) != proc_status::ok) {
        static_cast<void>(
            MessageBox(nullptr, "Cannot launch Renderer.", kErrorTitle, MB_OK | MB_ICONERROR));
    }
}
