/*
 * Plays scripted clicks on the export and import map dialogs and checks the pairs that end up in
 * their lists, the options, the import map and the map files. A test queues the dialog's script
 * and the answers to its file choosers on one driver, then runs the dialog, which plays them in
 * that order. Export pairs put the model's kind first and give it one master, while import pairs
 * put the master first and let several share a kind. Several edits reach the options before OK, so
 * the tests also check what a cancel leaves behind.
 */
#include "visio/ui/VISIO_Export_Map_Dialog.h"
#include "visio/ui/VISIO_Import_Map_Dialog.h"

#include "options/UI3_Visio_Options.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Ui_Helpers.h"
#include "tests/support/Scratch_Dir.h"
#include "tests/visio/ui/Visio_Ui_Test_Support.h"
#include "visio/Qx3_Visio_Reader.h"
#include "visio/Visio_Import_Map.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using M = VISIO_Map_Dialog;
using Rows = std::vector<std::string>;

// The general half of a refusal to pair. A second message follows it and names the side that lacks
// a single selection.
constexpr const char* kSelectOne = "Please select ONE item for mapping.";
// A std::string and not a char pointer, so that "UOB Use" + kSep + "Process" joins texts. The
// spaces count, since these rows are compared with list boxes and written to map files.
const std::string kSep = "     <--->     ";

// Kept in alphabetical order, because the list boxes sort their rows and the tests compare whole
// vectors, order included.
const Rows kAllKinds = {"Junction Async And",
                        "Junction Async Or",
                        "Junction Sync And",
                        "Junction Sync Or",
                        "Junction Xor",
                        "OSTN Transition Arc",
                        "Process Flow Link",
                        "Referent Call-And-Continue",
                        "Referent Call-And-Wait",
                        "Referent Info or GoTo",
                        "State Use",
                        "UOB Use"};

// Works on its own copy and keeps the order of what remains. A name that is not in the rows is
// passed over in silence, so a misspelt one shows up as a failed comparison later.
Rows without(Rows rows, const std::vector<std::string>& gone) {
    for (const std::string& g : gone) {
        std::erase(rows, g);
    }
    return rows;
}

// Looks for the whole text from the top of the list, because "Process" also begins "ProcessBig".
// With extend the earlier selection stays, and without it the new row replaces it. A text that is
// not found fails here and selects nothing, but the calling script goes on.
void select(Dialog_Player& p, int list_id, const std::string& text, bool extend = false) {
    const TListBox* list = p.dialog().list_box(list_id);
    const int row = list->FindExactString(-1, text.c_str());
    ASSERT_GE(row, 0) << text << " not in " << list_id;
    p.select(list_id, row, extend);
}

Rows rows(Dialog_Player& p, int list_id) {
    return rows_of(p.dialog().list_box(list_id));
}

class Map_Dialogs : public ::testing::Test {
protected:
    // The master names are chosen to contain one another: "Conn" is in "Connector", which is in
    // "ConnectorLong", and "Process" is in "ProcessBig". The tests of name matching depend on
    // these overlaps.
    void SetUp() override {
        write_stencil(stencil, {"Process", "ProcessBig", "Connector", "State"});
        write_stencil(short_stencil, {"Conn"});
        write_stencil(long_stencil, {"ConnectorLong"});
    }
    // check_done comes first, since what it finds goes into failures and has to be there when the
    // loop reports them.
    void TearDown() override {
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }
    // Answers with the button that closed the dialog. The dialog is deleted by then, so checks
    // made after the run look at options and files, and checks on controls belong in the script.
    int run_export() {
        return run_and_delete_dialog(std::make_unique<VISIO_Export_Map_Dialog>(nullptr, options));
    }
    // The import dialog also works on map, where its pairs are kept, while the export dialog puts
    // its pairs into options.master_names.
    int run_import() {
        return run_and_delete_dialog(
            std::make_unique<VISIO_Import_Map_Dialog>(nullptr, options, map));
    }

    // Stands first because the members below take their paths from it when they are built. The
    // program folder is set to the same place, which is why a default map written here is found by
    // the dialogs.
    Scratch_Dir scratch;
    Program_Folder program{scratch.path()};
    const std::string stencil = scratch.file("Shapes.vss");
    const std::string short_stencil = scratch.file("Short.vss");
    const std::string long_stencil = scratch.file("Long.vss");
    UI3_Visio_Options options;
    Visio_Import_Map map;
    std::vector<std::string> failures;
    // Declared after failures, which its callback fills, so it is also destroyed before it.
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
};

TEST_F(Map_Dialogs, export_opens_on_the_default_map_and_the_shipped_stencil) {
    const std::string defaults = scratch.file("vornmap_export.txt");
    ASSERT_TRUE(
        write_export_map_file(defaults, shipped_stencil(),
                              std::vector<std::string>{"UOB Use" + kSep + "Process",
                                                       "Process Flow Link" + kSep + "Connector"}));
    // The file was written with "UOB Use" first, but the list shows "Process Flow Link" first
    // because it sorts its rows. The two mapped kinds leave the element list.
    driver.script(VISIO_Export_Map_Dialog::kResourceId, [&](Dialog_Player& p) {
        grab(p.dialog(), "dialog_649");
        EXPECT_EQ(p.dialog().GetCaption(), "Visio Mapping Options");
        EXPECT_EQ(p.dialog().GetDlgItemText(M::kMapFileId), defaults);
        EXPECT_EQ(p.dialog().GetDlgItemText(M::kStencilFileId), shipped_stencil());
        EXPECT_EQ(rows(p, M::kMappingListId),
                  (Rows{"Process Flow Link" + kSep + "Connector", "UOB Use" + kSep + "Process"}));
        EXPECT_EQ(rows(p, M::kElementListId), without(kAllKinds, {"Process Flow Link", "UOB Use"}));
        EXPECT_EQ(rows(p, M::kMasterListId).size(), 11U);
        p.click(IDCANCEL);
    });
    // The dialog was cancelled, yet the options hold the default map, its stencil and its pairs:
    // they are taken over on loading and not on OK.
    EXPECT_EQ(run_export(), IDCANCEL);
    EXPECT_EQ(options.export_map_file, defaults);
    EXPECT_EQ(options.stencil_file, shipped_stencil());
    // The slot belongs to the kind and is not its place in the list. "UOB Use" stands last among
    // the kinds but has slot 0, and "Process Flow Link" has slot 10.
    EXPECT_EQ(options.master_names[0], "Process");
    EXPECT_EQ(options.master_names[10], "Connector");
    EXPECT_EQ(options.master_names[1], "");
}

TEST_F(Map_Dialogs, export_pairing_rules) {
    // Answers the file chooser that the stencil browse button opens. There is no default map in
    // this test, so both lists stay empty until that stencil is chosen.
    driver.answer_file(stencil);
    driver.script(VISIO_Export_Map_Dialog::kResourceId, [&](Dialog_Player& p) {
        EXPECT_TRUE(rows(p, M::kMappingListId).empty());
        EXPECT_TRUE(rows(p, M::kElementListId).empty());
        p.click(M::kStencilBrowseId);
        EXPECT_EQ(rows(p, M::kElementListId), kAllKinds);
        EXPECT_EQ(rows(p, M::kMasterListId), (Rows{"Connector", "Process", "ProcessBig", "State"}));

        // Nothing selected, then two kinds selected: each list is asked in turn.
        p.expect_message(kSelectOne, IDOK);
        p.expect_message("No Qx3 Element will be mapped.", IDOK);
        p.click(M::kPairId);
        select(p, M::kElementListId, "Junction Xor");
        select(p, M::kElementListId, "UOB Use", true);
        p.expect_message(kSelectOne, IDOK);
        p.expect_message("No Qx3 Element will be mapped.", IDOK);
        p.click(M::kPairId);
        // Selecting without extend drops the two kinds chosen before, so the kind is now in order
        // and the complaint moves on to the master.
        select(p, M::kElementListId, "UOB Use");
        p.expect_message(kSelectOne, IDOK);
        p.expect_message("No Visio Master will be mapped.", IDOK);
        p.click(M::kPairId);

        // One master for both link kinds.
        p.type(M::kMapFileId, scratch.file("old.txt").c_str());
        select(p, M::kElementListId, "Process Flow Link");
        select(p, M::kMasterListId, "Connector");
        p.click(M::kPairId);
        // Changing the pairs empties the map file field, since the file named there no longer
        // matches what the dialog shows. The name was typed just before to make this visible.
        EXPECT_EQ(p.dialog().GetDlgItemText(M::kMapFileId), "");
        select(p, M::kElementListId, "OSTN Transition Arc");
        // "Connector" is still selected from the pair before, so choosing another kind is enough.
        // The master list keeps its four rows, as an export master may serve several kinds.
        p.click(M::kPairId);
        EXPECT_EQ(rows(p, M::kMappingListId), (Rows{"OSTN Transition Arc" + kSep + "Connector",
                                                    "Process Flow Link" + kSep + "Connector"}));
        EXPECT_EQ(rows(p, M::kElementListId),
                  without(kAllKinds, {"OSTN Transition Arc", "Process Flow Link"}));
        EXPECT_EQ(rows(p, M::kMasterListId).size(), 4U);

        // A kind already mapped is refused even when it shows as unmapped.
        p.dialog().list_box(M::kElementListId)->AddString("Process Flow Link");
        // The row was put back by hand, because the dialog removes a mapped kind from the list.
        // This reaches the check made in pairing itself.
        select(p, M::kElementListId, "Process Flow Link");
        p.expect_message("This Kalvex Element has been mapped.", IDOK);
        p.click(M::kPairId);
        // Takes the hand-made row out again. Removing the pair below returns the kind to the list,
        // and a leftover row would make it appear twice in the comparison with kAllKinds.
        p.dialog()
            .list_box(M::kElementListId)
            ->DeleteString(
                p.dialog().list_box(M::kElementListId)->FindExactString(-1, "Process Flow Link"));

        // Remove with nothing selected, then both pairs at once.
        p.expect_message("Please Select an Item to Be Removed First.", IDOK);
        p.click(M::kRemoveId);
        p.type(M::kMapFileId, scratch.file("old.txt").c_str());
        p.select(M::kMappingListId, 0);
        p.select(M::kMappingListId, 1, true);
        p.click(M::kRemoveId);
        EXPECT_TRUE(rows(p, M::kMappingListId).empty());
        EXPECT_EQ(rows(p, M::kElementListId), kAllKinds);
        EXPECT_EQ(p.dialog().GetDlgItemText(M::kMapFileId), "");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_export(), IDCANCEL);
    EXPECT_EQ(options.stencil_file, stencil);
}

TEST_F(Map_Dialogs, export_ok_checks) {
    // A copy, to show that an OK without pairs does not touch the names in the options.
    const std::vector<std::string> before(options.master_names.begin(), options.master_names.end());
    driver.answer_file(stencil);
    driver.script(VISIO_Export_Map_Dialog::kResourceId, [&](Dialog_Player& p) {
        p.click(M::kStencilBrowseId);
        // No pairs: both messages, nothing taken.
        p.expect_message("No Map Relation Established.", IDOK);
        // Both messages come from a single OK: the check of the stencil runs even after the
        // missing pairs have been reported.
        p.expect_message("Visio Stencil File Not Match Map Pair Masters", IDOK);
        p.click(IDOK);
        EXPECT_FALSE(p.dialog().IsEnded());
        EXPECT_EQ(
            std::vector<std::string>(options.master_names.begin(), options.master_names.end()),
            before);

        select(p, M::kElementListId, "Process Flow Link");
        select(p, M::kMasterListId, "Connector");
        p.click(M::kPairId);
        select(p, M::kElementListId, "Junction Xor");
        select(p, M::kMasterListId, "ProcessBig");
        p.click(M::kPairId);

        p.type(M::kStencilFileId, "");
        p.expect_message("Visio Stencil File Path Empty", IDOK);
        p.click(IDOK);
        // A refused OK has already taken the pairs.
        EXPECT_EQ(options.master_names[10], "Connector");
        EXPECT_EQ(options.master_names[5], "ProcessBig");
        EXPECT_EQ(options.master_names[0], "");

        p.type(M::kStencilFileId, scratch.file("missing.vss").c_str());
        p.expect_message("Named stencil file doesn't exist.", IDOK);
        p.click(IDOK);
        // A path that does not exist is refused before it is stored, so the earlier stencil stays.
        // The two stencils tried next do exist, and their paths are stored even when their masters
        // do not match.
        EXPECT_EQ(options.stencil_file, stencil);

        // The master text must contain a stencil master's name, not the reverse.
        p.type(M::kStencilFileId, long_stencil.c_str());
        // "Connector" does not contain "ConnectorLong", so this pair finds no master. With the
        // short stencil "Connector" does contain "Conn", and the pair of "ProcessBig" is what
        // still fails.
        p.expect_message("Visio Stencil File Not Match Map Pair Masters", IDOK);
        p.click(IDOK);
        EXPECT_EQ(options.stencil_file, long_stencil);
        p.type(M::kStencilFileId, short_stencil.c_str());
        p.expect_message("Visio Stencil File Not Match Map Pair Masters", IDOK);
        p.click(IDOK);                  // "ProcessBig" contains no "Conn"
        p.select(M::kMappingListId, 0); // Junction Xor <---> ProcessBig
        p.click(M::kRemoveId);
        // One pair is left, "Connector", which contains "Conn", so this OK is accepted and slot 5
        // is empty afterwards.
        p.click(IDOK);
    });
    EXPECT_EQ(run_export(), IDOK);
    EXPECT_EQ(options.stencil_file, short_stencil);
    EXPECT_EQ(options.master_names[10], "Connector");
    EXPECT_EQ(options.master_names[5], "");
}

TEST_F(Map_Dialogs, export_save_save_as_and_loading) {
    const std::string saved = scratch.file("saved map.txt");
    const std::string saved_as = scratch.file("saved as.txt");
    const std::string import_map = scratch.file("import.txt");
    ASSERT_TRUE(write_import_map_file(import_map, stencil, std::vector<std::string>{}));
    // The answers are used up in the order the choosers open: the stencil, the Save As name, the
    // import map and then the saved export map. Moving a click in the script means moving its
    // answer here.
    driver.answer_file(stencil);
    driver.answer_file(saved_as);
    driver.answer_file(import_map);
    driver.answer_file(saved);
    driver.script(VISIO_Export_Map_Dialog::kResourceId, [&](Dialog_Player& p) {
        p.click(M::kStencilBrowseId);
        select(p, M::kElementListId, "UOB Use");
        select(p, M::kMasterListId, "Process");
        p.click(M::kPairId);
        select(p, M::kElementListId, "State Use");
        select(p, M::kMasterListId, "State");
        p.click(M::kPairId);
        // The field was emptied by the change: Save writes nothing.
        p.click(M::kSaveId);
        EXPECT_EQ(options.export_map_file, "");
        p.type(M::kMapFileId, saved.c_str());
        p.click(M::kSaveId);
        EXPECT_EQ(options.export_map_file, saved);
        // Save As also makes the new file the current one, both in the field and in the options. A
        // plain Save would write there from now on.
        p.click(M::kSaveAsId);
        EXPECT_EQ(p.dialog().GetDlgItemText(M::kMapFileId), saved_as);
        EXPECT_EQ(options.export_map_file, saved_as);

        // An import map is refused by the export reader: nothing shows as mapped.
        p.expect_message("Invalid Map File.\n" + import_map, IDOK);
        p.click(M::kMapBrowseId);
        // A refused file still costs the user the pairs on screen: they are cleared and the kinds
        // all return to the list.
        EXPECT_TRUE(rows(p, M::kMappingListId).empty());
        EXPECT_EQ(rows(p, M::kElementListId), kAllKinds);

        // Loading the saved file gives the pairs back.
        p.click(M::kMapBrowseId);
        EXPECT_EQ(rows(p, M::kMappingListId),
                  (Rows{"State Use" + kSep + "State", "UOB Use" + kSep + "Process"}));
        EXPECT_EQ(rows(p, M::kElementListId), without(kAllKinds, {"State Use", "UOB Use"}));
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_export(), IDCANCEL);
    // The exact bytes of an export map: a header naming the direction, the stencil, then the pairs
    // in list order with CRLF ends. "State Use" comes first although it was paired second.
    const std::string expected = "Option: Visio_Export\r\nStencil: " + stencil +
                                 "\r\nState Use     <--->     State\r\n"
                                 "UOB Use     <--->     Process\r\n";
    EXPECT_EQ(read_file_bytes(saved), expected);
    EXPECT_EQ(read_file_bytes(saved_as), expected);
    // Loading made this file the current map again after Save As had moved on to the other, and
    // the cancel does not undo that.
    EXPECT_EQ(options.export_map_file, saved);
}

TEST_F(Map_Dialogs, import_pairing_and_the_masters_left_unmapped) {
    const std::string path = scratch.file("import map.txt");
    ASSERT_TRUE(write_import_map_file(path, stencil,
                                      std::vector<std::string>{"ProcessBig" + kSep + "UOB Use"}));
    options.import_map_file = path;
    driver.script(VISIO_Import_Map_Dialog::kResourceId, [&](Dialog_Player& p) {
        grab(p.dialog(), "dialog_650");
        EXPECT_EQ(p.dialog().GetDlgItemText(M::kMapFileId), path);
        EXPECT_EQ(rows(p, M::kElementListId), kAllKinds);
        // "Process" counts as paired: an entry begins with its name.
        EXPECT_EQ(rows(p, M::kMasterListId), (Rows{"Connector", "State"}));
        // The count covers the whole stencil, including the two masters hidden from the list
        // because they are taken as paired.
        EXPECT_EQ(map.master_count, 4);

        select(p, M::kMasterListId, "Connector");
        p.expect_message(kSelectOne, IDOK);
        p.expect_message("No Qx3 Element will be mapped.", IDOK);
        p.click(M::kPairId);
        select(p, M::kElementListId, "Process Flow Link");
        // "Connector" stays selected through the refusal, so adding the kind completes the pair.
        p.click(M::kPairId);
        // The kind stays: several masters may map to it.
        EXPECT_EQ(rows(p, M::kElementListId), kAllKinds);
        EXPECT_EQ(rows(p, M::kMasterListId), (Rows{"State"}));
        EXPECT_EQ(p.dialog().GetDlgItemText(M::kMapFileId), "");

        // Added by hand because the list leaves "Process" out. The pairing check then refuses it
        // too, although the one entry that begins with it belongs to "ProcessBig".
        p.dialog().list_box(M::kMasterListId)->AddString("Process");
        select(p, M::kMasterListId, "Process");
        p.expect_message("This Visio Master has been mapped.", IDOK);
        p.click(M::kPairId);

        select(p, M::kMappingListId, "ProcessBig" + kSep + "UOB Use");
        p.click(M::kRemoveId);
        // "ProcessBig" goes back although "Process" begins it.
        EXPECT_EQ(rows(p, M::kMasterListId), (Rows{"Process", "ProcessBig", "State"}));
        p.click(IDOK);
    });
    // OK hands the pairs on screen to map. "ProcessBig" was removed and "Connector" added, so one
    // line remains, with the master first.
    EXPECT_EQ(run_import(), IDOK);
    EXPECT_EQ(map.pair_lines, (Rows{"Connector" + kSep + "Process Flow Link"}));
    EXPECT_EQ(map.pair_count, 1);
}

TEST_F(Map_Dialogs, import_saving_and_a_refused_ok_keep_the_import_pairs) {
    const std::string path = scratch.file("import map.txt");
    const std::string saved_as = scratch.file("copy.txt");
    const Rows pairs = {"Connector" + kSep + "Process Flow Link", "Process" + kSep + "UOB Use"};
    ASSERT_TRUE(write_import_map_file(path, stencil, pairs));
    options.import_map_file = path;
    driver.answer_file(saved_as);
    driver.script(VISIO_Import_Map_Dialog::kResourceId, [&](Dialog_Player& p) {
        // Save writes to the file already named in the field, and Save As asks for another and
        // takes the queued answer. The pairs are unchanged at this point, so the two files must
        // come out equal.
        p.click(M::kSaveId);
        p.click(M::kSaveAsId);
        EXPECT_EQ(map.pair_count, 2);
        p.select(M::kMappingListId, 0);
        p.select(M::kMappingListId, 1, true);
        p.click(M::kRemoveId);
        EXPECT_EQ(rows(p, M::kMasterListId), (Rows{"Connector", "Process", "ProcessBig", "State"}));
        // The import dialog gives one message for missing pairs, where the export dialog adds one
        // about the stencil.
        p.expect_message("No Map Relation Established.", IDOK);
        p.click(IDOK);
        EXPECT_FALSE(p.dialog().IsEnded());
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_import(), IDCANCEL);
    // Both pairs were removed on screen, but neither the refused OK nor the cancel carried that
    // into map. It keeps what was loaded.
    EXPECT_EQ(map.pair_lines, pairs);
    EXPECT_EQ(map.pair_count, 2);
    const std::string expected = "Option: Visio_Import\r\nStencil: " + stencil + "\r\n" + pairs[0] +
                                 "\r\n" + pairs[1] + "\r\n";
    EXPECT_EQ(read_file_bytes(path), expected);
    EXPECT_EQ(read_file_bytes(saved_as), expected);
    EXPECT_EQ(options.import_map_file, saved_as);
}

TEST_F(Map_Dialogs, import_default_map_and_a_new_stencil) {
    const std::string defaults = scratch.file("vornmap_import.txt");
    ASSERT_TRUE(write_import_map_file(defaults, stencil,
                                      std::vector<std::string>{"State" + kSep + "State Use"}));
    driver.answer_file(short_stencil);
    driver.script(VISIO_Import_Map_Dialog::kResourceId, [&](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetDlgItemText(M::kMapFileId), defaults);
        EXPECT_EQ(rows(p, M::kMasterListId), (Rows{"Connector", "Process", "ProcessBig"}));
        // Another stencil makes the old pairs meaningless, so the map file field and the pairs are
        // cleared and the new masters are listed.
        p.click(M::kStencilBrowseId);
        EXPECT_EQ(p.dialog().GetDlgItemText(M::kStencilFileId), short_stencil);
        EXPECT_EQ(p.dialog().GetDlgItemText(M::kMapFileId), "");
        EXPECT_TRUE(rows(p, M::kMappingListId).empty());
        EXPECT_EQ(rows(p, M::kMasterListId), (Rows{"Conn"}));
        // Going back to the default map also brings back the stencil named inside it, so the
        // masters and the pairs belong together again.
        p.click(M::kUseDefaultId);
        EXPECT_EQ(rows(p, M::kMappingListId), (Rows{"State" + kSep + "State Use"}));
        EXPECT_EQ(p.dialog().GetDlgItemText(M::kStencilFileId), stencil);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_import(), IDCANCEL);
    EXPECT_EQ(options.import_map_file, defaults);
}

TEST_F(Map_Dialogs, a_stencil_that_cannot_be_read_is_reported_and_lists_nothing) {
    const std::string broken = scratch.file("broken.vss");
    ASSERT_TRUE(write_file_bytes(broken, "<VisioDocument><Masters><Master ID='x'"));
    UI3_Visio_Options probe;
    probe.stencil_file = broken;
    Visio_Import_Map masters;
    std::string report;
    // The reader is asked directly first, with options and map of its own, to learn the text it
    // gives for this cut-off file. The dialog must then show that same text, path included.
    ASSERT_NE(list_stencil_masters(probe, masters, report), 0);
    ASSERT_NE(report.find(broken), std::string::npos) << report;
    driver.answer_file(broken);
    driver.script(VISIO_Export_Map_Dialog::kResourceId, [&](Dialog_Player& p) {
        p.expect_message(report, IDOK);
        p.click(M::kStencilBrowseId);
        // The masters stay empty but the kinds are listed, so a failed stencil does not leave the
        // element side blank. The dialog remains open for another choice.
        EXPECT_TRUE(rows(p, M::kMasterListId).empty());
        EXPECT_EQ(rows(p, M::kElementListId), kAllKinds);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_export(), IDCANCEL);
}

} // namespace
