/*
 * Runs the export of a small plant model, from the choice of scope through the file names to the
 * written files, with dialogs and messages answered by a script driver. Each test on the plant
 * queues its answers first, runs a Test_Manager and then looks at the folder, the manager's state
 * or the file contents. Failures the driver reports are gathered in the fixture and become test
 * failures at tear-down. The last test checks only how version options map to codes.
 */
#include "idef3/Qx3_Process_Flow.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "simulation/ui/Sim_Export_Options_Dialog.h"
#include "simulation/ui/Sim_File_Mapping_Dialog.h"
#include "simulation/ui/UI3_Sim_Output_Manager.h"
#include "tests/simulation/witness/Wcl_Structure.h"
#include "tests/simulation/witness/Witness_Fixture.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace witness_test;
namespace fs = std::filesystem;

constexpr const char* kSuccess = "Simulation code generation was successful.";
constexpr const char* kError = "An error occurred during the export.  The disk may be full, or "
                               "one of the intended output files may be marked read-only.";

// A manager whose scope is given by the test (also the scopes dialog 554 does not offer), or
// chosen in dialog 554 when none is given, and whose job status may stop the run.
class Test_Manager : public UI3_Sim_Output_Manager {
public:
    // A scope of 0 means that dialog 554 is asked; any other value is taken as the answer. With
    // stop_at left at 0 the job status does not cut the runs below short.
    Test_Manager(Witness_Model& model, Qx3_Process_Flow* top, Qx3_Process_Flow* active,
                 std::int32_t scope = 0, int stop_at = 0)
        : UI3_Sim_Output_Manager(*model.project, nullptr, top, active, "/opt/kalvex/"),
          scope_(scope), stop_at_(stop_at) {}

protected:
    void ask_export_scope() override {
        if (scope_ == 0) {
            UI3_Sim_Output_Manager::ask_export_scope();
        } else {
            set_export_scope(scope_);
        }
    }
    std::unique_ptr<Qx_Job_Status> make_job_status() override {
        return std::make_unique<Stopping_Status>(stop_at_);
    }

private:
    std::int32_t scope_;
    int stop_at_;
};

// Plant: Assembly Line (A, B); A into Paint Shop 1 (Prime), B into Paint Shop 2 (C), C into
// Lathe (Turn): two levels of decompositions.
class Sim_Build : public ::testing::Test {
protected:
    Sim_Build() {
        Qx3_Uob_Use& a = model.use("A");
        Qx3_Uob_Use& b = model.use("B");
        model.link(a, b);
        one = &model.decompose(a, "Paint Shop 1");
        model.use_in(*one, "Prime");
        two = &model.decompose(b, "Paint Shop 2");
        Qx3_Uob_Use& c = model.use_in(*two, "C");
        lathe = &model.decompose(c, "Lathe");
        model.use_in(*lathe, "Turn");
        fs::create_directories(folder());
    }
    void TearDown() override {
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }
    // A folder whose name has capitals: the sub files must keep them.
    std::string folder() const { return dir.path() + "/Models/Sub"; }
    std::string file(const std::string& name) const { return folder() + "/" + name; }
    // Accepts the file names proposed by the mapping dialog unchanged. Tests whose run covers a
    // single file leave it out.
    void map_ok() {
        driver.script(Sim_File_Mapping_Dialog::kResourceId,
                      [](Dialog_Player& p) { p.click(IDOK); });
    }

    Witness_Model model;
    Qx3_Process_Flow* one = nullptr;
    Qx3_Process_Flow* two = nullptr;
    Qx3_Process_Flow* lathe = nullptr;
    Scratch_Dir dir;
    std::vector<std::string> failures;
    // The callback writes to failures, so the driver is declared after that list and destroyed
    // before it.
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
};

TEST_F(Sim_Build, ActiveDiagramOnlyWritesOneFile) {
    driver.script(Sim_Export_Options_Dialog::kResourceId, [](Dialog_Player& p) { p.click(IDOK); });
    driver.answer_file(file("SIM0.WCL"));
    driver.expect_message(kSuccess, IDOK);
    Test_Manager manager(model, model.flow.get(), model.flow.get());
    // run() answers false after this successful export as well as after a cancelled one, so
    // success is judged by the message and the files.
    EXPECT_FALSE(manager.run());
    EXPECT_EQ(manager.export_scope(), 385);
    ASSERT_EQ(driver.file_requests().size(), 1U);
    // The filter is a label and a pattern parted by a zero character. That character is appended
    // on its own because a literal with it inside would be cut there when made into a string.
    EXPECT_EQ(driver.file_requests()[0].filter,
              std::string("Witness Cmd File (*.WCL)") + '\0' + "*.wcl");
    EXPECT_EQ(driver.file_requests()[0].default_ext, "WCL");
    EXPECT_EQ(fs::path(driver.file_requests()[0].file_name).filename().string().rfind("SIM", 0),
              0U);
    EXPECT_EQ(fs::directory_iterator(folder())->path().filename(), "SIM0.WCL");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 1);
    EXPECT_EQ(check_wcl(read_file_bytes(file("SIM0.WCL")), {21, true}), std::vector<std::string>());
}

TEST_F(Sim_Build, CancelledScopeWritesNothing) {
    driver.script(Sim_Export_Options_Dialog::kResourceId,
                  [](Dialog_Player& p) { p.click(IDCANCEL); });
    Test_Manager manager(model, model.flow.get(), model.flow.get());
    EXPECT_FALSE(manager.run());
    EXPECT_TRUE(manager.cancelled());
    EXPECT_TRUE(fs::is_empty(folder()));
}

TEST_F(Sim_Build, TwoLevelsOfDecompositionsGetSubFilesAndAMap) {
    map_ok();
    driver.answer_file(file("SIM0.WCL"));
    driver.expect_message(std::string(kSuccess) +
                              "\r\nTo see the mappings from Kalvex diagram names to Witness file "
                              "names, open the file:  SIM0.MAP",
                          IDOK);
    Test_Manager manager(model, model.flow.get(), model.flow.get(), 955);
    (void)manager.run();
    // Both shops would shorten to the eight characters PAINT_SH, so the second gets a digit in
    // place of the last one: PAINT_S2. Assembly Line, as the top diagram, takes the name chosen in
    // the file dialog.
    for (const char* name : {"SIM0.WCL", "PAINT_SH.SUB", "PAINT_S2.SUB", "LATHE.SUB"}) {
        EXPECT_TRUE(fs::exists(file(name))) << name;
    }
    // Each entry is the diagram name with a colon, then a tab and the full path, then an empty
    // line. The paths keep the capitals of Models/Sub.
    EXPECT_EQ(read_file_bytes(file("SIM0.MAP")),
              "Assembly Line:\n\t" + file("SIM0.WCL") + "\n\nPaint Shop 1:\n\t" +
                  file("PAINT_SH.SUB") + "\n\nPaint Shop 2:\n\t" + file("PAINT_S2.SUB") +
                  "\n\nLathe:\n\t" + file("LATHE.SUB") + "\n\n");
    const std::string sub = read_file_bytes(file("LATHE.SUB"));
    EXPECT_EQ(check_wcl(sub, {21, false}), std::vector<std::string>());
}

TEST_F(Sim_Build, ActiveFlowWithoutDecompositionsNeedsNoMap) {
    driver.answer_file(file("SIM0.WCL"));
    driver.expect_message(kSuccess, IDOK);
    // Lathe is the active diagram and has no decomposition, so one file results: no mapping dialog
    // is scripted and no map is written.
    Test_Manager manager(model, model.flow.get(), lathe, 386);
    (void)manager.run();
    EXPECT_EQ(manager.files().count(), 1);
    EXPECT_FALSE(fs::exists(file("SIM0.MAP")));
    EXPECT_EQ(read_file_bytes(file("SIM0.WCL")).rfind("!WITNESS MODEL:Lathe\n", 0), 0U);
}

TEST_F(Sim_Build, AllNamesClearedWritesNothingAndSaysSo) {
    driver.script(Sim_File_Mapping_Dialog::kResourceId, [](Dialog_Player& p) {
        // Four rows for four diagrams: Assembly Line, the two Paint Shops and Lathe. An empty name
        // takes a diagram out of the export.
        for (int row = 0; row < 4; ++row) {
            p.select(Sim_File_Mapping_Dialog::kListId, row);
            p.type(Sim_File_Mapping_Dialog::kNameId, "");
            p.click(Sim_File_Mapping_Dialog::kSetId);
        }
        p.click(IDOK);
    });
    driver.answer_file(file("SIM0.WCL"));
    driver.expect_message(
        "No diagram was left with a file name, so no simulation file was written.", IDOK);
    Test_Manager manager(model, model.flow.get(), model.flow.get(), 955);
    (void)manager.run();
    EXPECT_TRUE(fs::is_empty(folder()));
}

TEST_F(Sim_Build, AnUnwritableSecondFileIsReportedAndTheThirdUntouched) {
    // A folder already standing under the file's name makes opening it for writing fail, without
    // any change of permissions.
    fs::create_directory(file("PAINT_SH.SUB"));
    map_ok();
    driver.answer_file(file("SIM0.WCL"));
    driver.expect_message(kError, IDOK);
    Test_Manager manager(model, model.flow.get(), model.flow.get(), 955);
    (void)manager.run();
    EXPECT_EQ(manager.write_status(), sim_files::file_error);
    EXPECT_NE(read_file_bytes(file("SIM0.WCL")).find("END DEFINE\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(file("PAINT_S2.SUB")));
    // The map still tells where the diagrams were meant to go.
    EXPECT_TRUE(fs::exists(file("SIM0.MAP")));
}

TEST_F(Sim_Build, StopAfterTheFirstFileShowsNothing) {
    map_ok();
    driver.answer_file(file("SIM0.WCL"));
    // No message is queued: a stopped run is silent, unlike a failed one, and writes no map
    // either.
    Test_Manager manager(model, model.flow.get(), model.flow.get(), 955, 8);
    (void)manager.run();
    EXPECT_TRUE(manager.cancelled());
    EXPECT_TRUE(fs::exists(file("SIM0.WCL")));
    EXPECT_FALSE(fs::exists(file("PAINT_SH.SUB")));
    EXPECT_FALSE(fs::exists(file("SIM0.MAP")));
}

TEST_F(Sim_Build, UnwritableMapIsReportedNotNamed) {
    // The folder blocks only the map. The simulation files are written, so the message still
    // begins with the success text and adds the line about the map.
    fs::create_directory(file("SIM0.MAP"));
    map_ok();
    driver.answer_file(file("SIM0.WCL"));
    driver.expect_message(
        std::string(kSuccess) + "\r\nThe name map could not be written:  SIM0.MAP", IDOK);
    Test_Manager manager(model, model.flow.get(), model.flow.get(), 955);
    (void)manager.run();
    EXPECT_FALSE(manager.map_written());
}

TEST_F(Sim_Build, ExpandedScopeWritesFromACopyThatIsRemoved) {
    driver.script(Sim_Export_Options_Dialog::kResourceId, [](Dialog_Player& p) {
        p.click(Sim_Export_Options_Dialog::kExpandedId);
        p.click(IDOK);
    });
    driver.answer_file(file("SIM0.WCL"));
    driver.expect_message(kSuccess, IDOK);
    // Counted before the run; the same count afterwards shows that the temporary flow was removed.
    const int flows = model.project->table(Qx3_Table::pflows).ids().used();
    Test_Manager manager(model, model.flow.get(), model.flow.get());
    (void)manager.run();
    EXPECT_EQ(manager.export_scope(), 433);
    // The file opens with the name Sim_Mode and not Assembly Line, which shows that the copy was
    // written.
    EXPECT_EQ(read_file_bytes(file("SIM0.WCL")).rfind("!WITNESS MODEL:Sim_Mode\n", 0), 0U);
    EXPECT_EQ(model.project->table(Qx3_Table::pflows).ids().used(), flows);
}

TEST(Sim_Version_Code, SevenAndEightShareACode) {
    // Options 1 and 2 share code 1 and option 3 gives 2; values outside 1 to 3, here 0, 4 and -1,
    // give 0.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 0}, {1, 1}, {2, 1},
                                                           {3, 2}, {4, 0}, {-1, 0}};
    for (const auto& [option, code] : cases) {
        EXPECT_EQ(witness_version_code(option), code) << option;
    }
}

} // namespace
