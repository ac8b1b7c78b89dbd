// The road of one Visio import, its dialogs scripted, on drawings made by the generator.
#include "visio/ui/UI3_VISIO_Project_Input_Manager.h"

#include "dialogs/Resolve_Conflicts_Dialog.h"
#include "dialogs/UI3_Retrieve_Status_Dialog.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Resource_Text.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "options/Options_File.h"
#include "options/UI3_Dump_Options.h"
#include "options/UI3_User_Options.h"
#include "options/UI3_Visio_Options.h"
#include "options/ui/UI3_Retrieve_Options_Dialog.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Win_Defs.h"
#include "platform/visio/Visio_Objects.h"
#include "tests/idef3/Idef3_Fixture.h"
#include "tests/support/Scratch_Dir.h"
#include "tests/visio/Visio_Import_Fixture.h"
#include "tests/visio/ui/Visio_Drawings.h"
#include "visio/Qx3_Visio_Reader.h"
#include "visio/Qx3_Vs_Doc.h"
#include "visio/Qx_VISIO_Import.h"
#include "visio/Visio_Import_Map.h"
#include "visio/ui/Unmapped_Master_Dialog.h"
#include "visio/ui/VISIO_Import_Dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Manager = UI3_VISIO_Project_Input_Manager;
using Options_Dialog = UI3_Retrieve_Options_Dialog;

// The full text is compared, so a change in the program's wording fails the tests that queue it
// with expect_message. The test of the builder's messages also counts it, to prove that it was not
// shown.
constexpr const char* kSuccess = "The import operation was successful; no errors reported.";
constexpr unsigned kStillNameConflicts = 1195;

// Without KX_TEST_FIXTURES the path is relative, so the tests must run from the folder that holds
// "tests": fixture("invalid") gives "tests/fixtures/visio/invalid". The unreadable drawings are
// later told apart by "/invalid/" and "/other_formats/" in these paths, so the folder names
// matter.
std::string fixture(const std::string& name) {
    const char* root = std::getenv("KX_TEST_FIXTURES");
    return (root != nullptr ? std::string(root) : std::string("tests/fixtures")) + "/visio/" + name;
}

// Builds one pair line of an import map, the master on the left and the model element on the
// right. The five spaces on either side of the arrow are part of the line: pair("Process", "UOB
// Use") gives "Process     <--->     UOB Use".
std::string pair(const char* left, const char* right) {
    return std::string(left) + "     <--->     " + right;
}

// The dialog in which the scripted user cancels, in the order the dialogs appear. The order also
// gives the numbers of the trace in the cancel test, where options with unmapped masters is 3 * 10
// + 1 = 31.
enum class Stop { none, source, unmapped, options };

// Stop pressed in the job box as the reader starts.
class Stopped_Manager : public UI3_VISIO_Project_Input_Manager {
public:
    using UI3_VISIO_Project_Input_Manager::UI3_VISIO_Project_Input_Manager;
    // The abort flag is raised before the base class makes the reader, so the reader starts with
    // the stop already standing. The rest of the road is the real one.
    std::unique_ptr<Qx_VISIO_Input> create_reader(const std::string& file_name, Qx3_Vs_Doc& data,
                                                  Qx_Job_Status& status) override {
        status.abort = 1;
        return UI3_VISIO_Project_Input_Manager::create_reader(file_name, data, status);
    }
};

// Holds one project, one drawing record and one import record for a test, and a driver that plays
// the queued dialogs while import_project runs. Scripts and expected messages must therefore be
// queued before the import is called.
class Visio_Import_Road : public ::testing::Test {
protected:
    // The user options outlive a test, so they are copied first and then set to a known state: no
    // import map file, and clashing ids renumbered. A test that wants its own map sets it
    // afterwards.
    void SetUp() override {
        saved_visio = user_options().visio_options();
        saved_dump = user_options().dump_options();
        user_options().visio_options().import_map_file.clear();
        user_options().dump_options().id_conflict_mode = Qx3_Import_Info::id_renumber;
        project = make_idef3_memory_project(store);
        ASSERT_NE(project, nullptr);
        // The project starts with a "Cut" of its own, so a drawing that brings another "Cut" meets
        // a name conflict. The returned pointer is dropped at once, because the tests need just
        // the name in the project.
        project->create_uob("Cut").reset();
    }
    // The options go back first, so a failing test does not pass its settings on. check_done must
    // run before the loop, because what the driver reports lands in failures and would otherwise
    // be collected too late to be shown.
    void TearDown() override {
        user_options().visio_options() = saved_visio;
        user_options().dump_options() = saved_dump;
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
        // An import must not leave the Visio application object running, whether it ended well,
        // was cancelled or was refused.
        EXPECT_FALSE(visio::Application::is_running());
    }

    // 648 with the drawing typed in, 652 when expected, 651 with a name option; the dialog
    // named by stop is cancelled and the road ends there.
    void script(const std::string& drawing, Stop stop, bool unmapped = false,
                int name_option = Options_Dialog::kCombineId) {
        // The lambdas copy what they need: they are played during the import, after script() has
        // returned and its parameters are gone.
        driver.script(VISIO_Import_Dialog::kResourceId, [drawing, stop](Dialog_Player& p) {
            p.type(VISIO_Import_Dialog::kSourceEdit, drawing.c_str());
            p.click(stop == Stop::source ? IDCANCEL : IDOK);
        });
        // Nothing is queued beyond the cancelled dialog, since a script that is never played would
        // count as a failure in check_done.
        if (stop == Stop::source) {
            return;
        }
        if (unmapped) {
            driver.script(Unmapped_Master_Dialog::kResourceId, [stop](Dialog_Player& p) {
                p.click(stop == Stop::unmapped ? IDCANCEL : IDOK);
            });
            if (stop == Stop::unmapped) {
                return;
            }
        }
        // The name option is clicked before a cancel too, so the cancel rows also show that a
        // choice made and then abandoned leaves the project as it was.
        driver.script(Options_Dialog::kDrawingImportId, [stop, name_option](Dialog_Player& p) {
            p.click(name_option);
            p.click(stop == Stop::options ? IDCANCEL : IDOK);
        });
    }

    int import() { return import_with(info); }
    // Makes a new manager for each run, on the shared doc and project. Passing another record
    // keeps the messages and conflicts of one run out of the next, which the renaming test needs
    // for its two rounds.
    int import_with(Qx3_Import_Info& record) {
        Manager manager(doc, *project, nullptr, record);
        return manager.import_project();
    }

    // Uses EXPECT because a gtest ASSERT returns without a value and cannot stand in a function
    // that returns a string. A failed write is still reported, and the test goes on with the path.
    std::string drawing(const std::string& name, std::vector<Qx3_Vs_Diagram> pages) {
        const std::string path = dir.file(name);
        EXPECT_TRUE(write_drawing(path, std::move(pages)));
        return path;
    }

    // Puts pools and diagrams into one text, so that comparing it before and after an import shows
    // a change in either.
    std::string describe() { return describe_pools(*project) + describe_diagrams(*project); }

    Scratch_Dir dir;
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project;
    Qx3_Import_Info info;
    Qx3_Vs_Doc doc;
    std::vector<std::string> failures;
    // Declared after failures because its callback writes there. Members are destroyed in reverse
    // order, so the driver goes before the list it reports to.
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};

private:
    UI3_Visio_Options saved_visio;
    UI3_Dump_Options saved_dump;
};

// Follows the typed path through to the options, the drawing record and the project. The success
// note is expected after both dialogs, and the import record must stay without messages for it to
// appear.
TEST_F(Visio_Import_Road, a_clean_import_builds_the_pages_and_says_so) {
    const std::string path =
        drawing("shop.vsd", {flow_page("Assembly", {"Weld", "Paint"}), state_page("Colours")});
    script(path, Stop::none);
    driver.expect_message(kSuccess, IDOK);
    EXPECT_EQ(import(), 0);
    EXPECT_EQ(user_options().visio_options().import_file, path);
    // An all-mapped drawing never shows the unmapped masters.
    EXPECT_EQ(driver.dialogs_run(), (std::vector<int>{VISIO_Import_Dialog::kResourceId,
                                                      Options_Dialog::kDrawingImportId}));
    // An ASSERT, because the next check indexes into diagrams. The nonzero model_diagram_id there
    // shows that the first page was tied to a diagram of the model and not merely read.
    ASSERT_EQ(doc.page_count, 2);
    EXPECT_NE(doc.diagrams[0].model_diagram_id, 0U);
    EXPECT_NE(describe().find("Weld"), std::string::npos) << describe();
    EXPECT_NE(describe().find("Painted"), std::string::npos) << describe();
    EXPECT_EQ(info.messages.count(), 0);
}

// The four rows pin down where the work happens. Cancelling at the source or at the unmapped
// masters leaves doc without pages, while cancelling at the options finds one page read. The
// drawing is thus read between those last two dialogs, and the project is changed after the
// options are accepted.
TEST_F(Visio_Import_Road, cancel_in_any_dialog_answers_9_and_changes_nothing) {
    // Without the pair of the link master the drawing's connectors are unmapped.
    const std::string map_file = dir.file("no links.txt");
    ASSERT_TRUE(write_file_bytes(map_file, "Option: Visio_Import\r\nStencil: x.vss\r\n" +
                                               pair("Process", "UOB Use") + "\r\n"));
    const std::string path = drawing("two.vsd", {flow_page("Assembly", {"Weld", "Paint"})});
    const std::string before = describe();
    struct Row {
        Stop stop;
        bool unmapped;
        bool read; // the drawing data was filled
    };
    for (const Row& row : {Row{Stop::source, false, false}, Row{Stop::unmapped, true, false},
                           Row{Stop::options, false, true}, Row{Stop::options, true, true}}) {
        SCOPED_TRACE(static_cast<int>(row.stop) * 10 + (row.unmapped ? 1 : 0));
        user_options().visio_options().import_map_file = row.unmapped ? map_file : "";
        // The manager fills this shared record, so it is emptied for each row. Otherwise the page
        // read in the third row would still be there in the fourth and could hide a read that
        // never took place.
        doc = Qx3_Vs_Doc{};
        script(path, row.stop, row.unmapped);
        EXPECT_EQ(import(), Manager::status_cancelled);
        EXPECT_EQ(doc.page_count, row.read ? 1 : 0);
        EXPECT_EQ(describe(), before);
        EXPECT_TRUE(driver.messages_shown().empty());
        driver.check_done();
    }
}

// Unmapped masters do not stop an import: after OK the paired shapes are built, the others are
// reported, and the answer is still 0. The success note is not queued, because the results box
// takes its place.
TEST_F(Visio_Import_Road, unmapped_masters_listed_then_the_import_goes_on_with_the_pairs) {
    const std::string map_file = dir.file("no links.txt");
    ASSERT_TRUE(write_file_bytes(map_file, "Option: Visio_Import\r\nStencil: x.vss\r\n" +
                                               pair("Process", "UOB Use") + "\r\n"));
    user_options().visio_options().import_map_file = map_file;
    const std::string path = drawing("two.vsd", {flow_page("Assembly", {"Weld", "Paint"})});
    driver.script(VISIO_Import_Dialog::kResourceId, [path](Dialog_Player& p) {
        p.type(VISIO_Import_Dialog::kSourceEdit, path.c_str());
        p.click(IDOK);
    });
    driver.script(Unmapped_Master_Dialog::kResourceId, [](Dialog_Player& p) {
        const TListBox* list = p.dialog().list_box(Unmapped_Master_Dialog::kMasterList);
        // An ASSERT inside a script leaves the lambda and not the test. The click on OK below it
        // is then skipped, and the failure is recorded.
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetCount(), 1);
        EXPECT_EQ(list->GetString(0), "Connector");
        p.click(IDOK);
    });
    driver.script(Options_Dialog::kDrawingImportId, [](Dialog_Player& p) { p.click(IDOK); });
    // The results name what was left out, in place of the success note.
    std::string rows;
    driver.script(UI3_Retrieve_Status_Dialog::kResourceId, [&rows](Dialog_Player& p) {
        const TListBox* list = p.dialog().list_box(UI3_Retrieve_Status_Dialog::kListId);
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->GetCount(); ++i) {
            rows += list->GetString(i) + "\n";
        }
        p.click(IDOK);
    });
    EXPECT_EQ(import(), 0);
    EXPECT_NE(
        rows.find("page \"Assembly\": A shape of the unpaired master \"Connector\" is left out."),
        std::string::npos)
        << rows;
    // The uses came in, the unmapped connector did not.
    const std::string after = describe_diagrams(*project);
    EXPECT_NE(after.find("Weld"), std::string::npos) << after;
    EXPECT_EQ(after.find(">"), std::string::npos) << after;
}

// "Cut" is already in the project and "Bend" is not, so one conflict is expected.
TEST_F(Visio_Import_Road, display_conflicts_shows_the_name_conflicts_after_the_read) {
    const std::string path = drawing("cut.vsd", {flow_page("Cutting", {"Cut", "Bend"})});
    script(path, Stop::none, false, Options_Dialog::kDisplayNameConflictsId);
    // Starts at -1 so that a dialog which never ran can be told from one that opened with no
    // conflicts.
    int conflicts = -1;
    driver.script(Resolve_Conflicts_Dialog::kResourceId, [&](Dialog_Player& p) {
        // Counted while the dialog is open, because the record holds no conflicts once the import
        // has ended. Done with one still unresolved raises a question, and Yes lets the import go
        // on to the success note queued below.
        conflicts = info.incoming_conflicts().count();
        p.expect_message(res_std_string(kStillNameConflicts), IDYES);
        p.click(Resolve_Conflicts_Dialog::kDoneId);
        driver.expect_message(kSuccess, IDOK);
    });
    EXPECT_EQ(import(), 0);
    EXPECT_EQ(conflicts, 1);
    EXPECT_EQ(info.incoming_conflicts().count(), 0);
}

// The rename text and its side chosen in the options dialog reach the importer.
TEST_F(Visio_Import_Road, renaming_uses_the_text_of_the_options_dialog) {
    // The same drawing is imported twice into the same project, once for each side. The first
    // round leaves "Cutv2" and the second "v2Cut", so one look at the pools after the loop can
    // find both names.
    const std::string path = drawing("cut.vsd", {flow_page("Cutting", {"Cut"})});
    for (const int side : {Options_Dialog::kAppendingId, Options_Dialog::kPrependingId}) {
        SCOPED_TRACE(side);
        driver.script(VISIO_Import_Dialog::kResourceId, [path](Dialog_Player& p) {
            p.type(VISIO_Import_Dialog::kSourceEdit, path.c_str());
            p.click(IDOK);
        });
        driver.script(Options_Dialog::kDrawingImportId, [side](Dialog_Player& p) {
            p.click(Options_Dialog::kRenameIncomingId);
            p.click(side);
            p.type(Options_Dialog::kRenameTextId, "v2");
            p.click(IDOK);
        });
        driver.expect_message(kSuccess, IDOK);
        Qx3_Import_Info record;
        EXPECT_EQ(import_with(record), 0);
        driver.check_done();
    }
    const std::string pools = describe_pools(*project);
    EXPECT_NE(pools.find("Cutv2"), std::string::npos) << pools;
    EXPECT_NE(pools.find("v2Cut"), std::string::npos) << pools;
}

// Both dialogs are answered with OK, so the stop is what ends the import. read_done() answers true
// although the result is cancelled, so it cannot be taken as a sign of success.
TEST_F(Visio_Import_Road, stop_in_the_job_box_answers_9_without_the_success_note) {
    const std::string path = drawing("shop.vsd", {flow_page("Assembly", {"Weld", "Paint"})});
    const std::string before = describe();
    script(path, Stop::none);
    // Built by hand, because import() makes the plain manager, whose reader is not stopped.
    Stopped_Manager manager(doc, *project, nullptr, info);
    EXPECT_EQ(manager.import_project(), Manager::status_cancelled);
    EXPECT_TRUE(manager.read_done());
    EXPECT_EQ(describe(), before);
    EXPECT_TRUE(driver.messages_shown().empty());
}

// Only the first format of the options dialog has a reader: another reads nothing and says
// nothing.
TEST_F(Visio_Import_Road, another_format_reads_nothing_and_says_nothing) {
    const std::string path = drawing("shop.vsd", {flow_page("Assembly", {"Weld"})});
    const std::string before = describe();
    driver.script(VISIO_Import_Dialog::kResourceId, [path](Dialog_Player& p) {
        p.type(VISIO_Import_Dialog::kSourceEdit, path.c_str());
        p.click(IDOK);
    });
    // Combo rows count from 0, so row 1 is the second format. The answer is 0 and not the
    // cancelled status, which means a caller cannot tell this case from an import by the result
    // alone.
    driver.script(Options_Dialog::kDrawingImportId, [](Dialog_Player& p) {
        p.select_combo(Options_Dialog::kFormatId, 1);
        p.click(IDOK);
    });
    EXPECT_EQ(import(), 0);
    EXPECT_NE(user_options().dump_options().input_format, Manager::format_idef3);
    EXPECT_EQ(describe(), before);
    EXPECT_TRUE(driver.messages_shown().empty());
}

// The builder's messages used to be dropped while they kept the success note away: the user
// heard nothing at all.
TEST_F(Visio_Import_Road, messages_of_the_builder_show_the_results_box_instead_of_the_note) {
    const std::string path = drawing("unnamed.vsd", {flow_page("Gaps", {"Weld", ""})});
    script(path, Stop::none);
    int shown = -1;
    // The count is taken by reference into the test's own variable while the box is open. Above 0
    // it shows that the box had something to list, and the count of the success note afterwards
    // shows that the two did not both appear.
    driver.script(UI3_Retrieve_Status_Dialog::kResourceId, [&](Dialog_Player& p) {
        shown = info.messages.count();
        p.click(IDOK);
    });
    EXPECT_EQ(import(), 0);
    EXPECT_GT(shown, 0);
    const auto& shown_boxes = driver.messages_shown();
    EXPECT_EQ(std::count(shown_boxes.begin(), shown_boxes.end(), kSuccess), 0);
}

// A drawing that cannot be read used to end in the success note with nothing imported.
TEST_F(Visio_Import_Road, an_unreadable_drawing_shows_its_report_and_changes_nothing) {
    const std::string before = describe();
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(fixture("invalid"))) {
        files.push_back(entry.path().string());
    }
    for (const auto& entry : std::filesystem::directory_iterator(fixture("other_formats"))) {
        files.push_back(entry.path().string());
    }
    // A directory is listed in no fixed order, so the names are sorted to make the rounds come in
    // the same order on each run.
    std::sort(files.begin(), files.end());
    files.push_back(dir.file("missing.vsd"));
    // Opens, and its masters are counted, but its pages cannot be numbered: the read refuses it.
    files.push_back(fixture("import/huge_shape_numbers.vsd"));
    // Two files are added by name, so five means at least three came from the folders. Without
    // this check, emptied folders would let the test pass having tried almost nothing.
    ASSERT_GE(files.size(), 5U);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        doc = Qx3_Vs_Doc{};
        driver.script(VISIO_Import_Dialog::kResourceId, [file](Dialog_Player& p) {
            p.type(VISIO_Import_Dialog::kSourceEdit, file.c_str());
            p.click(IDOK);
        });
        // The report is the reader's own, as it answers for the file.
        std::string report;
        {
            // The reader is called directly with options, map and record of its own, so the
            // expected text does not come from the manager under test and doc stays untouched. The
            // default pairs stand in for the map file that SetUp cleared.
            UI3_Visio_Options options;
            options.import_file = file;
            Visio_Import_Map map;
            set_default_import_pairs(map);
            Qx3_Vs_Doc scratch_doc;
            ASSERT_NE(read_visio_document(options, map, scratch_doc, report), 0);
        }
        driver.expect_message(report, IDOK);
        EXPECT_EQ(import(), Manager::status_unreadable);
        const std::string name = std::filesystem::path(file).filename().string();
        EXPECT_NE(report.find(name), std::string::npos) << report;
        // What the report must hold depends on the kind of file: a malformed drawing names the
        // line, and another format says what the import does read. The missing file and the one
        // with huge shape numbers need just their name in the report.
        if (file.find("/invalid/") != std::string::npos) {
            EXPECT_NE(report.find(" line "), std::string::npos) << report;
        }
        if (file.find("/other_formats/") != std::string::npos) {
            EXPECT_NE(report.find(", which this import does not read; it reads Visio XML "
                                  "drawings (.vdx)."),
                      std::string::npos)
                << report;
        }
        EXPECT_EQ(doc.page_count, 0);
        EXPECT_EQ(describe(), before);
        // A refused drawing ends the road before the import options, so the user is not asked how
        // to import something that cannot be read.
        EXPECT_EQ(std::count(driver.dialogs_run().begin(), driver.dialogs_run().end(),
                             Options_Dialog::kDrawingImportId),
                  0);
        driver.check_done();
    }
}

} // namespace
