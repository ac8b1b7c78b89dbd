// Database Export (240) of the example model into a copy of the template database through the
// SQLite ODBC driver, and Database Import (241) of it into an empty project: the pools and
// diagrams come back in equal numbers. The planning import (367) is played through the frame by
// Qx3_Main_Window_Planning_test.cpp on its planning fixture. From the window of the first
// scenario, Build Simulation Model writes its command file, SVG (397) its picture and Visio
// (396) its drawing.
#include "tests/kalvex/Generate_Frame_Fixture.h"

#include "database/ui/Dlg_Load_Dbase.h"
#include "database/ui/Dlg_Save_Dbase.h"
#include "database/ui/Export_Database_Dialog.h"
#include "database/ui/Import_Database_Dialog.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Process_Flow.h"
#include "model/Qx_List.h"
#include "model/Qx_Pool.h"
#include "options/UI3_Visio_Options.h"
#include "options/ui/UI3_Retrieve_Options_Dialog.h"
#include "platform/settings/Win_Registry.h"
#include "platform/ui/TControl.h"
#include "platform/visio/Visio_Objects.h"
#include "simulation/ui/Sim_Export_Options_Dialog.h"
#include "tests/support/Odbc_Test_Source.h"
#include "visio/Qx3_Visio_Automation.h"
#include "visio/ui/VISIO_Export_Dialog.h"

namespace {

using namespace generate_test;

// Each test drives the frame through the fixture's shared driver. The dialog scripts, file answers
// and expected messages are queued first, and run_command then issues the menu command that uses
// them, so a step queued after its command would come too late. Results are judged by what is left
// behind: element counts in the project, or files in the test's own folder. The export test swaps
// the fixture's project pointer halfway, while the other two open a diagram window first and close
// the project at the end.
constexpr unsigned kDatabaseExport = 240;
constexpr unsigned kDatabaseImport = 241;
constexpr const char* kSource = "Kx Generate Round Trip";
constexpr unsigned kBuildSimulationModel = 360;
constexpr unsigned kWindowVisio = 396;
constexpr unsigned kWindowSvg = 397;

struct Counts {
    int processes;
    int objects;
    int states;
    int flows;
    int ostns;
    bool operator==(const Counts&) const = default;
};

// The first three counts are the ids in use in the pools, the last two the lengths of freshly
// built lists. Only numbers are compared, so a renamed element would go unnoticed.
Counts counts_of(Qx3_Project& project) {
    return {project.uob_pool().ids().used(), project.object_pool().ids().used(),
            project.state_pool().ids().used(), project.list_all_process_flows()->count(),
            project.list_all_ostns()->count()};
}

class Exchange_Frame_Test : public Generate_Frame_Test {};

TEST_F(Exchange_Frame_Test, an_exported_model_imports_into_an_empty_project_whole) {
    const std::string database = dir.file("round trip.db");
    // The export writes into a copy, which leaves the template unchanged for other tests.
    ASSERT_TRUE(odbc_test::copy_file(KX_TEMPLATE_DATABASE, database));
    ASSERT_TRUE(odbc_test::add_sqlite_source(kSource, database));
    // Taken by value now, because project points to a different model by the time of the
    // comparison.
    const Counts before = counts_of(*project);
    // With no flows in the example, the final comparison of flows would be 0 with 0 and prove
    // nothing.
    ASSERT_GT(before.flows, 0);

    driver.script(Export_Database_Dialog::kResourceId, [&](Dialog_Player& p) {
        p.click(Export_Database_Dialog::kDatabaseRadio);
        p.type(Export_Database_Dialog::kPathEdit, database.c_str());
        p.click(IDOK);
    });
    driver.script(Dlg_Save_Dbase::kResourceId, [](Dialog_Player& p) { p.click(IDOK); });
    driver.expect_message("The export operation was successful; no errors reported.", IDOK);
    run_command(kDatabaseExport);

    ASSERT_EQ(frame->open_project_file(dir.file("empty.tlm")), Qx_Status::no_error);
    // Opening another file changes the frame's project, so the pointer must be fetched again
    // before it is used.
    project = frame->idef3_project();
    ASSERT_NE(project, nullptr);
    // Starting from five zeros shows that the counts found at the end come from the import.
    EXPECT_EQ(counts_of(*project), (Counts{0, 0, 0, 0, 0}));
    script_data_source(kSource);
    driver.script(Dlg_Load_Dbase::kResourceId, [](Dialog_Player& p) {
        p.select(Dlg_Load_Dbase::kListId, 0);
        p.click(IDOK);
    });
    driver.script(UI3_Retrieve_Options_Dialog::kDatabaseImportId,
                  [](Dialog_Player& p) { p.click(IDOK); });
    driver.expect_message("The import operation was successful; no errors reported.", IDOK);
    run_command(kDatabaseImport);
    EXPECT_EQ(counts_of(*project), before);
}

TEST_F(Exchange_Frame_Test, build_simulation_model_from_the_first_scenario_writes_its_file) {
    {
        // The inner block destroys the list before the project is closed further down.
        auto flows = project->list_process_flows(true);
        ASSERT_GT(flows->count(), 0);
        ASSERT_TRUE(frame->open_diagram_in_new_window(*flows->item_at(0)));
    }
    driver.script(Sim_Export_Options_Dialog::kResourceId, [](Dialog_Player& p) { p.click(IDOK); });
    driver.answer_file(dir.file("SIM0.WCL"));
    driver.expect_message("Simulation code generation was successful.", IDOK);
    run_command(kBuildSimulationModel);
    // file_size throws if the file does not exist, so a missing file fails the test just as an
    // empty one does.
    EXPECT_GT(std::filesystem::file_size(dir.file("SIM0.WCL")), 0U);
    EXPECT_EQ(frame->close_project(), Qx_Status::no_error);
}

TEST_F(Exchange_Frame_Test, the_first_scenario_window_writes_its_svg_and_its_drawing) {
    {
        auto flows = project->list_process_flows(true);
        ASSERT_TRUE(frame->open_diagram_in_new_window(*flows->item_at(0)));
    }
    driver.answer_file(dir.file("window.svg"));
    // IDCANCEL declines the offer to open the picture.
    driver.expect_message("Success Generating SVG File.\n Open it?", IDCANCEL);
    run_command(kWindowSvg);
    std::string said;
    // The XML check is optional: without xmllint, only the success message vouches for the SVG.
    if (have_tool("xmllint")) {
        EXPECT_EQ(run_tool("xmllint --noout --nonet " + shell_quoted(dir.file("window.svg")), said,
                           dir.path()),
                  0)
            << said;
    }

    // The registry value below names this file as the drawing server, so it is created first.
    ASSERT_TRUE(write_file_bytes(dir.file("visio-server"), "server"));
    ASSERT_TRUE(
        reg_write_value(Reg_Root::classes_root, visio_server_key, "", dir.file("visio-server")));
    options->visio_options().stencil_file = std::string(KX_APPS_FOLDER) + "/Kalvex.vss";
    driver.script(VISIO_Export_Dialog::kResourceId, [this](Dialog_Player& p) {
        p.type(VISIO_Export_Dialog::kTargetId, dir.file("window.vsd").c_str());
        p.click(IDOK);
    });
    run_command(kWindowVisio);
    ASSERT_TRUE(std::filesystem::exists(dir.file("window.vsd")));
    if (have_tool("vsd2text")) {
        EXPECT_EQ(run_tool("vsd2text " + shell_quoted(dir.file("window.vsd")), said, dir.path()), 0)
            << said;
        EXPECT_FALSE(said.empty());
    }
    // A drawing program still running is told to quit, so that it does not carry over into a later
    // test.
    visio::Application running;
    if (visio::Application::get_running(running) == visio::ok) {
        (void)running.quit();
    }
    EXPECT_EQ(frame->close_project(), Qx_Status::no_error);
}

} // namespace
