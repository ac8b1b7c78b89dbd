// The diagram window's Visio drawing of the shown diagram (command 396): the drawing
// program's checks, the export options, the drawing data from the window's display and the
// generator's run.
#include "views/ui/Diagram3_Win.h"

#include "idef3/Qx3_Diagram.h"
#include "options/UI3_User_Options.h"
#include "options/UI3_Visio_Options.h"
#include "platform/ui/TClient_Area.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_Defs.h"
#include "shell/Qx_Main_Window.h"
#include "views/ui/Dgm3_Screen_Display.h"
#include "visio/Qx3_Visio_Automation.h"
#include "visio/Qx3_Visio_Generator.h"
#include "visio/Qx3_Vs_Diagram.h"
#include "visio/ui/VISIO_Export_Dialog.h"

#include <string>

namespace {

constexpr unsigned kVisioHelp = 1154;
constexpr const char* kError = "Error";
constexpr const char* kNotInstalled = "Visio has not been installed.";
constexpr const char* kOldVersion =
    "Your system has an earlier version of Visio which is not supported by this function.";
constexpr const char* kLogName = "visio_gen.log";

void refuse(const char* text) {
    static_cast<void>(MessageBox(nullptr, text, kError, MB_OK | MB_ICONERROR));
}

} // namespace

void Diagram3_Win::register_visio_commands() {
    on_command(visio_drawing_command, [this] {
        if (!help_check(kVisioHelp)) {
            visio_command();
        }
    });
    on_enable(visio_drawing_command,
              [this](TCommandEnabler& e) { e.Enable(has_diagram() && display() != nullptr); });
}

void Diagram3_Win::visio_command() {
    if (!has_diagram() || display_ == nullptr) {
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
    UI3_Visio_Options& options = main_window().user_options().visio_options();
    if (VISIO_Export_Dialog(this, options).Execute() != IDOK) {
        return;
    }
    const bool ostn = shows_ostn();
    Qx3_Vs_Diagram drawing;
    drawing.page_number = static_cast<std::int32_t>(diagram_->id());
    drawing.model_diagram_id = diagram_->id();
    set_vs_name(drawing.page_name, diagram_->name_text());
    gdi::Dc& dc = client_.client_dc();
    if (relayout_ || routings_ == 0) {
        route_for_paint(dc);
    }
    if (!display_->extract_visio_records(drawing, dc, ostn)) {
        return;
    }
    // The indexes name documents of the last Generate Visio run; an export must neither take
    // its masters from nor add its page to whatever they name now.
    options.stencil_document_index = -1;
    options.target_document_index = -1;
    generate_visio_diagram(options, drawing, visio_program_folder() + kLogName, visio_export_call);
    invalidate(true);
}
