#include "database/ui/UI3_ODBC_Output_Manager.h"

#include "Odbcstre/Odbcstrm.h"
#include "database/Qx3_Dump_ODBC.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Resource_Text.h"
#include "platform/ui/Ui_Driver.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Job_Status.h"

namespace {

constexpr unsigned kOutputOpenFailed = 1020;

} // namespace

UI3_ODBC_Output_Manager::~UI3_ODBC_Output_Manager() = default;

std::unique_ptr<Qx_Output> UI3_ODBC_Output_Manager::create_writer(std::ostream& /*out*/,
                                                                  Qx_Job_Status& status) {
    // the shared output manager holds the project as its base class
    auto* project = dynamic_cast<Qx3_Project*>(&project_);
    if (project == nullptr || stream_ == nullptr) {
        return nullptr;
    }
    return std::make_unique<Qx3_Dump_ODBC>(*project, *stream_, status, version_);
}

void UI3_ODBC_Output_Manager::write_output() {
    if (stream_ == nullptr || !stream_good()) {
        message_box_ids(parent_, kOutputOpenFailed, res_caption::error, MB_OK | MB_ICONINFORMATION);
        return;
    }
    UI_Job_Status status(parent_, Abort_Op_Dialog::kResourceId);
    std::unique_ptr<Qx_Output> writer = create_writer(*stream_, status);
    // create_writer answers the shared writer interface
    if (auto* dump = dynamic_cast<Qx3_Dump_ODBC*>(writer.get())) {
        dump->write();
        written_ = true;
        if (dump->failure()) {
            // The connection has shown the driver's messages and the statement; this names
            // the failure and ends the export without settings or success.
            failure_ = dump->failure()->text();
            ui_driver().message_box(parent_, *failure_, load_res_string(res_caption::error),
                                    MB_OK | MB_ICONERROR);
        } else {
            save_export_settings();
            unkept_line_ = Qx3_Dump_ODBC::unkept_line(dump->unkept());
            const std::vector<std::string>& left_out = dump->settings_left_out();
            settings_left_out_.insert(settings_left_out_.end(), left_out.begin(), left_out.end());
        }
    }
    if (status.abort != 0) {
        cancelled_ = true;
    }
}
