/*
 * Drives the print options dialog and its smaller pool variant with scripts, and checks both what
 * they show and what they store. A test sets the stored options, queues a script under the
 * dialog's resource id and opens the dialog; the script clicks controls and has to end it with OK
 * or Cancel. The outcome is then read from the same options: print_fields and print_details hold
 * the chosen items as bits, print_scope and output_target the rest. Some of these values change
 * even when the dialog is cancelled, and the tests pin down which.
 */
#include "reports/ui/UI3_Print_Options_Dialog.h"

#include "options/Options_File.h"
#include "options/UI3_User_Options.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "reports/W_Printer.h"
#include "reports/ui/UI3_Print_Pool_Options_Dialog.h"
#include "reports/ui/UI_Printer_Setup.h"
#include "shell/Qx_Ui_Helpers.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using D = UI3_Print_Options_Dialog;
using P = UI3_Print_Pool_Options_Dialog;
constexpr int kTextOptions = 271;
constexpr const char* kNothingToPrint = "Nothing selected to print.";
// "Project Summary" of the print fields.
constexpr std::int32_t kProjectSummary = 0x10;

class Print_Options : public ::testing::Test {
protected:
    void SetUp() override {
        saved = user_options();
        print.print_fields = 0;
        print.print_details = 0;
        print.print_scope = 0;
        print.output_target = 0;
    }
    void TearDown() override {
        user_options() = saved;
        // This has to come before the loop, since the check can still add to the failures.
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }
    int run(std::int32_t context) {
        return run_and_delete_dialog(std::make_unique<D>(printer, nullptr, context));
    }
    int run_pool() { return run_and_delete_dialog(std::make_unique<P>(printer, nullptr, nullptr)); }

    // Refers into the global options, so the tests set and read the live values. TearDown assigns
    // the saved copy over the same object, which keeps the reference valid.
    UI3_Print_Options& print = user_options().print_options();
    UI3_User_Options saved;
    W_Printer printer;
    std::vector<std::string> failures;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
};

// A selected line gets " *" at its end, so one comparison covers both text and selection: "Usage"
// reads "Usage *" when selected.
std::vector<std::string> list_lines(TDialog& dialog) {
    std::vector<std::string> lines;
    const TListBox* list = dialog.list_box(D::kListId);
    for (int i = 0; i < list->GetCount(); ++i) {
        lines.push_back(list->GetString(i) + (list->GetSel(i) ? " *" : ""));
    }
    return lines;
}

// Compares the bare text, without the mark list_lines adds, and returns -1 when no line matches. A
// line's index can shift when the output changes, so a script must look it up again after such a
// click.
int line_of(TDialog& dialog, const std::string& text) {
    const TListBox* list = dialog.list_box(D::kListId);
    for (int i = 0; i < list->GetCount(); ++i) {
        if (list->GetString(i) == text) {
            return i;
        }
    }
    return -1;
}

bool checked(TDialog& dialog, int id) {
    return dialog.button(id)->GetCheck() == BF_CHECKED;
}

// The controls whose state the context and the output decide, as "1" (enabled) or "0", in
// this order: Printer Setup, Diagram, Nodelist, Matrix, OSTN referents, scenario referents,
// Matrix Graphic, Vertical Tree, List Mode, Active Diagram.
constexpr int kWatched[] = {138, 810, 811, 812, 817, 818, 824, 836, 838, 813};

// Positions follow kWatched: "1111111110" means that all are enabled but the last, Active Diagram.
std::string enabled_states(TDialog& dialog) {
    std::string states;
    for (const int id : kWatched) {
        states += dialog.control(id)->IsWindowEnabled() ? '1' : '0';
    }
    return states;
}

TEST_F(Print_Options, each_context_sets_its_scope_and_the_controls_it_allows) {
    struct Row {
        const char* name;
        std::int32_t context;
        int scope_button; // 0: none checked
        std::int32_t scope;
        const char* printer_states;
        const char* word_processor_states;
    };
    // Contexts 1, 3 and 7 set the scopes 1, 2 and 5 and check the matching button. Code 9 is
    // unknown, so no button is checked and the 42 stored beforehand stays. For the project, the
    // word processor's "0000110010" leaves just the two referents boxes and List Mode enabled.
    const Row rows[] = {
        {"project", 1, D::kEntireProjectId, 1, "1111111110", "0000110010"},
        {"process flow", 3, D::kActiveDiagramId, 2, "1111011111", "0000010011"},
        {"OSTN", 7, D::kActiveDiagramId, 5, "1100100001", "0000100001"},
        {"unknown code", 9, 0, 42, "1110000111", "0000000011"},
    };
    for (const Row& row : rows) {
        print.print_scope = 42;
        driver.script(D::kResourceId, [&row](Dialog_Player& p) {
            TDialog& d = p.dialog();
            for (const int id : {D::kEntireProjectId, D::kActiveDiagramId, D::kActiveDecompsId,
                                 D::kActiveHierarchyId}) {
                EXPECT_EQ(checked(d, id), id == row.scope_button) << row.name << " " << id;
            }
            EXPECT_EQ(enabled_states(d), row.printer_states) << row.name;
            p.click(D::kWordProcessorId);
            EXPECT_EQ(enabled_states(d), row.word_processor_states) << row.name;
            // Going back must restore the first state in full, so controls the word processor
            // turned off have to come on again, but only those the context allows.
            p.click(D::kPrinterId);
            EXPECT_EQ(enabled_states(d), row.printer_states) << row.name;
            p.click(IDCANCEL);
        });
        EXPECT_EQ(run(row.context), IDCANCEL);
        // The new scope is there although the dialog was cancelled: opening it for a known context
        // is enough to store it.
        EXPECT_EQ(print.print_scope, row.scope) << row.name;
    }
}

TEST_F(Print_Options, choosing_the_whole_project_from_an_ostn_frees_the_other_controls) {
    print.print_fields = kProjectSummary; // something to print: OK refuses an empty choice
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        p.click(D::kEntireProjectId);
        // Active Diagram is enabled here as well, unlike in a dialog opened for the project
        // itself, where it is off.
        EXPECT_EQ(enabled_states(p.dialog()), "1111111111");
        p.click(IDOK);
    });
    EXPECT_EQ(run(5), IDOK);
    EXPECT_EQ(print.print_scope, 1);
}

TEST_F(Print_Options, scope_buttons_give_the_scope_of_the_diagram_kind) {
    struct Row {
        std::int32_t context;
        int button;
        std::int32_t scope;
    };
    // The same three buttons count from 2 for context 2 and from 5 for context 5, so the
    // decompositions button gives 3 in one and 6 in the other. The whole project is 1.
    const Row rows[] = {
        {2, D::kActiveDiagramId, 2}, {2, D::kActiveDecompsId, 3}, {2, D::kActiveHierarchyId, 4},
        {5, D::kActiveDiagramId, 5}, {5, D::kActiveDecompsId, 6}, {5, D::kActiveHierarchyId, 7},
        {2, D::kEntireProjectId, 1},
    };
    print.print_fields = kProjectSummary; // something to print: OK refuses an empty choice
    for (const Row& row : rows) {
        driver.script(D::kResourceId, [&row](Dialog_Player& p) {
            p.click(row.button);
            p.click(IDOK);
        });
        EXPECT_EQ(run(row.context), IDOK);
        EXPECT_EQ(print.print_scope, row.scope) << row.context << " " << row.button;
    }
}

TEST_F(Print_Options, the_word_processor_drops_the_kit_cover_sheet_and_ok_clears_its_bit) {
    print.print_fields = 0x80 | 0x100;
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_EQ(list_lines(d).size(), 18u);
        EXPECT_EQ(list_lines(d)[1], "Kit Form Cover Sheet *");
        p.click(D::kWordProcessorId);
        EXPECT_EQ(line_of(d, "Kit Form Cover Sheet"), -1);
        EXPECT_EQ(list_lines(d)[1], "Project Cover Sheet *");
        p.click(IDOK);
    });
    EXPECT_EQ(run(1), IDOK);
    EXPECT_EQ(print.print_fields, 0x100);
    EXPECT_EQ(print.output_target, 1);
}

TEST_F(Print_Options, back_to_the_printer_the_cover_sheet_returns_with_its_selection) {
    print.print_fields = 0x80;
    // With the word processor stored, the list lacks the cover sheet from the start. Its bit must
    // still be remembered while the line is hidden, or the return to the printer would lose it.
    print.output_target = 1;
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(line_of(p.dialog(), "Kit Form Cover Sheet"), -1);
        p.click(D::kPrinterId);
        EXPECT_EQ(list_lines(p.dialog())[1], "Kit Form Cover Sheet *");
        p.click(IDOK);
    });
    EXPECT_EQ(run(1), IDOK);
    EXPECT_EQ(print.print_fields, 0x80);
    EXPECT_EQ(print.output_target, 0);
}

// "Project Summary" (print_fields) and "Misc. Date created etc." (print_details) share bit
// 0x10: each is shown and stored by its own word, also after the list is rebuilt.
TEST_F(Print_Options, an_item_keeps_its_own_word_beside_its_namesake_bit) {
    struct Row {
        const char* name;
        std::int32_t fields;
        std::int32_t details;
        bool select_misc;
        std::int32_t stored_fields;
        std::int32_t stored_details;
    };
    // In the last row only the summary's bit is stored at first. Selecting the Misc. line must add
    // 0x10 to print_details and leave the 0x10 in print_fields alone.
    const Row rows[] = {
        {"summary only", 0x10, 0, false, 0x10, 0},
        {"misc only", 0, 0x10, false, 0, 0x10},
        {"both", 0x10, 0, true, 0x10, 0x10},
    };
    for (const Row& row : rows) {
        print.print_fields = row.fields;
        print.print_details = row.details;
        driver.script(D::kResourceId, [&row](Dialog_Player& p) {
            TDialog& d = p.dialog();
            const int summary = line_of(d, "Project Summary");
            const int misc = line_of(d, "Misc. Date created etc.");
            EXPECT_EQ(d.list_box(D::kListId)->GetSel(summary), (row.fields & 0x10) != 0);
            EXPECT_EQ(d.list_box(D::kListId)->GetSel(misc), (row.details & 0x10) != 0);
            if (row.select_misc) {
                p.select(D::kListId, misc);
            }
            // A rebuild of the list must not hand the bit to the other item.
            p.click(D::kWordProcessorId);
            p.click(D::kPrinterId);
            p.click(IDOK);
        });
        EXPECT_EQ(run(1), IDOK);
        EXPECT_EQ(print.print_fields, row.stored_fields) << row.name;
        EXPECT_EQ(print.print_details, row.stored_details) << row.name;
    }
}

TEST_F(Print_Options, check_boxes_show_and_store_their_bit_in_their_word) {
    // Five bits in two words, matching the five boxes expected as checked below. The clicks then
    // take 0x1000 out of print_fields and put 0x8000 in, and add 0x200000 to print_details; bits
    // whose boxes are not clicked, such as 0x8, must stay.
    print.print_fields = 0x1000 | 0x8 | 0x100000;
    print.print_details = 0x400000 | 0x10000;
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        std::map<int, bool> shown;
        for (const int id : {827, 828, 835, 838, 411, 818, 819}) {
            shown[id] = checked(d, id);
        }
        EXPECT_EQ(shown, (std::map<int, bool>{{827, true},
                                              {828, false},
                                              {835, true},
                                              {838, true},
                                              {411, true},
                                              {818, true},
                                              {819, false}}));
        p.click(827); // Process off
        p.click(833); // Fact on
        p.click(820); // OSTN graphics on
        p.click(IDOK);
    });
    EXPECT_EQ(run(1), IDOK);
    EXPECT_EQ(print.print_fields, 0x8000 | 0x8 | 0x100000);
    EXPECT_EQ(print.print_details, 0x400000 | 0x10000 | 0x200000);
}

// Nothing chosen, in the list or the check boxes, would print nothing: OK says so and the
// dialog stays open with the stored choice untouched.
TEST_F(Print_Options, an_empty_choice_is_refused_and_the_dialog_stays) {
    print.print_fields = 0x40;
    print.print_details = 0x20;
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        // Selecting a line that is already selected takes it out again, so these two steps undo
        // the stored choice and leave nothing to print.
        p.select(D::kListId, line_of(d, "Table of Contents"));
        p.select(D::kListId, line_of(d, "[None]"));
        p.expect_message(kNothingToPrint, IDOK);
        p.click(IDOK);
        EXPECT_FALSE(p.dialog().IsEnded());
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(1), IDCANCEL);
    EXPECT_EQ(print.print_fields, 0x40);
    EXPECT_EQ(print.print_details, 0x20);
}

TEST_F(Print_Options, text_options_store_the_output_target_which_stays_after_cancel) {
    driver.script(D::kResourceId, [this](Dialog_Player& p) {
        EXPECT_TRUE(checked(p.dialog(), D::kPrinterId));
        p.click(D::kWordProcessorId);
        // Queued from inside the outer script, because the text options open while the outer
        // dialog is still running.
        driver.script(kTextOptions, [](Dialog_Player& t) {
            EXPECT_FALSE(t.dialog().control(142)->IsWindowEnabled());
            t.click(IDCANCEL);
        });
        p.click(D::kTextOptionsId);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(3), IDCANCEL);
    // Both values outlive the Cancel: output 1 as clicked before the text options opened, and
    // scope 2 as context 3 sets it.
    EXPECT_EQ(print.output_target, 1);
    EXPECT_EQ(print.print_scope, 2);
}

TEST_F(Print_Options, printer_setup_keeps_what_the_user_chose) {
    int runs = 0;
    // Takes the place of the setup dialog and hands back a finished choice. The printer must keep
    // that choice even though the options dialog is cancelled right after.
    printer.set_setup_runner([&runs](TWindow*, const std::optional<Print_Data>&) {
        ++runs;
        return std::optional<Print_Data>(Print_Data{"pdf", "Office", "/tmp/x.pdf", {}});
    });
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        p.click(D::kPrinterSetupId);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(1), IDCANCEL);
    EXPECT_EQ(runs, 1);
    ASSERT_TRUE(printer.print_data().has_value());
    EXPECT_EQ(printer.print_data()->device, "Office");
}

TEST_F(Print_Options, format_buttons_open_their_dialogs) {
    driver.script(D::kResourceId, [this](Dialog_Player& p) {
        // All three answers are queued before the first click, since each click opens a dialog
        // that needs its answer ready. The order of the clicks is checked at the end through
        // dialogs_run.
        for (const int dialog : {434, 277, 276}) {
            driver.script(dialog, [](Dialog_Player& f) { f.click(IDCANCEL); });
        }
        p.click(D::kDiagramFormatId);
        p.click(D::kNodelistFormatId);
        p.click(D::kMatrixFormatId);
        // Brings the window to the natural size of its layout, so the picture and the width check
        // do not depend on the size it opened with.
        p.dialog().widget()->adjustSize();
        EXPECT_TRUE(p.dialog().widget()->grab().save("print_options.png"));
        // Every button within reach on a screen 1024 pixels wide.
        EXPECT_LE(p.dialog().widget()->width(), 1024);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(2), IDCANCEL);
    EXPECT_EQ(driver.dialogs_run(), (std::vector<int>{D::kResourceId, 434, 277, 276}));
}

TEST_F(Print_Options, pool_fields_show_any_bit_and_store_one_mask_in_both_words) {
    // This single bit is enough to show the Lists line as selected. With Creator added, OK stores
    // 0x609, which is 0x400, 0x200, 0x8 and 0x1: a line can stand for several bits and stores them
    // all. The same mask goes to print_details, which was 0.
    print.print_fields = 0x8;
    driver.script(P::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_EQ(d.GetCaption(), "Print Pool Options");
        EXPECT_EQ(list_lines(d),
                  (std::vector<std::string>{"Creator", "Usage", "Description",
                                            "Lists: Attached Files, Notes, Sources, etc. *",
                                            "Misc.: Date Created, etc."}));
        p.select(D::kListId, 0);
        d.widget()->adjustSize();
        EXPECT_TRUE(d.widget()->grab().save("print_pool_options.png"));
        p.click(IDOK);
    });
    EXPECT_EQ(run_pool(), IDOK);
    EXPECT_EQ(print.print_fields, 0x609);
    EXPECT_EQ(print.print_details, 0x609);
}

TEST_F(Print_Options, pool_fields_refuse_an_empty_choice) {
    // The list is filled from print_fields alone: its 0x2 selects Usage, while the bits in
    // print_details do not count as a choice. Selecting Usage again clears it, so OK finds
    // nothing, and after the Cancel both words are as they were.
    print.print_fields = 0x2;
    print.print_details = 0x77;
    driver.script(P::kResourceId, [](Dialog_Player& p) {
        p.select(D::kListId, 1);
        p.expect_message(kNothingToPrint, IDOK);
        p.click(IDOK);
        EXPECT_FALSE(p.dialog().IsEnded());
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_pool(), IDCANCEL);
    EXPECT_EQ(print.print_fields, 0x2);
    EXPECT_EQ(print.print_details, 0x77);
}

} // namespace
