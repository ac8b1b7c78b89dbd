/*
 * Drives the dialog that moves a selection of process uses out of a flow into a new flow beneath a
 * parent use. The fixture builds a chain of four processes, select marks some of them as a rubber
 * band would, and run offers the rest as possible parents. The dialog hands back the new flow and
 * its parent through two references held by the fixture. The tests then compare the names of uses
 * and links in both flows, since ids differ between builds. The last test checks the boundary
 * calculation without a dialog.
 */
#include "dialogs/Create_Decomp_Dialog.h"

#include "model/Qx_Selection_Info.h"
#include "tests/dialogs/Element_Editor_Test_Support.h"
#include "tests/model/Test_Project.h"

#include <functional>
#include <map>
#include <set>
#include <utility>

namespace {

using D = Create_Decomp_Dialog;
using Links = std::set<std::pair<std::string, std::string>>;

// Pick -> Pack -> Label -> Ship in one scenario; each use is named after its own process.
class Decomposition_From_Selection : public Element_Editor_Test {
protected:
    // The base runs first because build needs its project.
    void SetUp() override {
        Element_Editor_Test::SetUp();
        build();
    }
    void TearDown() override {
        // The references are let go before the base takes down the project they came from.
        clear();
        Element_Editor_Test::TearDown();
    }
    void build() {
        flow = project->create_process_flow("Orders");
        flow->set_parent_uob_use(nullptr);
        std::int32_t number = 10;
        for (const char* name : {"Pick", "Pack", "Label", "Ship"}) {
            auto uob = make_uob(name);
            // Numbers run from 10 in chain order, so Pick is 10 and Ship is 13. The dialog shows
            // them in brackets, and a test below relies on that.
            uob->set_uob_number(number++);
            uses[name] = project->create_uob_use(*uob, *flow, false);
        }
        link("Pick", "Pack");
        link("Pack", "Label");
        link("Label", "Ship");
    }
    void clear() {
        links.clear();
        uses.clear();
        created.reset();
        parent.reset();
        flow.reset();
        // The ids in the selection belong to the uses just released, so they must go too;
        // otherwise they would count in the next build.
        selection.clear();
    }
    void link(const char* from, const char* to) {
        // The key joins the two names, as in "Pick>Pack", so a link is found by its ends and the
        // map order is by origin name.
        links[std::string(from) + ">" + to] =
            project->create_pf_link(*flow, *uses[from], *uses[to]);
    }
    // The selection a rubber band around the named uses makes: the uses and the links
    // between them.
    void select(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            selection.selected_ids().add(uses[name]->id());
        }
        // Runs after the uses are in, since a link counts just when both ends are selected.
        // Selecting Pack and Label adds Pack>Label but neither Pick>Pack nor Label>Ship.
        for (const auto& [key, l] : links) {
            if (selection.contains(l->origin_id()) && selection.contains(l->destination_id())) {
                selection.selected_ids().add(l->id());
            }
        }
    }
    // Every use but the selected ones, in the order of the chain.
    int run() {
        Qx_List candidates(true);
        for (const char* name : {"Pick", "Pack", "Label", "Ship"}) {
            Qx3_Uob_Use& use = *uses[name];
            if (!selection.contains(use.id())) {
                // Takes a reference on the list's behalf, because append is given a bare pointer
                // while the map keeps its own reference.
                use.add_reference();
                candidates.append(&use);
            }
        }
        // created and parent are filled in by the dialog, and are what the tests look at
        // afterwards.
        return run_and_delete_dialog(std::make_unique<D>(*flow, created, candidates, *project,
                                                         parent, selection, nullptr, 2113));
    }
    std::string name_of(std::uint32_t id) {
        Qx_Ref<Qx3_Linkable> element = project->load_linkable(id);
        auto* use = dynamic_cast<Qx3_Uob_Use*>(element.get());
        // Anything that is not a process use, a junction for example, becomes "?" and so shows up
        // in a comparison instead of crashing it.
        return use != nullptr ? use->uob_name() : "?";
    }
    // Links become pairs of origin and destination names in a set, so order does not matter and
    // two links between the same ends count once.
    Links links_of(Qx3_Diagram& diagram) {
        Links out;
        const auto all = diagram.links();
        for (int i = 0; i < all->count(); ++i) {
            out.insert({name_of(all->item_at(i)->origin_id()),
                        name_of(all->item_at(i)->destination_id())});
        }
        return out;
    }
    std::set<std::string> uses_of(Qx3_Process_Flow& diagram) {
        std::set<std::string> out;
        const auto all = diagram.uob_uses();
        for (int i = 0; i < all->count(); ++i) {
            out.insert(all->item_at(i)->uob_name());
        }
        return out;
    }
    static void create_parent(Dialog_Player& p, const char* flow_name, const char* process) {
        p.type(D::kFlowNameId, flow_name);
        p.type(D::kProcessNameId, process);
        p.click(D::kCreateId);
        // One Create is allowed per dialog: afterwards the list and the button are disabled, and
        // the list stays at index 0.
        EXPECT_FALSE(p.dialog().list_box(D::kParentsId)->IsWindowEnabled());
        EXPECT_FALSE(p.dialog().button(D::kCreateId)->IsWindowEnabled());
        EXPECT_EQ(p.dialog().list_box(D::kParentsId)->GetSelIndex(), 0);
    }

    Qx_Ref<Qx3_Process_Flow> flow;
    std::map<std::string, Qx_Ref<Qx3_Uob_Use>> uses;
    std::map<std::string, Qx_Ref<Qx3_PF_Link>> links;
    Qx_Selection_Info selection;
    Qx_Ref<Qx3_Process_Flow> created;
    Qx_Ref<Qx3_Uob_Use> parent;
};

// The new process takes the selection's place: linked where it was entered and left.
TEST_F(Decomposition_From_Selection, a_new_parent_stands_where_the_selection_stood) {
    struct Row {
        const char* name;
        std::initializer_list<const char*> selected;
        std::set<std::string> left_in_flow;
        Links flow_links;
        std::set<std::string> moved;
        Links moved_links;
    };
    // With Pack and Label selected, Pick>Pack and Label>Ship become Pick>Pack Work and Pack
    // Work>Ship, while Pack>Label moves to the new flow. With Pick and Pack selected nothing leads
    // in, so the new process just gets a link to Label.
    const Row rows[] = {
        {"one predecessor and one successor",
         {"Pack", "Label"},
         {"Pick", "Pack Work", "Ship"},
         {{"Pick", "Pack Work"}, {"Pack Work", "Ship"}},
         {"Pack", "Label"},
         {{"Pack", "Label"}}},
        {"at the start of the flow",
         {"Pick", "Pack"},
         {"Pack Work", "Label", "Ship"},
         {{"Pack Work", "Label"}, {"Label", "Ship"}},
         {"Pick", "Pack"},
         {{"Pick", "Pack"}}},
    };
    // SetUp has already built a chain; it is dropped here because each row builds its own.
    clear();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        build();
        select(row.selected);
        driver.script(D::kResourceId, [](Dialog_Player& p) {
            EXPECT_EQ(list_lines(p.dialog(), D::kParentsId).front(), " None Selected");
            create_parent(p, "Packing", "Pack Work");
            save_dialog_picture(p.dialog(), "create_decomp_dialog.png");
            p.click(IDOK);
        });
        EXPECT_EQ(run(), IDOK);
        ASSERT_TRUE(created);
        ASSERT_TRUE(parent);
        EXPECT_EQ(parent->uob_name(), "Pack Work");
        EXPECT_EQ(created->name_text(), "Packing");
        EXPECT_EQ(created->parent_use_id(), parent->id());
        EXPECT_EQ(uses_of(*flow), row.left_in_flow);
        EXPECT_EQ(links_of(*flow), row.flow_links);
        EXPECT_EQ(uses_of(*created), row.moved);
        EXPECT_EQ(links_of(*created), row.moved_links);
        clear();
    }
}

TEST_F(Decomposition_From_Selection, a_listed_parent_takes_the_selection_and_nothing_is_made) {
    select({"Pack", "Label"});
    // Counted before the dialog runs, to show at the end that choosing a listed parent adds no
    // process.
    const std::size_t processes = pool_names(project->uob_pool()).size();
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(list_lines(p.dialog(), D::kParentsId),
                  (Lines{" None Selected", " Pick [10]", " Ship [13]"}));
        p.type(D::kProcessNameId, "Unused");
        // Index 2 is Ship, after the "None Selected" line and Pick. Choosing it must empty and
        // lock the process name, and going back to index 0 must unlock it.
        p.select(D::kParentsId, 2);
        EXPECT_EQ(p.dialog().GetDlgItemText(D::kProcessNameId), "");
        EXPECT_FALSE(p.dialog().edit(D::kProcessNameId)->IsWindowEnabled());
        EXPECT_FALSE(p.dialog().button(D::kCreateId)->IsWindowEnabled());
        p.select(D::kParentsId, 0);
        EXPECT_TRUE(p.dialog().edit(D::kProcessNameId)->IsWindowEnabled());
        EXPECT_TRUE(p.dialog().button(D::kCreateId)->IsWindowEnabled());
        p.type(D::kFlowNameId, "Ship Detail");
        // A double click both chooses the parent and accepts the dialog, so no OK click follows.
        p.double_click(D::kParentsId, 2);
    });
    EXPECT_EQ(run(), IDOK);
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->id(), uses["Ship"]->id());
    ASSERT_TRUE(created);
    EXPECT_EQ(created->parent_use_id(), uses["Ship"]->id());
    EXPECT_EQ(uses_of(*created), (std::set<std::string>{"Pack", "Label"}));
    EXPECT_EQ(uses_of(*flow), (std::set<std::string>{"Pick", "Ship"}));
    EXPECT_EQ(pool_names(project->uob_pool()).size(), processes);
}

TEST_F(Decomposition_From_Selection, missing_names_and_parent_keep_the_dialog_open) {
    select({"Pack"});
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        // Each expected box is announced before the click that raises it, because the box is
        // answered during the click.
        p.expect_message("Name field cannot be empty.", IDOK);
        p.click(D::kCreateId);
        p.expect_message("Name field cannot be empty.", IDOK);
        p.click(IDOK);
        p.type(D::kFlowNameId, "Detail");
        // The flow name is now present, so the check goes on to the next condition: no process was
        // created and none chosen.
        p.expect_message("A parent item must be selected.", IDOK);
        p.click(IDOK);
        EXPECT_FALSE(p.dialog().IsEnded());
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(), IDCANCEL);
    EXPECT_FALSE(created);
    EXPECT_FALSE(parent);
    EXPECT_EQ(uses_of(*flow), (std::set<std::string>{"Pick", "Pack", "Label", "Ship"}));
}

TEST_F(Decomposition_From_Selection, cancel_deletes_the_process_that_create_made) {
    select({"Pack", "Label"});
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        create_parent(p, "Packing", "Pack Work");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(), IDCANCEL);
    EXPECT_FALSE(parent);
    EXPECT_FALSE(created);
    // Pack Work must be gone from the pool again, leaving the four processes in their original
    // order.
    EXPECT_EQ(pool_names(project->uob_pool()), (Lines{"Pick", "Pack", "Label", "Ship"}));
    EXPECT_EQ(uses_of(*flow), (std::set<std::string>{"Pick", "Pack", "Label", "Ship"}));
    EXPECT_EQ(links_of(*flow), (Links{{"Pick", "Pack"}, {"Pack", "Label"}, {"Label", "Ship"}}));
}

// The project refuses the new flow: its status is shown before the dialog ends, and nothing
// moves.
TEST_F(Decomposition_From_Selection, a_refused_flow_is_reported_and_nothing_moves) {
    select({"Pack", "Label"});
    constexpr Qx_Status kDiskFull = Qx_Status::disk_full;
    driver.script(D::kResourceId, [this](Dialog_Player& p) {
        p.type(D::kFlowNameId, "Packing");
        // Choosing Pick, an existing process, keeps Create out of the way, so no new process uses
        // up the id that is about to fail.
        p.select(D::kParentsId, 1);
        // The next id handed out will be the new flow's. The failure is set here, inside the
        // script and just before OK, so that nothing else takes that id first.
        store->failing_keys[project->last_used_id() + 1] = kDiskFull;
        p.expect_message("Disk full.", IDOK);
        p.click(IDOK);
    });
    // The dialog still ends with IDOK after the failure; callers have to look at created to learn
    // that no flow was made.
    EXPECT_EQ(run(), IDOK);
    store->failing_keys.clear();
    EXPECT_FALSE(created);
    EXPECT_EQ(uses_of(*flow), (std::set<std::string>{"Pick", "Pack", "Label", "Ship"}));
}

// The boundary of a selection: one element on each side, an empty side standing for the start
// or the end of the flow.
TEST_F(Decomposition_From_Selection, the_boundary_needs_one_element_on_each_side) {
    struct Row {
        const char* name;
        std::initializer_list<const char*> selected;
        bool bounded;
        const char* entering; // "" for none
        const char* leaving;
    };
    // Pick and Label together are entered from Pack but left towards both Pack and Ship. That is
    // more than one element on a side, so the answer is false and both references stay empty.
    const Row rows[] = {
        {"inside the chain", {"Pack", "Label"}, true, "Pick", "Ship"},
        {"at the start", {"Pick"}, true, "", "Pack"},
        {"at the end", {"Label", "Ship"}, true, "Pack", ""},
        {"two runs", {"Pick", "Label"}, false, "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // select only adds ids, so the previous row's choice has to be cleared first.
        selection.clear();
        select(row.selected);
        Qx_Ref<Qx3_Linkable> entering;
        Qx_Ref<Qx3_Linkable> leaving;
        EXPECT_EQ(selection_boundary(*project, selection, entering, leaving), row.bounded);
        EXPECT_EQ(entering ? name_of(entering->id()) : "", row.entering);
        EXPECT_EQ(leaving ? name_of(leaving->id()) : "", row.leaving);
    }
}

} // namespace
