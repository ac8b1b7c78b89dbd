/*
 * Tests the dialog that narrows a view to chosen diagrams, given as a filter list that is both
 * input and result. Selecting top-level diagrams on the left fills the right list with them and
 * the diagrams below them; OK stores the selected right lines, or all of them when none is
 * selected. Cancel must leave the filter as it came in. The fixture builds a small tree of
 * diagrams, and each test scripts the dialog and then reads the filter.
 */
#include "dialogs/Get_Diagram_Dialog.h"

#include "tests/dialogs/Element_Editor_Test_Support.h"

#include <filesystem>
#include <functional>

namespace {

using D = Get_Diagram_Dialog;

// Two scenarios, Intake with a decomposition Sort that has one of its own, Sort Detail, and
// Ship; an OSTN Life beside them.
class Diagram_Filter : public Element_Editor_Test {
protected:
    // Ship is created before Sort, but the dialog lists Intake, Sort, Sort Detail, Ship, so the
    // order checked below comes from the tree and not from creation.
    void SetUp() override {
        Element_Editor_Test::SetUp();
        intake = top_flow("Intake");
        ship = top_flow("Ship");
        sort = decompose(*intake, "Sort");
        sort_detail = decompose(*sort, "Sort Detail");
        life = project->create_ostn("Life");
    }
    // The references are dropped before the base class tears down, so the fixture holds no diagram
    // by then.
    void TearDown() override {
        for (auto* flow : {&intake, &ship, &sort, &sort_detail}) {
            flow->reset();
        }
        life.reset();
        Element_Editor_Test::TearDown();
    }
    Qx_Ref<Qx3_Process_Flow> top_flow(const char* name) {
        Qx_Ref<Qx3_Process_Flow> flow = project->create_process_flow(name);
        flow->set_parent_uob_use(nullptr);
        return flow;
    }
    // A diagram hangs below another through a use: the new process gets a use in the parent flow,
    // and that use becomes the parent of the new flow. Process and flow share the name.
    Qx_Ref<Qx3_Process_Flow> decompose(Qx3_Process_Flow& parent, const char* name) {
        auto uob = make_uob(name);
        Qx_Ref<Qx3_Uob_Use> use = project->create_uob_use(*uob, parent, false);
        Qx_Ref<Qx3_Process_Flow> flow = project->create_process_flow(name);
        flow->set_parent_uob_use(use.get());
        return flow;
    }
    // The filter's diagrams in order, by name.
    static Lines names(const Qx_List& list) {
        Lines out;
        for (int i = 0; i < list.count(); ++i) {
            out.push_back(list.item_at(i)->name_text());
        }
        return out;
    }
    int run(Qx_List& filter, int kind = D::kProcessFlows) {
        return run_and_delete_dialog(std::make_unique<D>(filter, kind, *project, nullptr, 2125));
    }
    // append gets a bare pointer, so a reference is added for the list's entry beside the one the
    // fixture holds.
    void keep(Qx_List& filter, Qx3_Diagram& diagram) {
        diagram.add_reference();
        filter.append(&diagram);
    }

    Qx_Ref<Qx3_Process_Flow> intake;
    Qx_Ref<Qx3_Process_Flow> ship;
    Qx_Ref<Qx3_Process_Flow> sort;
    Qx_Ref<Qx3_Process_Flow> sort_detail;
    Qx_Ref<Qx3_OSTN> life;
};

// The incoming filter is out of the project's order on purpose: Cancel must give back this
// order, not the one the lists would rebuild.
TEST_F(Diagram_Filter, cancel_gives_back_the_incoming_diagrams_in_their_order) {
    struct Row {
        const char* name;
        std::function<void(Dialog_Player&)> close;
    };
    const Row rows[] = {
        {"Cancel button", [](Dialog_Player& p) { p.click(IDCANCEL); }},
        {"closed without Cancel", [](Dialog_Player& p) { p.dialog().CloseWindow(IDCANCEL); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Qx_List filter(true);
        keep(filter, *sort_detail);
        keep(filter, *ship);
        keep(filter, *sort);
        driver.script(D::kResourceId, [&row](Dialog_Player& p) {
            EXPECT_EQ(list_lines(p.dialog(), D::kShownListId),
                      (Lines{"Sort Detail", "Ship", "Sort"}));
            EXPECT_EQ(list_lines(p.dialog(), D::kAllListId), (Lines{"Intake", "Ship"}));
            // Selecting Ship replaces the three incoming lines on the right by Ship alone, so at
            // closing neither list still holds the order that has to come back.
            p.select(D::kAllListId, 1);
            EXPECT_EQ(list_lines(p.dialog(), D::kShownListId), Lines{"Ship"});
            p.select(D::kShownListId, 0);
            row.close(p);
        });
        EXPECT_EQ(run(filter), IDCANCEL);
        EXPECT_EQ(names(filter), (Lines{"Sort Detail", "Ship", "Sort"}));
    }
}

TEST_F(Diagram_Filter, ok_takes_the_selected_lines_or_every_shown_line) {
    struct Row {
        const char* name;
        // Lines to select on the right, in click order: 3 then 1 are Ship and Sort, but the result
        // is Sort, Ship, in list order.
        std::vector<int> right_lines;
        Lines expected;
    };
    const Row rows[] = {
        {"nothing selected on the right", {}, {"Intake", "Sort", "Sort Detail", "Ship"}},
        {"two lines selected", {3, 1}, {"Sort", "Ship"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Qx_List filter(true);
        driver.script(D::kResourceId, [&row](Dialog_Player& p) {
            EXPECT_EQ(p.dialog().GetCaption(), "Filter Process Uses");
            EXPECT_EQ(p.dialog().GetDlgItemText(D::kAllLabelId), "All Scenarios");
            EXPECT_EQ(p.dialog().GetDlgItemText(D::kShownLabelId),
                      "Selected Process Flow Diagrams");
            EXPECT_TRUE(list_lines(p.dialog(), D::kShownListId).empty());
            p.select(D::kAllListId, 0);
            // Adds to the first selection instead of replacing it: both scenarios feed the right
            // list.
            p.select(D::kAllListId, 1);
            EXPECT_EQ(list_lines(p.dialog(), D::kShownListId),
                      (Lines{"Intake", "Sort", "Sort Detail", "Ship"}))
                << "each scenario followed by every diagram below it";
            for (const int line : row.right_lines) {
                p.select(D::kShownListId, line);
            }
            save_dialog_picture(p.dialog(), "get_diagram_dialog.png");
            p.click(IDOK);
        });
        EXPECT_EQ(run(filter), IDOK);
        EXPECT_EQ(names(filter), row.expected);
    }
}

TEST_F(Diagram_Filter, an_empty_filter_stays_empty_and_ostns_have_their_own_texts) {
    Qx_List filter(true);
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Filter Object-State Uses");
        EXPECT_EQ(p.dialog().GetDlgItemText(D::kAllLabelId), "All Top-Level OSTNs");
        EXPECT_EQ(p.dialog().GetDlgItemText(D::kShownLabelId), "Selected OSTN Diagrams");
        EXPECT_EQ(list_lines(p.dialog(), D::kAllListId), Lines{"Life"});
        // Selecting Life and then cancelling must leave no trace in the filter.
        p.select(D::kAllListId, 0);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(filter, D::kOstns), IDCANCEL);
    EXPECT_EQ(filter.count(), 0);
    // With nothing selected on the left the right list is empty, so taking every shown line yields
    // nothing.
    driver.script(D::kResourceId, [](Dialog_Player& p) { p.click(IDOK); });
    EXPECT_EQ(run(filter, D::kOstns), IDOK);
    EXPECT_EQ(filter.count(), 0);
}

} // namespace
