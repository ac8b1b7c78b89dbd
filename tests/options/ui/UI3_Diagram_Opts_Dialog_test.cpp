/*
 * Checks the diagram options dialog: how values in the options record appear in its controls, and
 * what OK and Cancel do to the record. A test sets the record, queues a script under the dialog's
 * resource id, runs the dialog and then reads the record again; checks on the open dialog sit
 * inside the script. Dialogs opened from this one need their scripts queued beforehand as well.
 * Zoom conversion is also tested without a dialog, and the sample text is painted into a recording
 * device so that its font and position can be examined.
 */
#include "options/ui/UI3_Diagram_Opts_Dialog.h"

#include "options/Options_File.h"
#include "options/UI3_Diagram_Options.h"
#include "options/UI3_User_Options.h"
#include "options/ui/UI_Default_Disp_Dialogs.h"
#include "platform/gdi/Record_Dc.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Ui_Helpers.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using D = UI3_Diagram_Opts_Dialog;

// The driver is declared last, so it is destroyed first, while the failures list its callback
// fills still exists.
class Diagram_Options : public ::testing::Test {
protected:
    // The whole record is copied, so a test may change whichever option it likes without listing
    // it for TearDown.
    void SetUp() override { saved = user_options(); }
    void TearDown() override {
        // Restoring does not depend on the outcome: TearDown also runs after a failed check.
        // check_done precedes the loop so that its reports are still picked up.
        user_options() = saved;
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }

    static UI3_Diagram_Options& options() { return user_options().diagram_options(); }
    static bool checked(Dialog_Player& p, int id) {
        return p.dialog().button(id)->GetCheck() == BF_CHECKED;
    }
    static bool enabled(Dialog_Player& p, int id) {
        return p.dialog().control(id)->IsWindowEnabled();
    }
    static int selected(Dialog_Player& p, int id) {
        return p.dialog().combo_box(id)->GetSelIndex();
    }
    // Builds a new dialog for each run, so the controls are filled from the record as it stands at
    // that moment.
    int run() { return run_and_delete_dialog(std::make_unique<D>(nullptr)); }

    UI3_User_Options saved;
    std::vector<std::string> failures;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
};

// The zoom divisor shown as a list entry and stored back from it: entries round trip, values
// between entries show the entry below 2.0 or the whole part above it, and past the list.
TEST(Zoom_Table, divisors_to_entries_and_back) {
    struct Row {
        float zoom;
        int entry;
        float stored;
    };
    // 2.5 is cut to 2 and shows entry 2; 0.5 and 1.25 show entry 1 and so become 1.5. 7.0 and 9.9
    // have no entry for their whole part and give -1, while 12.0 lies past the end and shows the
    // last entry.
    const std::vector<Row> rows = {
        {1.0F, 0, 1.0F}, {1.5F, 1, 1.5F},   {2.0F, 2, 2.0F},  {3.0F, 3, 3.0F},  {4.0F, 4, 4.0F},
        {5.0F, 5, 5.0F}, {10.0F, 6, 10.0F}, {1.25F, 1, 1.5F}, {0.5F, 1, 1.5F},  {2.5F, 2, 2.0F},
        {3.9F, 3, 3.0F}, {7.0F, -1, 1.0F},  {9.9F, -1, 1.0F}, {12.0F, 6, 10.0F}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.zoom);
        EXPECT_EQ(zoom_entry(row.zoom), row.entry);
        // An index of -1, meaning no selection, turns into 1.0, so a zoom without an entry falls
        // back to full size. The stored values are exact in binary, which allows comparing them
        // without a tolerance.
        EXPECT_EQ(zoom_divisor(zoom_entry(row.zoom)), row.stored);
    }
    // The index just past the list is treated like -1 and also gives 1.0.
    EXPECT_EQ(zoom_divisor(kZoomEntryCount), 1.0F);
}

// OK stores the zoom of the selected entry even if the user never touched the list. A record with
// 1.25 therefore becomes 1.5, and one with 7.0, which selects nothing, becomes 1.0.
TEST_F(Diagram_Options, zoom_shown_and_stored_by_ok) {
    struct Row {
        const char* name;
        float zoom;
        int shown;
        int chosen; // -1: left as shown
        float stored;
    };
    const std::vector<Row> rows = {
        {"between 100% and 50%", 1.25F, 1, -1, 1.5F},
        {"no entry for 7", 7.0F, -1, -1, 1.0F},
        {"10% chosen", 1.0F, 0, 6, 10.0F},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        options().zoom = row.zoom;
        driver.script(D::kResourceId, [&](Dialog_Player& p) {
            EXPECT_EQ(selected(p, D::kZoomId), row.shown);
            if (row.chosen >= 0) {
                p.select_combo(D::kZoomId, row.chosen);
            }
            p.click(IDOK);
        });
        EXPECT_EQ(run(), IDOK);
        EXPECT_EQ(options().zoom, row.stored);
    }
}

TEST_F(Diagram_Options, numbering_and_new_item_values_outside_their_lists) {
    struct Row {
        std::int32_t numbering;
        int numbering_shown;
        std::int32_t numbering_stored;
        std::int32_t new_item;
        int new_item_shown;
        std::int32_t new_item_stored;
    };
    // Values outside the lists are brought into range by OK: a numbering of 5 or -1 shows "no
    // numbers" and is stored as 2, and a new-item mode of 7 or -3 shows "to bottom" and is stored
    // as 1.
    const std::vector<Row> rows = {
        {1, D::kEnhancedId, 1, 0, D::kRedrawId, 0},
        {0, D::kStandardId, 0, 1, D::kToBottomId, 1},
        {5, D::kNoNumbersId, 2, 7, D::kToBottomId, 1},
        {-1, D::kNoNumbersId, 2, -3, D::kToBottomId, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.numbering);
        options().process_numbering = row.numbering;
        options().new_item_mode = row.new_item;
        driver.script(D::kResourceId, [&](Dialog_Player& p) {
            EXPECT_TRUE(checked(p, row.numbering_shown));
            EXPECT_TRUE(checked(p, row.new_item_shown));
            p.click(IDOK);
        });
        EXPECT_EQ(run(), IDOK);
        EXPECT_EQ(options().process_numbering, row.numbering_stored);
        EXPECT_EQ(options().new_item_mode, row.new_item_stored);
    }
}

// With presentation mode off the swim-lane box and the new-item choices are disabled but keep
// and store their states; the flags reach the record only on OK.
TEST_F(Diagram_Options, flags_and_presentation_mode) {
    options().presentation_mode = false;
    options().swim_lanes = true;
    options().new_item_mode = 1;
    options().show_link_ids = true;
    options().replace_marked_with_decomps = false;
    options().custom_display = false;
    options().stack_ostn_referents = true;
    // Cancelled run: four flags are clicked, but the record must stay as set above.
    driver.script(D::kResourceId, [&](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Diagram Options");
        for (const int id : {D::kSwimLanesId, D::kRedrawId, D::kToBottomId, D::kNewItemLabelId}) {
            EXPECT_FALSE(enabled(p, id)) << id;
        }
        EXPECT_TRUE(checked(p, D::kSwimLanesId));
        p.click(D::kLinkIdsId);
        p.click(D::kReplaceMarkedId);
        p.click(D::kCustomDisplayId);
        p.click(D::kStackReferentsId);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(), IDCANCEL);
    EXPECT_TRUE(options().show_link_ids);

    // The new dialog reads the unchanged record, so the same four clicks flip the original values
    // and do not undo the first run. All four must come out inverted.
    driver.script(D::kResourceId, [&](Dialog_Player& p) {
        p.click(D::kLinkIdsId);
        p.click(D::kReplaceMarkedId);
        p.click(D::kCustomDisplayId);
        p.click(D::kStackReferentsId);
        // Presentation mode is switched on to see the dependent controls become enabled, then off
        // again before OK. The swim-lane flag and the new-item mode are thus stored while their
        // controls are disabled.
        p.click(D::kPresentationId);
        EXPECT_TRUE(enabled(p, D::kSwimLanesId));
        EXPECT_TRUE(enabled(p, D::kRedrawId));
        p.dialog().widget()->adjustSize();
        EXPECT_TRUE(p.dialog().widget()->grab().save("diagram_options.png"));
        p.click(D::kPresentationId);
        p.click(IDOK);
    });
    EXPECT_EQ(run(), IDOK);
    EXPECT_FALSE(options().show_link_ids);
    EXPECT_TRUE(options().replace_marked_with_decomps);
    EXPECT_TRUE(options().custom_display);
    EXPECT_FALSE(options().stack_ostn_referents);
    EXPECT_FALSE(options().presentation_mode);
    EXPECT_TRUE(options().swim_lanes);
    EXPECT_EQ(options().new_item_mode, 1);
}

TEST_F(Diagram_Options, font_face_and_size_stored_by_ok) {
    options().screen_font_size = 11;
    driver.script(D::kResourceId, [&](Dialog_Player& p) {
        EXPECT_EQ(selected(p, D::kSizeId), 3); // (11 - 4) / 2: the entry of 10
        const TComboBox* faces = p.dialog().combo_box(D::kFaceId);
        // Guards the next line, where an empty list would give the index -1. The test does not fix
        // which faces are listed, so it takes the last one and later asks just for a name that is
        // not empty.
        ASSERT_GT(faces->GetCount(), 0);
        p.select_combo(D::kFaceId, faces->GetCount() - 1);
        // Sizes go up in steps of 2 from 4, so entry 10 is 4 + 2 * 10 = 24.
        p.select_combo(D::kSizeId, 10); // 24 points
        p.click(IDOK);
    });
    EXPECT_EQ(run(), IDOK);
    EXPECT_EQ(options().screen_font_size, 24);
    EXPECT_FALSE(options().screen_font_name.empty());
}

// A font chosen in a default display dialog is kept when both dialogs are cancelled; its line
// choices are not.
TEST_F(Diagram_Options, default_display_font_survives_cancel_of_both) {
    options().box_font_name = "Before";
    // Kept for comparison, since the colour picked in the inner dialog must not get into the
    // record.
    const UI_Option_Line line_before = options().box_line;
    Font_Request chosen;
    chosen.face = "After";
    chosen.point_size = 16;
    driver.answer_font(chosen);
    // The inner script and the font answer are queued ahead of the outer script's run: the click
    // on the box display button opens the inner dialog, whose font button in turn asks for the
    // font.
    driver.script(UI_Default_Box_Disp_Dialog::kResourceId, [](Dialog_Player& p) {
        p.click(UI_Disp_Base_Dialog::kFontId);
        p.select_combo(UI_Disp_Base_Dialog::kColorId, 4);
        p.click(IDCANCEL);
    });
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        p.click(D::kBoxDisplayId);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(), IDCANCEL);
    EXPECT_EQ(options().box_font_name, "After");
    EXPECT_EQ(options().box_font_size, 16);
    EXPECT_EQ(options().box_line, line_before);

    // Changes an OK of a default dialog made stay when "Diagram Options" is cancelled.
    driver.script(UI_Default_Link_Disp_Dialog::kResourceId, [](Dialog_Player& p) {
        p.select_combo(UI_Disp_Base_Dialog::kTerminatorId, 0);
        p.click(IDOK);
    });
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        p.click(D::kLinkDisplayId);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(), IDCANCEL);
    EXPECT_EQ(options().link_terminator, 0);
}

// The sample is drawn once, black and transparent, centred in the frame, at the selected size
// divided by the zoom and cut to whole points: 12 points at 50% is a 6-point font (8 pixels
// at 96 dots per inch), 10 at 75% is 6 too, 48 at 10% is 4.
TEST_F(Diagram_Options, sample_text_at_the_zoomed_size) {
    struct Row {
        std::int32_t size;
        int zoom_entry;
        int height;
    };
    // The zoom entry is an index: entry 1 divides by 1.5, entry 2 by 2 and entry 6 by 10. For the
    // last row 48 / 10 is cut to 4 points, and 4 * 96 / 72 is 5.33, giving 5 pixels. Heights are
    // negative because GDI takes a negative height as the character height without internal
    // leading.
    const std::vector<Row> rows = {{12, 2, -8}, {12, 0, -16}, {10, 1, -8}, {48, 6, -5}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.size);
        options().screen_font_size = row.size;
        options().zoom = zoom_divisor(row.zoom_entry);
        driver.script(D::kResourceId, [&](Dialog_Player& p) {
            // The cast holds because run creates a D and the script is queued under its resource
            // id.
            auto& dialog = static_cast<D&>(p.dialog());
            gdi::Record_Dc dc;
            const gdi::Rect frame{10, 20, 210, 80};
            dialog.paint_sample(dc, frame);
            const auto& records = dc.metafile().records();
            // The records are in drawing order, so the text is found first and then serves as the
            // end of the search for a font. A font selected after the text could not have shaped
            // it and is not accepted.
            const auto text = std::find_if(records.begin(), records.end(), [](const auto& r) {
                return r.op == gdi::Dc_Op::draw_text;
            });
            ASSERT_NE(text, records.end());
            EXPECT_EQ(text->text, "Sample Text");
            EXPECT_EQ(text->v[0], frame.left);
            EXPECT_EQ(text->v[1], frame.top);
            EXPECT_EQ(text->v[2], frame.right);
            EXPECT_EQ(text->v[3], frame.bottom);
            EXPECT_EQ(text->flags, gdi::DT_CENTER | gdi::DT_VCENTER | gdi::DT_SINGLELINE);
            const auto font = std::find_if(records.begin(), text, [](const auto& r) {
                return r.op == gdi::Dc_Op::select_font;
            });
            ASSERT_NE(font, text);
            EXPECT_EQ(font->font.height, row.height);
            EXPECT_EQ(dc.bk_mode(), gdi::OPAQUE); // restored after drawing
            p.click(IDCANCEL);
        });
        EXPECT_EQ(run(), IDCANCEL);
    }
}

} // namespace
