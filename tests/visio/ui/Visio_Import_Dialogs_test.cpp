// "Import Visio Options" and "Unmapped Visio Masters in Stencil File" by control id.
#include "visio/ui/Unmapped_Master_Dialog.h"
#include "visio/ui/VISIO_Import_Dialog.h"

#include "options/UI3_Visio_Options.h"
#include "platform/process/Win_Process.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Win_Defs.h"
#include "shell/Qx_Ui_Helpers.h"
#include "tests/support/Scratch_Dir.h"
#include "tests/visio/ui/Visio_Ui_Test_Support.h"
#include "visio/Visio_Import_Map.h"
#include "visio/ui/VISIO_Import_Map_Dialog.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

namespace {

using Import = VISIO_Import_Dialog;
using Unmapped = Unmapped_Master_Dialog;
using Map = VISIO_Import_Map_Dialog;

std::vector<std::string> list_texts(const TDialog& dialog, int id) {
    return rows_of(dialog.list_box(id));
}

// Holds the options and the map that the dialogs edit in place. The document opener is replaced
// for the length of a test, so a help request adds its path to opened and nothing is launched.
class Visio_Import_Dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        set_document_opener([this](const std::string& path) {
            opened.push_back(path);
            return proc_status::ok;
        });
    }
    void TearDown() override {
        // The opener captures this fixture, so it has to be taken out before the fixture is
        // destroyed.
        set_document_opener(nullptr);
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }
    int run_import() {
        return run_and_delete_dialog(std::make_unique<Import>(options, map, nullptr));
    }
    int run_unmapped() {
        return run_and_delete_dialog(std::make_unique<Unmapped>(options, map, nullptr));
    }

    Scratch_Dir dir;
    UI3_Visio_Options options;
    Visio_Import_Map map;
    std::vector<std::string> opened;
    std::vector<std::string> failures;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
};

// Gives the text of one mapping line, for example "Box     <--->     UOB Use". The five spaces on
// each side of the arrow count, since the tests compare whole lines.
std::string pair(const char* left, const char* right) {
    return std::string(left) + "     <--->     " + right;
}

// The pairs are filled in as the dialog opens, so each row can leave with Cancel and still find
// them in the map.
TEST_F(Visio_Import_Dialogs, opening_takes_the_pairs_of_the_map_file_or_the_defaults) {
    const std::string import_map = dir.file("import map.txt");
    const std::string export_map = dir.file("export map.txt");
    // The option and stencil lines come first and yield no pairs; the two lines after them become
    // the two expected entries. The file name holds a space on purpose of the path handling, and
    // the lines end in CR LF.
    ASSERT_TRUE(write_file_bytes(import_map, "Option: Visio_Import\r\nStencil: /s/a.vss\r\n" +
                                                 pair("Box", "UOB Use") + "\r\n" +
                                                 pair("Line", "Process Flow Link") + "\r\n"));
    // The quick reader does not look at the option line: an export map's lines are pairs too.
    ASSERT_TRUE(write_file_bytes(export_map, "Option: Visio_Export\r\nStencil: /s/a.vss\r\n" +
                                                 pair("UOB Use", "Box") + "\r\n"));
    struct Row {
        const char* name;
        std::string map_file;
        // Empty stands for the built-in defaults, which are expected both without a map file and
        // with a path that no longer exists.
        std::vector<std::string> pairs;
    };
    const std::vector<Row> rows = {
        {"no map file", "", {}},
        {"a map file that is gone", dir.file("gone.txt"), {}},
        {"an import map", import_map, {pair("Box", "UOB Use"), pair("Line", "Process Flow Link")}},
        {"an export map", export_map, {pair("UOB Use", "Box")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        options.import_map_file = row.map_file;
        options.import_file = "/drawings/shop.vsd";
        // A fresh map for each row keeps the pairs of the row before from hiding a failed load.
        map = Visio_Import_Map{};
        driver.script(Import::kResourceId, [](Dialog_Player& p) {
            EXPECT_EQ(p.dialog().GetCaption(), "Import Visio Options");
            EXPECT_EQ(p.dialog().GetDlgItemText(Import::kSourceEdit), "/drawings/shop.vsd");
            EXPECT_EQ(p.dialog().edit(Import::kSourceEdit)->GetLimit(), 255);
            p.click(IDCANCEL);
        });
        EXPECT_EQ(run_import(), IDCANCEL);
        if (row.pairs.empty()) {
            // An ASSERT, because front and back below need a list that is not empty.
            ASSERT_EQ(map.pair_lines.size(), 12U);
            EXPECT_EQ(map.pair_lines.front(), pair("Process", "UOB Use"));
            EXPECT_EQ(map.pair_lines.back(), pair("Connector", "OSTN Transition Arc"));
        } else {
            EXPECT_EQ(map.pair_lines, row.pairs);
        }
        // The count is kept beside the vector and has to agree with its size.
        EXPECT_EQ(map.pair_count, static_cast<std::int32_t>(map.pair_lines.size()));
        EXPECT_EQ(options.import_file, "/drawings/shop.vsd");
    }
}

TEST_F(Visio_Import_Dialogs, import_needs_a_source_but_does_not_test_it) {
    options.import_file.clear();
    driver.script(Import::kResourceId, [](Dialog_Player& p) {
        grab(p.dialog(), "dialog_648");
        p.expect_message("Source Visio File Path Empty", IDOK);
        p.click(IDOK);
        // The refusal must leave the dialog open, or the path typed next would have no field to go
        // to.
        EXPECT_FALSE(p.dialog().IsEnded());
        p.type(Import::kSourceEdit, "/nowhere/plant.vsd");
        p.click(IDOK);
    });
    EXPECT_EQ(run_import(), IDOK);
    EXPECT_EQ(options.import_file, "/nowhere/plant.vsd");
    // One message in all: the second OK took a path that does not exist without complaint.
    EXPECT_EQ(driver.messages_shown(), std::vector<std::string>{"Source Visio File Path Empty"});

    // Cancel keeps the recorded source whatever the field holds.
    driver.script(Import::kResourceId, [](Dialog_Player& p) {
        p.type(Import::kSourceEdit, "/other.vsd");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_import(), IDCANCEL);
    EXPECT_EQ(options.import_file, "/nowhere/plant.vsd");
}

// The last drawing is shown selected: what the user types or pastes takes its place.
TEST_F(Visio_Import_Dialogs, a_path_typed_over_the_shown_one_replaces_it) {
    options.import_file = "/drawings/Drawing1.vdx";
    driver.script(Import::kResourceId, [](Dialog_Player& p) {
        TEdit* source = p.dialog().edit(Import::kSourceEdit);
        ASSERT_NE(source, nullptr);
        // Insert replaces the selected text. Without the opening selection the old path would
        // remain, and the result would hold both.
        source->Insert("/home/user/Other.vdx");
        p.click(IDOK);
    });
    EXPECT_EQ(run_import(), IDOK);
    EXPECT_EQ(options.import_file, "/home/user/Other.vdx");
}

// A drawing in a folder named in any script keeps its name as the file system spells it.
TEST_F(Visio_Import_Dialogs, a_typed_source_keeps_its_letters) {
    // The escapes are UTF-8 letters of two and three bytes, and the exact comparison below catches
    // any conversion that alters a byte. A hex escape runs on through following hex digits, so the
    // character after each one must not be such a digit.
    const std::string typed = "/home/user/Zeichnungen f\xC3\xBCr \xE6\x97\xA5/Plan \xC3\xA9.vdx";
    options.import_file.clear();
    driver.script(Import::kResourceId, [&typed](Dialog_Player& p) {
        p.type(Import::kSourceEdit, typed.c_str());
        p.click(IDOK);
    });
    EXPECT_EQ(run_import(), IDOK);
    EXPECT_EQ(options.import_file, typed);
}

TEST_F(Visio_Import_Dialogs, browse_offers_drawings_and_fills_the_source) {
    options.import_file = "/a.vsd";
    // The first browse is cancelled and must leave "/a.vsd" in the field; the second one gets the
    // file.
    driver.answer_file(std::nullopt);
    driver.answer_file("/drawings/b.vsd");
    driver.script(Import::kResourceId, [](Dialog_Player& p) {
        p.click(Import::kBrowse);
        EXPECT_EQ(p.dialog().GetDlgItemText(Import::kSourceEdit), "/a.vsd");
        p.click(Import::kBrowse);
        EXPECT_EQ(p.dialog().GetDlgItemText(Import::kSourceEdit), "/drawings/b.vsd");
        p.click(IDOK);
    });
    EXPECT_EQ(run_import(), IDOK);
    EXPECT_EQ(options.import_file, "/drawings/b.vsd");
    ASSERT_EQ(driver.file_requests().size(), 2U);
    // The first request is the cancelled one; what the dialog asks for is recorded whatever the
    // answer.
    const File_Dialog_Request& request = driver.file_requests()[0];
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.file_name, "*.vsd");
    EXPECT_NE(request.filter.find("Visio File Format(*.vsd)"), std::string::npos);
    EXPECT_NE(request.filter.find("Any File(*.*)"), std::string::npos);
}

TEST_F(Visio_Import_Dialogs, unmapped_masters_lists_the_counted_names_and_answers_ok_or_cancel) {
    // With a count of 3 the fourth name stays off the list. The expected order ignores case: by
    // byte value "Mid" and "Zeta" would come before "alpha".
    map.unmapped_names = {"Zeta", "alpha", "Mid", "Not counted"};
    map.unmapped_count = 3;
    for (const int answer : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(answer);
        driver.script(Unmapped::kResourceId, [answer](Dialog_Player& p) {
            if (answer == IDOK) {
                grab(p.dialog(), "dialog_652");
            }
            EXPECT_EQ(p.dialog().GetCaption(), "Unmapped Visio Masters in Stencil File");
            EXPECT_EQ(list_texts(p.dialog(), Unmapped::kMasterList),
                      (std::vector<std::string>{"alpha", "Mid", "Zeta"}));
            p.click(answer);
        });
        EXPECT_EQ(run_unmapped(), answer);
    }
    // A count past the names shows the names there are.
    map.unmapped_count = 9;
    driver.script(Unmapped::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(list_texts(p.dialog(), Unmapped::kMasterList).size(), 4U);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_unmapped(), IDCANCEL);
}

// In the import map dialog: a new stencil, its master "Process" paired with "UOB Use", then
// OK or Cancel.
void pair_process_in_map_dialog(Dialog_Player& p, int answer) {
    // Opens the file dialog, so the caller must have queued a stencil as the answer. The masters
    // are read after this press, when the list shows that stencil.
    p.click(Map::kStencilBrowseId);
    const std::vector<std::string> masters = rows_of(p.dialog().list_box(Map::kMasterListId));
    const auto process = std::find(masters.begin(), masters.end(), "Process");
    // The iterator becomes a row number further down, and end() would give a row past the last
    // one.
    ASSERT_NE(process, masters.end());
    const std::vector<std::string> kinds = rows_of(p.dialog().list_box(Map::kElementListId));
    const auto uob = std::find(kinds.begin(), kinds.end(), "UOB Use");
    ASSERT_NE(uob, kinds.end());
    // The distance from begin is the row, which keeps the helper independent of where the stencil
    // puts "Process".
    p.select(Map::kMasterListId, static_cast<int>(process - masters.begin()));
    p.select(Map::kElementListId, static_cast<int>(uob - kinds.begin()));
    p.click(Map::kPairId);
    // One pair alone is expected, although both callers come in with the twelve defaults: choosing
    // a new stencil drops the old pairs.
    EXPECT_EQ(rows_of(p.dialog().list_box(Map::kMappingListId)),
              std::vector<std::string>{pair("Process", "UOB Use")});
    p.click(answer);
}

// Opens the map dialog from the import dialog and leaves it once with OK and once with Cancel. The
// import dialog itself ends with OK both times, so any difference in the pairs comes from the map
// dialog's answer.
TEST_F(Visio_Import_Dialogs, map_options_edits_the_jobs_pairs) {
    Program_Folder program{dir.path()};
    struct Row {
        const char* name;
        int map_answer;
        std::vector<std::string> pairs_after; // empty: the twelve defaults
    };
    for (const Row& row : {Row{"map dialog ok", IDOK, {pair("Process", "UOB Use")}},
                           Row{"map dialog cancelled", IDCANCEL, {}}}) {
        SCOPED_TRACE(row.name);
        map = Visio_Import_Map{};
        // A count left over from an earlier job. It has to be 0 by the time the map dialog's
        // script looks at it.
        map.unmapped_count = 5;
        // No valid count is -1, so this value would remain if the map dialog's script never ran.
        int unmapped_seen = -1;
        driver.answer_file(shipped_stencil());
        // The click on map options opens the second dialog in the middle of this script; OK is
        // pressed after that dialog has closed.
        driver.script(Import::kResourceId, [](Dialog_Player& p) {
            p.type(Import::kSourceEdit, "/d.vsd");
            p.click(Import::kMapOptions);
            p.click(IDOK);
        });
        driver.script(Map::kResourceId, [&](Dialog_Player& p) {
            unmapped_seen = map.unmapped_count;
            pair_process_in_map_dialog(p, row.map_answer);
        });
        EXPECT_EQ(run_import(), IDOK);
        EXPECT_EQ(unmapped_seen, 0);
        // After Cancel the twelve defaults are back in full, although the map dialog had already
        // shown the single new pair.
        if (row.pairs_after.empty()) {
            ASSERT_EQ(map.pair_lines.size(), 12U);
            EXPECT_EQ(map.pair_lines.front(), pair("Process", "UOB Use"));
        } else {
            EXPECT_EQ(map.pair_lines, row.pairs_after);
        }
        driver.check_done();
    }
}

// The list keeps the masters the job found; OK then imports with the new pairs.
TEST_F(Visio_Import_Dialogs, unmapped_map_options_changes_the_pairs_but_not_the_list) {
    Program_Folder program{dir.path()};
    // Starts from the twelve defaults, so the single pair at the end proves that they were
    // replaced and not added to.
    set_default_import_pairs(map);
    map.unmapped_names = {"Gear", "Spring"};
    map.unmapped_count = 2;
    driver.answer_file(shipped_stencil());
    driver.script(Unmapped::kResourceId, [](Dialog_Player& p) {
        p.click(Unmapped::kMapOptions);
        // Read straight after the map dialog was accepted, while this dialog is still open: the
        // new pairs do not remove names from the list.
        EXPECT_EQ(rows_of(p.dialog().list_box(Unmapped::kMasterList)),
                  (std::vector<std::string>{"Gear", "Spring"}));
        p.click(IDOK);
    });
    driver.script(Map::kResourceId, [](Dialog_Player& p) { pair_process_in_map_dialog(p, IDOK); });
    EXPECT_EQ(run_unmapped(), IDOK);
    EXPECT_EQ(map.pair_lines, std::vector<std::string>{pair("Process", "UOB Use")});
}

TEST_F(Visio_Import_Dialogs, help_shows_each_dialogs_topic) {
    driver.script(Import::kResourceId, [](Dialog_Player& p) {
        p.click(Import::kHelpButton);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_import(), IDCANCEL);
    driver.script(Unmapped::kResourceId, [](Dialog_Player& p) {
        p.click(Unmapped::kHelpButton);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_unmapped(), IDCANCEL);
    // The size check guards the two index reads. The import dialog ran first, so its topic is
    // entry 0.
    ASSERT_EQ(opened.size(), 2U);
    // Compares the end of the path alone, as the folder in front depends on where the program
    // runs.
    EXPECT_TRUE(opened[0].ends_with("/help/2265.html")) << opened[0];
    EXPECT_TRUE(opened[1].ends_with("/help/2267.html")) << opened[1];
}

} // namespace
