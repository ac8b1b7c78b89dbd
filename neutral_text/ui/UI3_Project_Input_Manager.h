#pragma once

#include "shell/UI_Project_Input_Manager.h"

#include <cstdint>
#include <memory>
#include <string>

class Qx3_Import_Info;
class Qx3_Project;
class UI3_Dump_Options;

// Imports neutral texts, save files and converted foreign files into the open IDEF3 project,
// with the IDEF3 readers, the import options dialog, the choice of one diagram of a save
// file, and the name-conflict, id-conflict and results dialogs after the read.
//
// The converters are tried in the order of converter_count/converter_entry; each is a
// plug-in of the plug-in folder (the folder "plugins" beside the program unless another
// absolute folder is given).
class UI3_Project_Input_Manager : public UI_Project_Input_Manager {
public:
    // info: the record of this import, kept by the caller until the manager is gone.
    UI3_Project_Input_Manager(Qx3_Project& project, TWindow* parent, Qx3_Import_Info& info,
                              std::string plugin_folder = default_plugin_folder());

    // "<folder of the running program>/plugins"; empty when the program's path is unknown.
    static std::string default_plugin_folder();

    // Chooses the file; a path that names no file is reported ("Unable to open the input
    // file.") and nothing more happens. With the option "Selected Diagram and its
    // Decompositions" the user then picks the diagram of the save file; not picking one
    // cancels the import.
    void open_input() override;
    std::unique_ptr<Qx_Input> create_reader(std::istream& in, Qx_Job_Status& status) override;
    // The name-conflict dialog, then the id-conflict dialog when that option asks for it, then
    // what the base shows.
    void close_input() override;
    void show_messages() override;

    std::uint32_t chosen_diagram_id() const { return chosen_diagram_id_; }

protected:
    int converter_count() const override;
    void converter_entry(int index, std::string& library, std::string& export_name) const override;
    bool run_options_dialog() override;
    // 0, or status_cancelled when the text could not be written completely (also when the
    // user stopped it).
    Qx_Status dump_project(Qx_Project& project, const std::string& path) override;
    std::unique_ptr<Qx_Project> make_project(std::unique_ptr<Database_Interface> store,
                                             Qx_Status& status) override;

private:
    UI3_Dump_Options& dump3_options() const;
    void choose_diagram();

    Qx3_Project& project3_;
    Qx3_Import_Info& info3_;
    std::uint32_t chosen_diagram_id_ = 0;
};
