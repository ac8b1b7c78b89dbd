// The frame's File > Generate commands: the HTML site, the XML document, Visio drawings and
// SVG files.
#include "kalvex/Generate_Commands.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Link_Router.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_OSTN_Router.h"
#include "idef3/Qx3_PF_Router.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_File_Helpers.h"
#include "model/Qx_List.h"
#include "options/UI3_Diagram_Options.h"
#include "options/UI3_HTML_Options.h"
#include "options/UI3_SVG_Options.h"
#include "options/UI3_User_Options.h"
#include "options/UI3_Visio_Options.h"
#include "options/UI3_XML_Options.h"
#include "platform/common/Staged_File.h"
#include "platform/gdi/Metafile_Pict.h"
#include "platform/gdi/Painter_Dc.h"
#include "platform/gdi/Print_Job.h"
#include "platform/process/Win_Process.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_Defs.h"
#include "publish/html/Qx3_HTML_Generator.h"
#include "publish/pictures/Diagram_Pictures.h"
#include "publish/ui/HTML_Generation_Dialog.h"
#include "publish/ui/HTML_Launch_Dialog.h"
#include "publish/ui/SVG_Generation_Dialog.h"
#include "publish/ui/XML_Generation_Dialog.h"
#include "publish/xml/Qx3_XML_Generator_V2.h"
#include "publish/xml/Renderer_Page.h"
#include "reports/W_Printer.h"
#include "shell/UI_Job_Status.h"
#include "shell/UI_Op_Toolkit.h"
#include "views/Dgm3_Metafile_Display.h"
#include "visio/Qx3_Visio_Automation.h"
#include "visio/Qx3_Visio_Generator.h"
#include "visio/Qx3_Vs_Diagram.h"
#include "visio/Visio_Import_Map.h"
#include "visio/ui/Visio_Generation_Dialog.h"

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr mode_t kFolderMode = 0755;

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
        if (!printer.print_data()) {
            return;
        }
        scratch_ = make_temp_file_name();
        if (scratch_.empty()) {
            return;
        }
        W_Printer probe = printer;
        Print_Data data = *printer.print_data();
        data.port = scratch_;
        probe.set_print_data(data);
        job_ = probe.create_dc();
        if (job_ && (job_->start_doc("") < 0 || job_->start_page() < 0)) {
            job_.reset();
        }
    }
    ~Printer_Reference() {
        if (job_) {
            static_cast<void>(job_->end_page());
            static_cast<void>(job_->end_doc());
        }
        if (!scratch_.empty()) {
            static_cast<void>(remove_file(scratch_));
        }
    }
    Printer_Reference(const Printer_Reference&) = delete;
    Printer_Reference& operator=(const Printer_Reference&) = delete;

    gdi::Dc* dc() const { return job_ ? job_->dc() : nullptr; }

private:
    std::string scratch_;
    std::unique_ptr<gdi::Print_Job> job_;
};

// The name of a diagram as a file name: each character that file names on the program's first
// platform cannot hold becomes an underscore; nothing else changes.
std::string file_name_of(const std::string& diagram_name) {
    std::string name = diagram_name;
    for (char& c : name) {
        if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) {
            c = '_';
        }
    }
    return name;
}

// The router of a diagram, for pictures and drawings made without a window.
std::unique_ptr<Qx3_Router> router_of(Qx3_Diagram& diagram, bool ostn) {
    if (ostn) {
        return std::make_unique<Qx3_OSTN_Router>(element_as<Qx3_OSTN>(&diagram));
    }
    return std::make_unique<Qx3_PF_Router>(element_as<Qx3_Process_Flow>(&diagram));
}

// Writes one diagram laid out as presented; answers whether the file was written.
bool write_diagram_svg(Qx3_Project& project, Qx3_Diagram& diagram, bool ostn,
                       const UI3_Diagram_Options& options, gdi::Dc& screen,
                       const std::string& path) {
    const std::unique_ptr<Qx3_Router> router = router_of(diagram, ostn);
    Qx3_Link_Router links(router.get());
    apply_presentation_layout(*router, links, options);
    Dgm3_Metafile_Display display(screen, project, *router, links, options, std::nullopt, ostn);
    // The picture that lays the diagram out for the screen; the clipboard is left alone.
    static_cast<void>(display.render_metafile_pict("", "", diagram.id()));
    return display.write_svg(path, screen, ostn);
}

// The drawing records of one diagram, routed as it is (no presentation layout).
void collect_drawing(Qx3_Project& project, Qx3_Diagram& diagram, bool ostn,
                     const UI3_Diagram_Options& options, gdi::Dc& screen, Qx3_Vs_Diagram& drawing) {
    const std::unique_ptr<Qx3_Router> router = router_of(diagram, ostn);
    Qx3_Link_Router links(router.get());
    router->route();
    links.route_links();
    Dgm3_Metafile_Display display(screen, project, *router, links, options, std::nullopt, ostn);
    static_cast<void>(display.render_metafile_pict("", "", diagram.id()));
    static_cast<void>(display.extract_visio_records(drawing, screen, ostn));
}

// Each chosen diagram followed by every diagram below it at any depth, while the job runs; a
// diagram reached twice is done twice.
template <class Each>
void for_each_chosen(const Qx_List& chosen, bool ostn, const Qx_Job_Status& status,
                     const Each& each) {
    for (W_TNode<Qx_Component>* node = chosen.nodes().head(); node != nullptr; node = node->next) {
        auto* diagram = element_as<Qx3_Diagram>(node->item);
        if (diagram == nullptr) {
            continue;
        }
        std::unique_ptr<Qx_List> nested;
        if (ostn) {
            nested = collect_nested_ostns(*diagram);
        } else if (auto* flow = element_as<Qx3_Process_Flow>(diagram)) {
            nested = flow->collect_nested_flows(*diagram);
        }
        if (status.abort != 0) {
            return;
        }
        each(*diagram, ostn);
        for (W_TNode<Qx_Component>* below = nested ? nested->nodes().head() : nullptr;
             below != nullptr; below = below->next) {
            if (status.abort != 0) {
                return;
            }
            if (auto* inner = element_as<Qx3_Diagram>(below->item)) {
                each(*inner, ostn);
            }
        }
    }
}

// What a file was before a run wrote it: a file the run meant to write counts as written only
// when it is there afterwards and is not the one that was there before.
class File_Stamp {
public:
    explicit File_Stamp(std::string path) : path_(std::move(path)), before_(stamp_of(path_)) {}
    bool rewritten() const {
        const std::optional<Stamp> now = stamp_of(path_);
        return now.has_value() && (!before_.has_value() || !(*now == *before_));
    }

private:
    struct Stamp {
        dev_t device;
        ino_t inode;
        std::int64_t seconds;
        std::int64_t nanoseconds;
        off_t size;
        bool operator==(const Stamp&) const = default;
    };
    static std::optional<Stamp> stamp_of(const std::string& path) {
        struct stat info {};
        if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
            return std::nullopt;
        }
        return Stamp{info.st_dev, info.st_ino, info.st_mtim.tv_sec, info.st_mtim.tv_nsec,
                     info.st_size};
    }
    std::string path_;
    std::optional<Stamp> before_;
};

// The drawing file of one diagram by the saving choice; empty for the choices that name none
// per diagram (one shared document, or nothing saved).
std::string drawing_file_of(const UI3_Visio_Options& options, const Qx3_Diagram& diagram,
                            bool ostn) {
    const std::string folder = options.generation_target + "/";
    switch (options.save_mode) {
    case UI3_Visio_Options::diagram_name:
        return folder + file_name_of(diagram.name_text()) + ".vsd";
    case UI3_Visio_Options::prefix_and_hex:
        return folder + (ostn ? "ostndgm" : "pfdgm") + std::to_string(diagram.id()) + ".vsd";
    case UI3_Visio_Options::visio_name:
        return folder + std::to_string(diagram.id()) + ".vsd";
    default:
        return {};
    }
}

} // namespace

namespace generate_commands {

void generate_html(const Frame_Command_Context& context, const W_Printer& printer,
                   const std::string& program_folder) {
    Qx3_Project* project = &context.project;
    TWindow* parent = &context.parent;
    UI3_HTML_Options& options = context.options.html_options();
    HTML_Generation_Dialog dialog(parent, options);
    if (dialog.Execute() != IDOK) {
        return;
    }
    make_folder(options.target_folder);
    std::optional<std::string> failed;
    {
        UI_Job_Status status(parent);
        status.set_counter_label("Files #:");
        status.set_operation("Generating Image Files");
        std::optional<Printer_Reference> reference;
        if (options.printer_resolution) {
            reference.emplace(printer);
            if (reference->dc() == nullptr &&
                MessageBox(parent, kNoPrinter, "Warning", MB_OKCANCEL | MB_ICONWARNING) != IDOK) {
                return;
            }
        }
        gdi::Image_Dc screen(kScreenWidth, kScreenHeight, kScreenDpi);
        // The printer's pictures take the scaled branch here: unscaled, they are bitmaps of
        // the printer's resolution, a page wide, with the diagram the size of a page.
        constexpr bool kScaledPrinterPictures = true;
        const Picture_Source source{screen, reference ? reference->dc() : nullptr,
                                    kScaledPrinterPictures};
        std::string picture_failure;
        const int pictures =
            write_diagram_images(*project, context.options.diagram_options(), options.target_folder,
                                 status, picture_kind::jpeg, true, source, &picture_failure);
        UI_Op_Toolkit toolkit(parent);
        Qx3_HTML_Generator generator(*project, options, status, pictures);
        generator.set_program_folder(program_folder);
        generator.set_project_folder(folder_of(context.project_file));
        generator.set_op_toolkit(&toolkit);
        generator.generate();
        // The pictures come first, so their failure is the first one.
        if (!picture_failure.empty()) {
            failed = picture_failure;
        } else if (generator.failed_file_count() > 0) {
            failed = generator.first_failed_path();
        }
    }
    if (failed) {
        show_write_failure(*failed);
        return;
    }
    HTML_Launch_Dialog launch(parent, options);
    static_cast<void>(launch.Execute());
}

void generate_xml(const Frame_Command_Context& context, const std::string& program_folder) {
    Qx3_Project* project = &context.project;
    TWindow* parent = &context.parent;
    UI3_XML_Options& options = context.options.xml_options();
    options.check_special_characters = context.options.check_xml_characters;
    XML_Generation_Dialog dialog(parent, options);
    if (dialog.Execute() != IDOK) {
        return;
    }
    make_folder(options.target_path);
    Failed_Path failed;
    {
        UI_Job_Status status(parent);
        status.set_counter_label("Lines #:");
        status.set_operation("Generating XML File");
        Qx3_XML_Generator_V2 generator(
            *project, options, options.target_path + "/" + options.file_name + ".xml", status);
        generator.set_project_folder(folder_of(context.project_file));
        generator.generate();
        failed.note(!generator.failed(), generator.path());
    }
    const std::string& folder = program_folder;
    struct Shipped_File {
        const char* name;
        const char* missing_text;
    };
    for (const Shipped_File& file :
         {Shipped_File{"idef3.dtd", "Cannot find the IDEF3 DTD: "},
          Shipped_File{"Renderer.jar", "Cannot find the IDEF3 Renderer: "}}) {
        const std::string source = folder + file.name;
        if (file_exists(source) == 0) {
            static_cast<void>(MessageBox(parent, (file.missing_text + source).c_str(), kErrorTitle,
                                         MB_OK | MB_ICONERROR));
            continue;
        }
        const std::string target = options.target_path + "/" + file.name;
        failed.note(copy_file_replacing(target, source, options.target_path) == 0, target);
    }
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

void generate_svg(const Frame_Command_Context& context) {
    Qx3_Project* project = &context.project;
    TWindow* parent = &context.parent;
    UI3_SVG_Options& options = context.options.svg_options();
    Qx_TList<Qx3_Process_Flow> chosen_flows(true);
    Qx_TList<Qx3_OSTN> chosen_ostns(true);
    SVG_Generation_Dialog dialog(parent, options, *project, chosen_flows, chosen_ostns);
    if (dialog.Execute() != IDOK) {
        return;
    }
    make_folder(options.target_path);
    Failed_Path failed;
    bool aborted = false;
    {
        UI_Job_Status status(parent);
        status.set_counter_label("Diagram #:");
        status.set_operation("Generating SVG Diagrams");
        gdi::Image_Dc screen(kScreenWidth, kScreenHeight, kScreenDpi);
        const UI3_Diagram_Options& diagram_options = context.options.diagram_options();
        int count = 0;
        const auto write = [&](Qx3_Diagram& diagram, bool ostn) {
            const std::string name = options.naming_mode == UI3_SVG_Options::name_by_diagram
                                         ? file_name_of(diagram.name_text())
                                         : (ostn ? "ostn" : "pfdgm") + std::to_string(diagram.id());
            const std::string path = options.target_path + "/" + name + ".svg";
            failed.note(write_diagram_svg(*project, diagram, ostn, diagram_options, screen, path),
                        path);
            status.set_counts(++count, 0);
        };
        for_each_chosen(chosen_flows, false, status, write);
        for_each_chosen(chosen_ostns, true, status, write);
        aborted = status.abort != 0;
    }
    if (!aborted && failed.report()) {
        return;
    }
    // A stopped run says so, as the Visio run does.
    static_cast<void>(
        MessageBox(nullptr, aborted ? "SVG Generation Canceled" : "Success Generating SVG Files",
                   kStatusTitle, MB_OK | MB_ICONINFORMATION));
}

bool visio_available() {
    if (!is_visio_installed()) {
        static_cast<void>(MessageBox(nullptr, "Visio has not been installed.", kErrorTitle,
                                     MB_OK | MB_ICONERROR));
        return false;
    }
    if (!is_visio_version_supported()) {
        static_cast<void>(MessageBox(nullptr,
                                     "Your system has an earlier version of Visio which is not "
                                     "supported by this function.",
                                     kErrorTitle, MB_OK | MB_ICONERROR));
        return false;
    }
    return true;
}

void generate_visio(const Frame_Command_Context& context, const std::string& program_folder) {
    Qx3_Project* project = &context.project;
    TWindow* parent = &context.parent;
    UI3_Visio_Options& options = context.options.visio_options();
    start_from_shipped_files(options);
    Qx_TList<Qx3_Process_Flow> chosen_flows(true);
    Qx_TList<Qx3_OSTN> chosen_ostns(true);
    Visio_Generation_Dialog dialog(parent, options, *project, chosen_flows, chosen_ostns);
    if (dialog.Execute() != IDOK) {
        return;
    }
    const bool shared = options.save_mode == UI3_Visio_Options::one_document;
    if (!shared) {
        make_folder(options.generation_target);
    }
    // Each diagram's drawing file passes through the Export Visio target, which the user's own
    // target takes back after the run.
    const std::string export_file = options.export_file;
    Failed_Path failed;
    int count = 0;
    bool aborted = false;
    std::vector<std::string> lanes_left_out;
    {
        UI_Job_Status status(parent);
        status.set_counter_label("Diagram #:");
        status.set_operation("Generating Visio Diagrams");
        options.stencil_document_index = -1;
        options.target_document_index = shared ? -1 : 0;
        gdi::Image_Dc screen(kScreenWidth, kScreenHeight, kScreenDpi);
        const UI3_Diagram_Options& diagram_options = context.options.diagram_options();
        const std::string log_path = program_folder + "visio_gen.log";
        const bool lanes_drawn = diagram_options.presentation_mode && diagram_options.swim_lanes;
        const auto generate = [&](Qx3_Diagram& diagram, bool ostn) {
            if (auto* flow =
                    ostn || lanes_drawn ? nullptr : element_as<Qx3_Process_Flow>(&diagram)) {
                note_lanes_not_drawn(*flow, lanes_left_out);
            }
            const std::string file = drawing_file_of(options, diagram, ostn);
            if (!file.empty()) {
                options.export_file = file;
            }
            const File_Stamp stamp(file);
            Qx3_Vs_Diagram drawing;
            drawing.page_number = static_cast<std::int32_t>(diagram.id());
            if (!ostn || options.save_mode != UI3_Visio_Options::visio_name) {
                set_vs_name(drawing.page_name, diagram.name_text());
            }
            collect_drawing(*project, diagram, ostn, diagram_options, screen, drawing);
            generate_visio_diagram(options, drawing, log_path, visio_generate_call);
            if (!file.empty()) {
                failed.note(stamp.rewritten(), file);
            }
            status.set_counts(++count, 0);
        };
        for_each_chosen(chosen_flows, false, status, generate);
        for_each_chosen(chosen_ostns, true, status, generate);
        aborted = status.abort != 0;
        // The one drawing goes to the file named in the dialog, never over the Export Visio
        // target.
        if (shared && count > 0 && !aborted) {
            const File_Stamp stamp(options.generation_target);
            save_shared_document(options);
            failed.note(stamp.rewritten(), options.generation_target);
        }
    }
    options.export_file = export_file;
    if (!aborted && failed.report()) {
        return;
    }
    std::string closing = aborted     ? "Visio Generation Canceled"
                          : count > 0 ? "Success Generating Visio Files"
                                      : "No diagrams are selected.";
    if (!aborted && count > 0) {
        closing += lanes_not_drawn_text(lanes_left_out);
    }
    static_cast<void>(
        MessageBox(nullptr, closing.c_str(), kStatusTitle, MB_OK | MB_ICONINFORMATION));
}

} // namespace generate_commands
