#pragma once

#include "shell/Qx_Interface.h"

// The IDEF3 program's application object: named "Kalvex", it makes Qx3_Main_Window.
class Qx3_Interface : public Qx_Interface {
public:
    static constexpr unsigned name_text_id = 1225;

    Qx3_Interface();
    // Closes the verification results still open before the frame goes.
    ~Qx3_Interface() override;

    // The open command of project files, and the drawing automation of the Visio exchange,
    // which runs inside this program.
    void register_program(const std::string& program_path) override;

protected:
    std::unique_ptr<Qx_Main_Window> make_main_window() override;
    // The data sources of database imports and exports that were killed.
    void remove_left_registrations() override;
};
