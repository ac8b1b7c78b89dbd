/*
 * Drives the process, object and state editors with scripted input and checks both the call's
 * answer and the stored element. A test first registers steps under a dialog's resource id; they
 * run when the edit call opens that dialog, and a click inside them may open a further dialog with
 * steps of its own. The edit calls answer 1 when OK stored changed fields and 0 otherwise.
 * Behaviour common to the three editors is looped over a table built by the fixture.
 */
#include "dialogs/Element_Editor_Dialog.h"

#include "costing/ui/Cost_Entry_Dialogs.h"
#include "dialogs/Edit_Elab_Dialog.h"
#include "dialogs/Edit_Object_Dialog.h"
#include "dialogs/Edit_State_Dialog.h"
#include "dialogs/Edit_UOB_Dialog.h"
#include "dialogs/Select_Objects_Dialog.h"
#include "dialogs/Sim_Process_Dialogs.h"
#include "idef3/Qx3_Elab.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Property_Use.h"
#include "shell/Add_Properties_Dialog.h"
#include "simulation/ui/Sim_Object_Dialogs.h"
#include "tests/dialogs/Element_Editor_Test_Support.h"

#include <functional>
#include <string>

namespace {

using E = Element_Editor_Dialog;

// Sets the name limit of a project, which only the project and its readers may do: an IDEF3
// project keeps 50, but the editors must follow whatever the project says.
struct Name_Limit : Qx3_Project {
    // A protected member can be named only through the derived class, but the resulting pointer
    // has the type of the base that declares it. It therefore works on a plain Qx_Project, and no
    // Name_Limit object is needed.
    static void set(Qx_Project& project, int limit) {
        (project.*(&Name_Limit::set_max_name_length))(limit);
    }
};

class Element_Editors : public Element_Editor_Test {
protected:
    // The three editors of the frame, each on a fresh pool item of its own.
    struct Editor {
        const char* name;
        int dialog;
        // Every maker names its element Drill, which the first test relies on. The typed reference
        // is turned into a pool item reference so that one function type fits all rows.
        std::function<Qx_Ref<Qx_Pool_Item>()> make;
        // The static_cast inside is right only for an item from the same row's make, so the two
        // must be used as a pair.
        std::function<int(Qx_Pool_Item&)> edit;
    };
    std::vector<Editor> editors() {
        return {
            {"process", Edit_UOB_Dialog::kResourceId,
             [this] { return Qx_Ref<Qx_Pool_Item>::adopt(make_uob("Drill").take()); },
             [](Qx_Pool_Item& item) { return edit_process(static_cast<Qx3_UOB&>(item), nullptr); }},
            {"object", Edit_Object_Dialog::kResourceId,
             [this] { return Qx_Ref<Qx_Pool_Item>::adopt(make_object("Drill").take()); },
             [](Qx_Pool_Item& item) {
                 return edit_object(static_cast<Qx3_Object&>(item), nullptr, nullptr);
             }},
            {"state", Edit_State_Dialog::kResourceId,
             [this] { return Qx_Ref<Qx_Pool_Item>::adopt(make_state("Drill").take()); },
             [](Qx_Pool_Item& item) {
                 return edit_state(static_cast<Qx3_State&>(item), nullptr, nullptr);
             }},
        };
    }
};

// Three rounds on one item: OK without a change answers 0, a new creator answers 1, and an empty
// name is refused and then cancelled, answering 0. The values left by one round are the starting
// point of the next.
TEST_F(Element_Editors, ok_ends_with_ok_only_after_a_real_change) {
    for (const Editor& editor : editors()) {
        SCOPED_TRACE(editor.name);
        auto item = editor.make();
        item->set_creator("Ann");

        driver.script(editor.dialog, [](Dialog_Player& p) {
            EXPECT_EQ(p.dialog().GetDlgItemText(E::kNameId), "Drill");
            EXPECT_EQ(p.dialog().GetDlgItemText(E::kCreatorId), "Ann");
            p.type(E::kNameId, "Drill"); // typed again, but the same text
            p.click(IDOK);
            // OK was clicked, yet the dialog ends with IDCANCEL because the fields equal what the
            // item holds, and the edit call answers 0 to match.
            EXPECT_EQ(p.dialog().Result(), IDCANCEL);
        });
        EXPECT_EQ(editor.edit(*item), 0);

        driver.script(editor.dialog, [](Dialog_Player& p) {
            p.type(E::kCreatorId, "Bob");
            p.click(IDOK);
            EXPECT_EQ(p.dialog().Result(), IDOK);
        });
        EXPECT_EQ(editor.edit(*item), 1);
        EXPECT_EQ(item->creator(), "Bob");
        EXPECT_EQ(item->name(), "Drill");

        driver.script(editor.dialog, [](Dialog_Player& p) {
            p.type(E::kNameId, "");
            // The message has to be announced before the click that raises it, together with the
            // button that will answer it.
            p.expect_message("Name field cannot be empty.", IDOK);
            p.click(IDOK);
            EXPECT_FALSE(p.dialog().IsEnded());
            // Typed only to be thrown away: the creator stays Bob after Cancel, and the name stays
            // Drill although its field was empty at the refused OK.
            p.type(E::kCreatorId, "Cy");
            p.click(IDCANCEL);
        });
        EXPECT_EQ(editor.edit(*item), 0);
        EXPECT_EQ(item->name(), "Drill");
        EXPECT_EQ(item->creator(), "Bob");
    }
}

// The name edit takes what the project's names hold and OK reads the whole entry.
TEST_F(Element_Editors, a_long_name_is_stored_whole_where_the_project_allows_it) {
    // 120 lies between the two limits used here: it fits whole under 255 and is cut to 50
    // characters under the project's usual limit.
    const std::string long_name(120, 'n');
    Name_Limit::set(*project, 255);
    for (const Editor& editor : editors()) {
        SCOPED_TRACE(editor.name);
        auto item = editor.make();
        driver.script(editor.dialog, [&long_name](Dialog_Player& p) {
            EXPECT_EQ(p.dialog().edit(E::kNameId)->GetLimit(), 255);
            p.type(E::kNameId, long_name.c_str());
            p.click(IDOK);
        });
        EXPECT_EQ(editor.edit(*item), 1);
        EXPECT_EQ(item->name(), long_name);
        Name_Limit::set(*project, 50); // the record of an IDEF3 project keeps 50 of them
        item.reset();
        Name_Limit::set(*project, 255);
    }
    Name_Limit::set(*project, 50);
    auto item = make_uob("Short");
    // With the limit back at 50 before the dialog opens, 120 typed characters end as 50, still a
    // change from Short, so the edit answers 1.
    driver.script(Edit_UOB_Dialog::kResourceId, [&long_name](Dialog_Player& p) {
        p.type(E::kNameId, long_name.c_str());
        p.click(IDOK);
    });
    EXPECT_EQ(edit_process(*item, nullptr), 1);
    EXPECT_EQ(item->name(), std::string(50, 'n'));
}

// On a use the simulation and cost buttons act on the use. Sim. Info opens the use's process
// simulation information, Analysis its cost.
TEST_F(Element_Editors, the_process_editor_on_a_use_opens_the_use_simulation_and_cost) {
    Fan_Flow flow(*project);
    // Set on the pool process, not on the use: the editor opened on the use shows an empty field
    // all the same.
    flow.uob->set_idef0_ref("A0");
    driver.script(Edit_UOB_Dialog::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_EQ(d.GetCaption(), "Edit Process");
        EXPECT_EQ(d.GetDlgItemText(Edit_UOB_Dialog::kNumberId), "1");
        EXPECT_EQ(d.GetDlgItemText(Edit_UOB_Dialog::kIdef0Id), "");
        EXPECT_EQ(d.edit(Edit_UOB_Dialog::kIdef0Id)->GetLimit(), 15);
        EXPECT_TRUE(d.button(Edit_UOB_Dialog::kSimInfoId)->IsWindowEnabled());
        EXPECT_TRUE(d.button(Edit_UOB_Dialog::kAnalysisId)->IsWindowEnabled());
        EXPECT_TRUE(d.button(Edit_UOB_Dialog::kDecompsId)->IsWindowEnabled());
        EXPECT_TRUE(d.button(Edit_UOB_Dialog::kElaborationId)->IsWindowEnabled());
        save_dialog_picture(d, "edit_process_on_use.png");
        // Each click opens a dialog that runs its own steps, registered below, before the next
        // line here goes on. Registering them after this script is fine, since nothing runs until
        // edit_uob_use is called.
        p.click(Edit_UOB_Dialog::kSimInfoId);
        p.click(Edit_UOB_Dialog::kAnalysisId);
        p.click(IDCANCEL);
    });
    driver.script(UOB_Sim_Info_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_NE(p.dialog().GetCaption().find("Sim. Info For:"), std::string::npos);
        p.click(IDCANCEL);
    });
    driver.script(Process_Cost_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Process-Occurrence Cost / Value");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(edit_uob_use(*flow.uses[0], nullptr), 0);
}

// An elaboration changed in the editor of a used pool process offers to copy it to the uses;
// Cancel keeps the editor open with the fields of that press already written.
TEST_F(Element_Editors, a_changed_process_elaboration_is_offered_to_the_uses) {
    Fan_Flow flow(*project);
    auto object = make_object("Saw");
    const std::string question =
        "The elaboration has changed.  Replace the elaborations of all occurrences of this "
        "process with this new elaboration?";
    driver.script(Edit_Elab_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Edit Elaboration for: Work");
        p.click(Edit_Elab_Dialog::kAddObjectId);
        p.click(Edit_Elab_Dialog::kDoneId);
    });
    driver.script(Select_Objects_Dialog::kResourceId, [](Dialog_Player& p) {
        p.select(Select_Objects_Dialog::kListId, 0);
        p.click(IDOK);
    });
    driver.script(Edit_UOB_Dialog::kResourceId, [&](Dialog_Player& p) {
        p.click(Edit_UOB_Dialog::kElaborationId);
        p.type(E::kNameId, "Cut");
        p.expect_message(question, IDCANCEL);
        p.click(IDOK);
        EXPECT_FALSE(p.dialog().IsEnded());
        // The first answer left the matter open, so another OK asks again; Yes now copies the new
        // elaboration to the uses and lets the dialog end.
        p.expect_message(question, IDYES);
        p.click(IDOK);
    });
    EXPECT_EQ(edit_process(*flow.uob, nullptr), 1);
    EXPECT_EQ(flow.uob->name(), "Cut");
    for (const auto& use : flow.uses) {
        Qx_Ref<Qx3_Elab> elaboration = use->elaboration();
        EXPECT_TRUE(elaboration->has_object(*object));
    }

    // Through a use nothing is asked.
    driver.script(Edit_Elab_Dialog::kResourceId, [](Dialog_Player& p) {
        p.select(Edit_Elab_Dialog::kObjectsId, 0);
        p.click(Edit_Elab_Dialog::kRemoveObjectId);
        p.click(Edit_Elab_Dialog::kDoneId);
    });
    driver.script(Edit_UOB_Dialog::kResourceId, [](Dialog_Player& p) {
        p.click(Edit_UOB_Dialog::kElaborationId);
        p.click(IDOK);
    });
    // The answer is 0 although an object was taken out in the elaboration dialog: that dialog
    // keeps its own changes, and no field of this editor changed.
    EXPECT_EQ(edit_uob_use(*flow.uses[0], nullptr), 0);
}

// make_object gives kind 7 by default, which the editor shows as Location. Two rounds follow, one
// changing the kind and one the role.
TEST_F(Element_Editors, the_object_editor_stores_role_and_kind_chosen) {
    auto object = make_object("Drill");
    driver.script(Edit_Object_Dialog::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_EQ(d.combo_box(Edit_Object_Dialog::kRoleId)->GetText(), "Agent");
        EXPECT_EQ(d.combo_box(Edit_Object_Dialog::kKindId)->GetText(), "Location");
        EXPECT_EQ(d.combo_box(Edit_Object_Dialog::kRoleId)->GetCount(), 5);
        EXPECT_EQ(d.combo_box(Edit_Object_Dialog::kKindId)->GetCount(), 6);
        EXPECT_TRUE(d.button(Edit_Object_Dialog::kSimInfoId)->IsWindowEnabled());
        save_dialog_picture(d, "edit_object.png");
        p.select_combo(Edit_Object_Dialog::kKindId, 3);
        // The simulation dialog follows the kind chosen on screen: a queue.
        p.click(Edit_Object_Dialog::kSimInfoId);
        p.click(IDOK);
    });
    driver.script(Sim_Queue_Dialog::kResourceId, [](Dialog_Player& p) { p.click(IDCANCEL); });
    EXPECT_EQ(edit_object(*object, nullptr, nullptr), 1);
    EXPECT_EQ(object->object_kind(), 9);
    EXPECT_EQ(object->role(), 0);

    driver.script(Edit_Object_Dialog::kResourceId, [](Dialog_Player& p) {
        p.select_combo(Edit_Object_Dialog::kRoleId, 4);
        p.click(IDOK);
    });
    EXPECT_EQ(edit_object(*object, nullptr, nullptr), 1);
    EXPECT_EQ(object->role(), 4);
}

// Properties edited through one use reach the object and the other uses, not back the use.
TEST_F(Element_Editors, object_properties_spread_over_the_uses) {
    Fan_Flow flow(*project);
    auto object = make_object("Drill");
    std::vector<Qx_Ref<Qx3_Object_Use>> uses;
    for (int i = 0; i < 3; ++i) {
        Qx_Ref<Qx3_Elab> elaboration = flow.uses[static_cast<std::size_t>(i)]->elaboration();
        uses.push_back(project->load_object_use(elaboration->add_object(*object)));
    }
    Qx_Ref<Qx_Property> property = project->create_property("Weight");
    driver.script(Add_Properties_Dialog::kResourceId, [](Dialog_Player& p) {
        p.click(Add_Properties_Dialog::kAddId);
        p.click(Add_Properties_Dialog::kDoneId);
    });
    driver.script(Select_Pool_Item_Dialog::kResourceId, [](Dialog_Player& p) {
        p.select(Select_Pool_Item_Dialog::kListId, 0);
        p.click(IDOK);
    });
    driver.script(Edit_Object_Dialog::kResourceId, [](Dialog_Player& p) {
        // Opens a chain: the properties dialog, whose Add opens the selection dialog. The editor
        // must be enabled again once both are closed.
        p.click(Edit_Object_Dialog::kPropertiesId);
        EXPECT_TRUE(p.dialog().IsWindowEnabled());
        p.click(IDCANCEL);
    });
    // The editor is cancelled and answers 0, yet the properties stay, so they do not depend on
    // this editor's OK.
    EXPECT_EQ(edit_object_use(*uses[1], nullptr), 0);
    const auto carries_weight = [](Qx_Property_Mixin& part) {
        auto list = part.property_uses();
        // A count of exactly 1 also catches the edited use getting the property a second time when
        // it is spread.
        return list->count() == 1 && list->item_at(0)->name_text() == "Weight";
    };
    EXPECT_TRUE(carries_weight(*object));
    for (const auto& use : uses) {
        EXPECT_TRUE(carries_weight(*use));
    }
}

} // namespace
