/*
 * Tests the dialog that converts pool items from one kind to another. A script picks a kind, marks
 * lines, applies the kind with Set Type and confirms with OK; the pools are then compared by name.
 * Two things can hold a conversion back: a name already taken in the target pool, which ends the
 * run there, and a No to the question about an item in use, which skips that item alone. Several
 * tests also check that no component stays cached once their references are gone.
 */
#include "dialogs/UI3_Move_PItem_Dialog.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "tests/shell/Pool_Test_Support.h"

#include <string>
#include <vector>

namespace {

using M = UI3_Move_PItem_Dialog;
using Lines = std::vector<std::string>;

// The message for a taken name, shared by the tests that expect a conversion to stop.
constexpr const char* kNameTaken = "A pool item with this name already exists.";

class Move3_Dialog : public Pool_Dialog_Test {
protected:
    // Returns the button that closed the dialog. That is IDOK even when a taken name stopped the
    // conversions, so callers have to look at the pools to see what happened.
    int run(const Qx_List& items) {
        return run_and_delete_dialog(std::make_unique<M>(items, *project, nullptr));
    }
    // Maps a kind button to the pool holding items of that kind. The unknown pool is the default,
    // so an id missing from the cases also ends up there.
    Qx_Pool& pool_of(int button) {
        switch (button) {
        case M::kProcess:
            return project->uob_pool();
        case M::kObject:
            return project->object_pool();
        case M::kObjectState:
            return project->state_pool();
        case M::kFact:
            return project->fact_pool();
        case M::kProperty:
            return project->property_pool();
        case M::kConstraint:
            return project->constraint_pool();
        default:
            return project->unknown_pool();
        }
    }
    // Every line given the kind of button, then OK.
    static void convert_all_to(Dialog_Player& p, int button, int lines) {
        p.click(button);
        for (int i = 0; i < lines; ++i) {
            // The third argument adds to the selection in place of starting a new one. For three
            // lines it is false, true, true, so Set Type then meets all three marked.
            p.select(M::kListId, i, i > 0);
        }
        p.click(M::kSetTypeId);
        p.click(IDOK);
    }
};

// One item converted into each IDEF3 kind (and into a property, which is checked the same
// way), with a name already in the target pool or not, and the exact-name option on and off.
TEST_F(Move3_Dialog, conversions_into_each_kind_stop_only_at_a_taken_name) {
    struct Row {
        const char* name;
        int from;          // the kind button of the source pool
        int to;            // the target kind button
        const char* taken; // already in the target pool; null: nothing
        bool exact;
        const char* line; // the line after Set Type
        // False also means that the name-taken message is expected.
        bool converted;
    };
    // With the exact option on, "CUT" and "Cut" are different names and can share a pool; with it
    // off they collide. The spaces in the line texts count: the item name starts after 15
    // characters, but after 14 on a Fact line.
    const Row rows[] = {
        {"unknown to process", M::kUnknown, M::kProcess, nullptr, true, "Process        Cut", true},
        {"unknown to object", M::kUnknown, M::kObject, nullptr, true, "Object         Cut", true},
        {"object to state shows State", M::kObject, M::kObjectState, nullptr, true,
         "State          Cut", true},
        {"unknown to fact", M::kUnknown, M::kFact, nullptr, false, "Fact          Cut", true},
        {"fact to process, same name", M::kFact, M::kProcess, "Cut", true, "Process        Cut",
         false},
        {"fact to process, other case, exact", M::kFact, M::kProcess, "CUT", true,
         "Process        Cut", true},
        {"fact to process, other case, not exact", M::kFact, M::kProcess, "CUT", false,
         "Process        Cut", false},
        {"unknown to object, other case, not exact", M::kUnknown, M::kObject, "cut", false,
         "Object         Cut", false},
        {"unknown to state, same name", M::kUnknown, M::kObjectState, "Cut", true,
         "State          Cut", false},
        {"unknown to fact, other case, not exact", M::kUnknown, M::kFact, "cUT", false,
         "Fact          Cut", false},
        {"unknown to object, other case, exact", M::kUnknown, M::kObject, "cut", true,
         "Object         Cut", true},
        {"object to state, other case, exact", M::kObject, M::kObjectState, "CUT", true,
         "State          Cut", true},
        {"object to state, other case, not exact", M::kObject, M::kObjectState, "CUT", false,
         "State          Cut", false},
        {"unknown to fact, other case, exact", M::kUnknown, M::kFact, "cUT", true,
         "Fact          Cut", true},
        {"unknown to fact, same name", M::kUnknown, M::kFact, "Cut", true, "Fact          Cut",
         false},
        {"process to property, other case, not exact", M::kProcess, M::kProperty, "CUT", false,
         "Property       Cut", false},
        {"process to constraint never checks names", M::kProcess, M::kConstraint, nullptr, false,
         "Constraint     Cut", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a new project, so pool contents and the name check cannot carry over from
        // the row before.
        project = make_idef3_memory_project(store);
        options().exact_case_names = row.exact;
        Qx_List items(true);
        items.append(add(pool_of(row.from), "Cut"));
        // Declared outside the if so that the existing item stays referenced until after the pools
        // have been compared.
        Qx_Ref<Qx_Pool_Item> taken;
        if (row.taken != nullptr) {
            taken = add(pool_of(row.to), row.taken);
        }
        const std::string line = row.line;
        driver.script(M::kResourceId, [&line, &row](Dialog_Player& p) {
            p.click(row.to);
            p.select(M::kListId, 0);
            p.click(M::kSetTypeId);
            // Set Type relabels the line without regard to names: rows whose conversion then fails
            // show the new kind here as well.
            EXPECT_EQ(list_lines(p.dialog(), M::kListId), Lines{line});
            p.click(IDOK);
        });
        if (!row.converted) {
            driver.expect_message(kNameTaken, IDOK);
        }
        EXPECT_EQ(run(items), IDOK);
        // The item that was there first keeps its place and the converted one follows. A pool
        // holding "CUT" must end as "CUT", "Cut" when the exact option is on.
        Lines expected_target = row.taken != nullptr ? Lines{row.taken} : Lines{};
        if (row.converted) {
            expected_target.push_back("Cut");
        }
        EXPECT_EQ(pool_names(pool_of(row.to)), expected_target);
        // The item leaves its source pool only when the conversion succeeds; otherwise "Cut" must
        // still be there.
        EXPECT_EQ(pool_names(pool_of(row.from)), row.converted ? Lines{} : Lines{"Cut"});
        // The test's own references go first. Anything still cached after that would be held by
        // something the dialog left behind.
        taken.reset();
        items.clear();
        EXPECT_EQ(project->cached_count(), 0);
    }
}

TEST_F(Move3_Dialog, a_taken_name_stops_there_and_earlier_items_stay_converted) {
    Qx_List items(true);
    for (const char* name : {"Drill", "Press", "Saw"}) {
        items.append(add(project->unknown_pool(), name));
    }
    // Puts the conflict in the middle of the three: Drill comes before it, Saw after it.
    auto press = add(project->uob_pool(), "Press");
    driver.script(M::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(list_lines(p.dialog(), M::kListId),
                  (Lines{"Unknown        Drill", "Unknown        Press", "Unknown        Saw"}));
        convert_all_to(p, M::kProcess, 3);
    });
    // One message is queued for three items, since nothing after Press is tried.
    driver.expect_message(kNameTaken, IDOK);
    EXPECT_EQ(run(items), IDOK);
    // Press was in this pool from the start and Drill was added behind it. The unknown pool keeps
    // its own Press, which was refused, and Saw, which was never reached although its name is
    // free.
    EXPECT_EQ(pool_names(project->uob_pool()), (Lines{"Press", "Drill"}));
    EXPECT_EQ(pool_names(project->unknown_pool()), (Lines{"Press", "Saw"}));
}

// Converting a used process deletes its uses with it: the user is asked for each such item by
// name. No keeps that process and its uses; the others go on.
TEST_F(Move3_Dialog, a_used_process_is_converted_only_after_yes) {
    Qx_Ref<Qx3_Process_Flow> flow = project->create_process_flow("Main");
    std::vector<Qx_Ref<Qx_Pool_Item>> processes;
    std::vector<Qx_Ref<Qx3_Uob_Use>> uses;
    for (const char* name : {"Cut", "Saw", "Drill"}) {
        processes.push_back(add(project->uob_pool(), name));
        // Drill stays without a use, so it must be converted without a question.
        if (std::string(name) != "Drill") {
            auto& uob = static_cast<Qx3_UOB&>(*processes.back());
            uses.push_back(project->create_uob_use(uob, *flow, false));
        }
    }
    // The ids are noted so that the uses can be looked up after the run; the references themselves
    // are dropped below, which leaves the test holding none of the uses being deleted.
    const std::uint32_t cut_use = uses[0]->id();
    const std::uint32_t saw_use = uses[1]->id();
    uses.clear();
    // A list made with false, because `processes` holds the references. They are needed after the
    // run to ask the old items whether they are deleted.
    Qx_List items(false);
    for (const auto& process : processes) {
        items.append(process.get());
    }
    driver.script(M::kResourceId, [](Dialog_Player& p) {
        // The questions come in list order, Cut and then Saw. Both are queued before the clicks
        // because they appear while convert_all_to is running.
        p.expect_message(
            "Process \"Cut\" is used. Converting it deletes every occurrence of it. Convert it?",
            IDNO);
        p.expect_message(
            "Process \"Saw\" is used. Converting it deletes every occurrence of it. Convert it?",
            IDYES);
        convert_all_to(p, M::kFact, 3);
    });
    EXPECT_EQ(run(items), IDOK);
    EXPECT_EQ(pool_names(project->uob_pool()), Lines{"Cut"});
    // Drill follows Saw although Cut was refused before them: a No skips one item, where a taken
    // name ends the run.
    EXPECT_EQ(pool_names(project->fact_pool()), (Lines{"Saw", "Drill"}));
    EXPECT_FALSE(processes[0]->is_deleted());
    EXPECT_TRUE(processes[0]->is_used());
    EXPECT_TRUE(processes[1]->is_deleted());
    Qx_Ref<Qx_Component> kept = project->load_component(cut_use);
    EXPECT_TRUE(kept && !kept->is_deleted());
    Qx_Ref<Qx_Component> gone = project->load_component(saw_use);
    // Either outcome counts as gone: the use can no longer be loaded, or it loads but is marked
    // deleted.
    EXPECT_TRUE(!gone || gone->is_deleted());
    // The diagram started with two uses; the one left belongs to Cut.
    EXPECT_EQ(flow->uob_uses()->count(), 1);
}

// An object used in an elaboration and a state used in an OSTN are asked about as a process
// is: No keeps the item with its use, Yes converts it and its use goes with it.
TEST_F(Move3_Dialog, a_used_object_or_state_is_asked_about_too) {
    struct Row {
        const char* title;
        const char* name;
        int kind;
        int answer;
    };
    // Each kind runs once with No and once with Yes on the same name, so the answer is the sole
    // difference within a pair.
    const Row rows[] = {
        {"Object", "Clamp", M::kObject, IDNO},
        {"Object", "Clamp", M::kObject, IDYES},
        {"State", "Open", M::kObjectState, IDNO},
        {"State", "Open", M::kObjectState, IDYES},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + (row.answer == IDYES ? " yes" : " no"));
        project = make_idef3_memory_project(store);
        Qx_Pool& pool = pool_of(row.kind);
        auto item = add(pool, row.name);
        std::uint32_t use_id = 0;
        // An object is used through an elaboration, which needs a process as owner; a state is
        // used through an OSTN. Just the id of the use is kept, so the reference returned by the
        // create call ends with its statement.
        if (row.kind == M::kObject) {
            Qx_Ref<Qx3_UOB> owner = project->create_uob("Weld");
            Qx_Ref<Qx3_Elab> elab = project->create_elab(*owner);
            use_id = project->create_object_use(static_cast<Qx3_Object&>(*item), *elab)->id();
        } else {
            Qx_Ref<Qx3_OSTN> net = project->create_ostn("Life");
            use_id = project->create_state_use(static_cast<Qx3_State&>(*item), *net, false)->id();
        }
        // Stops the test if the setup made no use, since the question scripted below depends on
        // the item being used.
        ASSERT_TRUE(item->is_used());
        Qx_List items(false);
        items.append(item.get());
        // The question starts with the name of the item's kind, so the same wording serves objects
        // and states: Object "Clamp" is used, State "Open" is used.
        const std::string question = std::string(row.title) + " \"" + row.name +
                                     "\" is used. Converting it deletes every occurrence of it. "
                                     "Convert it?";
        driver.script(M::kResourceId, [&row, &question](Dialog_Player& p) {
            p.expect_message(question, row.answer);
            convert_all_to(p, M::kFact, 1);
        });
        EXPECT_EQ(run(items), IDOK);
        const bool converted = row.answer == IDYES;
        EXPECT_EQ(item->is_deleted(), converted);
        EXPECT_EQ(pool_names(pool), converted ? Lines{} : Lines{row.name});
        EXPECT_EQ(pool_names(project->fact_pool()), converted ? Lines{row.name} : Lines{});
        Qx_Ref<Qx_Component> use = project->load_component(use_id);
        EXPECT_EQ(use && !use->is_deleted(), !converted) << "the use stays only after No";
        // The remaining references are dropped before the cache is counted, as any of them could
        // keep a component cached.
        use.reset();
        items.clear();
        item.reset();
        EXPECT_EQ(project->cached_count(), 0);
    }
}

TEST_F(Move3_Dialog, picture) {
    Qx_List items(true);
    items.append(add(project->uob_pool(), "Assemble"));
    items.append(add(project->object_pool(), "Press"));
    items.append(add(project->unknown_pool(), "Gap"));
    driver.script(M::kResourceId, [](Dialog_Player& p) {
        // The four IDEF3 kinds must be open to choice as soon as the dialog appears, before a line
        // is selected by the script.
        for (int id : {M::kProcess, M::kObject, M::kObjectState, M::kFact}) {
            EXPECT_TRUE(p.dialog().button(id)->IsWindowEnabled()) << id;
        }
        save_dialog_picture(p.dialog(), "UI3_Move_PItem_Dialog.png");
        // Closes without Set Type, so this run covers the opening state and the Cancel result
        // alone.
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(items), IDCANCEL);
}

} // namespace
