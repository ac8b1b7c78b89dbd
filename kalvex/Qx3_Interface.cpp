/*
 * Adds the IDEF3 parts to the shell's application object: its own main window, the cleanup of run
 * sources, and the Visio server, registered after the base class's own registration.
 */
#include "kalvex/Qx3_Interface.h"

#include "database/Export_Target_Check.h"
#include "kalvex/Qx3_Main_Window.h"
#include "model/Qx_Resource_Text.h"
#include "simulation/ui/Sim_Verification_Dialogs.h"
#include "visio/Qx3_Visio_Automation.h"

Qx3_Interface::Qx3_Interface() : Qx_Interface(load_res_string(name_text_id)) {}

Qx3_Interface::~Qx3_Interface() {
    // Runs ahead of the base class's destructor.
    close_verification_results();
}

std::unique_ptr<Qx_Main_Window> Qx3_Interface::make_main_window() {
    return std::make_unique<Qx3_Main_Window>();
}

void Qx3_Interface::remove_left_registrations() {
    remove_ended_run_sources();
}

void Qx3_Interface::register_program(const std::string& program_path) {
    Qx_Interface::register_program(program_path);
    register_visio_server(program_path);
}
