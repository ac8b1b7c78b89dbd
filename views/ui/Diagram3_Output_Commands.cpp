// The output commands of the diagram windows: the picture on the clipboard, a picture file,
// an SVG file, the Visio drawing and the neutral-text export of the shown diagram.
#include "views/ui/Diagram3_Output_Commands.h"

#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Resource_Text.h"
#include "neutral_text/ui/UI3_Project_Output_Manager.h"
#include "options/UI3_Diagram_Options.h"
#include "options/UI3_User_Options.h"
#include "options/UI3_Visio_Options.h"
#include "options/ui/Misc_Options_Dialog.h"
#include "platform/common/Ascii_Case.h"
#include "platform/gdi/Metafile_Pict.h"
#include "platform/gdi/Painter_Dc.h"
#include "platform/process/Win_Process.h"
#include "platform/ui/TClient_Area.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_Clipboard.h"
#include "platform/ui/Win_Defs.h"
#include "publish/pictures/Diagram_Pictures.h"
#include "shell/Open_File_Info.h"
#include "shell/Qx_Main_Window.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/Rubber_Band.h"
#include "shell/UI_Op_Toolkit.h"
#include "views/Dgm3_Metafile_Display.h"
#include "views/ui/Dgm3_Screen_Display.h"
#include "views/ui/Diagram3_Win.h"
#include "visio/Qx3_Visio_Automation.h"
#include "visio/Qx3_Visio_Generator.h"
#include "visio/Qx3_Vs_Diagram.h"
#include "visio/Visio_Import_Map.h"
#include "visio/ui/VISIO_Export_Dialog.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

constexpr unsigned kCopyPicture = 269;
constexpr unsigned kSavePicture = 283;
constexpr unsigned kSvg = 397;
constexpr unsigned kExportText = 238;
constexpr unsigned kCopyHelp = 223;
constexpr unsigned kSavePictureHelp = 1153;
constexpr unsigned kSvgHelp = 1155;
constexpr unsigned kOutputFailedText = 1009;

constexpr const char* kNoClipboardImage = "Not enough memory to create a clipboard image.";
constexpr const char* kInvalidExtension = "Invalid File Extension";
constexpr const char* kWarning = "Warning";
constexpr const char* kSvgFailed = "SVG Generation is not successful.";
constexpr const char* kSvgDone = "Success Generating SVG File.\n Open it?";
constexpr const char* kStatus = "Status";
constexpr const char* kNoBrowser = "Cannot Launch the Default Browser.";

constexpr const char* kPictureFilter = "JPEG File Interchange Format (*.jpg);*.jpg;Bitmap "
                                       "(*.bmp);*.bmp;Windows Metafile (*.wmf);*.wmf";
constexpr const char* kSvgFilter = "Scalable Vector Graphics (*.svg);*.svg";

// A screen without a size (no screen at all) is taken as this one.
constexpr int kFallbackScreenWidth = 1024;
constexpr int kFallbackScreenHeight = 768;

// The screen the window is shown on, as a context to measure and lay out on: its size and the
// window's resolution. The window library has no context of a window outside its paint.
std::unique_ptr<gdi::Image_Dc> screen_reference(const Diagram3_Win& window) {
    int width = kFallbackScreenWidth;
    int height = kFallbackScreenHeight;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        if (!screen->size().isEmpty()) {
            width = screen->size().width();
            height = screen->size().height();
        }
    }
    return std::make_unique<gdi::Image_Dc>(width, height, window.client().dpi_x());
}

// What a window's metafile display needs beside it for its whole life: the reference context
// and the toolkit that asks the window's questions.
struct Picture_Reference {
    std::unique_ptr<gdi::Image_Dc> screen;
    UI_Op_Toolkit toolkit;
};

class Window_Metafile_Display : private Picture_Reference, public Dgm3_Metafile_Display {
public:
    // On the routers the window's screen display draws from.
    Window_Metafile_Display(Diagram3_Win& window, const Dgm3_Screen_Display& shown,
                            std::optional<gdi::Rect> clip_rect, bool ostn)
        : Picture_Reference{screen_reference(window), UI_Op_Toolkit(&window)},
          Dgm3_Metafile_Display(*screen, shown, window.diagram_options(), clip_rect, ostn) {
        set_op_toolkit(&toolkit);
    }
};

std::string lower_case(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = ascii::lower(c);
    }
    return out;
}

// The text after the last "." of the file name in path; empty when the name has no ".".
std::string_view file_suffix(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

std::string bmp_bytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "BMP")) {
        return {};
    }
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// The save dialog; the chosen path, or none on Cancel.
std::optional<std::string> ask_save_path(TWindow* owner, const char* name, const char* extension,
                                         const char* filter) {
    Open_File_Info info(owner);
    info.set_file_name(name);
    info.set_default_ext(extension);
    info.set_filter(filter);
    if (!info.show_save()) {
        return std::nullopt;
    }
    return info.file_name();
}

void invalid_extension() {
    ui_driver().message_box(nullptr, kInvalidExtension, kWarning, MB_OK);
}

constexpr unsigned kVisioHelp = 1154;
constexpr const char* kError = "Error";
constexpr const char* kNotInstalled = "Visio has not been installed.";
constexpr const char* kOldVersion =
    "Your system has an earlier version of Visio which is not supported by this function.";
constexpr const char* kLogName = "visio_gen.log";

void refuse(const char* text) {
    static_cast<void>(MessageBox(nullptr, text, kError, MB_OK | MB_ICONERROR));
}

// The picture kind (1 JPEG, 2 bitmap, 4 metafile) the suffix of the file name in path names,
// in any case; 0 for any other suffix and for none.
int picture_kind_of(std::string_view path) {
    const std::string suffix = lower_case(file_suffix(path));
    if (suffix == "jpg" || suffix == "jpeg") {
        return picture_kind::jpeg;
    }
    if (suffix == "bmp") {
        return picture_kind::bmp;
    }
    if (suffix == "wmf") {
        return picture_kind::wmf;
    }
    return 0;
}

// True when the file name in path ends in "." and suffix, in any case.
bool has_suffix(std::string_view path, std::string_view suffix) {
    return lower_case(file_suffix(path)) == lower_case(suffix);
}

} // namespace

std::unique_ptr<Dgm3_Metafile_Display>
Diagram3_Output_Commands::make_metafile_display(bool is_ostn) {
    const Dgm3_Screen_Display* shown = window_.display();
    if (!window_.has_diagram() || window_.router() == nullptr || window_.link_router() == nullptr ||
        shown == nullptr) {
        return nullptr;
    }
    std::optional<gdi::Rect> clip;
    if (const Rubber_Band* band = shown->rubber_band()) {
        if (!band->empty()) {
            clip = gdi::Rect{band->left, band->top, band->right, band->bottom};
        }
    }
    return std::make_unique<Window_Metafile_Display>(window_, *shown, clip, is_ostn);
}

void Diagram3_Output_Commands::put_picture(const QImage& bitmap) {
    if (std::unique_ptr<Dgm3_Metafile_Display> pictures =
            make_metafile_display(window_.shows_ostn())) {
        if (const std::unique_ptr<gdi::Metafile_Pict> picture =
                pictures->render_clipboard_pict("")) {
            gdi::Gdi_Status status = gdi::Gdi_Status::ok;
            std::string bytes = picture->clipboard_bytes(status);
            if (status == gdi::Gdi_Status::ok) {
                win_clipboard::set_data(CF_METAFILEPICT, std::move(bytes));
            }
        }
    }
    std::string bytes = bmp_bytes(bitmap);
    if (bytes.empty()) {
        ui_driver().message_box(&window_, kNoClipboardImage, load_res_string(res_caption::error),
                                MB_ICONINFORMATION);
        return;
    }
    win_clipboard::set_data(CF_BITMAP, std::move(bytes));
}

void Diagram3_Output_Commands::copy_to_clipboard_command() {
    if (!window_.has_diagram()) {
        return;
    }
    // Before any dialog covers the window.
    const QImage bitmap = snapshot_client_area(&window_);
    if (Clipboard_Opts_Dialog(&window_).Execute() != IDOK) {
        return;
    }
    win_clipboard::empty();
    put_picture(bitmap);
}

// Taking the client area paints the window first, so nothing waiting to be painted is lost.
void Diagram3_Output_Commands::copy_picture_to_clipboard(int height, int width) {
    win_clipboard::empty();
    const QImage bitmap = height != 0 && width != 0
                              ? snapshot_client_part(&window_, std::abs(height), std::abs(width))
                              : snapshot_client_area(&window_);
    put_picture(bitmap);
}

void Diagram3_Output_Commands::save_picture_command() {
    if (!window_.has_diagram()) {
        return;
    }
    const std::optional<std::string> path = ask_save_path(&window_, "*.jpg", "jpg", kPictureFilter);
    if (!path) {
        return;
    }
    const int kind = picture_kind_of(*path);
    if (kind == 0) {
        invalid_extension();
        return;
    }
    const std::unique_ptr<Dgm3_Metafile_Display> pictures =
        make_metafile_display(window_.shows_ostn());
    if (!pictures) {
        return;
    }
    const std::unique_ptr<gdi::Metafile_Pict> picture = pictures->render_clipboard_pict("");
    if (!picture) {
        return;
    }
    if (save_clipboard_picture(picture.get(), *path, kind, false, nullptr, 0.0F) !=
        gdi::Gdi_Status::ok) {
        ui_driver().message_box(nullptr, res_std_string(kOutputFailedText),
                                load_res_string(res_caption::error), MB_OK | MB_ICONERROR);
    }
}

void Diagram3_Output_Commands::svg_command() {
    if (!window_.has_diagram() || window_.display() == nullptr) {
        return;
    }
    const std::optional<std::string> path = ask_save_path(&window_, "*.svg", "svg", kSvgFilter);
    if (!path) {
        return;
    }
    if (!has_suffix(*path, "svg")) {
        invalid_extension();
        return;
    }
    bool written = false;
    {
        const std::unique_ptr<gdi::Image_Dc> dc = screen_reference(*&window_);
        written = window_.write_svg(*path, *dc);
    }
    // The drawables were laid out on that context; the next paint lays them out again.
    window_.invalidate(true);
    const std::string error = load_res_string(res_caption::error);
    if (!written) {
        ui_driver().message_box(nullptr, kSvgFailed, error, MB_OK);
        return;
    }
    if (ui_driver().message_box(nullptr, kSvgDone, kStatus, MB_OKCANCEL) != IDOK) {
        return;
    }
    // The path is one argument of the opener; a name starting with "-" is no option.
    const std::string document = path->front() == '-' ? "./" + *path : *path;
    if (open_document(document) != proc_status::ok) {
        ui_driver().message_box(nullptr, kNoBrowser, error, MB_OK);
    }
}

void Diagram3_Output_Commands::export_command() {
    Qx3_Diagram* shown = window_.has_diagram() ? &window_.diagram() : nullptr;
    UI3_Project_Output_Manager manager(window_.project(), &window_,
                                       shown != nullptr ? UI3_Project_Output_Manager::kind_diagram
                                                        : UI3_Project_Output_Manager::kind_project,
                                       shown, false);
    manager.run_export();
}

void Diagram3_Output_Commands::register_picture_commands() {
    window_.on_command(kCopyPicture, [this] {
        if (!window_.help_check(kCopyHelp)) {
            copy_to_clipboard_command();
        }
    });
    window_.on_command(kSavePicture, [this] {
        if (!window_.help_check(kSavePictureHelp)) {
            save_picture_command();
        }
    });
    window_.on_command(kSvg, [this] {
        if (!window_.help_check(kSvgHelp)) {
            svg_command();
        }
    });
    window_.on_command(kExportText, [this] { export_command(); });
    for (const unsigned id : {kCopyPicture, kSavePicture, kSvg}) {
        window_.on_enable(id, [this](TCommandEnabler& e) { e.Enable(window_.has_diagram()); });
    }
}

void Diagram3_Output_Commands::register_visio_commands() {
    window_.on_command(Diagram3_Win::visio_drawing_command, [this] {
        if (!window_.help_check(kVisioHelp)) {
            visio_command();
        }
    });
    window_.on_enable(Diagram3_Win::visio_drawing_command, [this](TCommandEnabler& e) {
        e.Enable(window_.has_diagram() && window_.display() != nullptr);
    });
}

void Diagram3_Output_Commands::visio_command() {
    if (!window_.has_diagram() || window_.display() == nullptr) {
        return;
    }
    if (!is_visio_installed()) {
        refuse(kNotInstalled);
        return;
    }
    if (!is_visio_version_supported()) {
        refuse(kOldVersion);
        return;
    }
    UI3_Visio_Options& options = window_.main_window().user_options().visio_options();
    start_from_shipped_files(options);
    if (VISIO_Export_Dialog(&window_, options).Execute() != IDOK) {
        return;
    }
    Qx3_Vs_Diagram drawing;
    drawing.page_number = static_cast<std::int32_t>(window_.diagram().id());
    drawing.model_diagram_id = window_.diagram().id();
    set_vs_name(drawing.page_name, window_.diagram().name_text());
    gdi::Dc& dc = window_.client().client_dc();
    window_.route_if_stale(dc);
    if (!window_.extract_visio_records(drawing, dc)) {
        return;
    }
    // The indexes name documents of the last Generate Visio run; an export must neither take
    // its masters from nor add its page to whatever they name now.
    options.stencil_document_index = -1;
    options.target_document_index = -1;
    generate_visio_diagram(options, drawing, visio_program_folder() + kLogName, visio_export_call);
    window_.invalidate(true);
}
