/*
 * Checks the text export options dialog, in which the user picks a scope and the pools to export.
 * The pools are kept as a bit mask and shown as a list with multiple selection, and the context
 * number given to the dialog decides which scope is offered on opening. Tests set the shared
 * options, queue a script, run the dialog and compare the options afterwards; scripts also check
 * which controls are enabled.
 */
#include "options/ui/UI3_Dump_Options_Dialog.h"

#include "options/Options_File.h"
#include "options/UI3_Dump_Options.h"
#include "options/UI3_User_Options.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Ui_Helpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using D = UI3_Dump_Options_Dialog;
constexpr const char* kNothingSelected = "No items selected to be dumped.";
// Nine bits, one for each pool in the list: 0xF0000 holds four and 0x1F holds five.
constexpr std::int32_t kAllPools = 0xF001F;

// The fixture works directly on the shared options through a reference, so whatever the dialog
// stores is visible to the test at once.
class Export_Options : public ::testing::Test {
protected:
    // Sets the four fields the tests look at, so that no test depends on what an earlier one
    // stored. The -1 has all bits set and opens with each pool selected.
    void SetUp() override {
        options.dump_pools = -1;
        options.dump_scope = 1;
        options.filter_pools = false;
        options.save_as_project_file = true;
    }
    void TearDown() override {
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }
    // The context tells the dialog where it was opened from: kContextNoDiagram offers the whole
    // project, while 11, 12 and 13 are used here as diagram contexts.
    int run(std::int32_t context) {
        return run_and_delete_dialog(std::make_unique<D>(nullptr, context));
    }

    UI3_Dump_Options& options = user_options().dump_options();
    std::vector<std::string> failures;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
};

// Marks selected lines with " *", so one comparison covers names, order and selection.
std::vector<std::string> list_lines(TDialog& dialog) {
    std::vector<std::string> lines;
    const TListBox* list = dialog.list_box(D::kListId);
    for (int i = 0; i < list->GetCount(); ++i) {
        lines.push_back(list->GetString(i) + (list->GetSel(i) ? " *" : ""));
    }
    return lines;
}

TEST_F(Export_Options, first_opening_without_a_diagram_selects_every_pool) {
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_EQ(d.GetCaption(), "Export Text Options");
        EXPECT_EQ(list_lines(d), (std::vector<std::string>{
                                     "Process Pool *", "Object Pool *", "Object State Pool *",
                                     "Fact Pool *", "Property Pool *", "Constraint Pool *",
                                     "Source Pool *", "Note Pool *", "Unknown Pool *"}));
        EXPECT_EQ(d.button(D::kEntireProjectId)->GetCheck(), BF_CHECKED);
        for (const int id :
             {D::kActiveDiagramId, D::kActiveDecompsId, D::kActiveHierarchyId, D::kFilterPoolsId}) {
            EXPECT_FALSE(d.control(id)->IsWindowEnabled()) << id;
        }
        // The list is disabled while the whole project is the scope, though its lines remain
        // selected.
        EXPECT_FALSE(d.control(D::kListId)->IsWindowEnabled());
        p.click(IDOK);
    });
    EXPECT_EQ(run(D::kContextNoDiagram), IDOK);
    // OK replaces the -1 by the bits of the listed pools.
    EXPECT_EQ(options.dump_pools, kAllPools);
    EXPECT_EQ(options.dump_scope, D::kScopeProject);
    EXPECT_FALSE(options.save_as_project_file);
}

TEST_F(Export_Options, no_pool_selected_is_refused_whatever_the_scope) {
    options.dump_pools = 0x10000 | 8; // processes and notes
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(list_lines(p.dialog())[0], "Process Pool *");
        EXPECT_EQ(list_lines(p.dialog())[7], "Note Pool *");
        p.click(D::kSelectedPoolsId);
        // Selecting a line that is already selected takes it out, so these two calls leave the
        // list empty.
        p.select(D::kListId, 0);
        p.select(D::kListId, 7);
        p.expect_message(kNothingSelected, IDOK);
        p.click(IDOK);
        EXPECT_FALSE(p.dialog().IsEnded());
        // The whole project is refused too, because the empty selection counts even when the list
        // is disabled.
        p.click(D::kEntireProjectId);
        p.expect_message(kNothingSelected, IDOK);
        p.click(IDOK);
        EXPECT_FALSE(p.dialog().IsEnded());
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(D::kContextNoDiagram), IDCANCEL);
    EXPECT_EQ(options.dump_pools, 0x10000 | 8);
    EXPECT_TRUE(options.save_as_project_file);
}

TEST_F(Export_Options, a_diagram_scope_keeps_the_pool_choice_and_enables_the_filter) {
    options.dump_pools = 2;
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_EQ(d.button(D::kActiveDiagramId)->GetCheck(), BF_CHECKED);
        // Selected pools enables the list and disables the filter; the hierarchy scope does the
        // reverse but leaves both lines selected. OK therefore stores 0x20000 for objects together
        // with 2.
        p.click(D::kSelectedPoolsId);
        EXPECT_TRUE(d.control(D::kListId)->IsWindowEnabled());
        EXPECT_TRUE(d.control(D::kListLabelId)->IsWindowEnabled());
        EXPECT_FALSE(d.control(D::kFilterPoolsId)->IsWindowEnabled());
        p.select(D::kListId, 1); // Object Pool joins Constraint Pool
        p.click(D::kActiveHierarchyId);
        EXPECT_FALSE(d.control(D::kListId)->IsWindowEnabled());
        EXPECT_TRUE(d.control(D::kFilterPoolsId)->IsWindowEnabled());
        EXPECT_EQ(list_lines(d)[1], "Object Pool *");
        EXPECT_EQ(list_lines(d)[5], "Constraint Pool *");
        p.click(D::kFilterPoolsId);
        p.click(IDOK);
    });
    EXPECT_EQ(run(12), IDOK);
    EXPECT_EQ(options.dump_pools, 0x20000 | 2);
    EXPECT_EQ(options.dump_scope, D::kScopeActiveHierarchy);
    EXPECT_TRUE(options.filter_pools);
}

// The scope is written when the dialog opens, so Cancel does not bring the earlier value back.
TEST_F(Export_Options, opening_from_a_diagram_sets_the_scope_even_when_cancelled) {
    driver.script(D::kResourceId, [](Dialog_Player& p) { p.click(IDCANCEL); });
    EXPECT_EQ(run(13), IDCANCEL);
    EXPECT_EQ(options.dump_scope, D::kScopeActiveDiagram);
}

TEST_F(Export_Options, the_checked_scope_button_gives_the_stored_scope) {
    struct Row {
        std::int32_t context;
        int button; // 0: none clicked
        std::int32_t scope;
    };
    const Row rows[] = {
        {5, 0, D::kScopeProject}, // an unknown context checks nothing
        {11, D::kSelectedPoolsId, D::kScopeSelectedPools},
        {11, D::kActiveDiagramId, D::kScopeActiveDiagram},
        {11, D::kActiveDecompsId, D::kScopeActiveDecomps},
        {11, D::kActiveHierarchyId, D::kScopeActiveHierarchy},
        {11, D::kEntireProjectId, D::kScopeProject},
    };
    for (const Row& row : rows) {
        // Overwrites the scope left by the previous row, so the check cannot pass on an old value.
        // The pools still come from SetUp or an earlier OK and are not empty, so OK is accepted.
        options.dump_scope = 99;
        driver.script(D::kResourceId, [&row](Dialog_Player& p) {
            // With no scope button checked, OK falls back to the project scope.
            if (row.button == 0) {
                for (const int id : {D::kEntireProjectId, D::kSelectedPoolsId, D::kActiveDiagramId,
                                     D::kActiveDecompsId, D::kActiveHierarchyId}) {
                    EXPECT_EQ(p.dialog().button(id)->GetCheck(), BF_UNCHECKED) << id;
                }
            } else {
                p.click(row.button);
            }
            p.click(IDOK);
        });
        EXPECT_EQ(run(row.context), IDOK);
        EXPECT_EQ(options.dump_scope, row.scope) << row.button;
    }
}

} // namespace
