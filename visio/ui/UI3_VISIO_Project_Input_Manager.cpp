/*
 * Supplies the IDEF3 steps that the base's import_project calls in turn: choosing and reading the
 * drawing, asking for the import options, making the importer and settling conflicts. The drawing
 * passes from the options and a local map into data_, and from there into the project through the
 * importer. A step that sets cancelled_ keeps the later ones from running, except close_input.
 */
#include "visio/ui/UI3_VISIO_Project_Input_Manager.h"

#include "dialogs/Resolve_Conflicts_Dialog.h"
#include "dialogs/UI3_Retrieve_Status_Dialog.h"
#include "idef3/Qx3_Project.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "options/Options_File.h"
#include "options/UI3_Dump_Options.h"
#include "options/UI3_User_Options.h"
#include "options/UI3_Visio_Options.h"
#include "options/ui/UI3_Retrieve_Options_Dialog.h"
#include "platform/ui/Win_Defs.h"
#include "platform/visio/Visio_Objects.h"
#include "shell/Qx_Ui_Helpers.h"
#include "visio/Qx3_VISIO_Import_Qx3.h"
#include "visio/Qx3_Visio_Reader.h"
#include "visio/Qx3_Vs_Doc.h"
#include "visio/Visio_Import_Map.h"
#include "visio/ui/Unmapped_Master_Dialog.h"
#include "visio/ui/VISIO_Import_Dialog.h"

// project3_, info3_ and options3_ refer to the same objects as the base's project_, import_info_
// and import_options_, under their IDEF3 types, so a change through one is seen through the other.
UI3_VISIO_Project_Input_Manager::UI3_VISIO_Project_Input_Manager(Qx3_Vs_Doc& data,
                                                                 Qx3_Project& project,
                                                                 TWindow* parent,
                                                                 Qx3_Import_Info& info)
    : UI_VISIO_Project_Input_Manager(data, project, parent, info), project3_(project), info3_(info),
      options3_(user_options().dump_options()) {}

UI3_VISIO_Project_Input_Manager::~UI3_VISIO_Project_Input_Manager() = default;

// The import map lives for this step only: the drawing data carries what the reader made of
// it.
void UI3_VISIO_Project_Input_Manager::open_input() {
    UI3_Visio_Options& options = user_options().visio_options();
    Visio_Import_Map map;
    if (run_and_delete_dialog(std::make_unique<VISIO_Import_Dialog>(options, map, parent_)) !=
        IDOK) {
        cancelled_ = true;
        return;
    }
    int status = visio::ok;
    std::string failure;
    // The count comes first and also sets status and failure, so status is tested only after this
    // condition. With a count of 0 the dialog is skipped.
    if (count_unmapped_masters(options, map, status, failure) > 0 &&
        run_and_delete_dialog(std::make_unique<Unmapped_Master_Dialog>(options, map, parent_)) !=
            IDOK) {
        cancelled_ = true;
        return;
    }
    if (status != visio::ok) {
        report_unreadable(failure);
        return;
    }
    if (read_visio_document(options, map, data_, failure) != visio::ok) {
        // A page that could not be had leaves the pages before it in the drawing data; none
        // of them is built.
        data_ = Qx3_Vs_Doc{};
        // This also sets cancelled_, so import_project goes straight on to close_input.
        report_unreadable(failure);
    }
}

std::unique_ptr<Qx_VISIO_Input>
UI3_VISIO_Project_Input_Manager::create_reader(const std::string& file_name, Qx3_Vs_Doc& data,
                                               Qx_Job_Status& status) {
    if (import_options_.input_format != format_idef3) {
        // Without a reader read_done_ stays false, and the base then shows no success note.
        return nullptr;
    }
    return std::make_unique<Qx3_VISIO_Import_Qx3>(project3_, file_name, &data, status, info3_);
}

bool UI3_VISIO_Project_Input_Manager::run_options_dialog() {
    if (run_and_delete_dialog(std::make_unique<UI3_Retrieve_Options_Dialog>(
            parent_, UI3_Retrieve_Options_Dialog::kDrawingImportId)) != IDOK) {
        return true;
    }
    // The rename settings have to be in info3_ before read_input makes the importer, which is
    // given the same object. After a cancel they stay as they were.
    info3_.rename_affix = options3_.rename_text;
    info3_.appending = options3_.rename_by_appending ? 1 : 0;
    return false;
}

void UI3_VISIO_Project_Input_Manager::close_input() {
    // Conflicts are settled before the base call, which ends with the results box or the success
    // note. This step is reached after a cancel too.
    resolve_import_conflicts(parent_, info3_, project3_);
    UI_VISIO_Project_Input_Manager::close_input();
}

void UI3_VISIO_Project_Input_Manager::show_messages() {
    run_and_delete_dialog(
        std::make_unique<UI3_Retrieve_Status_Dialog>(import_info_.messages, parent_));
}
