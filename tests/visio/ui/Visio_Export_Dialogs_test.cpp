/*
 * Drives the generation and export option dialogs with scripted clicks and checks what reaches the
 * options and the result lists. A test first queues scripts, answers and expected messages on the
 * driver, then runs a dialog, which plays the script registered under its resource id. The dialogs
 * work on the fixture's own options, flows and ostns, so results can be read there while a dialog
 * is still open as well as after it closes. Failures the driver reports are collected and become
 * test failures at teardown.
 */
#include "visio/ui/VISIO_Export_Dialog.h"
#include "visio/ui/VISIO_Export_Map_Dialog.h"
#include "visio/ui/Visio_Generation_Dialog.h"

#include "idef3/Qx3_OSTN.h"
#include "options/UI3_Visio_Options.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Ui_Helpers.h"
#include "tests/idef3/Idef3_Fixture.h"
#include "tests/support/Scratch_Dir.h"
#include "tests/visio/ui/Visio_Ui_Test_Support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using G = Visio_Generation_Dialog;
using E = VISIO_Export_Dialog;
using Rows = std::vector<std::string>;

constexpr const char* kTargetEmpty = "Target Path Empty";
constexpr const char* kWantFolder =
    "Please specify a directory instead of file name for your selected save option.";
constexpr const char* kWantFile = "Please give a *.vsd file name for your selected save option.";
// The two spaces after the full stop and the missing final one belong to the expected text. The
// export dialog words its message differently in both places, so this constant does not fit there.
constexpr const char* kNoStencil =
    "Stencil file does not exist.  Select Map Options and specify a stencil file";

// Member order matters here: the program folder and the stencil path are built from scratch, and
// the driver's callback writes to failures, so each is declared after what it uses.
class Export_Dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        write_stencil(stencil, {"Process", "Connector"});
        options.stencil_file = stencil;
        std::filesystem::create_directories(scratch.file("out"));
    }
    void TearDown() override {
        // Runs before the loop so that whatever it reports is already in failures when they are
        // passed on.
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }
    Qx_Ref<Qx3_Process_Flow> scenario(const char* name) {
        Qx_Ref<Qx3_Process_Flow> flow = project->create_process_flow(name);
        // The generation dialog offers flows without a parent use, so a scenario must have none to
        // be listed; the moves test shows a flow with a parent staying out.
        flow->set_parent_uob_use(nullptr);
        return flow;
    }
    Qx_Ref<Qx3_OSTN> ostn(const char* name) { return project->create_ostn(name); }
    int run_generation() {
        return run_and_delete_dialog(std::make_unique<G>(nullptr, options, *project, flows, ostns));
    }
    int run_export() { return run_and_delete_dialog(std::make_unique<E>(nullptr, options)); }

    Scratch_Dir scratch;
    Program_Folder program{scratch.path()};
    const std::string stencil = scratch.file("Shapes.vss");
    // Declared ahead of project because the next initializer takes it as an argument.
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    UI3_Visio_Options options;
    Qx_TList<Qx3_Process_Flow> flows{true};
    Qx_TList<Qx3_OSTN> ostns{true};
    std::vector<std::string> failures;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
};

// Copies the ids into a vector so that a whole list can be compared, and printed on failure, in
// one expectation.
std::vector<std::uint32_t> ids(const Component_Id_Array& array) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < array.used(); ++i) {
        out.push_back(array[i]);
    }
    return out;
}

std::vector<std::uint32_t> list_ids(const Qx_List& list) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < list.count(); ++i) {
        out.push_back(list.item_at(i)->id());
    }
    return out;
}

// Each row of the list box and the id beside it name the same diagram.
void expect_paired(G& d, int list_id, Qx3_Project& project) {
    const Rows rows = rows_of(d.list_box(list_id));
    const std::vector<std::uint32_t> row_ids = ids(d.ids_of(list_id));
    // Equal sizes must hold before the loop, which indexes both lists with the same i. A failed
    // ASSERT leaves this helper, not the calling test.
    ASSERT_EQ(rows.size(), row_ids.size()) << list_id;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Qx_Ref<Qx3_Diagram> diagram = project.load_diagram(row_ids[i]);
        ASSERT_TRUE(diagram) << row_ids[i];
        EXPECT_EQ(diagram->name_text(), rows[i]) << list_id << " row " << i;
    }
}

// Runs OK once per row against a target, a save mode and a stencil that is there or missing. The
// file targets are not on disk, as SetUp creates just the folder, so they are told apart by
// spelling: "all.vsd" counts as a file, while "ALL.VSD" is refused for one document and accepted
// where a folder is wanted.
TEST_F(Export_Dialogs, generation_ok_checks_over_the_save_modes) {
    const std::string folder = scratch.file("out");
    const std::string file = scratch.file("out/all.vsd");
    const std::string upper = scratch.file("out/ALL.VSD");
    struct Row {
        const char* name;
        int radio;
        std::string target;
        bool stencil_present;
        const char* message; // nullptr: accepted
        std::int32_t mode;
    };
    const Row rows[] = {
        {"one document, file", G::kOneDocumentId, file, true, nullptr, 0},
        {"one document, folder", G::kOneDocumentId, folder, true, kWantFile, 0},
        {"one document, capitals", G::kOneDocumentId, upper, true, kWantFile, 0},
        {"one document, empty", G::kOneDocumentId, "", true, kTargetEmpty, 0},
        {"diagram name, folder", G::kDiagramNameId, folder, true, nullptr, 1},
        {"diagram name, file", G::kDiagramNameId, file, true, kWantFolder, 1},
        {"diagram name, capitals", G::kDiagramNameId, upper, true, nullptr, 1},
        {"prefix, file", G::kPrefixHexId, file, true, kWantFolder, 2},
        {"prefix, empty", G::kPrefixHexId, "", true, kTargetEmpty, 2},
        {"visio name, file", G::kVisioNameId, file, true, kWantFolder, 3},
        {"visio name, folder", G::kVisioNameId, folder, true, nullptr, 3},
        {"do not save, empty", G::kDoNotSaveId, "", true, nullptr, 4},
        {"do not save, file", G::kDoNotSaveId, file, true, nullptr, 4},
        {"do not save, no stencil", G::kDoNotSaveId, "", false, kNoStencil, 4},
        {"folder, no stencil", G::kDiagramNameId, folder, false, kNoStencil, 1},
        {"empty target before the stencil", G::kDiagramNameId, "", false, kTargetEmpty, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // SetUp wrote the stencil, so this path exists; missing.vss is never created.
        options.stencil_file = row.stencil_present ? stencil : scratch.file("missing.vss");
        // Set again for each row, so that a value left by the row before cannot pass for this
        // row's result.
        options.generation_target = "before";
        options.save_mode = 1;
        driver.script(G::kResourceId, [&row](Dialog_Player& p) {
            p.type(G::kTargetId, row.target.c_str());
            p.click(row.radio);
            if (row.message != nullptr) {
                // Queued ahead of the click, because the message box comes up while OK is being
                // handled.
                p.expect_message(row.message, IDOK);
            }
            p.click(IDOK);
            EXPECT_EQ(p.dialog().IsEnded(), row.message == nullptr);
            if (!p.dialog().IsEnded()) {
                // A refused OK leaves the dialog open, and the script has to close it for the run
                // to return.
                p.click(IDCANCEL);
            }
        });
        EXPECT_EQ(run_generation(), row.message == nullptr ? IDOK : IDCANCEL);
        // The mode is expected in refused rows too, although they end with Cancel; the target is
        // stricter and stays "before" unless OK was accepted.
        EXPECT_EQ(options.save_mode, row.mode);
        EXPECT_EQ(options.generation_target, row.message == nullptr ? row.target : "before");
    }
}

TEST_F(Export_Dialogs, generation_opening_and_the_target_controls) {
    auto first = scenario("Receive");
    auto second = scenario("Ship");
    auto order = ostn("Order");
    options.generation_target = "/srv/drawings";
    // The stored target is a folder, so one document mode shows "*.vsd" in its place. Mode 9
    // belongs to no button and opens as Do Not Save, with the target visible but disabled.
    const struct {
        std::int32_t mode;
        int radio;
        const char* shown;
        bool enabled;
    } rows[] = {
        {0, G::kOneDocumentId, "*.vsd", true},        {1, G::kDiagramNameId, "/srv/drawings", true},
        {2, G::kPrefixHexId, "/srv/drawings", true},  {3, G::kVisioNameId, "/srv/drawings", true},
        {4, G::kDoNotSaveId, "/srv/drawings", false}, {9, G::kDoNotSaveId, "/srv/drawings", false},
    };
    for (const auto& row : rows) {
        options.save_mode = row.mode;
        driver.script(G::kResourceId, [&](Dialog_Player& p) {
            TDialog& d = p.dialog();
            // Taken once, in the first row, before any click has changed the dialog.
            if (row.mode == 0) {
                grab(d, "dialog_646");
            }
            EXPECT_EQ(d.GetCaption(), "Generate Visio Options");
            EXPECT_EQ(d.button(row.radio)->GetCheck(), BF_CHECKED) << row.mode;
            EXPECT_EQ(d.GetDlgItemText(G::kTargetId), row.shown);
            EXPECT_EQ(d.edit(G::kTargetId)->IsWindowEnabled(), row.enabled);
            EXPECT_EQ(d.button(G::kBrowseId)->IsWindowEnabled(), row.enabled);
            EXPECT_EQ(rows_of(d.list_box(G::kEligibleFlowsId)), (Rows{"Receive", "Ship"}));
            EXPECT_EQ(rows_of(d.list_box(G::kEligibleOstnsId)), (Rows{"Order"}));
            EXPECT_TRUE(rows_of(d.list_box(G::kChosenFlowsId)).empty());
            // Do Not Save greys the target; any other button gives it back.
            p.click(G::kDoNotSaveId);
            EXPECT_FALSE(d.edit(G::kTargetId)->IsWindowEnabled());
            p.click(G::kVisioNameId);
            EXPECT_TRUE(d.edit(G::kTargetId)->IsWindowEnabled());
            EXPECT_TRUE(d.button(G::kBrowseId)->IsWindowEnabled());
            p.click(IDCANCEL);
        });
        EXPECT_EQ(run_generation(), IDCANCEL);
    }
}

TEST_F(Export_Dialogs, moves_keep_rows_ids_and_the_result_lists_paired) {
    std::vector<Qx_Ref<Qx3_Process_Flow>> made;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        made.push_back(scenario(name));
    }
    // The use sits inside scenario A. As the parent of "Nested" it keeps that flow out of the
    // eligible list, which is expected to hold A to E alone.
    Qx_Ref<Qx3_Uob_Use> inner_use =
        project->create_uob_use(*project->create_uob("Step"), *made[0], false);
    Qx_Ref<Qx3_Process_Flow> nested = project->create_process_flow("Nested");
    nested->set_parent_uob_use(inner_use.get());
    auto s1 = ostn("S1");
    auto s2 = ostn("S2");
    const std::uint32_t a = made[0]->id(), b = made[1]->id(), c = made[2]->id(), d = made[3]->id(),
                        e = made[4]->id();
    driver.script(G::kResourceId, [&](Dialog_Player& p) {
        auto& dialog = static_cast<G&>(p.dialog());
        EXPECT_EQ(rows_of(dialog.list_box(G::kEligibleFlowsId)), (Rows{"A", "B", "C", "D", "E"}));
        // B, D and E, and both OSTNs, in one press.
        p.select(G::kEligibleFlowsId, 1);
        // The true argument adds to the selection instead of replacing it. Rows count from 0, so
        // 1, 3 and 4 are B, D and E.
        p.select(G::kEligibleFlowsId, 3, true);
        p.select(G::kEligibleFlowsId, 4, true);
        p.select(G::kEligibleOstnsId, 0);
        p.select(G::kEligibleOstnsId, 1, true);
        p.click(G::kMoveToGenerateId);
        EXPECT_EQ(rows_of(dialog.list_box(G::kEligibleFlowsId)), (Rows{"A", "C"}));
        EXPECT_EQ(ids(dialog.ids_of(G::kEligibleFlowsId)), (std::vector<std::uint32_t>{a, c}));
        EXPECT_EQ(rows_of(dialog.list_box(G::kChosenFlowsId)), (Rows{"B", "D", "E"}));
        EXPECT_EQ(ids(dialog.ids_of(G::kChosenFlowsId)), (std::vector<std::uint32_t>{b, d, e}));
        // The caller's list follows the move at once, with the dialog still open and OK not
        // pressed.
        EXPECT_EQ(list_ids(flows), (std::vector<std::uint32_t>{b, d, e}));
        EXPECT_EQ(rows_of(dialog.list_box(G::kChosenOstnsId)), (Rows{"S1", "S2"}));
        EXPECT_EQ(ostns.count(), 2);
        // A joins the end; then D and B go back and land at the end of the eligible list.
        p.select(G::kEligibleFlowsId, 0);
        // The eligible rows are A and C by now, so row 0 is A.
        p.click(G::kMoveToGenerateId);
        EXPECT_EQ(list_ids(flows), (std::vector<std::uint32_t>{b, d, e, a}));
        // The chosen rows read B, D, E, A here, so rows 0 and 1 are B and D. They come back in
        // that order behind C, without being sorted in again.
        p.select(G::kChosenFlowsId, 0);
        p.select(G::kChosenFlowsId, 1, true);
        p.select(G::kChosenOstnsId, 1);
        p.click(G::kMoveBackId);
        EXPECT_EQ(rows_of(dialog.list_box(G::kEligibleFlowsId)), (Rows{"C", "B", "D"}));
        EXPECT_EQ(ids(dialog.ids_of(G::kEligibleFlowsId)), (std::vector<std::uint32_t>{c, b, d}));
        EXPECT_EQ(rows_of(dialog.list_box(G::kChosenFlowsId)), (Rows{"E", "A"}));
        EXPECT_EQ(list_ids(flows), (std::vector<std::uint32_t>{e, a}));
        EXPECT_EQ(rows_of(dialog.list_box(G::kEligibleOstnsId)), (Rows{"S2"}));
        EXPECT_EQ(list_ids(ostns), (std::vector<std::uint32_t>{s1->id()}));
        // All four lists are checked once rows have moved both ways, when a row and its id would
        // most easily drift apart.
        for (const int id :
             {G::kEligibleFlowsId, G::kChosenFlowsId, G::kEligibleOstnsId, G::kChosenOstnsId}) {
            expect_paired(dialog, id, *project);
        }
        // Everything back: the result lists empty out.
        for (int row = 0; row < 2; ++row) {
            // Row 0 starts a new selection and row 1 extends it, which covers the two flows left,
            // E and A.
            p.select(G::kChosenFlowsId, row, row > 0);
        }
        p.select(G::kChosenOstnsId, 0);
        p.click(G::kMoveBackId);
        EXPECT_EQ(rows_of(dialog.list_box(G::kEligibleFlowsId)), (Rows{"C", "B", "D", "E", "A"}));
        EXPECT_EQ(flows.count(), 0);
        EXPECT_EQ(ostns.count(), 0);
        // Nothing selected: nothing moves.
        p.click(G::kMoveToGenerateId);
        // The press before this one emptied both chosen lists, so a count of 0 shows that a press
        // without a selection adds nothing.
        EXPECT_EQ(flows.count(), 0);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_generation(), IDCANCEL);
}

TEST_F(Export_Dialogs, browse_by_mode_and_map_options) {
    options.save_mode = 1;
    // The answers are used up in order: this folder for the first press of the browse button, a
    // cancelled choice for the second, and the file for the third, after the switch to one
    // document.
    driver.answer_folder(scratch.file("out"));
    driver.answer_folder(std::nullopt);
    driver.answer_file(scratch.file("out/one.vsd"));
    // The map dialog opens from inside the generation script, so its own script has to be waiting
    // before the run starts.
    driver.script(VISIO_Export_Map_Dialog::kResourceId,
                  [](Dialog_Player& p) { p.click(IDCANCEL); });
    driver.script(G::kResourceId, [&](Dialog_Player& p) {
        p.click(G::kBrowseId);
        EXPECT_EQ(p.dialog().GetDlgItemText(G::kTargetId), scratch.file("out"));
        p.click(G::kVisioNameId);
        p.click(G::kBrowseId); // cancelled: the field stays
        // The mode is stored by the press itself, even though the folder choice was cancelled.
        EXPECT_EQ(options.save_mode, 3);
        EXPECT_EQ(p.dialog().GetDlgItemText(G::kTargetId), scratch.file("out"));
        p.click(G::kOneDocumentId);
        p.click(G::kBrowseId);
        EXPECT_EQ(p.dialog().GetDlgItemText(G::kTargetId), scratch.file("out/one.vsd"));
        p.click(G::kMapOptionsId);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_generation(), IDCANCEL);
    // "..." stored the mode; Cancel keeps it.
    EXPECT_EQ(options.save_mode, 0);
    // The cancelled request counts as well, which makes two folder requests beside the single file
    // request.
    EXPECT_EQ(driver.folder_requests().size(), 2U);
    ASSERT_EQ(driver.file_requests().size(), 1U);
    EXPECT_EQ(driver.file_requests()[0].file_name, "*.vsd");
    // The target is an output file, yet it is picked with an open dialog, not a save dialog.
    EXPECT_FALSE(driver.file_requests()[0].save);
}

// Makes the target and the stencil wrong together, then mends them one at a time. The message
// shown at each OK tells which check comes first.
TEST_F(Export_Dialogs, export_dialog_checks_target_then_stencil) {
    options.export_file = "/srv/old.vsd";
    driver.answer_file(scratch.file("out/new.vsd"));
    driver.script(E::kResourceId, [&](Dialog_Player& p) {
        grab(p.dialog(), "dialog_647");
        EXPECT_EQ(p.dialog().GetCaption(), "Export Visio Options");
        EXPECT_EQ(p.dialog().GetDlgItemText(E::kTargetId), "/srv/old.vsd");
        p.type(E::kTargetId, "");
        // The options are changed while the dialog is open; OK looks at the current value, so this
        // takes effect at the next press.
        options.stencil_file = scratch.file("missing.vss");
        p.expect_message("Target Visio File Path Empty", IDOK);
        p.click(IDOK);
        p.click(E::kBrowseId);
        // Browse has filled the field by now, but the recorded file stays the old one until an OK
        // is accepted.
        EXPECT_EQ(options.export_file, "/srv/old.vsd");
        p.expect_message(
            "Stencil file does not exist. Select Map Options and specify a stencil file.", IDOK);
        p.click(IDOK);
        options.stencil_file = stencil;
        p.click(IDOK);
    });
    EXPECT_EQ(run_export(), IDOK);
    EXPECT_EQ(options.export_file, scratch.file("out/new.vsd"));

    // A second run shows that Cancel drops the typed path and keeps the one accepted before.
    driver.script(E::kResourceId, [](Dialog_Player& p) {
        p.type(E::kTargetId, "/elsewhere.vsd");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_export(), IDCANCEL);
    EXPECT_EQ(options.export_file, scratch.file("out/new.vsd"));
}

} // namespace
