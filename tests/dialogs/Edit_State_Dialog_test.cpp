#include "dialogs/Edit_State_Dialog.h"

#include "dialogs/Edit_Relation_Dialog.h"
#include "shell/Select_Pool_Item_Dialog.h"
#include "tests/dialogs/Element_Editor_Test_Support.h"

#include <string>
#include <vector>

namespace {

using S = Edit_State_Dialog;
using C = Edit_State_Constraints_Dialog;

class State_Editor : public Element_Editor_Test {
protected:
    static const C::Controls& controls(C::Kind kind) {
        return C::kControls[static_cast<std::size_t>(kind)];
    }
    static bool editable(Dialog_Player& p, C::Kind kind) {
        const C::Controls& c = controls(kind);
        const bool edit = p.dialog().button(c.edit_id)->IsWindowEnabled();
        EXPECT_EQ(edit, p.dialog().button(c.remove_id)->IsWindowEnabled());
        return edit;
    }
    static Lines names(const Qx_TList<Qx_Constraint>& list) {
        Lines names;
        for (int i = 0; i < list.count(); ++i) {
            names.push_back(list.item_at(i)->name_text());
        }
        return names;
    }
    // Picks the given lines of the constraint chooser (alphabetized) and confirms.
    void choose_constraints(std::vector<int> lines) {
        driver.script(Select_Pool_Item_Dialog::kResourceId, [lines](Dialog_Player& p) {
            EXPECT_EQ(p.dialog().GetCaption(), "Constraints");
            for (std::size_t i = 0; i < lines.size(); ++i) {
                p.select(Select_Pool_Item_Dialog::kListId, lines[i], i > 0);
            }
            p.click(IDOK);
        });
    }
};

// Constraints that sort before, between and after the listed ones land at their places, with
// the dialog's list and the list box in step; one constraint may stand in two lists.
TEST_F(State_Editor, added_constraints_take_their_sorted_places) {
    auto state = make_state("Ready");
    auto b = make_constraint("B");
    auto d = make_constraint("D");
    state->add_entry_constraint(*d);
    state->add_entry_constraint(*b);
    auto a = make_constraint("a");
    auto c = make_constraint("C");
    auto e = make_constraint("E");
    choose_constraints({0, 1, 2, 3, 4}); // a, B (listed already), C, D (listed), E
    choose_constraints({0});             // a, into the exit list
    driver.script(C::kResourceId, [](Dialog_Player& p) {
        auto& dialog = static_cast<C&>(p.dialog());
        const int entry = controls(C::Kind::entry).list_id;
        EXPECT_EQ(list_lines(dialog, entry), (Lines{" B", " D"}));
        EXPECT_FALSE(editable(p, C::Kind::entry));
        EXPECT_FALSE(editable(p, C::Kind::state));
        p.click(controls(C::Kind::entry).add_id);
        EXPECT_EQ(list_lines(dialog, entry), (Lines{" a", " B", " C", " D", " E"}));
        EXPECT_EQ(names(dialog.constraints(C::Kind::entry)), (Lines{"a", "B", "C", "D", "E"}));
        p.click(controls(C::Kind::exit).add_id);
        EXPECT_EQ(list_lines(dialog, controls(C::Kind::exit).list_id), Lines{" a"});
        p.select(entry, 1);
        EXPECT_TRUE(editable(p, C::Kind::entry));
        save_dialog_picture(dialog, "edit_state_constraints.png");
        p.click(C::kDoneId);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<C>(*state, nullptr)), IDOK);
    EXPECT_EQ(state->entry_constraint_ids().used(), 5);
    EXPECT_EQ(state->exit_constraint_ids().used(), 1);
    EXPECT_EQ(state->exit_constraint_ids()[0], a->id());
}

// After an Edit the line shows the bare name; Remove takes the constraint out of the state.
TEST_F(State_Editor, edit_and_remove_work_on_the_selected_line) {
    auto state = make_state("Ready");
    auto b = make_constraint("B");
    auto d = make_constraint("D");
    state->add_state_constraint(*b);
    state->add_state_constraint(*d);
    // Edit opens the relation editor on the constraint; the line then shows what it stored.
    driver.script(Edit_Relation_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetDlgItemText(Edit_Relation_Dialog::kNameId), "D");
        p.type(Edit_Relation_Dialog::kNameId, "Dry");
        p.click(IDOK);
    });
    driver.script(C::kResourceId, [](Dialog_Player& p) {
        const int list = controls(C::Kind::state).list_id;
        p.select(list, 1);
        p.click(controls(C::Kind::state).edit_id);
        EXPECT_EQ(list_lines(p.dialog(), list), (Lines{" B", "Dry"}));
        p.select(list, 0);
        p.click(controls(C::Kind::state).remove_id);
        EXPECT_EQ(list_lines(p.dialog(), list), Lines{"Dry"});
        EXPECT_FALSE(editable(p, C::Kind::state));
        p.click(C::kDoneId);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<C>(*state, nullptr)), IDOK);
    EXPECT_EQ(state->state_constraint_ids().used(), 1);
    EXPECT_EQ(state->state_constraint_ids()[0], d->id());
}

// The constraints never decide the state editor's result; a changed creator does.
TEST_F(State_Editor, constraints_do_not_count_as_a_change) {
    auto state = make_state("Ready");
    auto limit = make_constraint("Limit");
    choose_constraints({0});
    driver.script(C::kResourceId, [](Dialog_Player& p) {
        p.click(controls(C::Kind::entry).add_id);
        p.click(C::kDoneId);
    });
    driver.script(S::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Edit Object State");
        p.click(S::kConstraintsId);
        p.click(IDOK);
    });
    EXPECT_EQ(edit_state(*state, nullptr, nullptr), 0);
    EXPECT_EQ(state->entry_constraint_ids().used(), 1);

    auto life = make_ostn(*state);
    driver.script(S::kResourceId, [](Dialog_Player& p) {
        p.type(S::kCreatorId, "Ann");
        p.click(IDOK);
    });
    EXPECT_EQ(edit_state_use(*life.use, nullptr), 1);
    EXPECT_EQ(state->creator(), "Ann");
}

} // namespace
