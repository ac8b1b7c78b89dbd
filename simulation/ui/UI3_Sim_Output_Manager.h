#pragma once

#include "model/W_TList.h"
#include "shell/UI_Output_Manager.h"
#include "simulation/witness/Sim_File_Struct.h"

#include <cstdint>
#include <memory>
#include <string>

class Qx_Job_Status;
class Qx3_Process_Flow;
class TWindow;

// The Build Simulation Model job: asks which diagrams to export (dialog 554) and where (the
// save dialog, first free SIMn.WCL), makes the list of output files (a main file, then one
// ".SUB" file per flow below when the scope covers decompositions; dialog 553 maps the names
// when there are two or more), runs one generator per file under the job status with the
// parent disabled, writes the name map next to the main file, and tells the user the result.
// Nothing is written through the base's stream: every file is opened by run_sim_generators.
class UI3_Sim_Output_Manager : public UI_File_Output_Manager {
public:
    // Export scopes: the control ids of dialog 554, 386 when neither is chosen, and 955 for the
    // whole hierarchy from the top diagram.
    static constexpr std::int32_t kActiveOnly = 385;
    static constexpr std::int32_t kActiveExpanded = 433;
    static constexpr std::int32_t kActiveWithSubFiles = 386;
    static constexpr std::int32_t kTopWithSubFiles = 955;

    UI3_Sim_Output_Manager(Qx_Project& project, TWindow* parent, Qx3_Process_Flow* top_flow,
                           Qx3_Process_Flow* active_flow, std::string install_folder);
    ~UI3_Sim_Output_Manager() override;

    void open_output() override;
    void write_output() override;
    std::unique_ptr<Qx_Output> create_writer(std::ostream& out, Qx_Job_Status& status) override;
    void close_output() override;
    unsigned filter_text_id() const override { return 4773; }
    unsigned default_extension_id() const override { return 3530; }
    unsigned default_name_id() const override { return 3528; }

    std::int32_t export_scope() const { return export_scope_; }
    const W_TList<Sim_File_Struct>& files() const { return files_; }
    // The status of the generator runs (sim_files), all_written before they ran.
    int write_status() const { return write_status_; }
    // Whether the name map was written; false when it was not needed or could not be written.
    bool map_written() const { return map_written_; }

protected:
    // Runs dialog 554; cancelled unless OK.
    virtual void ask_export_scope();
    void set_export_scope(std::int32_t scope) { export_scope_ = scope; }
    void build_file_list();
    // The job-status box of the generator runs; a test may give its own.
    virtual std::unique_ptr<Qx_Job_Status> make_job_status();

private:
    void show_result();

    Qx3_Process_Flow* top_flow_;
    Qx3_Process_Flow* active_flow_;
    W_TList<Sim_File_Struct> files_{true};
    std::int32_t export_scope_ = kActiveOnly;
    std::string install_folder_;
    int write_status_ = sim_files::all_written;
    bool wrote_files_ = false;
    bool map_written_ = false;
    std::string map_name_;
};

// The Build Simulation Model command of the diagram windows: runs the job once for the project
// of top_flow.
void export_witness_model(TWindow* parent, Qx3_Process_Flow* top_flow,
                          Qx3_Process_Flow* active_flow, const std::string& install_folder);
