/*
 * Drives the referent creation dialog and the referent editor by script against a small process
 * flow and an OSTN. A test first queues scripts by dialog resource id, then opens the dialog,
 * which plays them. A click that opens a second dialog uses up the script queued for that one, so
 * nested scripts must be queued before the outer dialog runs. The fixture builds the shared
 * elements anew for a test, and the checks read both the dialog's controls and the model it leaves
 * behind.
 */
#include "dialogs/Create_Ref_Dialog.h"

#include "dialogs/Edit_Ref_Dialog.h"
#include "dialogs/Edit_UOB_Dialog.h"
#include "idef3/Qx3_Diagram.h"
#include "model/Qx_Note.h"
#include "shell/Select_Comp_Dialog.h"
#include "tests/dialogs/Element_Editor_Test_Support.h"

#include <string>
#include <vector>

namespace {

using C = Create_Ref_Dialog;
using R = Edit_Ref_Dialog;

constexpr const char* kCreated = "The referent was successfully created.";

// Fixture with one element of the kinds the creation dialog can list: a flow with process uses and
// junctions, an object, a note, and an OSTN built on a state. Rows of the first test compare
// complete lists, so adding another element here changes their expected lines.
class Referents : public Element_Editor_Test {
protected:
    void SetUp() override {
        // The base fixture goes first because the elements below are made in its project.
        Element_Editor_Test::SetUp();
        flow = std::make_unique<Fan_Flow>(*project);
        object = make_object("Drill");
        note = project->create_note("Remark");
        state = make_state("Ready");
        life = make_ostn(*state);
    }
    void TearDown() override {
        // The handles are released in the reverse order of their making, the OSTN before the state
        // it was built on, and all of them before the base fixture takes its own state down.
        life = {};
        state.reset();
        note.reset();
        object.reset();
        flow.reset();
        Element_Editor_Test::TearDown();
    }
    int referent_count(Qx3_Diagram& diagram) { return diagram.referents()->count(); }
    static std::vector<int> enabled_types(TDialog& dialog) {
        std::vector<int> ids;
        // The loop relies on the six element button ids being consecutive, from process to
        // junction. The result comes out in ascending id order, which is why the tables below can
        // compare it directly with a list such as 301, 302, 304.
        for (int id = C::kProcessId; id <= C::kJunctionId; ++id) {
            if (dialog.button(id)->IsWindowEnabled()) {
                ids.push_back(id);
            }
        }
        return ids;
    }
    // Answers the id of the first checked element button, or 0 when none is checked; 0 lies
    // outside the button ids, so it cannot be mistaken for one.
    static int checked_type(TDialog& dialog) {
        for (int id = C::kProcessId; id <= C::kJunctionId; ++id) {
            if (dialog.button(id)->GetCheck() == BF_CHECKED) {
                return id;
            }
        }
        return 0;
    }

    std::unique_ptr<Fan_Flow> flow;
    Qx_Ref<Qx3_Object> object;
    Qx_Ref<Qx_Note> note;
    Qx_Ref<Qx3_State> state;
    Ostn_With_Use life;
};

// Which element kinds a referent type allows, in a process flow and in an OSTN, and what the
// list then holds.
TEST_F(Referents, element_buttons_follow_the_referent_type) {
    // The expected lines are put together from the numbers the project gave the diagrams, so the
    // test does not depend on the order in which the fixture made them.
    const std::string main_line = std::to_string(flow->flow->number()) + "  Main";
    const std::string life_line = std::to_string(life.ostn->number()) + "  Life";
    // One case: the buttons pressed in a fresh dialog, then the enabled element buttons, the
    // checked one and the list lines expected afterwards.
    struct Row {
        const char* name;
        bool in_ostn;
        int element_click; // 0: none
        int referent_click;
        bool element_after; // the element button is clicked after the referent button
        std::vector<int> enabled;
        int checked;
        Lines lines;
    };
    // The literal ids follow the element buttons: 301 process, 302 flow, 303 object, 304 OSTN, 305
    // note, 306 junction. Take the second row: the object button checks 303, then Goto leaves only
    // 301, 302, 304 and 306 enabled, so the check moves to 302 and the list shows the flow instead
    // of objects. The junction row presses Goto first because 306 is enabled only in the Goto rows
    // for a flow.
    const std::vector<Row> rows = {
        {"informational in a flow",
         false,
         0,
         C::kInformationalId,
         false,
         {301, 302, 303, 304, 305},
         301,
         {" Work [1]"}},
        {"goto drops a checked object",
         false,
         C::kObjectId,
         C::kGotoId,
         false,
         {301, 302, 304, 306},
         302,
         {main_line}},
        {"goto lists the flow's process uses by number",
         false,
         C::kProcessId,
         C::kGotoId,
         false,
         {301, 302, 304, 306},
         301,
         {"Work   [1.1]", "Work   [1.2]", "Work   [1.3]", "Work   [1.4]"}},
        {"goto lists the flow's junctions",
         false,
         C::kJunctionId,
         C::kGotoId,
         true,
         {301, 302, 304, 306},
         306,
         {"J2  [Fan In]", "J1  [Fan Out]"}}, // the flow's own order
        {"call-and-wait drops a checked note",
         false,
         C::kNoteId,
         C::kCallAndWaitId,
         false,
         {301, 302, 304},
         302,
         {main_line}},
        {"informational lists the objects",
         false,
         C::kObjectId,
         C::kInformationalId,
         false,
         {301, 302, 303, 304, 305},
         303,
         {" Drill [Location]"}},
        {"goto in an OSTN drops process and junction",
         true,
         0,
         C::kGotoId,
         false,
         {302, 304},
         302,
         {main_line}},
        {"OSTNs in an OSTN",
         true,
         C::kOstnId,
         C::kCallAndContinueId,
         false,
         {301, 302, 304},
         304,
         {life_line}},
        {"notes in an OSTN",
         true,
         C::kNoteId,
         C::kInformationalId,
         false,
         {301, 302, 303, 304, 305},
         305,
         {" Remark"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both branches are cast to the common base because a conditional expression needs one
        // type, and the flow and the OSTN are different classes.
        Qx3_Diagram& diagram = row.in_ostn ? static_cast<Qx3_Diagram&>(*life.ostn)
                                           : static_cast<Qx3_Diagram&>(*flow->flow);
        driver.script(C::kResourceId, [&row](Dialog_Player& p) {
            // The dialog opens with the process button checked in an OSTN too. Rows without an
            // element click therefore start from 301, and Goto in an OSTN has to move the check to
            // 302.
            EXPECT_EQ(checked_type(p.dialog()), C::kProcessId);
            if (row.element_click != 0 && !row.element_after) {
                p.click(row.element_click);
            }
            p.click(row.referent_click);
            if (row.element_after) {
                p.click(row.element_click);
            }
            EXPECT_EQ(enabled_types(p.dialog()), row.enabled);
            EXPECT_EQ(checked_type(p.dialog()), row.checked);
            EXPECT_EQ(list_lines(p.dialog(), C::kListId), row.lines);
            p.click(C::kDoneId);
        });
        // Done ends with IDOK although no referent was made. Since no row presses Create, the
        // shared diagrams stay the same from row to row.
        EXPECT_EQ(run_and_delete_dialog(std::make_unique<C>(diagram, nullptr)), IDOK);
    }
}

// Every press makes one more referent; without a line nothing is made.
TEST_F(Referents, create_makes_a_referent_per_press) {
    driver.script(C::kResourceId, [](Dialog_Player& p) {
        // An expected message is announced before the click that raises it, because the box is
        // answered while that click is still being handled.
        p.expect_message("A destination must be selected.", IDOK);
        p.click(C::kCreateId);
        p.select(C::kListId, 0);
        p.expect_message(kCreated, IDOK);
        p.click(C::kCreateId);
        p.expect_message(kCreated, IDOK);
        // A double click on the line acts like Create, and the line stays selected afterwards,
        // ready for another press.
        p.double_click(C::kListId, 0);
        EXPECT_EQ(p.dialog().list_box(C::kListId)->GetSelIndex(), 0);
        save_dialog_picture(p.dialog(), "add_referent.png");
        p.click(C::kDoneId);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<C>(*flow->flow, nullptr)), IDOK);
    auto referents = flow->flow->referents();
    // Three attempts leave two referents: the first had no line selected, the click and the double
    // click made one each.
    ASSERT_EQ(referents->count(), 2);
    for (int i = 0; i < 2; ++i) {
        // The referent points at the process itself, not at its use in the flow. Its type is 0,
        // informational, although no referent button was pressed.
        EXPECT_EQ(referents->item_at(i)->referenced_element_id(), flow->uob->id());
        EXPECT_EQ(referents->item_at(i)->referent_type(), 0);
    }
}

// Attach and Detach follow the referent through both steps; the dispatcher answers 0 although
// the referent changed.
TEST_F(Referents, the_editor_attaches_and_detaches) {
    Qx_Ref<Qx3_Referent> referent = project->create_referent(*flow->flow, flow->uob.get(), 0);
    const auto attach_state = [](Dialog_Player& p) {
        return std::pair<bool, bool>{p.dialog().button(R::kAttachId)->IsWindowEnabled(),
                                     p.dialog().button(R::kDetachId)->IsWindowEnabled()};
    };
    // Two selection scripts are queued because the editor script below presses Attach twice, once
    // before and once after Detach.
    for (int run = 0; run < 2; ++run) {
        driver.script(Select_Comp_Dialog::kResourceId, [](Dialog_Player& p) {
            EXPECT_EQ(p.dialog().GetCaption(), "Destination");
            // four process uses, two junctions, six links
            EXPECT_EQ(list_lines(p.dialog(), Select_Comp_Dialog::kListId).size(), 12U);
            p.select(Select_Comp_Dialog::kListId, 4); // the first junction of the flow, J2
            p.click(IDOK);
        });
    }
    driver.script(R::kResourceId, [&](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetDlgItemText(R::kIdentifierId), "Process / Work");
        EXPECT_EQ(p.dialog().GetDlgItemText(R::kTypeId), "Informational");
        // Exactly one of the two buttons is enabled at a time here: Attach while the referent is
        // free, Detach while it is attached.
        EXPECT_EQ(attach_state(p), (std::pair<bool, bool>{true, false}));
        p.click(R::kAttachId);
        EXPECT_EQ(attach_state(p), (std::pair<bool, bool>{false, true}));
        save_dialog_picture(p.dialog(), "edit_referent.png");
        p.click(R::kDetachId);
        EXPECT_EQ(attach_state(p), (std::pair<bool, bool>{true, false}));
        p.click(R::kAttachId);
        p.click(R::kDoneId);
    });
    EXPECT_EQ(edit_component_by_class(*referent, nullptr), 0);
    EXPECT_EQ(referent->attached_element_id(), flow->fan_in->id());
}

TEST_F(Referents, goto_referents_and_linked_ones_cannot_be_attached) {
    // Type 1 is a Goto referent, here to the flow as a whole. Both buttons stay disabled, so no
    // selection script is queued.
    Qx_Ref<Qx3_Referent> to_goto = project->create_referent(*flow->flow, flow->flow.get(), 1);
    driver.script(R::kResourceId, [](Dialog_Player& p) {
        EXPECT_FALSE(p.dialog().button(R::kAttachId)->IsWindowEnabled());
        EXPECT_FALSE(p.dialog().button(R::kDetachId)->IsWindowEnabled());
        p.press_enter();
    });
    EXPECT_EQ(edit_referent(*to_goto, nullptr), 0);
}

// "Edit Refed" opens the editor of the element referred to.
TEST_F(Referents, edit_refed_opens_the_referenced_element) {
    Qx_Ref<Qx3_Referent> referent = project->create_referent(*flow->flow, flow->uob.get(), 0);
    // This script belongs to the process editor that opens from inside the referent editor, so it
    // is played during the click on the button below.
    driver.script(Edit_UOB_Dialog::kResourceId, [](Dialog_Player& p) {
        p.type(Edit_UOB_Dialog::kNameId, "Grind");
        p.click(IDOK);
    });
    driver.script(R::kResourceId, [](Dialog_Player& p) {
        p.click(R::kEditRefedId);
        p.click(R::kDoneId);
    });
    // The result is 0 even though the nested editor renamed the process, so the rename has to be
    // checked on the process itself.
    EXPECT_EQ(edit_referent(*referent, nullptr), 0);
    EXPECT_EQ(flow->uob->name(), "Grind");
}

} // namespace
