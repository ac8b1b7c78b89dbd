/*
 * Checks which editor opens for a given model element, whose data it shows and what the call
 * returns. Zoo and Fan_Flow build the elements, and Dispatcher adds a helper that scripts one
 * dialog, runs an operation and reports the dialogs that opened meanwhile. Scripts are registered
 * under a dialog id before the call, because the editors run and close inside it. The tests cover
 * element uses that lead to their owner's data, dialogs opened from within other dialogs, and the
 * captions of diagram summaries.
 */
#include "dialogs/Component_Edit_Dispatch.h"

#include "dialogs/Edit_UOB_Dialog.h"
#include "idef3/Qx3_Elab.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Note.h"
#include "shell/Select_Pool_Item_Dialog.h"
#include "tests/dialogs/Element_Editor_Test_Support.h"

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kCancel = 2;
constexpr int kDone = 123;
constexpr int kNotesList = 262;
constexpr int kDescription = 251;

// One of every class the dispatcher tells apart, in one small project.
struct Zoo {
    explicit Zoo(Qx3_Project& project) : flow(project) {
        object = project.create_object("Drill");
        elab = flow.uob->elaboration();
        // add_object answers an id, not the use itself, so the use is loaded from the project by
        // that id.
        object_use = project.load_object_use(elab->add_object(*object));
        state = project.create_state("Ready");
        ostn = project.create_ostn("Life");
        state_use = project.create_state_use(*state, *ostn, false);
        fact = project.create_fact("Rule");
        constraint = project.create_constraint("Limit");
        note = project.create_note("Remark");
        referent = project.create_referent(*flow.flow, flow.uob.get(), 0);
    }

    Fan_Flow flow;
    Qx_Ref<Qx3_Object> object;
    Qx_Ref<Qx3_Elab> elab;
    Qx_Ref<Qx3_Object_Use> object_use;
    Qx_Ref<Qx3_State> state;
    Qx_Ref<Qx3_OSTN> ostn;
    Qx_Ref<Qx3_State_Use> state_use;
    Qx_Ref<Qx3_Fact> fact;
    Qx_Ref<Qx_Constraint> constraint;
    Qx_Ref<Qx_Note> note;
    Qx_Ref<Qx3_Referent> referent;
};

class Dispatcher : public Element_Editor_Test {
protected:
    // Runs op with a script that closes the dialog of id through button; answers the
    // dialogs that ran meanwhile.
    std::vector<int> dialogs_during(const std::function<int()>& op, int id, int button,
                                    int& result) {
        // The driver's list of dialogs keeps growing over the whole test. Remembering its length
        // first lets the return value hold the new entries alone: with 4 dialogs before and 5
        // after, the result is the fifth.
        const std::size_t before = driver.dialogs_run().size();
        // An id of 0 means no dialog is expected, so nothing is scripted.
        if (id != 0) {
            // The button is captured by value because the script is stored and runs later, inside
            // op.
            driver.script(id, [button](Dialog_Player& p) { p.click(button); });
        }
        result = op();
        return {driver.dialogs_run().begin() + static_cast<std::ptrdiff_t>(before),
                driver.dialogs_run().end()};
    }
};

TEST_F(Dispatcher, every_class_opens_its_own_editor) {
    Zoo zoo(*project);
    struct Row {
        const char* name;
        Qx_Component* component;
        int dialog; // 0: none opens
        int close;
    };
    // Uses share the editor of what they use: 351 serves a process and its use, 356 a state and
    // its use, 355 an object and its use. Facts and constraints share 360, diagrams and OSTNs 419.
    // The referent and elaboration editors are closed with kDone, the others with kCancel.
    const Row rows[] = {
        {"process", zoo.flow.uob.get(), 351, kCancel},
        {"object", zoo.object.get(), 355, kCancel},
        {"fact", zoo.fact.get(), 360, kCancel},
        {"state", zoo.state.get(), 356, kCancel},
        {"diagram", zoo.flow.flow.get(), 419, kCancel},
        {"OSTN", zoo.ostn.get(), 419, kCancel},
        {"process use", zoo.flow.uses[0].get(), 351, kCancel},
        {"state use", zoo.state_use.get(), 356, kCancel},
        {"object use", zoo.object_use.get(), 355, kCancel},
        {"referent", zoo.referent.get(), 357, kDone},
        {"process-flow link", zoo.flow.links[0].get(), 420, kCancel},
        {"junction", zoo.flow.fan_out.get(), 352, kCancel},
        {"elaboration", zoo.elab.get(), 353, kDone},
        {"constraint", zoo.constraint.get(), 360, kCancel},
        {"note", zoo.note.get(), 253, kCancel},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int result = -1;
        const std::vector<int> ran =
            dialogs_during([&] { return edit_component_by_class(*row.component, nullptr); },
                           row.dialog, row.close, result);
        // Comparing the whole list also catches a second dialog that opens after the right one.
        EXPECT_EQ(ran, row.dialog == 0 ? std::vector<int>{} : std::vector<int>{row.dialog});
        // Closing without a change gives 0 for each class in the table.
        EXPECT_EQ(result, 0);
    }
}

// A use opens the process editor on the process: the caption and name are the process's and
// the reference is the use's own.
TEST_F(Dispatcher, a_process_use_edits_its_process_with_its_own_reference) {
    Fan_Flow flow(*project);
    // The process and its use get different references so the test can tell which one is shown and
    // written. The dialog must start with A7, and typing A9 must change the use while the process
    // keeps A0.
    flow.uob->set_idef0_ref("A0");
    flow.uses[1]->set_idef0_ref("A7");
    driver.script(351, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetDlgItemText(Edit_UOB_Dialog::kNameId), "Work");
        EXPECT_EQ(p.dialog().GetDlgItemText(Edit_UOB_Dialog::kIdef0Id), "A7");
        p.type(Edit_UOB_Dialog::kIdef0Id, "A9");
        p.click(IDOK);
    });
    EXPECT_EQ(edit_component_by_class(*flow.uses[1], nullptr), 1);
    EXPECT_EQ(flow.uses[1]->idef0_ref(), "A9");
    EXPECT_EQ(flow.uob->idef0_ref(), "A0");
}

// Notes of a use are its process's; a junction has notes but no sources here; the description
// of two uses of one process is one text.
TEST_F(Dispatcher, notes_sources_and_descriptions_pick_their_owner) {
    Fan_Flow flow(*project);
    struct Row {
        const char* name;
        std::function<int()> op;
        int dialog;
        int result; // the notes and sources editors answer their dialog's result
    };
    // The result depends on the editor: notes and sources lists answer IDOK even though kDone
    // closed them, while an elaboration closed unchanged answers 0. Where no dialog opens, the
    // result is 0 as well.
    const Row rows[] = {
        {"notes of a use", [&] { return edit_element_notes(*flow.uses[0], nullptr); }, kNotesList,
         IDOK},
        {"notes of a junction", [&] { return edit_element_notes(*flow.fan_in, nullptr); },
         kNotesList, IDOK},
        {"sources of a junction", [&] { return edit_element_sources(*flow.fan_in, nullptr); }, 0,
         0},
        {"sources of a diagram", [&] { return edit_element_sources(*flow.flow, nullptr); },
         kNotesList, IDOK},
        {"notes of a link", [&] { return edit_element_notes(*flow.links[0], nullptr); }, 0, 0},
        {"elaboration of a state",
         [&] {
             // The state lives just for this call, which is enough because the editor function
             // returns before the lambda ends.
             auto state = make_state("Idle");
             return edit_element_elaboration(*state, nullptr);
         },
         0, 0},
        {"elaboration left unchanged",
         [&] { return edit_element_elaboration(*flow.fan_out, nullptr); }, 353, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int result = -1;
        const std::vector<int> ran = dialogs_during(row.op, row.dialog, kDone, result);
        EXPECT_EQ(ran, row.dialog == 0 ? std::vector<int>{} : std::vector<int>{row.dialog});
        EXPECT_EQ(result, row.result);
    }

    // The text is saved through the first use and then looked for through the third; finding it
    // there shows that both reach the description of the one process.
    driver.script(kDescription, [](Dialog_Player& p) {
        p.type(Edit_Glossary_Dialog::kTextId, "Shared text");
        p.click(IDOK);
    });
    EXPECT_EQ(edit_element_description(*flow.uses[0], nullptr), 1);
    driver.script(kDescription, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetDlgItemText(Edit_Glossary_Dialog::kTextId), "Shared text");
        p.click(IDCANCEL);
    });
    // Cancelling answers 0, and the text saved earlier must survive it.
    EXPECT_EQ(edit_element_description(*flow.uses[2], nullptr), 0);
    Qx_Ref<Qx_Glossary> description = flow.uob->description();
    EXPECT_EQ(description->text(), "Shared text");
}

// The elaboration editor is titled by its owner, and its change flag becomes the result.
TEST_F(Dispatcher, elaborations_are_titled_by_their_owner) {
    Fan_Flow flow(*project);
    auto object = make_object("Drill");
    // Puts a constraint into the project so that the selection dialog below has an entry at index
    // 0 to pick.
    auto limit = make_constraint("Limit");
    struct Row {
        const char* name;
        Qx_Component* element;
        const char* caption;
    };
    // A use is titled by its process's name, a junction or link by its kind and label, and a
    // diagram or object by its own name.
    const Row rows[] = {
        {"process use", flow.uses[1].get(), "Edit Elaboration for: Work"},
        {"junction", flow.fan_in.get(), "Edit Elaboration for: Junction J2"},
        {"link", flow.links[0].get(), "Edit Elaboration for: Link L1"},
        {"diagram", flow.flow.get(), "Edit Elaboration for: Main"},
        {"object", object.get(), "Edit Elaboration for: Drill"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        driver.script(353, [&row](Dialog_Player& p) {
            EXPECT_EQ(p.dialog().GetCaption(), row.caption);
            // This click opens the selection dialog inside the elaboration editor, so its script
            // runs before the next click here. Both scripts therefore have to be registered before
            // the editor is started.
            p.click(993); // add a constraint: a change
            p.click(kDone);
        });
        driver.script(Select_Pool_Item_Dialog::kResourceId, [](Dialog_Player& p) {
            p.select(Select_Pool_Item_Dialog::kListId, 0);
            p.click(IDOK);
        });
        // The result is 1 although kDone closed the editor, as in the unchanged case that gives 0;
        // the added constraint makes the difference.
        EXPECT_EQ(edit_element_elaboration(*row.element, nullptr), 1);
    }
}

// Opened for one of the object's uses, the object editor's Elaboration is the object's own.
TEST_F(Dispatcher, the_object_editor_edits_the_objects_own_elaboration) {
    Fan_Flow flow(*project);
    auto object = make_object("Drill");
    Qx_Ref<Qx3_Elab> uob_elaboration = flow.uob->elaboration();
    // The use hangs on the process's elaboration, so there are two elaborations that could be
    // opened by mistake: that one and the object's own. The caption check tells them apart.
    Qx_Ref<Qx3_Object_Use> use = project->load_object_use(uob_elaboration->add_object(*object));
    driver.script(353, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Edit Elaboration for: Drill");
        p.click(kDone);
    });
    driver.script(355, [](Dialog_Player& p) {
        // Opens the elaboration editor from within the object editor. Its script, registered above
        // under 353, runs to its end before IDCANCEL is clicked.
        p.click(328);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(edit_component_by_class(*use, nullptr), 0);
    Qx_Ref<Qx3_Elab> own = object->elaboration();
    // The owner id confirms that the elaboration belongs to the object and not to the process that
    // uses it.
    EXPECT_EQ(own->owner_id(), object->id());
}

TEST_F(Dispatcher, summary_captions_follow_kind_and_level) {
    Fan_Flow flow(*project);
    Qx_Ref<Qx3_OSTN> ostn = project->create_ostn("Life");
    EXPECT_EQ(diagram_summary_caption(*flow.flow), "Scenario Summary");
    EXPECT_EQ(diagram_summary_caption(*ostn), "OSTN Summary");
    // A parent use id other than 0 is what turns a summary into a decomposition summary, for both
    // kinds of diagram.
    flow.flow->set_parent_use_id(flow.uses[0]->id());
    ostn->set_parent_use_id(flow.uses[0]->id());
    EXPECT_EQ(diagram_summary_caption(*flow.flow), "Process Decomposition Summary");
    EXPECT_EQ(diagram_summary_caption(*ostn), "OSTN Decomposition Summary");
    // Puts both diagrams back at the top level, so neither is left below a use when the test ends.
    flow.flow->set_parent_use_id(0);
    ostn->set_parent_use_id(0);
}

} // namespace
