/*
 * Runs the matrix and node-list option dialogs under a scripted player and checks what they write
 * to the shared user options. A test seeds the option fields, queues a script under the dialog's
 * resource id and then runs the dialog, so the script must be queued before the run. Control
 * states are checked inside the script, stored values after the run has returned. The fixture
 * restores the options afterwards and turns failures collected by the driver into test failures.
 */
#include "options/ui/UI3_Matrix_Opts_Dialog.h"

#include "options/Options_File.h"
#include "options/UI3_Matrix_Options.h"
#include "options/UI3_Nodelist_Options.h"
#include "options/UI3_User_Options.h"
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

using M = UI3_Matrix_Opts_Dialog;
using N = UI3_Nodelist_Opts_Dialog;

constexpr const char* label_message =
    "The top and side label fields must be in a range of 3 to 75.";
constexpr const char* node_message =
    "The maximum number of node characters to display must be between 5 and 255.";

class Matrix_Nodelist_Options : public ::testing::Test {
protected:
    // The options are reached through a free function and outlive the test, so a whole copy is
    // kept for TearDown to put back.
    void SetUp() override { saved = user_options(); }
    void TearDown() override {
        user_options() = saved;
        // Must come before the loop, so that whatever it reports through the callback is already
        // in the list.
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }

    static UI3_Matrix_Options& matrix() { return user_options().matrix_options(); }
    static UI3_Nodelist_Options& nodes() { return user_options().nodelist_options(); }
    // The widget is fitted to its contents before the grab; a picture that cannot be saved fails
    // the test without stopping it.
    static void picture(Dialog_Player& p, const char* file) {
        p.dialog().widget()->adjustSize();
        EXPECT_TRUE(p.dialog().widget()->grab().save(file)) << file;
    }
    // The dialog is handed over and gone when this returns, so results are read from the options,
    // not from the dialog.
    int run_matrix() { return run_and_delete_dialog(std::make_unique<M>(nullptr)); }
    int run_nodes() { return run_and_delete_dialog(std::make_unique<N>(nullptr)); }

    UI3_User_Options saved;
    std::vector<std::string> failures;
    // Declared after failures because its callback writes there: members are destroyed in reverse
    // order, so the list outlives the driver.
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
};

// Label widths at and past their bounds: an entry in range is stored even when the other one
// is refused, and a refusal keeps the dialog open.
TEST_F(Matrix_Nodelist_Options, label_widths_checked_at_their_bounds) {
    struct Row {
        const char* name;
        const char* top;
        const char* side;
        bool accepted;
        std::int32_t top_after;
        std::int32_t side_after;
    };
    // Both fields start at 18, so an 18 in the last two columns means the entry was not stored. In
    // the second row 76 is refused and top stays 18, while side still becomes 20.
    const std::vector<Row> rows = {
        {"both at the bounds", "3", "75", true, 3, 75},
        {"top past the upper bound", "76", "20", false, 18, 20},
        {"side below the lower bound", "40", "2", false, 40, 18},
        {"empty top", "", "30", false, 18, 30},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Seeded again for every row, as the values stored by one row would otherwise carry into
        // the next.
        matrix().top_label_chars = 18;
        matrix().side_label_chars = 18;
        driver.script(M::kResourceId, [&](Dialog_Player& p) {
            EXPECT_EQ(p.dialog().GetDlgItemText(M::kTopLabelId), "18");
            p.type(M::kTopLabelId, row.top);
            p.type(M::kSideLabelId, row.side);
            // The message is announced before the click that raises it.
            if (!row.accepted) {
                p.expect_message(label_message, IDOK);
            }
            p.click(IDOK);
            // A refused OK leaves the dialog open, so the script has to end it; Cancel does not
            // take back the entry already stored.
            if (!row.accepted) {
                EXPECT_FALSE(p.dialog().IsEnded());
                p.click(IDCANCEL);
            }
        });
        EXPECT_EQ(run_matrix(), row.accepted ? IDOK : IDCANCEL);
        EXPECT_EQ(matrix().top_label_chars, row.top_after);
        EXPECT_EQ(matrix().side_label_chars, row.side_after);
    }
}

// Selecting a line shows its colour without changing anything; a colour chosen is written at
// once and stays after Cancel.
TEST_F(Matrix_Nodelist_Options, colours_chosen_are_kept_after_cancel) {
    matrix().code_colors = UI3_Matrix_Options::default_code_colors;
    constexpr int queue_color = 6;
    // The answers are used in order: the first colour request is cancelled, the second returns
    // 0x123456.
    driver.answer_colour(std::nullopt);
    driver.answer_colour(0x123456);
    driver.script(M::kResourceId, [&](Dialog_Player& p) {
        auto& dialog = static_cast<M&>(p.dialog());
        const TListBox* list = dialog.list_box(M::kColorListId);
        // A fatal assertion in a lambda leaves just the lambda; the checks after the run still
        // execute.
        ASSERT_EQ(list->GetCount(), UI3_Matrix_Options::code_color_count);
        EXPECT_EQ(list->GetString(0), "Default Process Color");
        EXPECT_EQ(list->GetString(9), "Logical Color");
        EXPECT_EQ(dialog.current_color(), static_cast<gdi::Color_Ref>(matrix().code_colors[0]));
        p.select(M::kColorListId, queue_color);
        EXPECT_EQ(list->GetString(queue_color), "Queue Color");
        EXPECT_EQ(dialog.current_color(),
                  static_cast<gdi::Color_Ref>(matrix().code_colors[queue_color]));

        gdi::Record_Dc dc;
        // Painting into a recording context lets the test search for the first text colour set,
        // which must be that of the selected entry.
        dialog.paint_sample(dc, {0, 0, 100, 40});
        const auto& records = dc.metafile().records();
        const auto color = std::find_if(records.begin(), records.end(), [](const auto& r) {
            return r.op == gdi::Dc_Op::text_color;
        });
        ASSERT_NE(color, records.end());
        EXPECT_EQ(static_cast<gdi::Color_Ref>(color->v[0]),
                  static_cast<gdi::Color_Ref>(matrix().code_colors[queue_color]));

        p.click(M::kChooseColorId); // cancelled
        EXPECT_EQ(matrix().code_colors[queue_color],
                  UI3_Matrix_Options::default_code_colors[queue_color]);
        // The double click both selects entry 2 and opens the colour chooser, using up the second
        // answer.
        p.double_click(M::kColorListId, 2);
        EXPECT_EQ(dialog.current_color(), 0x123456U);
        picture(p, "matrix_options.png");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_matrix(), IDCANCEL);
    EXPECT_EQ(matrix().code_colors[2], 0x123456);
    ASSERT_EQ(driver.colour_requests().size(), 2U);
    // The chooser was opened on the selected entry's colour, still the default for entry 6 at that
    // moment.
    EXPECT_EQ(driver.colour_requests()[0].colour,
              static_cast<Win_Colour>(UI3_Matrix_Options::default_code_colors[queue_color]));
    EXPECT_TRUE(driver.colour_requests()[1].prevent_full_open);
}

TEST_F(Matrix_Nodelist_Options, node_characters_checked_at_their_bounds) {
    struct Row {
        const char* typed;
        bool accepted;
        std::int32_t stored;
    };
    // Both ends, 5 and 255, are accepted and their outer neighbours refused; empty and non-numeric
    // text is refused with the same message, leaving the seeded 20.
    const std::vector<Row> rows = {{"5", true, 5},     {"255", true, 255}, {"4", false, 20},
                                   {"256", false, 20}, {"", false, 20},    {"many", false, 20}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        nodes().max_node_chars = 20;
        nodes().display_icons = true;
        driver.script(N::kResourceId, [&](Dialog_Player& p) {
            p.click(N::kIconsId);
            p.type(N::kNodeCharsId, row.typed);
            if (!row.accepted) {
                p.expect_message(node_message, IDOK);
            }
            p.click(IDOK);
            if (!row.accepted) {
                EXPECT_FALSE(p.dialog().IsEnded());
                p.click(IDCANCEL);
            }
        });
        EXPECT_EQ(run_nodes(), row.accepted ? IDOK : IDCANCEL);
        EXPECT_EQ(nodes().max_node_chars, row.stored);
        EXPECT_FALSE(nodes().display_icons); // stored before the check
    }
}

TEST_F(Matrix_Nodelist_Options, node_list_caption_order_and_font) {
    nodes().sort_alphabetical = false;
    nodes().font_size = 8;
    driver.script(N::kResourceId, [&](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Nodelist Options");
        EXPECT_EQ(p.dialog().button(N::kPrecedenceId)->GetCheck(), BF_CHECKED);
        // Size 8 is entry 2 of the list and size 12 is entry 4, so the index is not the size.
        EXPECT_EQ(p.dialog().combo_box(N::kSizeId)->GetSelIndex(), 2);
        p.click(N::kAlphabeticalId);
        p.select_combo(N::kSizeId, 4);
        picture(p, "nodelist_options.png");
        p.click(IDOK);
    });
    EXPECT_EQ(run_nodes(), IDOK);
    EXPECT_TRUE(nodes().sort_alphabetical);
    EXPECT_EQ(nodes().font_size, 12);
}

} // namespace
