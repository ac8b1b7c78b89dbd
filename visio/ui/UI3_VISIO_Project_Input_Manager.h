#pragma once

#include "visio/ui/UI_VISIO_Input_Manager.h"

class Qx3_Import_Info;
class Qx3_Project;
class UI3_Dump_Options;

// Imports a Visio drawing into the open IDEF3 project: "Import Visio Options" (648), the
// unmapped masters (652) when the drawing holds any, the drawing read into the drawing data,
// the import options (651), the IDEF3 importer under the job box, then the name-conflict and
// id-conflict dialogs and what the base shows.
//
// A drawing that cannot be opened or read is reported with the reader's text (the file, and
// the line of a refused drawing) and ends the job before the options dialog: nothing of it is
// built, not even the pages read before a failing one.
class UI3_VISIO_Project_Input_Manager : public UI_VISIO_Project_Input_Manager {
public:
    // The one format the importer reads; the options dialog's first format gives it.
    static constexpr int format_idef3 = 3;

    // data, project and info: the command's, kept by it until the manager is gone.
    UI3_VISIO_Project_Input_Manager(Qx3_Vs_Doc& data, Qx3_Project& project, TWindow* parent,
                                    Qx3_Import_Info& info);
    ~UI3_VISIO_Project_Input_Manager() override;

    void open_input() override;
    // The IDEF3 importer for format 3; none for any other format.
    std::unique_ptr<Qx_VISIO_Input> create_reader(const std::string& file_name, Qx3_Vs_Doc& data,
                                                  Qx_Job_Status& status) override;
    void close_input() override;
    void show_messages() override;
    bool run_options_dialog() override;

private:
    Qx3_Project& project3_;
    Qx3_Import_Info& info3_;
    UI3_Dump_Options& options3_;
};
