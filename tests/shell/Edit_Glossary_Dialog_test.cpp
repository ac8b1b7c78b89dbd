/*
 * Runs the editors for descriptive texts, pool items and properties with scripted input, and
 * checks the stored objects and the editor's return value. That value is true when OK stored a
 * change and false after Cancel, after OK with nothing edited, or when no editor could be opened.
 * Scripts are queued by dialog resource id before the editor is called, and several for the same
 * id are used in the order they were queued. Some changes, such as notes and new property types,
 * are stored at once by a sub-dialog and outlast a Cancel of the editor around it.
 */
#include "shell/Edit_Glossary_Dialog.h"

#include "model/Qx_Constraint.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Info_Base.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Source.h"
#include "model/Qx_Virtual_Property.h"
#include "model/W_TList.h"
#include "shell/Edit_Property_Dialog.h"
#include "tests/shell/Pool_Test_Support.h"

#include <string>
#include <vector>

namespace {

using G = Edit_Glossary_Dialog;
using P = Edit_Pool_Item_Dialog;

// Adds shortcuts for making a glossary and for opening the text editor on it, while the test keeps
// a reference to read the text back.
class Editors : public Pool_Dialog_Test {
protected:
    Qx_Ref<Qx_Glossary> glossary_with(const char* text) {
        Qx_Ref<Qx_Glossary> glossary = project->create_glossary();
        glossary->replace_text(text);
        return glossary;
    }
    // The glossary handed to the editor with a reference of its own, as callers do.
    bool edit_text(const Qx_Ref<Qx_Glossary>& glossary, unsigned caption_id) {
        return edit_descriptive_text(project->load_glossary(glossary->id()), caption_id, nullptr);
    }
};

TEST_F(Editors, descriptive_text_stores_only_an_edited_text) {
    auto glossary = glossary_with("Old");
    driver.script(G::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Descriptive Text");
        EXPECT_EQ(p.dialog().GetDlgItemText(G::kTextId), "Old");
        // The limit on the length of a text, read from the edit control itself.
        EXPECT_EQ(p.dialog().edit(G::kTextId)->GetLimit(), 24576);
        p.click(IDOK);
    });
    // OK on an untouched text counts as no change, so the result is false. Caption id 0 gives the
    // default caption "Descriptive Text", while 7020 below gives "Description".
    EXPECT_FALSE(edit_text(glossary, 0));
    EXPECT_EQ(glossary->text(), "Old");

    driver.script(G::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Description");
        p.type(G::kTextId, "New");
        p.click(IDOK);
    });
    EXPECT_TRUE(edit_text(glossary, 7020));
    EXPECT_EQ(glossary->text(), "New");
    // A null glossary returns false without opening a dialog, so no script is queued for it.
    EXPECT_FALSE(edit_descriptive_text(nullptr, 0, nullptr));
}

TEST_F(Editors, cancel_asks_before_dropping_an_edited_text) {
    auto glossary = glossary_with("Old");
    driver.script(G::kResourceId, [](Dialog_Player& p) {
        // The question appears only once the text has been edited; other tests here cancel an
        // untouched text without being asked.
        p.type(G::kTextId, "Typed");
        // No returns to the dialog with the edit still there, so the second Cancel asks again, and
        // Yes then closes it.
        p.expect_message("Abandon editing changes?", IDNO);
        p.click(IDCANCEL);
        EXPECT_FALSE(p.dialog().IsEnded());
        p.expect_message("Abandon editing changes?", IDYES);
        p.click(IDCANCEL);
    });
    EXPECT_FALSE(edit_text(glossary, 0));
    EXPECT_EQ(glossary->text(), "Old");
}

TEST_F(Editors, pool_item_editor_ok_rules) {
    // Two sources, so that the last step can rename one to a name the other already has.
    auto manual = add(project->source_pool(), "Manual");
    (void)add(project->source_pool(), "Map");
    {
        Qx_Ref<Qx_Glossary> text = manual->description();
        text->replace_text("Kept");
    }
    driver.script(P::kWithoutSources, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Edit Source");
        EXPECT_EQ(p.dialog().GetDlgItemText(P::kNameId), "Manual");
        // This template has no Sources button, so looking it up gives null.
        EXPECT_EQ(p.dialog().button(P::kSourcesId), nullptr);
        p.click(IDOK); // nothing changed
    });
    EXPECT_FALSE(edit_source(*manual, nullptr));

    driver.script(P::kWithoutSources, [](Dialog_Player& p) {
        p.type(P::kCreatorId, "Ann");
        p.click(IDOK);
    });
    EXPECT_TRUE(edit_source(*manual, nullptr));
    EXPECT_EQ(manual->creator(), "Ann");
    // This reference is held through the next edit. It shows "Kept" after only the creator was
    // changed, and "Changed" later, so the editor rewrites the existing glossary and does not
    // replace it.
    Qx_Ref<Qx_Glossary> text = manual->find_description();
    EXPECT_EQ(text->text(), "Kept");

    driver.script(P::kWithoutSources, [](Dialog_Player& p) {
        p.type(P::kNameId, "");
        p.expect_message("Name field cannot be empty.", IDOK);
        p.click(IDOK);
        EXPECT_FALSE(p.dialog().IsEnded());
        p.type(P::kNameId, "Map"); // another source's name is accepted here
        // The description field has the same control id as the text field of the glossary editor.
        p.type(G::kTextId, "Changed");
        p.click(IDOK);
    });
    EXPECT_TRUE(edit_source(*manual, nullptr));
    EXPECT_EQ(manual->name(), "Map");
    EXPECT_EQ(text->text(), "Changed");
}

TEST_F(Editors, notes_of_an_item_change_at_once) {
    // The dialogs nest three deep: the item editor opens the note list, 262, and its button 118
    // opens the picker, 261. The picker's OK puts Remark into the list, 123 closes the list, and
    // the item editor is then cancelled.
    auto gap = add(project->unknown_pool(), "Gap");
    (void)add(project->note_pool(), "Remark");
    driver.script(P::kWithSources, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Edit Unknown");
        p.click(P::kNotesId);
        p.click(IDCANCEL);
    });
    driver.script(262, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Edit Note List");
        p.click(118);
        EXPECT_EQ(list_lines(p.dialog(), 111), std::vector<std::string>{"Remark"});
        p.click(123);
    });
    driver.script(261, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Notes");
        p.select(111, 0);
        p.click(IDOK);
    });
    // False because the editor was cancelled, yet the note picked inside it remains attached to
    // the item.
    EXPECT_FALSE(edit_unknown(*gap, nullptr));
    EXPECT_EQ(gap->note_ids().used(), 1);
}

TEST_F(Editors, generic_components_reach_their_editor) {
    Qx_Ref<Qx_Property> property = project->create_property("Weight");
    Qx_Ref<Qx_Property_Use> use = project->create_property_use("Weight");
    // Links the occurrence to its property. An occurrence without this link is refused with a
    // message and gets no editor.
    use->set_property_id(property->id());
    auto glossary = glossary_with("Text");
    Qx_Ref<Qx_Constraint> constraint = project->create_constraint("Limit");
    auto source = add(project->source_pool(), "S");
    auto note = add(project->note_pool(), "N");
    auto unknown = add(project->unknown_pool(), "U");
    // Holds plain pointers; the references declared above keep the components alive through the
    // loop.
    struct Case {
        const char* name;
        Qx_Component* component;
        int dialog;
        const char* caption;
    };
    // Sources and notes share the template without a Sources button, 253, while unknowns use 252,
    // which has one. A property and its occurrence share 255 and differ only in the caption.
    const Case cases[] = {
        {"property", property.get(), 255, "Edit Property"},
        {"source", source.get(), 253, "Edit Source"},
        {"note", note.get(), 253, "Edit Note"},
        {"unknown", unknown.get(), 252, "Edit Unknown"},
        {"occurrence", use.get(), 255, "Edit Property Occurrence"},
        {"glossary", glossary.get(), 251, "Description"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver.script(c.dialog, [&c](Dialog_Player& p) {
            EXPECT_EQ(p.dialog().GetCaption(), c.caption);
            p.click(IDCANCEL);
        });
        EXPECT_FALSE(edit_generic_component(*c.component, nullptr));
    }
    // A constraint has no editor: the call returns false, and the count below stays at the six
    // dialogs of the table.
    EXPECT_FALSE(edit_generic_component(*constraint, nullptr));
    EXPECT_EQ(driver.dialogs_run().size(), std::size(cases));
}

// --- the property editor

using E = Edit_Property_Dialog;

class Property_Editor : public Pool_Dialog_Test {
protected:
    // Without a type the property is left as created. With one, the type is set on a definition
    // made from the property and then written to the project, so that an editor opened later finds
    // it.
    Qx_Ref<Qx_Property> property(const char* name, const char* type = nullptr) {
        Qx_Ref<Qx_Property> made = project->create_property(name);
        if (type != nullptr) {
            auto definition = make_virtual_property(*made);
            definition->set_type(type);
            definition->write_to_project(*project);
        }
        return made;
    }
    // Reads the project's type list in stored order. Each item is copied into a string, so the
    // result stays valid after the list is released.
    std::vector<std::string> stored_types() {
        std::vector<std::string> names;
        auto types = property_types(*project);
        for (W_TNode<char>* node = types->head(); node != nullptr; node = node->next) {
            names.push_back(node->item);
        }
        return names;
    }
    // The combo box entries by index, so a position in the result is also the selection index that
    // tests compare.
    static std::vector<std::string> offered(Dialog_Player& p) {
        std::vector<std::string> names;
        TComboBox* list = p.dialog().combo_box(E::kTypeListId);
        for (int i = 0; i < list->GetCount(); ++i) {
            names.push_back(list->GetString(i));
        }
        return names;
    }
};

TEST_F(Property_Editor, the_first_use_stores_the_four_types) {
    auto weight = property("Weight");
    driver.script(E::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(offered(p), (std::vector<std::string>{"Integer", "Real", "String", "Boolean"}));
        EXPECT_EQ(p.dialog().combo_box(E::kTypeListId)->GetSelIndex(), 0);
        p.click(IDCANCEL);
    });
    // The editor was cancelled, but opening it had already stored the four types in a project that
    // had none.
    EXPECT_FALSE(edit_property(*weight, nullptr, nullptr));
    EXPECT_EQ(stored_types(), (std::vector<std::string>{"Integer", "Real", "String", "Boolean"}));
}

TEST_F(Property_Editor, new_types_are_trimmed_and_matched_without_case) {
    auto weight = property("Weight", "Real");
    driver.script(E::kResourceId, [](Dialog_Player& p) {
        // Real is the second of the four types, hence index 1.
        EXPECT_EQ(p.dialog().combo_box(E::kTypeListId)->GetSelIndex(), 1);
        p.click(E::kDefineTypeId);
        // "  Cost  " loses its blanks, matches no known type and is appended as the fifth, at
        // index 4.
        EXPECT_EQ(offered(p).back(), "Cost");
        EXPECT_EQ(p.dialog().combo_box(E::kTypeListId)->GetSelIndex(), 4);
        p.click(E::kDefineTypeId);
        // " string" becomes "string" and matches String, so nothing is added and the existing
        // entry at index 2 is selected.
        EXPECT_EQ(offered(p).size(), 5U);
        EXPECT_EQ(p.dialog().combo_box(E::kTypeListId)->GetSelIndex(), 2);
        p.click(IDCANCEL);
    });
    driver.script(282, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Create Property Type");
        p.type(105, "  Cost  ");
        p.click(IDOK);
    });
    // Used by the second click on Define Type, as it was queued second for the same id.
    driver.script(282, [](Dialog_Player& p) {
        p.type(105, " string");
        p.click(IDOK);
    });
    EXPECT_FALSE(edit_property(*weight, nullptr, nullptr));
    // Cost stays in the project although the property editor was cancelled.
    EXPECT_EQ(stored_types(),
              (std::vector<std::string>{"Integer", "Real", "String", "Boolean", "Cost"}));
}

TEST_F(Property_Editor, an_unknown_type_shows_the_first_and_ok_without_edits_stores_nothing) {
    auto weight = property("Weight", "Weird");
    driver.script(E::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().combo_box(E::kTypeListId)->GetSelIndex(), 0);
        p.click(IDOK);
    });
    EXPECT_FALSE(edit_property(*weight, nullptr, nullptr));
    // Index 0 was only shown, not chosen: OK must not turn Weird into Integer.
    EXPECT_EQ(make_virtual_property(*weight)->type(), "Weird");
}

TEST_F(Property_Editor, ok_stores_the_fields_and_an_empty_name_is_refused) {
    auto weight = property("Weight", "Real");
    driver.script(E::kResourceId, [](Dialog_Player& p) {
        p.type(E::kNameId, "");
        p.expect_message("Name field cannot be empty.", IDOK);
        p.click(IDOK);
        // The refused OK left the dialog open, so the same script can go on with a valid name.
        p.type(E::kNameId, "Mass");
        p.select_combo(E::kTypeListId, 2);
        p.type(E::kValueId, " 12 ");
        p.type(E::kDescriptionId, "In kg");
        p.click(IDOK);
    });
    EXPECT_TRUE(edit_property(*weight, nullptr, nullptr));
    // Made after the edit, so it reads what was stored. Index 2 became String, and " 12 " lost its
    // blanks.
    auto definition = make_virtual_property(*weight);
    EXPECT_EQ(weight->name(), "Mass");
    EXPECT_EQ(definition->type(), "String");
    EXPECT_EQ(definition->value(), "12");
    EXPECT_EQ(definition->description(), "In kg");
}

TEST_F(Property_Editor, a_hidden_property_is_read_only) {
    // The property counts as hidden without further set-up here; only its name sets it apart from
    // the others.
    auto hidden = property("@Simulation Information");
    driver.script(E::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(offered(p), std::vector<std::string>{"System-Defined"});
        for (int id : {E::kNameId, E::kCreatorId, E::kValueId, E::kDescriptionId, E::kTypeListId,
                       E::kDefineTypeId, E::kNotesId, E::kSourcesId, 106, 110}) {
            EXPECT_FALSE(p.dialog().control(id)->IsWindowEnabled()) << id;
        }
        // With each listed control disabled there is nothing to edit, so OK reports no change.
        p.click(IDOK);
    });
    EXPECT_FALSE(edit_property(*hidden, nullptr, nullptr));
    // Opening a hidden property does not store the four basic types, unlike the first opening of
    // an ordinary one.
    EXPECT_TRUE(stored_types().empty());
}

TEST_F(Property_Editor, occurrences_show_their_own_value) {
    auto weight = property("Weight", "Real");
    auto holder = add(project->source_pool(), "Holder");
    Qx_Ref<Qx_Property_Use> use = holder->find_or_add_use_for(weight.get());
    driver.script(E::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Edit Property Occurrence");
        p.type(E::kValueId, "7");
        p.click(IDOK);
    });
    EXPECT_TRUE(edit_property_use(*use, nullptr));
    // The value is read through the occurrence, which is where the editor put it.
    EXPECT_EQ(use->to_virtual_property()->value(), "7");

    // Not linked to a property, so only the message box appears. It is announced on the driver
    // itself because no dialog script runs.
    Qx_Ref<Qx_Property_Use> free_use = project->create_property_use("Free");
    driver.expect_message("System-defined properties cannot be edited.", IDOK);
    EXPECT_FALSE(edit_property_use(*free_use, nullptr));
}

// Saves one picture of each editor. The dialogs are cancelled unedited, so no question about
// dropped changes comes up and each call returns false.
TEST_F(Property_Editor, pictures) {
    auto weight = property("Weight", "Real");
    Qx_Ref<Qx_Glossary> glossary = project->create_glossary();
    driver.script(E::kResourceId, [](Dialog_Player& p) {
        save_dialog_picture(p.dialog(), "Edit_Property_Dialog.png");
        p.click(IDCANCEL);
    });
    EXPECT_FALSE(edit_property(*weight, nullptr, nullptr));
    driver.script(P::kWithSources, [](Dialog_Player& p) {
        save_dialog_picture(p.dialog(), "Edit_Pool_Item_Dialog.png");
        p.click(IDCANCEL);
    });
    auto gap = add(project->unknown_pool(), "Gap");
    EXPECT_FALSE(edit_unknown(*gap, nullptr));
    driver.script(G::kResourceId, [](Dialog_Player& p) {
        save_dialog_picture(p.dialog(), "Edit_Glossary_Dialog.png");
        p.click(IDCANCEL);
    });
    // Gives the test's own reference to the editor, so the glossary must not be used after this
    // line.
    EXPECT_FALSE(edit_descriptive_text(std::move(glossary), 0, nullptr));
}

} // namespace
