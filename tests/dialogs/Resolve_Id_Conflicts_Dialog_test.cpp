#include "dialogs/Resolve_Id_Conflicts_Dialog.h"

#include "dialogs/Reference_Numbers.h"
#include "idef3/Id_Conflict_Status.h"
#include "shell/Qx_Ui_Helpers.h"
#include "tests/dialogs/Dialog_Test_Support.h"
#include "tests/idef3/Idef3_Fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using D = Resolve_Id_Conflicts_Dialog;
constexpr const char* kIllegal = "The value entered is illegal. Please enter a number.";
constexpr const char* kStillConflicts =
    "There are still items with id conflicts.  \n\nAre you sure you want to close this dialog?";

class Id_Conflicts : public Scripted_Dialog_Test {
protected:
    int run() {
        const Id_Conflict_Status status(*project);
        return run_and_delete_dialog(std::make_unique<D>(nullptr, status, project.get()));
    }
    std::int32_t number_of(std::uint32_t id) {
        Qx_Ref<Qx_Component> item = project->load_component(id);
        return item ? Id_Conflict_Status::reference_number(*item) : -1;
    }

    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
};

// Two junctions numbered 12, in Assembly and in Test, with the junction counter at 20.
struct Twin_Junctions {
    std::uint32_t in_assembly = 0;
    std::uint32_t in_test = 0;

    explicit Twin_Junctions(Qx3_Project& project) {
        Qx_Ref<Qx3_Process_Flow> assembly = project.create_process_flow("Assembly");
        Qx_Ref<Qx3_Process_Flow> test = project.create_process_flow("Test");
        Qx_Ref<Qx3_Junction> first =
            project.create_junction(*assembly, Qx3_Junction::fan_in, Qx3_Junction_Type::sync_and);
        Qx_Ref<Qx3_Junction> second =
            project.create_junction(*test, Qx3_Junction::fan_in, Qx3_Junction_Type::sync_and);
        set_reference_number(project, *first, 12);
        set_reference_number(project, *second, 12);
        project.raise_junction_counter(20);
        in_assembly = first->id();
        in_test = second->id();
    }
};

TEST_F(Id_Conflicts, the_selected_item_keeps_its_number_and_the_others_count_on) {
    const Twin_Junctions twins(*project);
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(list_lines(p.dialog(), D::kGroupsId), std::vector<std::string>{"12  (Junction)"});
        EXPECT_EQ(list_lines(p.dialog(), D::kItemsId),
                  (std::vector<std::string>{"J12 (Junction from diagram Assembly)",
                                            "J12 (Junction from diagram Test)"}));
        EXPECT_EQ(p.dialog().GetDlgItemText(D::kStartId), "21");
        p.select(D::kItemsId, 1);
        p.click(D::kRenumberId);
        EXPECT_TRUE(list_lines(p.dialog(), D::kGroupsId).empty());
        EXPECT_TRUE(list_lines(p.dialog(), D::kItemsId).empty());
        p.click(D::kDoneId); // nothing left: no question
    });
    EXPECT_EQ(run(), IDOK);
    EXPECT_EQ(project->junction_counter(), 21);
    // Read back from the store: the new number was saved with the junction.
    EXPECT_EQ(number_of(twins.in_test), 12);
    EXPECT_EQ(number_of(twins.in_assembly), 21);
}

TEST_F(Id_Conflicts, start_numbers_that_are_no_number_or_taken_are_refused) {
    const Twin_Junctions twins(*project);
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        for (const char* entry : {"abc", "0", "", "2147483648"}) {
            p.type(D::kStartId, entry);
            p.expect_message(kIllegal, IDOK);
            p.click(D::kRenumberId);
        }
        p.type(D::kStartId, "20");
        p.expect_message("Please enter a value higher than the largest ID used :20", IDOK);
        p.click(D::kRenumberId);
        EXPECT_EQ(list_lines(p.dialog(), D::kGroupsId).size(), 1U);
        p.type(D::kStartId, "40");
        p.click(D::kRenumberId);
        p.click(D::kDoneId);
    });
    EXPECT_EQ(run(), IDOK);
    EXPECT_EQ(number_of(twins.in_assembly), 12);
    EXPECT_EQ(number_of(twins.in_test), 40);
    EXPECT_EQ(project->junction_counter(), 40);
}

TEST_F(Id_Conflicts, links_keep_their_other_fields_when_renumbered) {
    std::uint32_t first_id = 0;
    std::uint32_t second_id = 0;
    std::uint32_t origin_id = 0;
    {
        const Fan_Flow flow(*project);
        set_reference_number(*project, *flow.links[1], 7);
        set_reference_number(*project, *flow.links[2], 7);
        project->raise_link_counter(30);
        first_id = flow.links[1]->id();
        second_id = flow.links[2]->id();
        origin_id = flow.links[2]->origin_id();
    }
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(list_lines(p.dialog(), D::kGroupsId), std::vector<std::string>{"7  (Link)"});
        EXPECT_EQ(list_lines(p.dialog(), D::kItemsId),
                  (std::vector<std::string>{"L7 (Link from diagram Main)",
                                            "L7 (Link from diagram Main)"}));
        p.click(D::kRenumberId);
        p.click(D::kDoneId);
    });
    EXPECT_EQ(run(), IDOK);
    EXPECT_EQ(number_of(first_id), 7);
    EXPECT_EQ(number_of(second_id), 31);
    Qx_Ref<Qx3_Link> moved = project->load_link(second_id);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->origin_id(), origin_id);
    EXPECT_EQ(project->pf_link_counter(), 31);
}

TEST_F(Id_Conflicts, done_with_groups_left_settles_them_after_a_yes) {
    std::vector<std::uint32_t> fours;
    for (const char* name : {"Cut", "Bend", "Weld"}) {
        Qx_Ref<Qx3_UOB> process = project->create_uob(name);
        process->set_uob_number(4);
        fours.push_back(process->id());
    }
    project->raise_uob_counter(9);
    std::vector<std::string> shown;
    driver.script(D::kResourceId, [&shown](Dialog_Player& p) {
        EXPECT_EQ(list_lines(p.dialog(), D::kGroupsId), std::vector<std::string>{"4  (Process)"});
        shown = list_lines(p.dialog(), D::kItemsId);
        EXPECT_EQ(p.dialog().GetDlgItemText(D::kStartId), "10");
        p.expect_message(kStillConflicts, IDNO);
        p.click(D::kDoneId);
        EXPECT_FALSE(p.dialog().IsEnded());
        p.expect_message(kStillConflicts, IDYES);
        p.click(D::kDoneId);
    });
    EXPECT_EQ(run(), IDOK);
    // Listed: the first process, then the others from the last to the second.
    EXPECT_EQ(shown,
              (std::vector<std::string>{"Cut (Process)", "Weld (Process)", "Bend (Process)"}));
    EXPECT_EQ(number_of(fours[0]), 4);
    EXPECT_EQ(number_of(fours[2]), 10);
    EXPECT_EQ(number_of(fours[1]), 11);
    EXPECT_EQ(project->uob_counter(), 11);
}

} // namespace
