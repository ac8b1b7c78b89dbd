/*
 * Drives the swim lane dialogs with scripted typing and clicks and checks what reaches a lane or
 * the lists stored in a process flow. A script is queued under a dialog's resource id before that
 * dialog is run, and the checks inside it execute while the dialog is open; where the list dialog
 * opens the lane dialog, both scripts are queued first. Lanes are prepared in an in-memory project
 * and read back from the flow afterwards. The user options are shared state, so the fixture saves
 * them, sets known values and restores them. Complaints from the driver are collected during a
 * test and turned into failures at its end.
 */
#include "options/ui/Edit_Swim_Lane_Dialog.h"
#include "options/ui/UI3_Disp_Swim_Lane_Dialog.h"

#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Swim_Lane.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_List.h"
#include "options/Options_File.h"
#include "options/UI3_Diagram_Options.h"
#include "options/UI3_User_Options.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Ui_Helpers.h"
#include "tests/idef3/Idef3_Fixture.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace {

using L = UI3_Disp_Swim_Lane_Dialog;
using E = Edit_Swim_Lane_Dialog;

// Shown for text that is no number and also for numbers outside 1 to 250.
constexpr const char* kIllegal = "The value entered is illegal. Please enter a number.";
constexpr const char* kNoItem = "No item selected.";
// This text and the next report a lane that was added although no pool object was made for it, so
// a test that expects one must also expect the new line in the list.
constexpr const char* kObjectExists = "Added swim lane; pool object with this name already exists";
constexpr const char* kEmptyObject = "Added swim lane; cannot create object with empty name";
// Index in the colour list of the entry that stores {250, 0, 0}. SetUp gives swim_lane_line the
// same colour, so this index is also expected once the defaults are loaded.
constexpr int red = 4;

// GoogleTest builds a new fixture object for each test, so project, flow and failures start out
// fresh, while the user options outlive it and have to be put back.
class Swim_Lane_Dialogs : public ::testing::Test {
protected:
    // The copy has to be taken before the first assignment, or TearDown would restore the test's
    // own values. Screen font and lane font differ in face and size (12 and 14), so a check on a
    // lane tells which of the two it was filled from.
    void SetUp() override {
        saved = user_options();
        options().custom_display = true;
        options().screen_font_name = "Screen Face";
        options().screen_font_size = 12;
        options().swim_lane_font_name = "Lane Face";
        options().swim_lane_font_size = 14;
        options().swim_lane_font_format = 1;
        options().swim_lane_font_color = {0, 0, 250};
        options().swim_lane_line = {2, {250, 0, 0}, 1};
        project = make_idef3_memory_project(store);
        // A fatal failure in SetUp makes GoogleTest skip the test body, which is why the tests use
        // project and flow without checking them again.
        ASSERT_NE(project, nullptr);
        flow = project->create_process_flow("Flow");
        ASSERT_TRUE(flow);
    }
    // check_done comes before the loop because what it reports goes through the callback into
    // failures and must be there when the list is turned into test failures.
    void TearDown() override {
        flow.reset();
        user_options() = saved;
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }

    static UI3_Diagram_Options& options() { return user_options().diagram_options(); }

    // Stores lanes by name. Heights past the record's range are written as given and read back
    // as 1, so a list stored with one shows whether a dialog wrote the list again.
    void store_lanes(const std::vector<std::string>& names, bool vertical = false,
                     std::int32_t height = 300) {
        auto lanes = vertical ? flow->vert_swim_lanes() : flow->swim_lanes();
        // Emptied first, so a second call in the same test replaces the earlier lanes instead of
        // adding to them.
        lanes->clear();
        for (const std::string& name : names) {
            lanes->append(new Qx3_Swim_Lane(name.c_str(), height, vertical));
        }
        // Changing the list is not enough: the save puts it into the flow, where the dialog and
        // lane_text look for it. Each direction has its own list and its own save call, so the
        // same flag must choose both.
        vertical ? flow->save_vert_swim_lanes(*project, *lanes)
                 : flow->save_swim_lanes(*project, *lanes);
    }
    std::string lane_text(bool vertical = false) {
        Qx_Ref<Qx_Glossary> glossary =
            flow->find_value_glossary(vertical ? "@Swim Lane Vert Info" : "@Swim Lane Info");
        return glossary ? std::string(glossary->text()) : std::string("<none>");
    }
    // Asks the flow for its list again, so after a run it reports what the dialog saved and not a
    // copy the test already held.
    std::vector<std::string> stored_names(bool vertical = false) {
        std::vector<std::string> out;
        const auto lanes = vertical ? flow->vert_swim_lanes() : flow->swim_lanes();
        for (int i = 0; i < lanes->count(); ++i) {
            out.push_back(lanes->item_at(i)->label);
        }
        return out;
    }
    // Reads the list box and not the flow, so inside a script it shows changes that Done has not
    // written yet.
    static std::vector<std::string> lines(Dialog_Player& p) {
        std::vector<std::string> out;
        const TListBox* list = p.dialog().list_box(E::kListId);
        for (int i = 0; i < list->GetCount(); ++i) {
            out.push_back(list->GetString(i));
        }
        return out;
    }
    static bool enabled(Dialog_Player& p, int id) {
        return p.dialog().control(id)->IsWindowEnabled();
    }
    // The widget is brought to its preferred size before it is grabbed. The picture goes to the
    // working directory of the test run and is compared with nothing; just a failed save counts as
    // an error.
    static void picture(Dialog_Player& p, const char* file) {
        p.dialog().widget()->adjustSize();
        EXPECT_TRUE(p.dialog().widget()->grab().save(file)) << file;
    }
    // Returns the code the dialog ended with. The lane is passed by reference and belongs to the
    // caller, so a test can look at the same object once the dialog has been deleted.
    int run_lane(Qx3_Swim_Lane& lane) {
        return run_and_delete_dialog(std::make_unique<UI3_Disp_Swim_Lane_Dialog>(lane, nullptr));
    }
    // The result tells whether the list was written: IDOK after a change, IDCANCEL when Done found
    // nothing to write or the dialog was closed.
    int run_editor(bool vertical = false) {
        return run_and_delete_dialog(
            std::make_unique<Edit_Swim_Lane_Dialog>(nullptr, *flow, vertical));
    }
    // The reference kept in held lets the caller go on using the returned object for the rest of
    // the test.
    Qx3_Object& add_object(const char* name, std::int32_t kind) {
        held.push_back(project->create_object(name));
        held.back()->set_kind(kind);
        return *held.back();
    }

    // Members are destroyed in reverse order of declaration. The driver therefore goes first,
    // while the failures its callback writes to still exist, and held goes before the project its
    // objects came from. Keep this order when adding members.
    UI3_User_Options saved;
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project;
    Qx_Ref<Qx3_Process_Flow> flow;
    std::vector<Qx_Ref<Qx3_Object>> held;
    std::vector<std::string> failures;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
};

// --- Edit Swim Lane (385) ----------------------------------------------------------------

TEST_F(Swim_Lane_Dialogs, the_height_must_be_a_number_the_lane_can_keep) {
    struct Row {
        const char* typed;
        bool accepted;
        std::int32_t height;
    };
    // The accepted range is 1 to 250, tried at both ends and just outside them. Blanks around the
    // number are allowed, letters after it are not, and 4294967296, which is 2 to the power 32 and
    // would wrap to 0 in 32 bits, is refused like 251.
    const std::vector<Row> rows = {
        {"0", false, 0},  {"-2", false, 0},   {"abc", false, 0},        {"", false, 0},
        {"3x", false, 0}, {"251", false, 0},  {"4294967296", false, 0}, {"1", true, 1},
        {" 7 ", true, 7}, {"250", true, 250},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        // The lane starts at height 2, which no accepted row stores, so finding 2 afterwards means
        // the height was left alone.
        Qx3_Swim_Lane lane("Sales", 2, false);
        driver.script(L::kResourceId, [&](Dialog_Player& p) {
            p.type(L::kNameId, "Sales East");
            p.type(L::kHeightId, row.typed);
            // The message has to be announced before the click, because the box comes up while the
            // click is still being handled.
            if (!row.accepted) {
                p.expect_message(kIllegal, IDOK);
            }
            p.click(IDOK);
            if (!row.accepted) {
                // A refused OK leaves the dialog running, so these rows need Cancel to end it, and
                // run_lane then returns IDCANCEL.
                EXPECT_FALSE(p.dialog().IsEnded()) << "a refused height keeps the dialog open";
                p.click(IDCANCEL);
            }
        });
        EXPECT_EQ(run_lane(lane), row.accepted ? IDOK : IDCANCEL);
        EXPECT_EQ(lane.lane_height, row.accepted ? row.height : 2);
        // The name is taken before the height is read, so it stays even when OK is refused.
        EXPECT_EQ(lane.label, "Sales East");
    }
}

// The lane has its own custom display flag set in both passes, so the box opens checked each time.
// With the option off, the box and the controls below it are disabled, yet the flag is still
// shown.
TEST_F(Swim_Lane_Dialogs, custom_display_needs_the_diagram_option) {
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "custom display on" : "custom display off");
        options().custom_display = allowed;
        Qx3_Swim_Lane lane("Sales", 1, false);
        lane.enabled = true;
        driver.script(L::kResourceId, [&](Dialog_Player& p) {
            EXPECT_EQ(p.dialog().button(L::kCustomId)->GetCheck(), BF_CHECKED);
            EXPECT_EQ(enabled(p, L::kCustomId), allowed);
            // The plain lane line is dotted, which locks the width list in any case.
            EXPECT_FALSE(enabled(p, L::kWidthId));
            for (const int id : {L::kStyleId, L::kColorId, L::kColorLabelId, L::kFontId,
                                 L::kDefaultId, L::kBitmapGroupId}) {
                EXPECT_EQ(enabled(p, id), allowed) << id;
            }
            // With the option on, the lane's own box decides: unchecking it disables the style,
            // colour, font and default controls. The second click checks it again so that the
            // picture shows them enabled.
            if (allowed) {
                p.click(L::kCustomId);
                for (const int id : {L::kStyleId, L::kColorId, L::kFontId, L::kDefaultId}) {
                    EXPECT_FALSE(enabled(p, id)) << id;
                }
                p.click(L::kCustomId);
                picture(p, "edit_swim_lane.png");
            }
            p.click(IDCANCEL);
        });
        EXPECT_EQ(run_lane(lane), IDCANCEL);
    }
}

// Checking the custom box comes first because the style and colour lists are disabled without it.
// The lane starts unchecked, so one click is what makes enabled true after OK.
TEST_F(Swim_Lane_Dialogs, ok_stores_name_height_flag_and_line) {
    Qx3_Swim_Lane lane("Sales", 1, false);
    driver.script(L::kResourceId, [&](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetDlgItemText(L::kNameId), "Sales");
        EXPECT_EQ(p.dialog().GetDlgItemText(L::kHeightId), "1");
        p.click(L::kCustomId);
        p.select_combo(L::kStyleId, 0);
        p.select_combo(L::kColorId, red);
        p.type(L::kNameId, "Stores");
        p.type(L::kHeightId, "3");
        p.click(IDOK);
    });
    EXPECT_EQ(run_lane(lane), IDOK);
    EXPECT_TRUE(lane.enabled);
    EXPECT_EQ(lane.label, "Stores");
    EXPECT_EQ(lane.lane_height, 3);
    EXPECT_EQ(lane.line_info.style, 0);
    EXPECT_EQ(lane.line_info.color, (Qx_Color{250, 0, 0}));
}

// Cancel leaves name, height and line; a font or the defaults went into the lane at once.
TEST_F(Swim_Lane_Dialogs, cancel_keeps_only_font_and_defaults) {
    // One lane goes through three cancelled runs, and each run starts from what the one before
    // left in it. The face is emptied so that the first opening has to fill it in.
    Qx3_Swim_Lane lane("Sales", 2, false);
    lane.enabled = true;
    lane.font_info.face.clear();
    driver.script(L::kResourceId, [&](Dialog_Player& p) {
        p.type(L::kNameId, "Changed");
        p.type(L::kHeightId, "5");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_lane(lane), IDCANCEL);
    EXPECT_EQ(lane.label, "Sales");
    EXPECT_EQ(lane.lane_height, 2);
    EXPECT_EQ(lane.font_info.face, "Screen Face") << "an empty face opens as the screen face";
    EXPECT_EQ(lane.font_info.size, 12);

    Font_Request chosen;
    chosen.face = "Chosen Face";
    chosen.point_size = 18;
    chosen.italic = true;
    // The answer is queued before the run, since the font dialog opens from inside the click on
    // the font button. Italic alone must come back as the italic format and nothing else.
    driver.answer_font(chosen);
    driver.script(L::kResourceId, [&](Dialog_Player& p) {
        p.click(L::kFontId);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_lane(lane), IDCANCEL);
    EXPECT_EQ(lane.font_info.face, "Chosen Face");
    EXPECT_EQ(lane.font_info.size, 18);
    EXPECT_EQ(lane.font_info.format, Qx_Font_Info::italic);

    driver.script(L::kResourceId, [&](Dialog_Player& p) {
        // The lane takes the swim lane font and line from the options at the click. The colour
        // list is checked while the dialog is still open, which shows that the controls follow
        // too.
        p.click(L::kDefaultId);
        EXPECT_EQ(p.dialog().combo_box(L::kColorId)->GetSelIndex(), red);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_lane(lane), IDCANCEL);
    EXPECT_EQ(lane.font_info.face, "Lane Face");
    EXPECT_EQ(lane.font_info.size, 14);
    EXPECT_EQ(lane.font_info.format, 1U);
    EXPECT_EQ(lane.font_info.color, (Qx_Color{0, 0, 250}));
    EXPECT_EQ(lane.line_info, (Qx_Line_Info{2, {250, 0, 0}, 1}));
    EXPECT_TRUE(lane.enabled);
}

// --- the lane lists (386, 387) -------------------------------------------------------------

// A line shows at most 99 characters; the lane behind it keeps its whole name.
TEST_F(Swim_Lane_Dialogs, lines_are_numbered_and_only_the_shown_text_is_cut) {
    const std::string long_name(200, 'n');
    // Numbers count from 1 while the index counts from 0, so index 1 gives "2:  ". That prefix
    // takes 4 characters and leaves 95 of the 99 for the name; an empty name leaves just the
    // prefix.
    EXPECT_EQ(E::line_text(1, "Sales"), "2:  Sales");
    EXPECT_EQ(E::line_text(11, ""), "12:  ");
    EXPECT_EQ(E::line_text(1, long_name), "2:  " + long_name.substr(0, 95));

    store_lanes({"Sales", long_name});
    // This script serves the lane dialog that the Edit button opens further down, so it is queued
    // before the list dialog runs. Seeing all 200 characters there shows that the name comes from
    // the lane and not from the cut line.
    driver.script(L::kResourceId, [&](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetDlgItemText(L::kNameId), long_name);
        p.click(IDOK);
    });
    driver.script(E::horizontal_resource, [&](Dialog_Player& p) {
        const std::vector<std::string> shown = {"1:  Sales", "2:  " + long_name.substr(0, 95)};
        EXPECT_EQ(lines(p), shown);
        p.select(E::kListId, 1);
        p.click(E::kEditId);
        EXPECT_EQ(lines(p), shown);
        p.click(IDOK);
    });
    EXPECT_EQ(run_editor(), IDOK);
    EXPECT_EQ(stored_names(), (std::vector<std::string>{"Sales", long_name}));
}

TEST_F(Swim_Lane_Dialogs, done_writes_only_after_a_change) {
    store_lanes({"Sales", "Stores"});
    // The lanes were stored with height 300, which is read back as 1. If a dialog wrote the list
    // again the text would change even with the same names, so equal text means that nothing was
    // written.
    const std::string before = lane_text();
    driver.script(E::horizontal_resource, [&](Dialog_Player& p) {
        EXPECT_EQ(lines(p), (std::vector<std::string>{"1:  Sales", "2:  Stores"}));
        EXPECT_EQ(p.dialog().list_box(E::kListId)->GetSelIndex(), 0);
        p.click(IDOK);
    });
    // Done reports IDCANCEL when there was nothing to write, so a caller cannot tell it from a
    // cancelled dialog by the result.
    EXPECT_EQ(run_editor(), IDCANCEL);
    EXPECT_EQ(lane_text(), before) << "Done without an action writes nothing";

    // Moving the first lane up and the last down is no change either.
    driver.script(E::horizontal_resource, [&](Dialog_Player& p) {
        p.click(E::kMoveUpId);
        p.select(E::kListId, 1);
        p.click(E::kMoveDownId);
        p.click(IDOK);
    });
    EXPECT_EQ(run_editor(), IDCANCEL);
    EXPECT_EQ(lane_text(), before);

    // Edit cancelled counts: Done then writes the (unchanged) list.
    driver.script(L::kResourceId, [&](Dialog_Player& p) {
        p.type(L::kNameId, "not taken");
        p.click(IDCANCEL);
    });
    driver.script(E::horizontal_resource, [&](Dialog_Player& p) {
        p.select(E::kListId, 1);
        p.click(E::kEditId);
        EXPECT_EQ(p.dialog().list_box(E::kListId)->GetSelIndex(), 1);
        p.click(IDOK);
    });
    EXPECT_EQ(run_editor(), IDOK);
    // The names are the same, but the height went in as 300 and was written back as 1, so the text
    // differs and proves the write.
    EXPECT_NE(lane_text(), before);
    EXPECT_EQ(stored_names(), (std::vector<std::string>{"Sales", "Stores"}));
    EXPECT_EQ(flow->swim_lanes()->item_at(0)->lane_height, 1);

    // The close box discards whatever was done.
    store_lanes({"Sales"});
    // Taken again because the list was stored anew; the expunge must affect just the dialog's own
    // copy until Done.
    const std::string stored = lane_text();
    driver.script(E::horizontal_resource, [&](Dialog_Player& p) {
        p.click(E::kExpungeId);
        p.dialog().CmCancel();
    });
    EXPECT_EQ(run_editor(), IDCANCEL);
    EXPECT_EQ(lane_text(), stored);
}

TEST_F(Swim_Lane_Dialogs, lanes_are_edited_moved_and_expunged_in_order) {
    store_lanes({"A", "B", "C"}, true);
    driver.script(L::kResourceId, [&](Dialog_Player& p) {
        p.type(L::kNameId, "B2");
        p.click(IDOK);
    });
    driver.script(E::vertical_resource, [&](Dialog_Player& p) {
        p.double_click(E::kListId, 1);
        EXPECT_EQ(lines(p), (std::vector<std::string>{"1:  A", "2:  B2", "3:  C"}));
        p.click(E::kMoveDownId);
        EXPECT_EQ(lines(p), (std::vector<std::string>{"1:  A", "2:  C", "3:  B2"}));
        EXPECT_EQ(p.dialog().list_box(E::kListId)->GetSelIndex(), 2);
        p.select(E::kListId, 1);
        p.click(E::kMoveUpId);
        EXPECT_EQ(p.dialog().list_box(E::kListId)->GetSelIndex(), 0);
        p.select(E::kListId, 1);
        p.click(E::kExpungeId);
        EXPECT_EQ(lines(p), (std::vector<std::string>{"1:  C", "2:  B2"}));
        EXPECT_EQ(p.dialog().list_box(E::kListId)->GetSelIndex(), 0);
        picture(p, "vertical_swim_lanes.png");
        p.click(IDOK);
    });
    EXPECT_EQ(run_editor(true), IDOK);
    EXPECT_EQ(stored_names(true), (std::vector<std::string>{"C", "B2"}));
    // The horizontal list must stay empty, which shows that the vertical dialog saved to its own
    // list.
    EXPECT_EQ(stored_names(false), (std::vector<std::string>{}));
}

// No lanes are stored yet, so nothing can be selected and each of the five buttons answers with
// the message. The refused clicks do not count as changes, and Done ends with IDCANCEL.
TEST_F(Swim_Lane_Dialogs, buttons_need_a_selected_lane) {
    driver.script(E::horizontal_resource, [&](Dialog_Player& p) {
        for (const int id :
             {E::kEditId, E::kMoveUpId, E::kMoveDownId, E::kExpungeId, E::kRoleCreateId}) {
            p.expect_message(kNoItem, IDOK);
            p.click(id);
        }
        p.click(IDOK);
    });
    EXPECT_EQ(run_editor(), IDCANCEL);

    // Expunging the only lane leaves no line selected; Done writes the empty list.
    store_lanes({"Only"});
    driver.script(E::horizontal_resource, [&](Dialog_Player& p) {
        p.click(E::kExpungeId);
        EXPECT_EQ(p.dialog().list_box(E::kListId)->GetSelIndex(), -1);
        p.expect_message(kNoItem, IDOK);
        p.click(E::kExpungeId);
        p.click(IDOK);
    });
    EXPECT_EQ(run_editor(), IDOK);
    EXPECT_EQ(stored_names(), (std::vector<std::string>{}));
}

// Create New styles the lane as the options' default lane; a role gives the plain lane.
TEST_F(Swim_Lane_Dialogs, new_lanes_by_name_take_the_default_style_by_role_the_plain_one) {
    // The role list takes the objects of kind 8, so Press with kind 7 must be missing from it and
    // Driver becomes entry 1.
    add_object("Clerk", 8);
    add_object("Press", 7);
    add_object("Driver", 8);
    driver.script(E::horizontal_resource, [&](Dialog_Player& p) {
        const TComboBox* roles = p.dialog().combo_box(E::kRoleId);
        ASSERT_EQ(roles->GetCount(), 2);
        EXPECT_EQ(roles->GetString(0), "Clerk");
        EXPECT_EQ(roles->GetString(1), "Driver");
        // The focus decides what Enter does: in the name field it creates a lane and clears the
        // field's modified mark, while in the list, as at the end of this script, it acts as Done.
        p.type(E::kNewNameId, "Office");
        p.focus(E::kNewNameId);
        p.press_enter();
        EXPECT_FALSE(p.dialog().IsEnded()) << "Enter in the name field creates, not Done";
        EXPECT_EQ(p.dialog().edit(E::kNewNameId)->IsModified(), false);
        p.select_combo(E::kRoleId, 1);
        p.click(E::kRoleCreateId);
        EXPECT_EQ(lines(p), (std::vector<std::string>{"1:  Office", "2:  Driver"}));
        picture(p, "horizontal_swim_lanes.png");
        p.focus(E::kListId);
        p.press_enter();
    });
    EXPECT_EQ(run_editor(), IDOK);
    const auto lanes = flow->swim_lanes();
    ASSERT_EQ(lanes->count(), 2);
    const Qx3_Swim_Lane& named = *lanes->item_at(0);
    // Built directly as a yardstick: the lane made from a role must have the same font and line as
    // an untouched lane, whatever the options hold.
    const Qx3_Swim_Lane plain("plain", 1, false);
    EXPECT_EQ(named.font_info.face, "Lane Face");
    EXPECT_EQ(named.font_info.size, 14);
    EXPECT_EQ(named.font_info.format, 1U);
    EXPECT_EQ(named.font_info.color, (Qx_Color{0, 0, 250}));
    EXPECT_EQ(named.line_info, (Qx_Line_Info{2, {250, 0, 0}, 1}));
    // The default font and line are copied, but the custom display flag stays off.
    EXPECT_FALSE(named.enabled);
    EXPECT_FALSE(named.is_vertical);
    EXPECT_EQ(named.lane_height, 1);
    const Qx3_Swim_Lane& role = *lanes->item_at(1);
    EXPECT_EQ(role.label, "Driver");
    EXPECT_EQ(role.font_info, plain.font_info);
    EXPECT_EQ(role.line_info, plain.line_info);
    EXPECT_EQ(project->object_pool().ids().used(), 3) << "no object without the check box";
}

TEST_F(Swim_Lane_Dialogs, add_to_object_pool_makes_a_shared_resource_once) {
    add_object("Clerk", 7);
    driver.script(E::horizontal_resource, [&](Dialog_Player& p) {
        // The check box is clicked once and stays on for all three creations. An empty name and an
        // existing one each bring a message and still add their lane; "clerk" adds a lane and an
        // object without one.
        p.click(E::kAddObjectId);
        p.expect_message(kEmptyObject, IDOK);
        p.click(E::kCreateId);
        p.type(E::kNewNameId, "Clerk");
        p.expect_message(kObjectExists, IDOK);
        p.click(E::kCreateId);
        p.type(E::kNewNameId, "clerk");
        p.click(E::kCreateId);
        EXPECT_EQ(lines(p), (std::vector<std::string>{"1:  ", "2:  Clerk", "3:  clerk"}));
        p.click(IDOK);
    });
    EXPECT_EQ(run_editor(), IDOK);
    EXPECT_EQ(stored_names(), (std::vector<std::string>{"", "Clerk", "clerk"}));
    const auto items = project->object_pool().make_item_list(false, nullptr);
    // Three lanes were added but just one object: the pool holds the original Clerk and the new
    // clerk behind it.
    ASSERT_EQ(items->count(), 2);
    const auto* made = dynamic_cast<const Qx3_Object*>(items->item_at(1));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "clerk") << "the name is compared with its case";
    EXPECT_EQ(made->object_kind(), E::shared_resource_kind);
}

} // namespace
