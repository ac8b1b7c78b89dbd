/*
 * Plays scripts against the process simulation dialog and the objects dialog it opens, and checks
 * two separate kinds of effect. Times and rules set in the process dialog are stored on OK,
 * whereas adding or removing an object changes the process at once, whatever button follows. The
 * tests attach objects to the fixture's weld use, run a dialog on it, and then look at the stored
 * text, the number of attached objects or the record list passed in. Scripts for nested dialogs
 * are queued before the outer one runs, since the inner dialog opens during a click in the outer
 * script.
 */
#include "dialogs/Sim_Process_Dialogs.h"

#include "dialogs/Edit_Object_Dialog.h"
#include "dialogs/Select_Objects_Dialog.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Simulation_Defaults.h"
#include "shell/Qx_Ui_Helpers.h"
#include "simulation/records/Sim_Machine.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "simulation/records/Sim_Variable.h"
#include "simulation/ui/Sim_Attribute_Dialogs.h"
#include "simulation/ui/Sim_Object_Dialogs.h"
#include "tests/simulation/ui/Sim_Process_Fixture.h"

namespace {

using namespace sim_process_test;

using D = UOB_Sim_Info_Dialog;
using O = UOB_Sim_Object_Dialog;

class Process_Dialogs : public Process_Test {
protected:
    // Sets the character widths before the dialog runs, since the tests compare list lines with
    // exact column padding. It opens on whatever weld points to at that moment, which the enabling
    // test uses to switch processes.
    int run_info() {
        auto dialog = std::make_unique<D>(*weld, nullptr);
        dialog->set_char_widths(unit_widths());
        return run_and_delete_dialog(std::move(dialog));
    }
    // Gives the object's record a first attribute of the given type.
    void add_attribute(Qx3_Object& object, std::int32_t type) {
        std::unique_ptr<Sim_Object> record = read_object_sim_info(object);
        // The cast is unchecked, so the object must be of entity kind; the one caller tests the
        // kind first.
        auto& entity = static_cast<Sim_Entity&>(*record);
        auto attribute = std::make_unique<Sim_Attribute>();
        attribute->set_alias("Colour");
        attribute->attribute_type = type;
        append_owned(entity.attributes, std::move(attribute));
        // The record belongs to this function and is destroyed on return, so without this write
        // the attribute would be lost and the dialog would never see it.
        record->write_to_project(*project);
    }
};

// One flag stands for a whole group of controls: times and rules each cover a list, an edit, a Set
// button and a Build button, which must be enabled or disabled together.
struct Enabled {
    bool times;
    bool rules;
    bool type_change;
    bool attribute_values;
    bool costing;
};

// A control that does not exist counts as disabled, which also keeps the second call off a null
// pointer.
bool enabled(TDialog& d, int id) {
    return d.control(id) != nullptr && d.control(id)->IsWindowEnabled();
}

// What the location or queue static shows and which groups act, by the objects attached.
TEST_F(Process_Dialogs, EnablingFollowsTheObjectMix) {
    struct Object_Seed {
        const char* name;
        std::int32_t kind;
        bool variable_attribute;
    };
    struct Case {
        const char* name;
        std::vector<Object_Seed> objects;
        const char* location;
        Enabled expected;
    };
    // In these rows times need an entity and neither a queue nor a conflict. Rules need a resource
    // on top of that, so "no place, entity and resource" is the one row that has them. Costing
    // follows the resource alone: it is on for "one queue" although times are off there. Two
    // places, of the same or of different kinds, give "[Conflict]".
    const Case cases[] = {
        {"none", {}, "[None]", {false, false, false, false, false}},
        {"one queue",
         {{"Buffer", queue_kind, false},
          {"Disk", entity_kind, false},
          {"Op", resource_kind, false}},
         "Buffer  [Queue]",
         {false, false, false, false, true}},
        {"location and queue",
         {{"Lathe", location_kind, false},
          {"Buffer", queue_kind, false},
          {"Disk", entity_kind, false}},
         "[Conflict]",
         {false, false, false, false, false}},
        {"two locations",
         {{"Lathe", location_kind, false}, {"Mill", location_kind, false}},
         "[Conflict]",
         {false, false, false, false, false}},
        {"entities without resource",
         {{"Lathe", location_kind, false}, {"Disk", entity_kind, false}},
         "Lathe  [Location]",
         {true, false, true, false, false}},
        {"no place, entity and resource",
         {{"Disk", entity_kind, false}, {"Op", resource_kind, false}},
         "[None]",
         {true, true, false, false, true}},
        {"variable first attribute",
         {{"Lathe", location_kind, false},
          {"Disk", entity_kind, false},
          {"Ring", entity_kind, true}},
         "Lathe  [Location]",
         {true, false, true, true, false}},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share one project and reuse names such as Disk, so each gets its own prefix: the
        // second row creates C2Disk, the third C3Disk.
        const std::string prefix = "C" + std::to_string(++index);
        Branch_Flow& f = make_flow(fan_out, xor_type, {c.name});
        Qx3_Uob_Use* holder = f.uses.back().get();
        for (const Object_Seed& o : c.objects) {
            sim_test::Placed_Object& p = place((prefix + o.name).c_str(), o.kind, holder);
            // Each entity gets a first attribute, fixed or variable, so the rows differ in the
            // attribute's type and not in whether there is one.
            if (o.kind == entity_kind) {
                add_attribute(*p.object, o.variable_attribute ? Sim_Attribute::variable_attribute
                                                              : Sim_Attribute::fixed_attribute);
            }
        }
        // Points the fixture at this row's process, because run_info() opens the dialog on weld.
        weld = holder;
        if (c.expected.attribute_values) {
            driver.script(Set_Attribute_Values_Dialog::kResourceId, [](Dialog_Player& p) {
                // Disk and Ring are both entities, but Disk's attribute is fixed, so only Ring is
                // listed.
                EXPECT_EQ(lines_of(p.dialog(), Set_Attribute_Values_Dialog::kEntitiesId).size(),
                          1U);
                p.click(IDCANCEL);
            });
        }
        driver.script(D::kResourceId, [&c](Dialog_Player& p) {
            TDialog& d = p.dialog();
            const std::string shown = d.GetDlgItemText(D::kLocationId);
            const std::string expected = c.location;
            // Bracketed texts are fixed and compared whole. Otherwise only the ending is compared:
            // "C5Lathe  [Location]" has 19 characters and the expected text 17, so the last 17
            // from offset 2 must match. The size check above the substr keeps that offset from
            // wrapping below zero.
            if (expected[0] == '[') {
                EXPECT_EQ(shown, expected);
            } else {
                // The alias carries the case's name before the object's.
                ASSERT_GT(shown.size(), expected.size());
                EXPECT_EQ(shown.substr(shown.size() - expected.size()), expected);
            }
            for (int id : {D::kTimesId, D::kNewTimeId, D::kSetTimeId, D::kBuildFunctionId}) {
                EXPECT_EQ(enabled(d, id), c.expected.times) << id;
            }
            for (int id : {D::kRulesId, D::kNewRuleId, D::kSetRuleId, D::kBuildRuleId}) {
                EXPECT_EQ(enabled(d, id), c.expected.rules) << id;
            }
            EXPECT_EQ(enabled(d, D::kTypeChangeId), c.expected.type_change);
            EXPECT_EQ(enabled(d, D::kAttributeValuesId), c.expected.attribute_values);
            EXPECT_EQ(enabled(d, D::kCostingId), c.expected.costing);
            // The Objects button stays enabled in each row, even with a conflict or no objects, so
            // the mix can still be changed from here.
            EXPECT_TRUE(enabled(d, D::kObjectsId));
            if (c.expected.attribute_values) {
                p.click(D::kAttributeValuesId);
            }
            p.click(IDOK);
        });
        // The script pressed OK, but with nothing changed the dialog answers IDCANCEL.
        EXPECT_EQ(run_info(), IDCANCEL);
    }
}

// Set stores into the entry; OK stores every entry, only after a change. The edits start with
// the project's default process time and "None".
TEST_F(Process_Dialogs, SetThenOkStoresCancelDoesNot) {
    sim_test::Placed_Object& disk = place("Disk", entity_kind);
    place("Lathe", location_kind);
    place("Op", resource_kind);
    // Cancel goes first because its check needs an occurrence with no stored text, which the OK
    // pass puts an end to. The second pass also shows that the cancelled edits are gone, as the
    // fields start at "8.0" and "None" again.
    for (const int closing : {IDCANCEL, IDOK}) {
        driver.script(D::kResourceId, [closing](Dialog_Player& p) {
            TDialog& d = p.dialog();
            EXPECT_EQ(d.GetCaption(), "Sim. Info For:  Weld");
            EXPECT_EQ(d.GetDlgItemText(D::kNewTimeId), "8.0");
            EXPECT_EQ(d.GetDlgItemText(D::kNewRuleId), "None");
            // An empty time is accepted and becomes 0.0, both in the list and in the stored
            // Cycle-Time.
            p.type(D::kNewTimeId, "");
            // The script selects no line before Set; Disk is the only entity, and its entry is the
            // one that changes.
            p.click(D::kSetTimeId);
            p.type(D::kNewRuleId, "Op#1");
            p.click(D::kSetRuleId);
            EXPECT_EQ(lines_of(d, D::kTimesId),
                      (std::vector<std::string>{"Disk:                     0.0"}));
            EXPECT_EQ(lines_of(d, D::kRulesId),
                      (std::vector<std::string>{"Disk:                     Op#1"}));
            p.click(closing);
        });
        EXPECT_EQ(run_info(), closing);
        const std::string stored = sim_test::stored_text(*disk.use);
        if (closing == IDCANCEL) {
            EXPECT_EQ(stored, "<none>");
        } else {
            EXPECT_NE(stored.find("Cycle-Time:  0.0"), std::string::npos) << stored;
            EXPECT_NE(stored.find("Labor-Rule:  Op#1"), std::string::npos) << stored;
        }
    }
}

TEST_F(Process_Dialogs, DefaultProcessTimeAndNoSelection) {
    set_simulation_defaults(*project, "Process Defaults\nDefault Process Time: Normal(3,1)\n"
                                      "End Process Defaults");
    place("Lathe", location_kind);
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        // The default is shown as the expression itself, not worked out to a number. No entity is
        // attached, so the field is filled even when there is no entry to set it on.
        EXPECT_EQ(p.dialog().GetDlgItemText(D::kNewTimeId), "Normal(3,1)");
        p.click(IDOK);
    });
    EXPECT_EQ(run_info(), IDCANCEL);
}

// Remove deletes the object occurrence at once: cancelling the process dialog keeps it
// deleted, and the removed entity leaves the process-time list.
TEST_F(Process_Dialogs, RemoveActsAtOnceWhateverTheResult) {
    place("Disk", entity_kind);
    place("Lathe", location_kind);
    ASSERT_EQ(weld_object_count(), 2);
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(lines_of(p.dialog(), D::kTimesId).size(), 1U);
        // This click returns only after the objects dialog has closed, so the next two checks see
        // the process dialog refreshed after the removal.
        p.click(D::kObjectsId);
        EXPECT_TRUE(lines_of(p.dialog(), D::kTimesId).empty());
        EXPECT_EQ(p.dialog().GetDlgItemText(D::kLocationId), "Lathe  [Location]");
        p.click(IDCANCEL);
    });
    driver.script(O::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        lay_out(d);
        grab(d, "dialog_510");
        p.select(O::kListId, 0);
        p.click(O::kRemoveId);
        d.CmCancel(); // Escape: the dialog has no Cancel button
    });
    EXPECT_EQ(run_info(), IDCANCEL);
    // Both dialogs were cancelled, yet the count has gone from 2 to 1.
    EXPECT_EQ(weld_object_count(), 1);
}

// A removal the store refuses is shown, and the object stays listed and attached.
TEST_F(Process_Dialogs, ARefusedRemovalIsShownAndTheObjectStays) {
    sim_test::Placed_Object& disk = place("Disk", entity_kind);
    // Makes the store answer disk_full when this one occurrence is deleted; the entry is keyed by
    // the id of the use, not of the pool object.
    store->failing_deletes[disk.use->id()] = Qx_Status::disk_full;
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        p.click(D::kObjectsId);
        p.click(IDCANCEL);
    });
    driver.script(O::kResourceId, [](Dialog_Player& p) {
        p.select(O::kListId, 0);
        // Must be queued before the Remove click, which shows the message before it returns.
        p.expect_message("Disk full.", IDOK);
        p.click(O::kRemoveId);
        EXPECT_EQ(lines_of(p.dialog(), O::kListId).size(), 1U);
        p.dialog().CmCancel();
    });
    EXPECT_EQ(run_info(), IDCANCEL);
    // Lifted once the run is over, so a later delete of the same id is not refused as well.
    store->failing_deletes.clear();
    EXPECT_EQ(weld_object_count(), 1);
}

// Add skips an object the elaboration already uses and attaches a new one at once.
TEST_F(Process_Dialogs, AddSkipsObjectsAlreadyUsed) {
    sim_test::Placed_Object& disk = place("Disk", entity_kind);
    // Press exists in the pool but is not attached to weld, which makes it the object that Add
    // should bring in. Disk is already attached and should be skipped.
    Qx_Ref<Qx3_Object> press = project->create_object("Press");
    sim_test::set_object_kind(*press, location_kind);
    W_TList<Sim_Object> objects(true);
    // The objects dialog works on a list supplied by its caller, so the test fills it from the
    // elaboration first, as it is before Add.
    read_elab_sim_objects(objects, *weld->elaboration());
    driver.script(Select_Objects_Dialog::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        const std::vector<std::string> lines = lines_of(d, Select_Objects_Dialog::kListId);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Lines are found by name, so the test does not depend on their order or on what else
            // the pool holds. The true argument extends the selection, leaving both lines
            // selected.
            if (lines[i].find("Disk") != std::string::npos ||
                lines[i].find("Press") != std::string::npos) {
                p.select(Select_Objects_Dialog::kListId, static_cast<int>(i), true);
            }
        }
        p.click(IDOK);
    });
    driver.script(O::kResourceId, [](Dialog_Player& p) {
        p.click(O::kAddId);
        // Disk was selected again but still has a single line, and Press follows it.
        EXPECT_EQ(lines_of(p.dialog(), O::kListId),
                  (std::vector<std::string>{"Entity:        Disk                     Disk",
                                            "Location:      Press                    Press"}));
        p.click(res_button::done);
    });
    auto dialog = std::make_unique<O>(objects, *weld, nullptr);
    dialog->set_char_widths(unit_widths());
    EXPECT_EQ(run_and_delete_dialog(std::move(dialog)), IDOK);
    // The caller's list has gained the new entry behind the old one, while the count of attached
    // objects shows that the occurrence was created too.
    ASSERT_EQ(objects.count(), 2);
    EXPECT_EQ(objects.item_at(0)->object_id, disk.object->id());
    EXPECT_EQ(objects.item_at(1)->object_id, press->id());
    EXPECT_EQ(weld_object_count(), 2);
}

// A command that needs a line says so when none is selected; Detail Sim Info marks a change.
TEST_F(Process_Dialogs, ObjectCommandsNeedASelection) {
    place("Lathe", location_kind);
    // Left empty although Lathe is attached, so the dialog has no line and each of the three
    // commands has to complain.
    W_TList<Sim_Object> objects(true);
    driver.script(O::kResourceId, [](Dialog_Player& p) {
        for (int id : {O::kRemoveId, O::kEditObjectId, O::kDetailId}) {
            p.expect_message("No item selected.", IDOK);
            p.click(id);
        }
        p.click(res_button::done);
    });
    // Done after three refused commands answers IDCANCEL, because none of them changed anything.
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<O>(objects, *weld, nullptr)), IDCANCEL);

    read_elab_sim_objects(objects, *weld->elaboration());
    driver.script(O::kResourceId, [](Dialog_Player& p) {
        p.select(O::kListId, 0);
        p.click(O::kDetailId);
        // The selection is still on the same line after the detail dialog, so a further command
        // would act on the same object.
        EXPECT_EQ(p.dialog().list_box(O::kListId)->GetSelIndex(), 0);
        p.click(res_button::done);
    });
    // Lathe has location kind, which is why its details open in this dialog and not in the entity
    // one.
    driver.script(Sim_Dedicated_Dialog::kResourceId, [](Dialog_Player& p) {
        p.type(Sim_Object_Dialog::kAliasId, "Borer");
        p.click(IDOK);
    });
    auto dialog = std::make_unique<O>(objects, *weld, nullptr);
    dialog->set_char_widths(unit_widths());
    // The new alias is the only change, and it is enough to turn Done into IDOK.
    EXPECT_EQ(run_and_delete_dialog(std::move(dialog)), IDOK);
    EXPECT_EQ(objects.item_at(0)->alias(), "Borer");
}

// Editing the pool object so that its kind changes replaces the entry by a fresh one.
TEST_F(Process_Dialogs, EditObjectWithAnotherKindReplacesTheEntry) {
    sim_test::Placed_Object& disk = place("Disk", entity_kind);
    W_TList<Sim_Object> objects(true);
    read_elab_sim_objects(objects, *weld->elaboration());
    ASSERT_TRUE(objects.item_at(0)->is_a("Sim_Entity"));
    // The kind is changed directly on the pool object while the edit dialog is open, and that
    // dialog is then cancelled. The objects dialog must therefore notice the new kind itself and
    // not rely on the edit dialog's answer.
    driver.script(Edit_Object_Dialog::kResourceId, [&](Dialog_Player& p) {
        disk.object->set_kind(location_kind);
        p.click(IDCANCEL);
    });
    driver.script(O::kResourceId, [](Dialog_Player& p) {
        p.select(O::kListId, 0);
        p.click(O::kEditObjectId);
        // The entry keeps its place and its name, but the line now reads Location where it would
        // have read Entity.
        EXPECT_EQ(lines_of(p.dialog(), O::kListId),
                  (std::vector<std::string>{"Location:      Disk                     Disk"}));
        p.click(res_button::done);
    });
    auto dialog = std::make_unique<O>(objects, *weld, nullptr);
    dialog->set_char_widths(unit_widths());
    EXPECT_EQ(run_and_delete_dialog(std::move(dialog)), IDOK);
    // The record's class has changed with the kind, from Sim_Entity to Sim_Dedicated, so the entry
    // is fetched from the list again here rather than kept from before the run.
    EXPECT_TRUE(objects.item_at(0)->is_a("Sim_Dedicated"));
}

// The column heads stand over their columns: one line, its tabs set as the list's lines are,
// starting where the list starts.
TEST_F(Process_Dialogs, ColumnHeadsStandOverTheirColumns) {
    place("Lathe", location_kind);
    W_TList<Sim_Object> objects(true);
    read_elab_sim_objects(objects, *weld->elaboration());
    driver.script(O::kResourceId, [](Dialog_Player& p) {
        // Needed before the geometry check at the end, which compares the left edges of real
        // widgets.
        lay_out(p.dialog());
        const TControl* heading = p.dialog().control(O::kHeadingId);
        ASSERT_NE(heading, nullptr) << "one line of column heads";
        const std::string heads = p.dialog().GetDlgItemText(O::kHeadingId);
        const std::string line = lines_of(p.dialog(), O::kListId).at(0);
        EXPECT_EQ(line, "Location:      Lathe                    Lathe");
        // Alias and name are both "Lathe", so find gives the alias column at position 15 and rfind
        // the name column at position 40. An object with a different alias would need other
        // searches.
        EXPECT_EQ(heads.find("Alias:"), line.find("Lathe"));
        EXPECT_EQ(heads.find("Name:"), line.rfind("Lathe"));
        EXPECT_EQ(heading->widget()->geometry().left(),
                  p.dialog().control(O::kListId)->widget()->geometry().left());
        p.click(res_button::done);
    });
    auto dialog = std::make_unique<O>(objects, *weld, nullptr);
    dialog->set_char_widths(unit_widths());
    EXPECT_EQ(run_and_delete_dialog(std::move(dialog)), IDCANCEL);
}

// Takes a picture of the process dialog with an entity, a location and a resource attached, so
// that its times and rules have something to show; apart from the picture it checks only that
// Cancel is answered.
TEST_F(Process_Dialogs, Screenshot) {
    place("Disk", entity_kind);
    place("Lathe", location_kind);
    place("Op", resource_kind);
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        lay_out(p.dialog());
        grab(p.dialog(), "dialog_508");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_info(), IDCANCEL);
}

} // namespace
