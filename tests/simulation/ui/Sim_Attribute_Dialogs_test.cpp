/*
 * Checks the two dialogs for entity attributes: one edits the list of attributes an entity
 * defines, the other sets the values that variable attributes take where the entity is used in a
 * process. Each test builds records from a project, registers a script of user steps, runs the
 * dialog, and then compares the records in memory or the text stored in the project. A script has
 * to be registered before its dialog runs, and an expected message before the click that raises
 * it. Attributes seeded directly into a record skip the checks that the dialog makes.
 */
#include "simulation/ui/Sim_Attribute_Dialogs.h"

#include "shell/Qx_Ui_Helpers.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Machine.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "tests/simulation/ui/Sim_Dialog_Fixture.h"

namespace {

using namespace sim_dialog_test;

constexpr const char* empty_text = "Edit fields cannot be empty.";
constexpr const char* conflict_text = "An attribute with this name is already defined with a "
                                      "different type. Rename the attribute or change its type.";
constexpr const char* invalid_text = "Attribute value is invalid.";
constexpr const char* no_selection_text = "No item selected.";
constexpr const char* kind_question =
    "Witness requires that all entity attributes be of the same type (fixed or variable).  Do "
    "you wish to change the type of all attributes?";
constexpr const char* no_type_text = "Choose the attribute's value type first.";
// An entry's position in the type list is also the value type that gets stored: choosing entry 3
// gives an attribute of type 3.
constexpr int integer_entry = 0;
constexpr int real_entry = 1;
constexpr int string_entry = 3;

// One attribute to put into a record without the dialog. An attribute_type of 0 is fixed and 1 is
// variable.
struct Attribute_Seed {
    const char* alias;
    std::int32_t value_type;
    std::int32_t attribute_type;
    const char* initial;
};

class Attribute_Dialogs : public Sim_Dialog_Test {
protected:
    // Reads the object's record and hands it over as an entity. The cast checks nothing itself, so
    // is_a is asked first. Each call reads the project afresh, so a record obtained earlier does
    // not show later edits.
    std::unique_ptr<Sim_Entity> entity_record(Qx3_Object& object) {
        std::unique_ptr<Sim_Object> record = read_object_sim_info(object);
        EXPECT_TRUE(record && record->is_a("Sim_Entity"));
        return std::unique_ptr<Sim_Entity>(static_cast<Sim_Entity*>(record.release()));
    }
    // Appends the values as given, with no sorting or rewriting. The caller supplies the alias
    // order, and a string value needs its own quotes, as in "\"x\"", because the dialog is not
    // there to add them.
    static void add(Sim_Entity& entity, const Attribute_Seed& seed) {
        auto attribute = std::make_unique<Sim_Attribute>();
        attribute->set_alias(seed.alias);
        attribute->value_type = seed.value_type;
        attribute->attribute_type = seed.attribute_type;
        attribute->initial_value = seed.initial;
        append_owned(entity.attributes, std::move(attribute));
    }
    int run_attributes(Sim_Entity& entity) {
        auto dialog = std::make_unique<Set_Attributes_Dialog>(entity, *project, nullptr);
        // Set before the dialog runs, because the tests compare list lines in which the columns
        // are padded with blanks.
        dialog->set_char_widths(unit_widths());
        return run_and_delete_dialog(std::move(dialog));
    }
    // alias:type:attribute type:initial value of each attribute, in list order.
    static std::vector<std::string> summary(const Sim_Entity& entity) {
        std::vector<std::string> out;
        // The declaration in the condition ends the loop when next_item returns null.
        for (W_TList_Iterator<Sim_Attribute> it(entity.attributes);
             const Sim_Attribute* a = it.next_item();) {
            out.push_back(a->alias() + ":" + std::to_string(a->value_type) + ":" +
                          std::to_string(a->attribute_type) + ":" + a->initial_value);
        }
        return out;
    }
    // Only fills the three fields. The caller clicks New or Update afterwards, so that it can
    // first register the message it expects.
    static void fill(Dialog_Player& p, const char* name, int type_entry, const char* value) {
        p.type(Set_Attributes_Dialog::kNameId, name);
        p.select_combo(Set_Attributes_Dialog::kTypeId, type_entry);
        p.type(Set_Attributes_Dialog::kValueId, value);
    }
};

// New keeps the list in alias order (case ignored), rewrites values and refuses empty fields,
// names already in the entity and values that do not fit their type.
TEST_F(Attribute_Dialogs, NewAttributesAreCheckedAndKeptInOrder) {
    using D = Set_Attributes_Dialog;
    // With this target the type list has four entries, String among them; with target 0 it has
    // three.
    const Witness_Target later(2);
    std::unique_ptr<Sim_Entity> bolt = entity_record(entity("Bolt"));
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_TRUE(checked(d, D::kFixedId));
        EXPECT_EQ(d.combo_box(D::kTypeId)->GetCount(), 4);
        fill(p, "weight", real_entry, "1.5");
        p.click(D::kNewId);
        fill(p, "Size", integer_entry, "12abc");
        p.click(D::kNewId);
        fill(p, "Colour x", string_entry, "red");
        p.click(D::kNewId);
        // The attributes were entered as weight, Size, Colour x. The alias rule has turned the
        // blank into an underscore, "12abc" has been cut to its leading number, and red has gained
        // quotes.
        EXPECT_EQ(lines_of(d, D::kListId),
                  (std::vector<std::string>{"Colour_xString\"red\"", "Size   Integer12",
                                            "weight Real  1.5"}));
        struct Refusal {
            const char* name;
            int type;
            const char* value;
            std::vector<std::string> messages;
        };
        // The table also fixes the order of the checks. SIZE with an empty value reports the name
        // conflict and not the empty field, so the name is compared first, whereas an empty name
        // is reported as empty. Colour-x clashes although its type is the same, because its alias
        // becomes Colour_x. 40000 is refused although it is a number.
        const Refusal refusals[] = {
            {"SIZE", real_entry, "1", {conflict_text}},
            {"Colour-x", string_entry, "blue", {conflict_text}},
            {"Count", integer_entry, "abc", {invalid_text}},
            {"Count", integer_entry, "40000", {invalid_text}},
            {"", integer_entry, "1", {empty_text}},
            {"Count", integer_entry, "", {empty_text}},
            {"SIZE", integer_entry, "", {conflict_text}},
        };
        for (const Refusal& r : refusals) {
            SCOPED_TRACE(std::string(r.name) + "=" + r.value);
            fill(p, r.name, r.type, r.value);
            for (const std::string& m : r.messages) {
                p.expect_message(m, IDOK);
            }
            p.click(D::kNewId);
        }
        // None of the refused entries may have reached the list.
        EXPECT_EQ(d.list_box(D::kListId)->GetCount(), 3);
        p.click(IDOK);
    });
    EXPECT_EQ(run_attributes(*bolt), IDOK);
    EXPECT_EQ(summary(*bolt),
              (std::vector<std::string>{"Colour_x:3:0:\"red\"", "Size:0:0:12", "weight:1:0:1.5"}));
}

// Update replaces the selected attribute and re-sorts; a name stored with another type is
// refused, this entity's own stored attributes included; Delete removes the selection.
TEST_F(Attribute_Dialogs, UpdateAndDeleteTheSelectedAttribute) {
    using D = Set_Attributes_Dialog;
    const Witness_Target later(2);
    std::unique_ptr<Sim_Entity> stored = entity_record(entity("Gear"));
    add(*stored, {"Size", Sim_Variable::integer_value, 0, "1"});
    add(*stored, {"Tag", Sim_Variable::name_value, 0, "Bolt"});
    // The attributes must be in the project before the second record is read. The dialog then
    // edits that second record while the project still holds Size as an integer, and this stored
    // type is what the change to Real clashes with.
    stored->write_to_project(*project);
    std::unique_ptr<Sim_Entity> gear = entity_record(entity("Gear"));
    ASSERT_EQ(gear->attributes.count(), 2);
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_EQ(d.GetDlgItemText(D::kNameId), "Size");
        // Clears the selection that the dialog opens with, so that both Update and Delete have
        // nothing to work on.
        d.list_box(D::kListId)->SetSelIndex(-1);
        p.expect_message(no_selection_text, IDOK);
        p.click(D::kUpdateId);
        p.expect_message(no_selection_text, IDOK);
        p.click(D::kDeleteId);

        p.select(D::kListId, 0);
        fill(p, "Size", real_entry, "2.5");
        p.expect_message(conflict_text, IDOK);
        p.click(D::kUpdateId);
        EXPECT_EQ(d.list_box(D::kListId)->GetCount(), 2);

        p.select(D::kListId, 0);
        fill(p, "Volume", integer_entry, "0040");
        p.click(D::kUpdateId);
        // Size has become Volume, and the new order is Tag, Volume. Index 0 is still selected and
        // now stands for Tag, while the fields show the values just entered, with 0040 rewritten
        // as 40.
        EXPECT_EQ(d.list_box(D::kListId)->GetSelIndex(), 0);
        EXPECT_EQ(d.GetDlgItemText(D::kNameId), "Volume");
        EXPECT_EQ(d.GetDlgItemText(D::kValueId), "40");

        // Selecting the entry again loads Tag into the fields, so Delete removes Tag and leaves
        // Volume.
        p.select(D::kListId, 0);
        EXPECT_EQ(d.GetDlgItemText(D::kNameId), "Tag");
        p.click(D::kDeleteId);
        EXPECT_EQ(lines_of(d, D::kListId).size(), 1U);
        p.click(IDOK);
    });
    EXPECT_EQ(run_attributes(*gear), IDOK);
    EXPECT_EQ(summary(*gear), (std::vector<std::string>{"Volume:0:0:40"}));
}

// Fixed or Variable switches every attribute after Yes; No leaves attributes and buttons.
TEST_F(Attribute_Dialogs, FixedOrVariableAsksFirst) {
    using D = Set_Attributes_Dialog;
    std::unique_ptr<Sim_Entity> nut = entity_record(entity("nut"));
    add(*nut, {"A", Sim_Variable::integer_value, 0, "1"});
    add(*nut, {"B", Sim_Variable::real_value, 0, "2"});
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_TRUE(checked(d, D::kFixedId));
        // After No the click must be undone: Fixed is checked again, and the same click can ask a
        // second time.
        p.expect_message(kind_question, IDNO);
        p.click(D::kVariableId);
        EXPECT_TRUE(checked(d, D::kFixedId));
        EXPECT_FALSE(checked(d, D::kVariableId));
        p.expect_message(kind_question, IDYES);
        p.click(D::kVariableId);
        EXPECT_TRUE(checked(d, D::kVariableId));
        EXPECT_FALSE(checked(d, D::kFixedId));
        // A new attribute takes its kind from the checked button, which gives C the attribute type
        // 1 in the summary below.
        fill(p, "C", integer_entry, "3");
        p.click(D::kNewId);
        EXPECT_TRUE(checked(d, D::kVariableId));
        p.click(IDOK);
    });
    EXPECT_EQ(run_attributes(*nut), IDOK);
    EXPECT_EQ(summary(*nut), (std::vector<std::string>{"A:0:1:1", "B:1:1:2", "C:0:1:3"}));

    std::unique_ptr<Sim_Entity> empty = entity_record(entity("Bolt"));
    // With no attributes there is nothing to convert, so the buttons switch without a question and
    // the script registers no message.
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        p.click(D::kVariableId);
        EXPECT_TRUE(checked(p.dialog(), D::kVariableId));
        EXPECT_FALSE(checked(p.dialog(), D::kFixedId));
        p.click(IDOK);
    });
    EXPECT_EQ(run_attributes(*empty), IDOK);
}

// For a WITNESS 6.1 target there is no String entry: a String attribute shows no type, and
// New and Update are refused until one is chosen rather than storing type -1.
TEST_F(Attribute_Dialogs, OldTargetRefusesAttributesWithoutAType) {
    using D = Set_Attributes_Dialog;
    const Witness_Target old(0);
    std::unique_ptr<Sim_Entity> bolt = entity_record(entity("Bolt"));
    // The value type 3 has no entry in this shorter list, which is why the selection reads -1 when
    // the dialog opens.
    add(*bolt, {"Label", Sim_Variable::string_value, 0, "\"x\""});
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        lay_out(d);
        grab(d, "dialog_558");
        EXPECT_EQ(d.combo_box(D::kTypeId)->GetCount(), 3);
        EXPECT_EQ(d.combo_box(D::kTypeId)->GetSelIndex(), -1);
        p.type(D::kNameId, "Other");
        p.expect_message(no_type_text, IDOK);
        p.click(D::kNewId);
        p.expect_message(no_type_text, IDOK);
        p.click(D::kUpdateId);
        // Once a type is chosen New goes through. Label is not updated on the way and keeps its
        // type 3 in the summary.
        p.select_combo(D::kTypeId, integer_entry);
        p.type(D::kValueId, "5");
        p.click(D::kNewId);
        p.click(IDOK);
    });
    EXPECT_EQ(run_attributes(*bolt), IDOK);
    EXPECT_EQ(summary(*bolt), (std::vector<std::string>{"Label:3:0:\"x\"", "Other:0:0:5"}));
}

// The entity "Door" with Variable attributes and "Frame" with Fixed ones, both used in the
// elaboration of one process.
class Attribute_Values : public Attribute_Dialogs {
protected:
    // The attributes are written to the objects before the uses are read, because the records of
    // the uses are expected to carry them. The entities list ends up with Door at index 0 and
    // Frame at index 1, and the tests rely on that order.
    void SetUp() override {
        Attribute_Dialogs::SetUp();
        Branch_Flow& f = make_flow(fan_out, xor_type, {"Paint"});
        Qx3_Uob_Use& paint = *f.uses.back();
        door = std::make_unique<sim_test::Placed_Object>(*project, paint, "Door", entity_kind);
        frame = std::make_unique<sim_test::Placed_Object>(*project, paint, "Frame", entity_kind);
        std::unique_ptr<Sim_Entity> record = entity_record(*door->object);
        add(*record, {"Hue", Sim_Variable::string_value, 1, "\"white\""});
        add(*record, {"Wt", Sim_Variable::integer_value, 1, "1"});
        record->write_to_project(*project);
        record = entity_record(*frame->object);
        add(*record, {"Size", Sim_Variable::integer_value, 0, "1"});
        record->write_to_project(*project);
        for (auto* placed : {door.get(), frame.get()}) {
            std::unique_ptr<Sim_Object> used = read_object_use_sim_info(*placed->use);
            ASSERT_TRUE(used && used->is_a("Sim_Entity"));
            append_owned(entities,
                         std::unique_ptr<Sim_Entity>(static_cast<Sim_Entity*>(used.release())));
        }
        // A plain pointer; the flow still belongs to the object that make_flow returned.
        flow = f.flow.get();
    }
    // Releases in reverse order of dependence: the records first, then the placed objects, which
    // were built on the base fixture's project, and last the base fixture itself.
    void TearDown() override {
        entities.clear();
        door.reset();
        frame.reset();
        Attribute_Dialogs::TearDown();
    }
    int run_values() {
        auto dialog =
            std::make_unique<Set_Attribute_Values_Dialog>(entities, flow, *project, nullptr);
        // Two entities go in, but only Door has variable attributes.
        EXPECT_EQ(dialog->listed_count(), 1);
        dialog->set_char_widths(unit_widths());
        return run_and_delete_dialog(std::move(dialog));
    }
    // Registers the steps shared by the OK and the Cancel test; run_values must follow. The steps
    // give Wt the value 12 at the end and Hue the value blue at the beginning, with one refused
    // value for each on the way.
    void set_values_script(int answer) {
        using D = Set_Attribute_Values_Dialog;
        // The answer is captured by value because the script runs after this function has
        // returned.
        driver.script(D::kResourceId, [answer](Dialog_Player& p) {
            TDialog& d = p.dialog();
            EXPECT_EQ(lines_of(d, D::kEntitiesId), (std::vector<std::string>{"Door"}));
            EXPECT_EQ(lines_of(d, D::kAttributesId), (std::vector<std::string>{"Hue", "Wt"}));
            // Before anything is set, both attributes are listed with no value and with Start as
            // the place.
            EXPECT_EQ(lines_of(d, D::kSettingsId),
                      (std::vector<std::string>{"Door    Hue          Start",
                                                "Door    Wt           Start"}));
            EXPECT_TRUE(checked(d, D::kBeginningId));
            p.select(D::kAttributesId, 1);
            p.type(D::kValueId, "x");
            p.expect_message(invalid_text, IDOK);
            p.click(D::kSetId);
            p.type(D::kValueId, "12abc");
            p.click(D::kEndId);
            p.click(D::kSetId);
            p.select(D::kAttributesId, 0);
            // End was chosen for Wt alone. Selecting Hue brings back its own setting, so value and
            // place are kept per attribute.
            EXPECT_TRUE(checked(d, D::kBeginningId));
            p.type(D::kValueId, "");
            p.expect_message("Name field cannot be empty.", IDOK);
            p.click(D::kSetId);
            p.type(D::kValueId, "blue");
            p.click(D::kSetId);
            EXPECT_EQ(lines_of(d, D::kSettingsId),
                      (std::vector<std::string>{"Door    Hue   \"blue\" Start",
                                                "Door    Wt    12     End"}));
            // Going back to Wt shows that its values were stored by Set and not just left in the
            // fields; 12abc reads as 12 here too.
            p.select(D::kAttributesId, 1);
            EXPECT_EQ(d.GetDlgItemText(D::kValueId), "12");
            EXPECT_TRUE(checked(d, D::kEndId));
            p.click(answer);
        });
    }

    std::unique_ptr<sim_test::Placed_Object> door;
    std::unique_ptr<sim_test::Placed_Object> frame;
    W_TList<Sim_Entity> entities{true};
    Qx3_Process_Flow* flow = nullptr;
};

TEST_F(Attribute_Values, OkWritesTheValuesToTheOccurrences) {
    // Taken before the dialog runs, so that any write to Frame's use would show up as a
    // difference.
    const std::string frame_before = sim_test::stored_text(*frame->use);
    set_values_script(IDOK);
    EXPECT_EQ(run_values(), IDOK);
    const std::string door_text = sim_test::stored_text(*door->use);
    EXPECT_NE(door_text.find("\"blue\""), std::string::npos) << door_text;
    EXPECT_NE(door_text.find("12"), std::string::npos) << door_text;
    // Reads the occurrence anew from the project, so the checks below see what was written and not
    // the records in memory.
    std::unique_ptr<Sim_Object> again = read_object_use_sim_info(*door->use);
    const auto& attributes = static_cast<Sim_Entity&>(*again).attributes;
    EXPECT_EQ(attributes.item_at(0)->set_value_to, "\"blue\"");
    EXPECT_EQ(attributes.item_at(0)->set_value_at, Sim_Attribute::at_beginning);
    EXPECT_EQ(attributes.item_at(1)->set_value_to, "12");
    EXPECT_EQ(attributes.item_at(1)->set_value_at, Sim_Attribute::at_end);
    // Frame, whose attributes are fixed, is not listed and so not written.
    EXPECT_EQ(sim_test::stored_text(*frame->use), frame_before);
}

TEST_F(Attribute_Values, CancelWritesNothingButKeepsTheSetValues) {
    const std::string before = sim_test::stored_text(*door->use);
    set_values_script(IDCANCEL);
    EXPECT_EQ(run_values(), IDCANCEL);
    EXPECT_EQ(sim_test::stored_text(*door->use), before);
    // Set changes the caller's records at once, and Cancel only leaves out the write to the
    // project. A caller that goes on using the records after Cancel therefore sees the new values.
    EXPECT_EQ(entities.item_at(0)->attributes.item_at(1)->set_value_to, "12");
}

// A process whose entities have only fixed attributes shows empty lists; OK writes nothing.
TEST_F(Attribute_Values, FixedAttributesAreNotListed) {
    using D = Set_Attribute_Values_Dialog;
    // The same Frame record also sits in entities, which is made with true, so this list is made
    // with false: only one of them may own the record.
    W_TList<Sim_Entity> fixed_only{false};
    fixed_only.append(entities.item_at(1));
    const std::string before = sim_test::stored_text(*frame->use);
    auto dialog = std::make_unique<D>(fixed_only, flow, *project, nullptr);
    // Asked here because the dialog is deleted by the run below.
    EXPECT_EQ(dialog->listed_count(), 0);
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        for (const int id : {D::kEntitiesId, D::kAttributesId, D::kSettingsId}) {
            EXPECT_TRUE(lines_of(p.dialog(), id).empty()) << id;
        }
        p.type(D::kValueId, "5");
        // With nothing selected Set has no attribute to change; no message is registered for this
        // click.
        p.click(D::kSetId);
        p.click(IDOK);
    });
    EXPECT_EQ(run_and_delete_dialog(std::move(dialog)), IDOK);
    EXPECT_EQ(sim_test::stored_text(*frame->use), before);
}

} // namespace
