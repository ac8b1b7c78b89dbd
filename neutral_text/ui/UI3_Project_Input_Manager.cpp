/*
 * Supplies this program's steps for importing a file into a project to the shared project input
 * manager. open_input has the file chosen and, if the option is set, one of its diagrams; the id
 * stays in chosen_diagram_id_ until dump_project limits its output to that diagram.
 * run_options_dialog copies the rename settings into the import record, create_reader picks the
 * reader by input format, and close_input settles conflicts before the base closes.
 */
#include "neutral_text/ui/UI3_Project_Input_Manager.h"

#include "dialogs/Resolve_Conflicts_Dialog.h"
#include "dialogs/Select_Diagram_Dialog.h"
#include "dialogs/UI3_Retrieve_Status_Dialog.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Project.h"
#include "model/Db_If_Bt_Win.h"
#include "model/Qx_Ref.h"
#include "neutral_text/Qx3_Import_0Win.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/Qx3_Import_Qx3.h"
#include "neutral_text/Qx_Load_Support.h"
#include "neutral_text/ui/UI3_Project_Output_Manager.h"
#include "options/Options_File.h"
#include "options/UI3_Dump_Options.h"
#include "options/UI3_User_Options.h"
#include "options/ui/UI3_Retrieve_Options_Dialog.h"
#include "platform/process/Program_Folder.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_Defs.h"
#include "shell/Qx_Ui_Helpers.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace {

constexpr const char* converter_export = "CVT_TO_TXT";

// The sibling tools' converters, in the order they are tried.
constexpr std::array<const char*, 5> converters{
    "VUZe2151.so", "TLMv213.so", "TLMv20.so", "Qx0V20.so", "BRVV20.so",
};

constexpr const char* no_input_text = "Unable to open the input file.";
constexpr const char* error_caption = "Error";

// The error_code form makes a path that cannot be examined count as no file instead of throwing; a
// folder is no file either.
bool names_a_file(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

} // namespace

UI3_Project_Input_Manager::UI3_Project_Input_Manager(Qx3_Project& project, TWindow* parent,
                                                     Qx3_Import_Info& info,
                                                     std::string plugin_folder)
    : UI_Project_Input_Manager(project, parent, info, user_options().dump_options(),
                               std::move(plugin_folder)),
      project3_(project), info3_(info) {}

std::string UI3_Project_Input_Manager::default_plugin_folder() {
    const std::string folder = program_folder();
    // No separator is added, so program_folder() has to end its path with one. An empty folder
    // stays empty rather than becoming the relative path "plugins".
    return folder.empty() ? std::string() : folder + "plugins";
}

UI3_Dump_Options& UI3_Project_Input_Manager::dump3_options() const {
    // The cast is unchecked: it holds only while the options handed to the base in the constructor
    // are a UI3_Dump_Options.
    return static_cast<UI3_Dump_Options&>(options_);
}

void UI3_Project_Input_Manager::open_input() {
    choose_file();
    // A cancelled file dialog leaves the path empty and lands here too.
    if (!names_a_file(path_)) {
        ui_driver().message_box(nullptr, no_input_text, error_caption, MB_OK | MB_ICONWARNING);
        return;
    }
    if (dump3_options().import_selected_diagram) {
        choose_diagram();
    }
    // choose_diagram sets cancelled_ when the user backs out; in_ is then left unset here.
    if (!cancelled_) {
        in_ = std::make_unique<std::ifstream>(path_, std::ios::in);
    }
}

// The chosen file is opened as a project of its own, only for the choice; a file that is no
// project leaves the choice to the later steps (no diagram, the whole file).
void UI3_Project_Input_Manager::choose_diagram() {
    Qx_Status status = Qx_Status::no_error;
    auto store = std::make_unique<Db_If_Bt_Win>(status);
    if (!succeeded(status)) {
        return;
    }
    const auto project = std::make_unique<Qx3_Project>(std::move(store), status);
    if (!succeeded(status) || !names_a_file(path_) || !succeeded(project->open_file(path_))) {
        return;
    }
    // Declared after project, so the diagram references are released before the project they came
    // from.
    Qx_Ref<Qx3_Diagram> chosen;
    const int result = run_and_delete_dialog(
        std::make_unique<Select_Diagram_Dialog>(&chosen, project.get(), parent_));
    const Qx_Ref<Qx3_Diagram> diagram = std::move(chosen);
    // Anything but OK with a diagram cancels the import, whereas the early returns above leave
    // cancelled_ alone and let it go on with the whole file.
    if (result == IDOK && diagram) {
        // Only the id is kept, since this project goes away on return; dump_project loads the
        // diagram again from the project it is given.
        chosen_diagram_id_ = diagram->id();
    } else {
        cancelled_ = true;
    }
}

std::unique_ptr<Qx_Input> UI3_Project_Input_Manager::create_reader(std::istream& in,
                                                                   Qx_Job_Status& status) {
    switch (options_.input_format) {
    case Qx_Load_Support::kind_qx0:
        return std::make_unique<Qx3_Import_0Win>(project3_, in, status, info3_);
    case Qx_Load_Support::kind_tellum:
        return std::make_unique<Qx3_Import_Qx3>(project3_, in, status, info3_);
    default:
        break;
    }
    return UI_Project_Input_Manager::create_reader(in, status);
}

void UI3_Project_Input_Manager::close_input() {
    resolve_import_conflicts(parent_, info3_, project3_);
    UI_Project_Input_Manager::close_input();
}

void UI3_Project_Input_Manager::show_messages() {
    run_and_delete_dialog(
        std::make_unique<UI3_Retrieve_Status_Dialog>(import_info_.messages, parent_));
}

int UI3_Project_Input_Manager::converter_count() const {
    return static_cast<int>(converters.size());
}

void UI3_Project_Input_Manager::converter_entry(int index, std::string& library,
                                                std::string& export_name) const {
    // at() throws for an index outside 0 to 4; a negative one such as -1 becomes a huge size_t and
    // throws too.
    library = converters.at(static_cast<std::size_t>(index));
    export_name = converter_export;
}

// Answers true when the dialog ends with anything but OK, and the import record then keeps its
// rename settings; false means they were taken over.
bool UI3_Project_Input_Manager::run_options_dialog() {
    if (run_and_delete_dialog(std::make_unique<UI3_Retrieve_Options_Dialog>(
            parent_, UI3_Retrieve_Options_Dialog::kTextImportId)) != IDOK) {
        return true;
    }
    const UI3_Dump_Options& options = dump3_options();
    info3_.rename_affix = options.rename_text;
    info3_.appending = options.rename_by_appending ? 1 : 0;
    return false;
}

Qx_Status UI3_Project_Input_Manager::dump_project(Qx_Project& project, const std::string& path) {
    // The shared input manager hands over the project as its base class.
    auto* opened = dynamic_cast<Qx3_Project*>(&project);
    if (opened == nullptr) {
        return Qx_Status::cancelled;
    }
    Qx_Ref<Qx3_Diagram> diagram;
    // The id 0 stands for no choice. If loading gives no diagram either, the writer below gets the
    // whole-project kind, a null diagram and false.
    if (chosen_diagram_id_ != 0) {
        diagram = opened->load_diagram(chosen_diagram_id_);
    }
    // One diagram of an old store comes with its decompositions and only the pool items
    // they use.
    UI3_Project_Output_Manager writer(*opened, parent_,
                                      diagram ? UI3_Project_Output_Manager::kind_diagram_decomps
                                              : UI3_Project_Output_Manager::kind_project,
                                      diagram.get(), static_cast<bool>(diagram));
    // A failed write is reported as cancelled, the same status as a project of another type above.
    return writer.run_to_file(path) ? Qx_Status::no_error : Qx_Status::cancelled;
}

std::unique_ptr<Qx_Project>
UI3_Project_Input_Manager::make_project(std::unique_ptr<Database_Interface> store,
                                        Qx_Status& status) {
    // Without a store there is no project, and status is left as the caller set it.
    if (store == nullptr) {
        return nullptr;
    }
    return std::make_unique<Qx3_Project>(std::move(store), status);
}
