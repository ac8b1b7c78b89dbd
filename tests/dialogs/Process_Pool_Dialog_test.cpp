#include "dialogs/Process_Pool_Dialog.h"

#include "dialogs/Pool_Item_Merge.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Object_Use.h"
#include "tests/shell/Pool_Test_Support.h"

#include <string>
#include <vector>

namespace {

using D = Qx3_Pool_Dialog;
using Lines = std::vector<std::string>;

// Notes the items it is offered and answers the one at `keep`.
class Recording_Chooser : public Merge_Target_Chooser {
public:
    Qx_Pool_Item* choose_merge_target(Qx_TList<Qx_Pool_Item>& items, Qx3_Project&,
                                      TWindow*) override {
        offered.clear();
        for (int i = 0; i < items.count(); ++i) {
            offered.push_back(items.item_at(i)->name_text());
        }
        return keep < 0 ? nullptr : items.item_at(keep);
    }

    int keep = 0; // the index answered among the offered items; -1: cancelled
    Lines offered;
};

class Idef3_Pools : public Pool_Dialog_Test {
protected:
    int run_processes() {
        return run_and_delete_dialog(
            std::make_unique<Process_Pool_Dialog>(*project, nullptr, handed_chooser()));
    }
    int run_objects() {
        return run_and_delete_dialog(
            std::make_unique<Object_Pool_Dialog>(*project, nullptr, handed_chooser()));
    }
    Merge_Target_Chooser* handed_chooser() { return with_chooser ? &chooser : nullptr; }
    static bool merge_enabled(Dialog_Player& p) {
        return p.dialog().button(D::kMergeId)->IsWindowEnabled();
    }

    Recording_Chooser chooser;
    int& keep = chooser.keep;
    Lines& offered = chooser.offered;
    bool with_chooser = true; // false: the dialogs are opened without a chooser
};

TEST_F(Idef3_Pools, merge_needs_two_items_and_a_chooser) {
    (void)add(project->uob_pool(), "Cut");
    (void)add(project->uob_pool(), "Saw");
    driver.script(D::kMergeTemplate, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Process Pool");
        EXPECT_EQ(p.dialog().GetDlgItemText(D::kLabelId), "Processes:");
        EXPECT_FALSE(merge_enabled(p));
        p.select(D::kListId, 0);
        EXPECT_FALSE(merge_enabled(p));
        p.select(D::kListId, 1, true);
        EXPECT_TRUE(merge_enabled(p));
        p.click(D::kDoneId);
    });
    EXPECT_EQ(run_processes(), IDOK);

    with_chooser = false;
    driver.script(D::kMergeTemplate, [](Dialog_Player& p) {
        p.select(D::kListId, 0);
        p.select(D::kListId, 1, true);
        EXPECT_FALSE(merge_enabled(p));
        p.click(D::kDoneId);
    });
    EXPECT_EQ(run_processes(), IDOK);
}

TEST_F(Idef3_Pools, merged_processes_hand_their_uses_to_the_target) {
    Fan_Flow flow(*project); // four uses of "Work"
    Qx_Ref<Qx3_UOB> cut = project->create_uob("Cut");
    cut->set_idef0_ref("A12");
    for (int i = 0; i < 2; ++i) {
        static_cast<void>(project->create_uob_use(*cut, *flow.flow, false));
    }
    const std::int32_t counter = cut->use_counter();
    keep = 0; // Cut, the first of the alphabetized selection
    driver.script(D::kMergeTemplate, [](Dialog_Player& p) {
        EXPECT_EQ(list_lines(p.dialog(), D::kListId), (Lines{"Cut", "Work"}));
        p.select(D::kListId, 0);
        p.select(D::kListId, 1, true);
        p.click(D::kMergeId);
        EXPECT_EQ(list_lines(p.dialog(), D::kListId), Lines{"Cut"});
        p.click(D::kDoneId);
    });
    EXPECT_EQ(run_processes(), IDOK);
    EXPECT_EQ(offered, (Lines{"Cut", "Work"}));
    EXPECT_EQ(pool_names(project->uob_pool()), Lines{"Cut"});
    EXPECT_EQ(cut->uob_use_ids().used(), 6);
    std::vector<std::int32_t> numbers;
    for (const auto& use : flow.uses) {
        EXPECT_EQ(use->uob_id(), cut->id());
        EXPECT_EQ(use->idef0_ref(), "A12");
        numbers.push_back(use->number());
    }
    EXPECT_EQ(numbers,
              (std::vector<std::int32_t>{counter + 1, counter + 2, counter + 3, counter + 4}));
}

TEST_F(Idef3_Pools, a_cancelled_merge_changes_nothing) {
    (void)add(project->uob_pool(), "Cut");
    (void)add(project->uob_pool(), "Saw");
    keep = -1;
    driver.script(D::kMergeTemplate, [](Dialog_Player& p) {
        p.select(D::kListId, 0);
        p.select(D::kListId, 1, true);
        p.click(D::kMergeId);
        EXPECT_EQ(list_lines(p.dialog(), D::kListId), (Lines{"Cut", "Saw"}));
        p.click(D::kDoneId);
    });
    EXPECT_EQ(run_processes(), IDOK);
    EXPECT_EQ(pool_names(project->uob_pool()), (Lines{"Cut", "Saw"}));
}

// Two objects used in one elaboration become one use there; an elaboration nobody had is not
// made on the way.
TEST_F(Idef3_Pools, merged_objects_leave_one_use_per_elaboration) {
    Fan_Flow flow(*project);
    Qx_Ref<Qx3_Object> press = project->create_object("Press");
    Qx_Ref<Qx3_Object> ram = project->create_object("Ram");
    {
        Qx_Ref<Qx3_Elab> elab = flow.uses[0]->elaboration();
        static_cast<void>(project->create_object_use(*press, *elab));
        static_cast<void>(project->create_object_use(*ram, *elab));
    }
    ASSERT_EQ(flow.uses[1]->elaboration_id(), 0U);
    keep = 1; // Ram
    driver.script(D::kMergeTemplate, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Object Pool");
        p.select(D::kListId, 0);
        p.select(D::kListId, 1, true);
        p.click(D::kMergeId);
        p.click(D::kDoneId);
    });
    EXPECT_EQ(run_objects(), IDOK);
    EXPECT_EQ(pool_names(project->object_pool()), Lines{"Ram"});
    Qx_Ref<Qx3_Elab> elab = flow.uses[0]->elaboration();
    auto uses = elab->object_uses();
    ASSERT_EQ(uses->count(), 1);
    EXPECT_EQ(uses->item_at(0)->object_id(), ram->id());
    EXPECT_EQ(ram->object_use_ids().used(), 1);
    for (std::size_t i = 1; i < flow.uses.size(); ++i) {
        EXPECT_EQ(flow.uses[i]->elaboration_id(), 0U) << i;
    }
}

TEST_F(Idef3_Pools, a_duplicate_use_that_cannot_go_is_shown) {
    Fan_Flow flow(*project);
    Qx_Ref<Qx3_Object> press = project->create_object("Press");
    Qx_Ref<Qx3_Object> ram = project->create_object("Ram");
    {
        Qx_Ref<Qx3_Elab> elab = flow.uses[0]->elaboration();
        static_cast<void>(project->create_object_use(*ram, *elab));
        Qx_Ref<Qx3_Object_Use> second = project->create_object_use(*press, *elab);
        store->failing_deletes[second->id()] = Qx_Status::disk_full;
    }
    keep = 1; // Ram
    driver.script(D::kMergeTemplate, [](Dialog_Player& p) {
        p.select(D::kListId, 0);
        p.select(D::kListId, 1, true);
        p.expect_message("Disk full.", IDOK);
        p.click(D::kMergeId);
        p.click(D::kDoneId);
    });
    EXPECT_EQ(run_objects(), IDOK);
    store->failing_deletes.clear();
    EXPECT_EQ(flow.uses[0]->elaboration()->object_uses()->count(), 2);
}

TEST_F(Idef3_Pools, object_lines_carry_their_kind) {
    Qx_Ref<Qx3_Object> press = project->create_object("Press");
    press->set_kind(8);
    Qx_Ref<Qx3_Object> bolt = project->create_object("Bolt");
    bolt->set_kind(0);
    Qx_Ref<Qx3_Object> odd = project->create_object("Odd");
    odd->set_kind(5);
    driver.script(D::kMergeTemplate, [](Dialog_Player& p) {
        EXPECT_EQ(list_lines(p.dialog(), D::kListId),
                  (Lines{"Bolt  [Agent]", "Odd", "Press  [Resource]"}));
        p.click(D::kAlphabetizeId);
        EXPECT_EQ(list_lines(p.dialog(), D::kListId),
                  (Lines{"Press  [Resource]", "Bolt  [Agent]", "Odd"}));
        p.type(D::kNameId, "Crane");
        p.click(D::kCreateNewId);
        EXPECT_EQ(list_lines(p.dialog(), D::kListId).back(), "Crane  [Location]");
        p.type(D::kNameId, "pr");
        p.click(D::kSearchId);
        EXPECT_EQ(p.dialog().list_box(D::kListId)->GetSelIndexes(), std::vector<int>{0});
        p.click(D::kDoneId);
    });
    EXPECT_EQ(run_objects(), IDOK);
}

TEST_F(Idef3_Pools, usage_titles) {
    Qx_Ref<Qx3_UOB> assemble = project->create_uob("Assemble");
    assemble->set_uob_number(7);
    Qx_Ref<Qx3_Object> press = project->create_object("Press");
    Qx_Ref<Qx3_State> idle = project->create_state("Idle");
    Qx_Ref<Qx3_Fact> fact = project->create_fact("Dry");
    EXPECT_EQ(Process_Pool_Dialog(*project, nullptr, nullptr).usage_title(*assemble),
              "Usage of Process 7: 'Assemble'");
    EXPECT_EQ(Object_Pool_Dialog(*project, nullptr, nullptr).usage_title(*press),
              "Usage of Object 'Press'");
    EXPECT_EQ(State_Pool_Dialog(*project, nullptr).usage_title(*idle),
              "Usage of Object State 'Idle'");
    EXPECT_EQ(Fact_Pool_Dialog(*project, nullptr).usage_title(*fact), "Usage of Fact 'Dry'");
}

TEST_F(Idef3_Pools, state_and_fact_pools_have_no_merge) {
    struct Case {
        std::unique_ptr<TDialog> dialog;
        const char* caption;
        const char* label;
    };
    Case cases[] = {
        {std::make_unique<State_Pool_Dialog>(*project, nullptr), "Object State Pool",
         "Object States:"},
        {std::make_unique<Fact_Pool_Dialog>(*project, nullptr), "Fact Pool", "Facts:"},
    };
    for (Case& c : cases) {
        driver.script(D::kPoolTemplate, [&c](Dialog_Player& p) {
            EXPECT_EQ(p.dialog().GetCaption(), c.caption);
            EXPECT_EQ(p.dialog().GetDlgItemText(D::kLabelId), c.label);
            EXPECT_EQ(p.dialog().button(D::kMergeId), nullptr);
            p.type(D::kNameId, "New one");
            p.press_enter();
            EXPECT_EQ(list_lines(p.dialog(), D::kListId), Lines{"New one"});
            p.click(D::kDoneId);
        });
        EXPECT_EQ(run_and_delete_dialog(std::move(c.dialog)), IDOK);
    }
}

TEST_F(Idef3_Pools, picture) {
    for (const char* name : {"Assemble", "Inspect", "Pack"}) {
        (void)add(project->uob_pool(), name);
    }
    driver.script(D::kMergeTemplate, [](Dialog_Player& p) {
        p.select(D::kListId, 0);
        p.select(D::kListId, 2, true);
        save_dialog_picture(p.dialog(), "Process_Pool_Dialog.png");
        p.click(D::kDoneId);
    });
    EXPECT_EQ(run_processes(), IDOK);
}

} // namespace
