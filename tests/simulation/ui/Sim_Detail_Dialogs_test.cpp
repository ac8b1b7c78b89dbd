#include "simulation/ui/Sim_Detail_Dialogs.h"

#include "shell/Qx_Ui_Helpers.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "tests/simulation/ui/Sim_Process_Fixture.h"

namespace {

using namespace sim_process_test;

using U = Sim_Detail_Util_Dialog;
using C = Sim_Detail_Capacity_Dialog;

// The alias column ends at 26 letters; with unit widths a row is plain text.
const std::string pad_to_26(const std::string& head) {
    return head + std::string(26 - head.size(), ' ');
}

class Detailing : public Process_Test {
protected:
    template <class D> int run(Qx3_Process_Flow& f) {
        auto dialog = std::make_unique<D>(f, nullptr);
        dialog->set_char_widths(unit_widths());
        return run_and_delete_dialog(std::move(dialog));
    }
    std::uint32_t location_metrics(Qx3_Object& object) {
        std::unique_ptr<Sim_Object> record = read_object_sim_info(object);
        return static_cast<Sim_Dedicated&>(*record).performance_metrics;
    }
    std::int32_t detail_cost(Qx3_Object_Use& use) {
        std::unique_ptr<Sim_Object> record = read_object_use_sim_info(use);
        return static_cast<Sim_Dedicated&>(*record).detail_cost;
    }
};

// The marks stand in their columns; Set Measures keeps only the checked measures, dropping the
// bits above them; OK writes the records after a Set Measures only.
TEST_F(Detailing, MarksInColumnsAndSetMeasures) {
    sim_test::Placed_Object& lathe = place("Lathe", location_kind);
    sim_test::Placed_Object& disk = place("Disk", entity_kind);
    const std::string lathe_all = pad_to_26("Lathe:") + "%U%I%S%B";
    driver.script(U::kResourceId, [&](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_EQ(lines_of(d, U::kListId), (std::vector<std::string>{lathe_all}));
        for (int id : {U::kUtilizationId, U::kIdleId, U::kSetupId, U::kBreakdownId}) {
            EXPECT_TRUE(checked(d, id));
        }
        p.expect_message("No item selected.", IDOK);
        p.click(U::kSetId);
        p.select(U::kListId, 0);
        for (int id : {U::kUtilizationId, U::kSetupId, U::kBreakdownId}) {
            p.click(id);
        }
        p.click(U::kSetId);
        EXPECT_EQ(lines_of(d, U::kListId),
                  (std::vector<std::string>{pad_to_26("Lathe:") + "  %I   "}));
        EXPECT_EQ(d.list_box(U::kListId)->GetSelIndex(), 0);
        lay_out(d);
        grab(d, "dialog_522");
        p.click(IDOK);
    });
    EXPECT_EQ(run<U>(*flow->flow), IDOK);
    EXPECT_EQ(location_metrics(*lathe.object), 2U);

    driver.script(C::kResourceId, [&](Dialog_Player& p) {
        TDialog& d = p.dialog();
        // Every entity of the project, in name order (the fixture's and Disk).
        std::vector<std::string> rows;
        for (const char* name : {"Bolt:", "Disk:", "Gear:", "nut:"}) {
            rows.push_back(pad_to_26(name) + "OUTPT%Y%S");
        }
        EXPECT_EQ(lines_of(d, C::kListId), rows);
        p.select(C::kListId, 1);
        for (int id : {C::kOutputId, C::kYieldId}) {
            p.click(id);
        }
        p.click(C::kSetId);
        rows[1] = pad_to_26("Disk:") + "   PT  %S";
        EXPECT_EQ(lines_of(d, C::kListId), rows);
        lay_out(d);
        grab(d, "dialog_521");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run<C>(*flow->flow), IDCANCEL);
    EXPECT_EQ(sim_test::stored_text(*disk.object), "<none>");
}

// Selecting a row without Set Measures changes nothing: OK writes nothing.
TEST_F(Detailing, OkWithoutSetMeasuresWritesNothing) {
    sim_test::Placed_Object& lathe = place("Lathe", location_kind);
    driver.script(U::kResourceId, [](Dialog_Player& p) {
        p.select(U::kListId, 0);
        p.click(U::kIdleId);
        p.click(IDOK);
    });
    EXPECT_EQ(run<U>(*flow->flow), IDOK);
    EXPECT_EQ(sim_test::stored_text(*lathe.object), "<none>");
}

// A location used at two processes is listed once with its first occurrence's flag; only that
// occurrence's flag is written, and only when it changed.
TEST_F(Detailing, CostDetailingListsEachLocationOnce) {
    sim_test::Placed_Object& lathe = place("Lathe", location_kind);
    Qx3_Uob_Use* start = flow->uses.front().get();
    Qx_Ref<Qx3_Object_Use> second =
        project->create_object_use(*lathe.object, *start->elaboration());
    driver.script(Sim_Detail_Cost_Dialog::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_EQ(lines_of(d, Sim_Detail_Cost_Dialog::kListId),
                  (std::vector<std::string>{"Lathe"}));
        EXPECT_TRUE(d.list_box(Sim_Detail_Cost_Dialog::kListId)->GetSel(0));
        p.select(Sim_Detail_Cost_Dialog::kListId, 0);
        lay_out(d);
        grab(d, "dialog_523");
        p.click(IDOK);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<Sim_Detail_Cost_Dialog>(*flow->flow, nullptr)),
              IDOK);
    const int changed =
        (detail_cost(*lathe.use) == 0 ? 1 : 0) + (detail_cost(*second) == 0 ? 1 : 0);
    EXPECT_EQ(changed, 1);
}

} // namespace
