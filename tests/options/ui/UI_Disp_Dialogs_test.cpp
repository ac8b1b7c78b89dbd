/*
 * Checks the dialogs that edit how a box or link is drawn, and those that edit the default styles
 * in the diagram options. The fixture builds a small in-memory project; the element tests store a
 * style in it, run the dialog under a script and load the style again to see what was saved. The
 * default dialogs work on the options record directly, so their results are read from there. In
 * both groups a script must be queued under the dialog's resource id, and any file or font answer
 * it needs supplied, before the run. Options changed by a test are restored in TearDown.
 */
#include "options/ui/UI_Default_Disp_Dialogs.h"
#include "options/ui/UI_Disp_Linkable_Dialog.h"

#include "model/Qx_Display_Base.h"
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

using B = UI_Disp_Base_Dialog;

// The colour list's entries the tests name.
constexpr int black = 0;
// Positions in the colour list, not colour values: entry 4 stands for 250, 0, 0 and entry 6 for 0,
// 0, 250.
constexpr int red = 4;
constexpr int blue = 6;
constexpr int dotted = 1;

class Display_Dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied before the fields below are overwritten, so TearDown gives back the state from
        // before the test.
        saved = user_options();
        options().box_line = {};
        options().link_line = {};
        options().link_terminator = 1;
        options().screen_font_name = "Screen Face";
        options().screen_font_size = 12;
        project = make_idef3_memory_project(store);
        // The next line dereferences the project. A fatal failure here skips the test body, but
        // TearDown still runs, where resetting an empty flow does nothing.
        ASSERT_NE(project, nullptr);
        flow = std::make_unique<Fan_Flow>(*project);
    }
    void TearDown() override {
        // The flow was built on the project, so it is released while the project still exists.
        flow.reset();
        user_options() = saved;
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }

    static UI3_Diagram_Options& options() { return user_options().diagram_options(); }
    Qx3_Uob_Use& box() { return *flow->uses[0]; }
    Qx3_PF_Link& link() { return *flow->links[0]; }

    // The element's stored style, read over the record's own defaults.
    Qx_Disp_Linkable stored_box() {
        // A new record filled from the project shows what was really saved, not what a dialog or
        // an earlier record still holds.
        Qx_Disp_Linkable record(box().id());
        box().load_linkable_display_info(record);
        return record;
    }
    // Assigning the style replaces the whole record, including its glossary id. That id is
    // therefore read from the stored record first and put back before saving. The style passed in
    // must have been built with this link's own id.
    void store_link(const Qx_Disp_Link& style) {
        Qx_Disp_Link record(link().id());
        link().load_link_display_info(record);
        const std::uint32_t glossary = record.glossary_id();
        record = style;
        record.set_glossary_id(glossary);
        record.save(*project);
    }
    Qx_Disp_Link stored_link() {
        Qx_Disp_Link record(link().id());
        link().load_link_display_info(record);
        return record;
    }
    // Works as store_link does: the box's glossary id is carried over the assignment, and the
    // style must bear the box's id.
    void store_box(const Qx_Disp_Linkable& style) {
        Qx_Disp_Linkable record(box().id());
        box().load_linkable_display_info(record);
        const std::uint32_t glossary = record.glossary_id();
        record = style;
        record.set_glossary_id(glossary);
        record.save(*project);
    }

    // The result is a position in the list, or -1 when no entry matches the stored value.
    static int selected(Dialog_Player& p, int id) {
        return p.dialog().combo_box(id)->GetSelIndex();
    }
    static bool enabled(Dialog_Player& p, int id) {
        return p.dialog().control(id)->IsWindowEnabled();
    }
    // Copies the list in order, so that one comparison catches missing, repeated and misplaced
    // entries.
    static std::vector<std::string> entries(Dialog_Player& p, int id) {
        std::vector<std::string> out;
        const TComboBox* combo = p.dialog().combo_box(id);
        for (int i = 0; i < combo->GetCount(); ++i) {
            out.push_back(combo->GetString(i));
        }
        return out;
    }
    static void picture(Dialog_Player& p, const char* file) {
        p.dialog().widget()->adjustSize();
        EXPECT_TRUE(p.dialog().widget()->grab().save(file)) << file;
    }

    // The dialog gets the element by reference and is deleted by the helper, so afterwards the
    // outcome is read with stored_box.
    int run_box() {
        return run_and_delete_dialog(std::make_unique<UI_Disp_Linkable_Dialog>(box(), nullptr));
    }
    int run_link() {
        return run_and_delete_dialog(std::make_unique<UI_Disp_Link_Dialog>(link(), nullptr));
    }

    UI3_User_Options saved;
    Memory_Store* store = nullptr;
    // Declared before flow, so that if members are torn down without TearDown's help the flow
    // still goes first.
    std::unique_ptr<Qx3_Project> project;
    std::unique_ptr<Fan_Flow> flow;
    std::vector<std::string> failures;
    // The callback appends to failures, which is declared earlier and so outlives the driver.
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
};

// What the line lists show for a stored line, and what OK then stores.
TEST_F(Display_Dialogs, line_lists_show_and_store_the_line) {
    // The shown columns are list positions, with -1 for no selection; the two lines give style,
    // colour and width in that order.
    struct Row {
        const char* name;
        Qx_Line_Info line;
        int style_shown;
        int width_shown;
        int color_shown;
        Qx_Line_Info stored;
    };
    // A value the lists lack is treated differently for each part. Width 4 shows entry 1 and is
    // stored as 1; colour 255, 0, 0 shows no entry yet is stored unchanged; style 7 shows no entry
    // and is stored as 0, solid. The dashed line passes through as it was.
    const std::vector<Row> rows = {
        {"width outside the list shows 1", {0, {0, 0, 250}, 4}, 0, 1, blue, {0, {0, 0, 250}, 1}},
        {"colour not in the list stays", {0, {255, 0, 0}, 1}, 0, 1, -1, {0, {255, 0, 0}, 1}},
        {"style outside the list stores solid", {7, {0, 0, 0}, 2}, -1, 2, black, {0, {0, 0, 0}, 2}},
        {"dashed line", {2, {250, 0, 0}, 0}, 2, 0, red, {2, {250, 0, 0}, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Qx_Disp_Linkable style(box().id());
        style.enabled = true;
        style.line = row.line;
        // Saved before the run, because the dialog takes its first values from the project.
        store_box(style);
        driver.script(UI_Disp_Linkable_Dialog::kResourceId, [&](Dialog_Player& p) {
            EXPECT_EQ(selected(p, B::kStyleId), row.style_shown);
            EXPECT_EQ(selected(p, B::kWidthId), row.width_shown);
            EXPECT_EQ(selected(p, B::kColorId), row.color_shown);
            // Nothing is touched before OK, so any difference between the line and the stored
            // column comes from the dialog itself.
            p.click(IDOK);
        });
        EXPECT_EQ(run_box(), IDOK);
        EXPECT_EQ(stored_box().line, row.stored);
    }
}

// Which line controls are usable: custom display on, no picture, and the solid-width rule.
TEST_F(Display_Dialogs, line_controls_follow_custom_picture_style_and_width) {
    Qx_Disp_Linkable style(box().id());
    // Custom display is off at first, so the controls below must all be disabled until the box is
    // checked.
    style.enabled = false;
    store_box(style);
    driver.script(UI_Disp_Linkable_Dialog::kResourceId, [&](Dialog_Player& p) {
        for (const int id : {B::kStyleId, B::kWidthId, B::kColorId, B::kShowBitmapId, B::kFontId,
                             B::kDefaultId, B::kBrowseId, B::kBitmapFileId}) {
            EXPECT_FALSE(enabled(p, id)) << id;
        }
        p.click(B::kCustomId);
        for (const int id :
             {B::kStyleId, B::kWidthId, B::kColorId, B::kShowBitmapId, B::kFontId, B::kDefaultId}) {
            EXPECT_TRUE(enabled(p, id)) << id;
        }
        // Browse needs the picture box checked as well; custom display alone is not enough.
        EXPECT_FALSE(enabled(p, B::kBrowseId));
        // Style and width lock each other. A dotted style disables the width list, so solid is
        // chosen again before width 2 can be picked, and that width in turn disables the style
        // list and its label.
        p.select_combo(B::kStyleId, dotted);
        EXPECT_FALSE(enabled(p, B::kWidthId));
        EXPECT_TRUE(enabled(p, B::kStyleId));
        p.select_combo(B::kStyleId, 0);
        p.select_combo(B::kWidthId, 2);
        EXPECT_FALSE(enabled(p, B::kStyleId));
        EXPECT_FALSE(enabled(p, B::kStyleLabelId));
        EXPECT_TRUE(enabled(p, B::kWidthId));
        // Showing a picture disables all three line lists, width included, and opens the file and
        // name position controls.
        p.click(B::kShowBitmapId);
        for (const int id : {B::kStyleId, B::kWidthId, B::kColorId}) {
            EXPECT_FALSE(enabled(p, id)) << id;
        }
        for (const int id : {B::kBrowseId, B::kBitmapFileId, B::kAboveId, B::kBelowId}) {
            EXPECT_TRUE(enabled(p, id)) << id;
        }
        picture(p, "box_display_options.png");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_box(), IDCANCEL);
    // The custom box was checked in the script, but Cancel discards it and the stored flag stays
    // off.
    EXPECT_FALSE(stored_box().enabled);
}

TEST_F(Display_Dialogs, unchecking_custom_display_stores_only_the_flag) {
    Qx_Disp_Linkable style(box().id());
    style.enabled = true;
    // Line, picture flag and file name are given distinctive values, so that any of them
    // overwritten by OK would be noticed. After the run just the enabled flag may differ.
    style.line = {2, {0, 250, 0}, 3};
    style.show_bitmap = true;
    style.name = "pump.bmp";
    store_box(style);
    driver.script(UI_Disp_Linkable_Dialog::kResourceId, [&](Dialog_Player& p) {
        p.click(B::kCustomId);
        p.click(IDOK);
    });
    EXPECT_EQ(run_box(), IDOK);
    const Qx_Disp_Linkable after = stored_box();
    EXPECT_FALSE(after.enabled);
    EXPECT_EQ(after.line, style.line);
    EXPECT_TRUE(after.show_bitmap);
    EXPECT_EQ(after.name, "pump.bmp");
}

TEST_F(Display_Dialogs, picture_file_browse_and_position_are_stored) {
    Qx_Disp_Linkable style(box().id());
    style.enabled = true;
    store_box(style);
    // Queued ahead of the run, as the Browse click inside the script asks for a file at once.
    driver.answer_file("/pictures/valve.bmp");
    driver.script(UI_Disp_Linkable_Dialog::kResourceId, [&](Dialog_Player& p) {
        EXPECT_TRUE(p.dialog().button(B::kAboveId)->GetCheck() == BF_CHECKED);
        p.click(B::kShowBitmapId);
        p.click(B::kBrowseId);
        // The path chosen in the file dialog goes into the text field; it reaches the stored style
        // when OK is clicked.
        EXPECT_EQ(p.dialog().GetDlgItemText(B::kBitmapFileId), "/pictures/valve.bmp");
        p.click(B::kBelowId);
        p.click(IDOK);
    });
    EXPECT_EQ(run_box(), IDOK);
    ASSERT_EQ(driver.file_requests().size(), 1U);
    // The request starts with a pattern in place of a file name and accepts existing files alone.
    EXPECT_EQ(driver.file_requests()[0].file_name, "*.BMP");
    EXPECT_EQ(driver.file_requests()[0].default_ext, "BMP");
    EXPECT_TRUE(driver.file_requests()[0].must_exist);
    const Qx_Disp_Linkable after = stored_box();
    EXPECT_TRUE(after.show_bitmap);
    EXPECT_EQ(after.name, "/pictures/valve.bmp");
    EXPECT_EQ(after.name_position, Qx_Disp_Linkable::name_below_bitmap);
}

// A style without a face starts from the on-screen face; a font chosen waits for OK.
TEST_F(Display_Dialogs, font_waits_for_ok_and_starts_from_the_screen_face) {
    Qx_Disp_Linkable style(box().id());
    style.enabled = true;
    store_box(style);
    Font_Request chosen;
    chosen.face = "Chosen Face";
    chosen.point_size = 18;
    chosen.bold = true;
    // Two runs with the same font, first ended by Cancel and then by OK. Each opens the font
    // dialog once, so an answer is queued inside the loop.
    for (const int end : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(end == IDOK ? "OK" : "Cancel");
        driver.answer_font(chosen);
        driver.script(UI_Disp_Linkable_Dialog::kResourceId, [&](Dialog_Player& p) {
            p.click(B::kFontId);
            p.click(end);
        });
        EXPECT_EQ(run_box(), end);
    }
    const Qx_Disp_Linkable after = stored_box();
    EXPECT_EQ(after.font.face, "Chosen Face");
    EXPECT_EQ(after.font.size, 18);
    // An exact comparison: bold is set and no other format flag with it.
    EXPECT_EQ(after.font.format, Qx_Font_Info::bold);
}

TEST_F(Display_Dialogs, set_to_default_lists_each_entry_once) {
    // Box and link defaults differ from one another, and the box default differs from the style
    // stored below in style, colour and width, so each list has to move when the default is
    // applied.
    options().box_line = {dotted, {250, 0, 0}, 0};
    options().link_line = {2, {0, 0, 250}, 3};
    options().link_terminator = 4;
    Qx_Disp_Linkable style(box().id());
    style.enabled = true;
    style.line = {0, {0, 0, 0}, 2};
    store_box(style);
    driver.script(UI_Disp_Linkable_Dialog::kResourceId, [&](Dialog_Player& p) {
        p.click(B::kDefaultId);
        // Applying the default sets the lists up again; entries added to a list already filled
        // would appear twice here. Widths run from 0 to 3, so position and width are the same
        // number.
        EXPECT_EQ(entries(p, B::kWidthId), (std::vector<std::string>{"0", "1", "2", "3"}));
        EXPECT_EQ(p.dialog().combo_box(B::kStyleId)->GetCount(), B::style_entry_count);
        EXPECT_EQ(p.dialog().combo_box(B::kColorId)->GetCount(), B::color_entry_count);
        EXPECT_EQ(selected(p, B::kStyleId), dotted);
        EXPECT_EQ(selected(p, B::kColorId), red);
        EXPECT_EQ(selected(p, B::kWidthId), 0);
        p.click(IDOK);
    });
    EXPECT_EQ(run_box(), IDOK);
    EXPECT_EQ(stored_box().line, (Qx_Line_Info{dotted, {250, 0, 0}, 0}));

    Qx_Disp_Link link_style(link().id());
    link_style.enabled = true;
    store_link(link_style);
    driver.script(UI_Disp_Link_Dialog::kResourceId, [&](Dialog_Player& p) {
        // Clicked twice on purpose, so that entries piling up on a second pass would be caught by
        // the count.
        p.click(B::kDefaultId);
        p.click(B::kDefaultId);
        EXPECT_EQ(p.dialog().combo_box(B::kTerminatorId)->GetCount(), B::terminator_entry_count);
        EXPECT_EQ(entries(p, B::kTerminatorId)[0], "None");
        // The terminator is stored as its list position: the default 4 selects entry 4, and 0 is
        // None.
        EXPECT_EQ(selected(p, B::kTerminatorId), 4);
        // Blue comes from the link default; the box default would have selected red.
        EXPECT_EQ(selected(p, B::kColorId), blue);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_link(), IDCANCEL);
}

TEST_F(Display_Dialogs, link_terminator_and_label_kept) {
    Qx_Disp_Link style(link().id());
    // No control in the script touches the label, so it must come through the dialog's save
    // unchanged. Custom display is left at its initial value, which is off, as the disabled lists
    // below show.
    style.label = "ships";
    style.arrow_style = 0;
    store_link(style);
    driver.script(UI_Disp_Link_Dialog::kResourceId, [&](Dialog_Player& p) {
        EXPECT_EQ(selected(p, B::kTerminatorId), 0);
        EXPECT_FALSE(enabled(p, B::kTerminatorId));
        EXPECT_FALSE(enabled(p, B::kColorId));
        // The terminator and colour lists become usable through this click, so it has to precede
        // the selections.
        p.click(B::kCustomId);
        EXPECT_TRUE(enabled(p, B::kTerminatorId));
        p.select_combo(B::kTerminatorId, 4);
        p.select_combo(B::kColorId, red);
        picture(p, "link_display_options.png");
        p.click(IDOK);
    });
    EXPECT_EQ(run_link(), IDOK);
    const Qx_Disp_Link after = stored_link();
    EXPECT_TRUE(after.enabled);
    EXPECT_EQ(after.arrow_style, 4);
    EXPECT_EQ(after.label, "ships");
    EXPECT_EQ(after.line.color, (Qx_Color{250, 0, 0}));
}

// A component that carries no property uses.
class Plain_Component : public Qx_Component {
public:
    using Qx_Component::Qx_Component;
    std::string name_text() const override { return "plain"; }
    std::string kind_text() const override { return "Plain"; }
};

// A component without property uses gives no record: the dialog closes at once.
TEST_F(Display_Dialogs, element_without_properties_closes_at_once) {
    Plain_Component plain(project.get(), 4242);
    // The script does nothing but fail, so a dialog that stays open to be played is reported. The
    // expected result is IDCANCEL without a click.
    driver.script(UI_Disp_Link_Dialog::kResourceId,
                  [](Dialog_Player& p) { p.fail("the dialog stayed open"); });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<UI_Disp_Link_Dialog>(plain, nullptr)),
              IDCANCEL);
}

// The default dialogs edit the diagram options' lines on OK; fonts are written at once.
TEST_F(Display_Dialogs, default_box_dialog_writes_line_picture_and_font) {
    options().box_font_name = "Old Face";
    options().box_show_bitmap = false;
    Font_Request chosen;
    chosen.face = "New Face";
    chosen.point_size = 14;
    chosen.italic = true;
    chosen.colour = 0x0000FA; // red 250
    driver.answer_font(chosen);
    driver.script(UI_Default_Box_Disp_Dialog::kResourceId, [&](Dialog_Player& p) {
        // The default dialogs have no custom display to switch on first: the line lists are usable
        // as soon as the dialog opens.
        EXPECT_TRUE(enabled(p, B::kStyleId));
        EXPECT_FALSE(enabled(p, B::kBrowseId));
        p.click(B::kFontId);
        // Checked inside the script, before OK, to show that the font goes into the options as
        // soon as it is chosen.
        EXPECT_EQ(options().box_font_name, "New Face");
        p.click(B::kShowBitmapId);
        EXPECT_TRUE(enabled(p, B::kBrowseId));
        p.type(B::kBitmapFileId, "tank.bmp");
        p.click(B::kBelowId);
        // The colour is picked while the picture is on, and OK still stores it with the line.
        p.select_combo(B::kColorId, blue);
        picture(p, "box_custom_display_options.png");
        p.click(IDOK);
    });
    EXPECT_EQ(
        run_and_delete_dialog(std::make_unique<UI_Default_Box_Disp_Dialog>(options(), nullptr)),
        IDOK);
    EXPECT_EQ(options().box_font_size, 14);
    EXPECT_EQ(options().box_font_format, static_cast<std::int32_t>(Qx_Font_Info::italic));
    // Red is in the low byte of the colour value, so 0x0000FA is split into 250, 0, 0.
    EXPECT_EQ(options().box_font_color, (UI_Option_Color{250, 0, 0}));
    EXPECT_TRUE(options().box_show_bitmap);
    EXPECT_EQ(options().box_bitmap_file, "tank.bmp");
    EXPECT_FALSE(options().box_name_above_bitmap);
    EXPECT_EQ(options().box_line.color, (UI_Option_Color{0, 0, 250}));
}

TEST_F(Display_Dialogs, default_link_and_swim_lane_dialogs) {
    // Starts at None, so that the 4 expected after OK has to come from the selection in the
    // script.
    options().link_terminator = 0;
    driver.script(UI_Default_Link_Disp_Dialog::kResourceId, [&](Dialog_Player& p) {
        EXPECT_EQ(selected(p, B::kTerminatorId), 0);
        p.select_combo(B::kTerminatorId, 4);
        p.select_combo(B::kStyleId, dotted);
        picture(p, "link_custom_display_options.png");
        p.click(IDOK);
    });
    EXPECT_EQ(
        run_and_delete_dialog(std::make_unique<UI_Default_Link_Disp_Dialog>(options(), nullptr)),
        IDOK);
    EXPECT_EQ(options().link_terminator, 4);
    EXPECT_EQ(options().link_line.style, dotted);

    // Kept for comparison, because the second dialog changes the line colour and is then
    // cancelled.
    const UI_Option_Line lane_before = options().swim_lane_line;
    Font_Request chosen;
    chosen.face = "Lane Face";
    chosen.point_size = 8;
    driver.answer_font(chosen);
    driver.script(UI_Default_Swimlane_Disp_Dialog::kResourceId, [&](Dialog_Player& p) {
        p.click(B::kFontId);
        p.select_combo(B::kColorId, red);
        picture(p, "swim_lane_custom_display_options.png");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_and_delete_dialog(
                  std::make_unique<UI_Default_Swimlane_Disp_Dialog>(options(), nullptr)),
              IDCANCEL);
    // Cancel drops the colour selected for the line but not the font, which was written when it
    // was chosen.
    EXPECT_EQ(options().swim_lane_font_name, "Lane Face");
    EXPECT_EQ(options().swim_lane_font_size, 8);
    EXPECT_EQ(options().swim_lane_line, lane_before);
}

} // namespace
