/*
 * Plays scripted clicks and typing against four print option dialogs and checks what they leave in
 * the user options. Every test first writes known values into the options, then registers a script
 * under the dialog's resource id, and then runs the dialog; the script works on the open dialog
 * and ends it with OK or Cancel. After the run the test reads the options again through references
 * to the live object. All tests share that one object, so the fixture copies it beforehand and
 * puts it back afterwards.
 */
#include "options/Options_File.h"
#include "options/UI3_User_Options.h"
#include "options/ui/Print_Text_Options_Dialog.h"
#include "options/ui/UI_Dgm_Print_Opts_Dialog.h"
#include "options/ui/UI_Matrix_Print_Opts_Dialog.h"
#include "options/ui/UI_Node_Print_Opts_Dialog.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Ui_Helpers.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace {

// The node list test picks the font face from the combo box with this number.
constexpr int kFaceCombo = 145;
constexpr const char* kLabelRange = "The top and side label fields must be in a range of 3 to 75.";

// The order of the members matters: failures is built before the driver whose callback appends to
// it, and is destroyed after it. saved is a full copy, while options refers to the live object, so
// values written through it also reach the dialogs that are not handed the options as an argument.
class Print_Formats : public ::testing::Test {
protected:
    void SetUp() override { saved = user_options(); }
    // The collected failures are reported last, so that whatever the driver's final check adds to
    // the list also fails the test.
    void TearDown() override {
        user_options() = saved;
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }
    static bool checked(TDialog& dialog, int id) {
        return dialog.button(id)->GetCheck() == BF_CHECKED;
    }
    static bool enabled(TDialog& dialog, int id) { return dialog.control(id)->IsWindowEnabled(); }
    // Gives an empty string when nothing is selected, since a negative index has no entry to read.
    static std::string selected_size(TDialog& dialog, int id) {
        const TComboBox* combo = dialog.combo_box(id);
        return combo->GetSelIndex() < 0 ? "" : combo->GetString(combo->GetSelIndex());
    }
    // Fits the dialog to its contents before drawing it into a file relative to the working
    // directory; an image that can't be saved fails the test.
    static void picture(TDialog& dialog, const char* file) {
        dialog.widget()->adjustSize();
        EXPECT_TRUE(dialog.widget()->grab().save(file)) << file;
    }
    // The field is emptied first, so an empty text leaves it blank, as the "empty" row of the page
    // number test needs.
    static void replace_text(Dialog_Player& p, int id, const char* text) {
        p.dialog().edit(id)->SetText("");
        p.type(id, text);
    }

    UI3_User_Options& options = user_options();
    UI3_User_Options saved;
    std::vector<std::string> failures;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
};

using T = Print_Text_Options_Dialog;

int run_text(UI3_User_Options& options) {
    return run_and_delete_dialog(std::make_unique<T>(options, nullptr, nullptr));
}

TEST_F(Print_Formats, text_options_for_the_printer_store_every_field) {
    options.print_options().output_target = 0;
    options.print_options().first_page_number = 7;
    UI_Print_Text_Options& text = options.print_text_options();
    text.inside_kit_form = false;
    text.font_size = 11; // odd: shows the even size below
    text.header_text = "&n";
    text.footer_text = "page &p";
    driver.script(T::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_EQ(d.GetCaption(), "Print Text Options");
        EXPECT_EQ(selected_size(d, T::kFontSizeId), "10");
        // The stored page number is 7, but the field opens at 1.
        EXPECT_EQ(d.edit(T::kPageNumberId)->GetText(), "1");
        EXPECT_EQ(d.edit(T::kHeaderId)->GetText(), "&n");
        EXPECT_TRUE(enabled(d, T::kKitFormId));
        EXPECT_EQ(d.edit(T::kHeaderId)->GetLimit(), 50);
        EXPECT_EQ(d.edit(T::kPageNumberId)->GetLimit(), 4);
        p.click(T::kKitFormId);
        replace_text(p, T::kPageNumberId, "12");
        replace_text(p, T::kFooterId, "end");
        // Entry 4 is size 12, which fits a list of even sizes starting at 4: 4 + 2 * 4 = 12.
        p.select_combo(T::kFontSizeId, 4);
        picture(d, "print_text_options.png");
        p.click(IDOK);
    });
    EXPECT_EQ(run_text(options), IDOK);
    EXPECT_TRUE(text.inside_kit_form);
    EXPECT_EQ(options.print_options().first_page_number, 12);
    EXPECT_EQ(text.header_text, "&n");
    EXPECT_EQ(text.footer_text, "end");
    EXPECT_EQ(text.font_size, 12);
    // The script doesn't pick a face, so this checks that OK leaves some name stored, without
    // fixing which one.
    EXPECT_FALSE(text.font_name.empty());
}

// The kit form flag is true on entry, yet with output target 1 its box is greyed and unchecked. OK
// stores what the box shows, so the flag ends up false.
TEST_F(Print_Formats, text_options_for_the_word_processor_leave_out_kit_form_and_page) {
    options.print_options().output_target = 1;
    options.print_text_options().inside_kit_form = true;
    driver.script(T::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_FALSE(enabled(d, T::kKitFormId));
        EXPECT_FALSE(enabled(d, T::kPageNumberId));
        EXPECT_FALSE(checked(d, T::kKitFormId));
        p.click(IDOK);
    });
    EXPECT_EQ(run_text(options), IDOK);
    EXPECT_FALSE(options.print_text_options().inside_kit_form);
}

// Opening the dialog is enough to change the stored page number: it goes from 9 to 1, and Cancel
// doesn't bring the 9 back. With OK, an empty field and the text "x1" both become 0.
TEST_F(Print_Formats, text_options_page_number_rules) {
    struct Row {
        const char* name;
        const char* entry; // null: cancel without typing
        std::int32_t stored;
    };
    const Row rows[] = {
        {"empty", "", 0},
        {"not a number", "x1", 0},
        {"cancelled after opening", nullptr, 1},
    };
    for (const Row& row : rows) {
        options.print_options().output_target = 0;
        options.print_options().first_page_number = 9;
        // The row can be captured by reference because the dialog runs to its end within the same
        // pass of the loop.
        driver.script(T::kResourceId, [&row](Dialog_Player& p) {
            if (row.entry == nullptr) {
                p.click(IDCANCEL);
                return;
            }
            replace_text(p, T::kPageNumberId, row.entry);
            p.click(IDOK);
        });
        static_cast<void>(run_text(options));
        EXPECT_EQ(options.print_options().first_page_number, row.stored) << row.name;
    }
}

using G = UI3_Dgm_Print_Opts_Dialog;

TEST_F(Print_Formats, diagram_graphics_squeeze_greys_the_minimum_only) {
    UI3_Diagram_Options& dgm = options.diagram_options();
    dgm.squeeze_onto_page = true;
    dgm.print_inside_kit_form = false;
    dgm.print_min_font_size = 6;
    dgm.print_max_font_size = 20;
    // Order 1 shows as the precedence button; choosing the alphabetical one stores 0.
    dgm.decomp_print_order = 1;
    driver.script(G::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_EQ(d.GetCaption(), "Diagram Graphics Options");
        EXPECT_FALSE(enabled(d, G::kMinSizeId));
        EXPECT_FALSE(enabled(d, G::kMinLabelId));
        EXPECT_TRUE(enabled(d, G::kMaxSizeId));
        EXPECT_EQ(selected_size(d, G::kMinSizeId), "6");
        EXPECT_EQ(selected_size(d, G::kMaxSizeId), "20");
        EXPECT_TRUE(checked(d, G::kPrecedenceId));
        // This click has to come before the minimum size is chosen, since that list is greyed
        // while squeezing is on.
        p.click(G::kSqueezeId);
        EXPECT_TRUE(enabled(d, G::kMinSizeId));
        p.select_combo(G::kMinSizeId, 10); // 24: larger than the maximum, stored all the same
        p.click(G::kKitFormId);
        p.click(G::kAlphabeticalId);
        picture(d, "diagram_graphics_options.png");
        p.click(IDOK);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<G>(nullptr)), IDOK);
    EXPECT_FALSE(dgm.squeeze_onto_page);
    EXPECT_TRUE(dgm.print_inside_kit_form);
    EXPECT_EQ(dgm.print_min_font_size, 24);
    EXPECT_EQ(dgm.print_max_font_size, 20);
    EXPECT_EQ(dgm.decomp_print_order, 0);
}

// Orders 2 and -1 match neither button, so both stay unchecked, and OK with no button chosen
// leaves the stored number as it was.
TEST_F(Print_Formats, diagram_graphics_keep_an_unknown_decomposition_order) {
    for (const std::int32_t order : {2, -1}) {
        options.diagram_options().decomp_print_order = order;
        driver.script(G::kResourceId, [](Dialog_Player& p) {
            EXPECT_FALSE(checked(p.dialog(), G::kAlphabeticalId));
            EXPECT_FALSE(checked(p.dialog(), G::kPrecedenceId));
            p.click(IDOK);
        });
        EXPECT_EQ(run_and_delete_dialog(std::make_unique<G>(nullptr)), IDOK);
        EXPECT_EQ(options.diagram_options().decomp_print_order, order);
    }
}

using M = UI_Matrix_Print_Opts_Dialog;

// Tries the range from both ends: 2 and 76 are refused and 75 is accepted. The side label 20 is
// valid throughout, and the same dialog stays open through both refusals until the third OK ends
// it.
TEST_F(Print_Formats, matrix_labels_out_of_range_are_refused_keeping_the_good_one) {
    UI3_Matrix_Options& matrix = options.matrix_options();
    matrix.top_label_chars = 18;
    matrix.side_label_chars = 18;
    matrix.print_inside_kit_form = false;
    driver.script(M::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_EQ(d.edit(M::kTopLabelId)->GetText(), "18");
        EXPECT_EQ(d.edit(M::kTopLabelId)->GetLimit(), 3);
        replace_text(p, M::kTopLabelId, "2");
        replace_text(p, M::kSideLabelId, "20");
        p.click(M::kKitFormId);
        // The expected message is announced before the click, because it comes up while OK is
        // being handled.
        p.expect_message(kLabelRange, IDOK);
        p.click(IDOK);
        EXPECT_FALSE(d.IsEnded());
        replace_text(p, M::kTopLabelId, "76");
        p.expect_message(kLabelRange, IDOK);
        p.click(IDOK);
        replace_text(p, M::kTopLabelId, "75");
        picture(d, "matrix_print_options.png");
        p.click(IDOK);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<M>(nullptr)), IDOK);
    EXPECT_EQ(matrix.top_label_chars, 75);
    EXPECT_EQ(matrix.side_label_chars, 20);
    EXPECT_TRUE(matrix.print_inside_kit_form);
}

// A refused OK still stores the field that passed: the top label goes from 18 to 3, while the
// empty side label is rejected and stays 18. Cancel doesn't undo the 3.
TEST_F(Print_Formats, matrix_cancel_after_a_refusal_keeps_the_width_in_range) {
    UI3_Matrix_Options& matrix = options.matrix_options();
    matrix.top_label_chars = 18;
    matrix.side_label_chars = 18;
    driver.script(M::kResourceId, [](Dialog_Player& p) {
        replace_text(p, M::kTopLabelId, "3");
        replace_text(p, M::kSideLabelId, "");
        p.expect_message(kLabelRange, IDOK);
        p.click(IDOK);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<M>(nullptr)), IDCANCEL);
    EXPECT_EQ(matrix.top_label_chars, 3);
    EXPECT_EQ(matrix.side_label_chars, 18);
}

using N = UI_Node_Print_Opts_Dialog;

TEST_F(Print_Formats, node_list_options_store_the_flags_face_and_size) {
    UI3_Nodelist_Options& nodes = options.nodelist_options();
    nodes.print_icons = true;
    nodes.print_triangles = false;
    nodes.print_inside_kit_form = false;
    nodes.font_size = 8;
    driver.script(N::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_TRUE(checked(d, N::kIconsId));
        EXPECT_EQ(selected_size(d, N::kFontSizeId), "8");
        p.click(N::kIconsId);
        p.click(N::kTrianglesId);
        p.click(N::kKitFormId);
        // Entry 0 is size 4, which replaces the 8 shown on opening.
        p.select_combo(N::kFontSizeId, 0);
        p.select_combo(kFaceCombo, 0);
        picture(d, "nodelist_print_options.png");
        p.click(IDOK);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<N>(nullptr)), IDOK);
    EXPECT_FALSE(nodes.print_icons);
    EXPECT_TRUE(nodes.print_triangles);
    EXPECT_TRUE(nodes.print_inside_kit_form);
    EXPECT_EQ(nodes.font_size, 4);
    EXPECT_FALSE(nodes.font_name.empty());
}

} // namespace
