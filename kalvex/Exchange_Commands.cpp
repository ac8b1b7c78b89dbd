#include "kalvex/Exchange_Commands.h"

#include "database/ui/UI3_ODBC_Output_Manager.h"
#include "database/ui/UI3_ODBC_Project_Input_Manager.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Ref.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "options/UI3_Diagram_Options.h"
#include "options/UI3_User_Options.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_App.h"
#include "platform/ui/Win_Defs.h"
#include "shell/Qx_Main_Window.h"
#include "shell/UI_Child_Window.h"
#include "visio/Qx3_Visio_Automation.h"
#include "visio/Qx3_Vs_Doc.h"
#include "visio/ui/UI3_VISIO_Project_Input_Manager.h"

#include <cstdint>

namespace {

constexpr std::int32_t kNewItemsToBottom = 1;
constexpr const char* kErrorCaption = "Error";
constexpr const char* kNotInstalled = "Visio has not been installed.";
constexpr const char* kUnsupportedVersion =
    "Your system has an earlier version of Visio which is not supported by this function.";

// For the length of an import: no presentation mode, and elements without a stored place go
// in a new row. The user's values come back on every way out.
class Import_Diagram_Options {
public:
    explicit Import_Diagram_Options(UI3_Diagram_Options& options)
        : options_(options), presentation_mode_(options.presentation_mode),
          new_item_mode_(options.new_item_mode) {
        options_.presentation_mode = false;
        options_.new_item_mode = kNewItemsToBottom;
    }
    ~Import_Diagram_Options() {
        options_.presentation_mode = presentation_mode_;
        options_.new_item_mode = new_item_mode_;
    }
    Import_Diagram_Options(const Import_Diagram_Options&) = delete;
    Import_Diagram_Options& operator=(const Import_Diagram_Options&) = delete;

private:
    UI3_Diagram_Options& options_;
    bool presentation_mode_;
    std::int32_t new_item_mode_;
};

// The window kind for the first page's diagram: a page of process uses alone is a scenario, a
// page of state uses alone an OSTN; any other page opens no window (0).
std::int32_t window_kind_of_page(const Qx3_Vs_Diagram& page) {
    if (page.uob_count > 0 && page.state_count == 0) {
        return window_kind::scenario;
    }
    if (page.state_count > 0 && page.uob_count == 0) {
        return window_kind::ostn;
    }
    return 0;
}

// The diagram the importer made of the page, when it is of the page's kind.
void open_first_page(Qx3_Project& project, const Qx3_Vs_Diagram& page,
                     const std::function<void(Qx3_Diagram&)>& open_diagram) {
    const std::int32_t kind = window_kind_of_page(page);
    if (kind == 0 || page.model_diagram_id == 0) {
        return;
    }
    Qx_Ref<Qx3_Diagram> diagram = project.load_diagram(page.model_diagram_id);
    const bool of_kind = kind == window_kind::scenario ? is_element<Qx3_Process_Flow>(diagram.get())
                                                       : is_element<Qx3_OSTN>(diagram.get());
    if (of_kind) {
        open_diagram(*diagram);
    }
}

} // namespace

namespace exchange_commands {

void database_export(const Frame_Command_Context& context, Qx_Main_Window& frame) {
    UI3_ODBC_Output_Manager manager(context.project, &frame, &context.parent);
    (void)manager.run();
}

void database_import(const Frame_Command_Context& context) {
    const Wait_Cursor wait;
    const Import_Diagram_Options switched(context.options.diagram_options());
    // The record of the import outlives its manager.
    Qx3_Import_Info info;
    UI3_ODBC_Project_Input_Manager manager(context.project, &context.parent, info);
    (void)manager.import_from_database();
}

void planning_import(const Frame_Command_Context& context) {
    const Wait_Cursor wait;
    const Import_Diagram_Options switched(context.options.diagram_options());
    Qx3_Import_Info info;
    UI3_ODBC_Project_Input_Manager manager(context.project, &context.parent, info);
    (void)manager.import_from_planning_database();
}

bool visio_available() {
    if (!is_visio_installed()) {
        ui_driver().message_box(nullptr, kNotInstalled, kErrorCaption, MB_OK);
        return false;
    }
    if (!is_visio_version_supported()) {
        ui_driver().message_box(nullptr, kUnsupportedVersion, kErrorCaption, MB_OK);
        return false;
    }
    return true;
}

int visio_import(const Frame_Command_Context& context,
                 const std::function<void(Qx3_Diagram&)>& open_diagram) {
    const Wait_Cursor wait;
    const Import_Diagram_Options switched(context.options.diagram_options());
    // The import info and the drawing data outlive the manager.
    Qx3_Import_Info info;
    Qx3_Vs_Doc drawing;
    int result = 0;
    {
        UI3_VISIO_Project_Input_Manager manager(drawing, context.project, &context.parent, info);
        result = manager.import_project();
    }
    if (result == 0 && drawing.page_count > 0) {
        open_first_page(context.project, drawing.diagrams.front(), open_diagram);
    }
    return result;
}

} // namespace exchange_commands
