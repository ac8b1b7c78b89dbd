/*
 * Tests how components refer to each other through stored ids: notes, descriptions, properties
 * with their uses, and constraints. Attaching writes the link on both sides, the holder's id list
 * and the other's user list, and deletion, merging and renaming have to keep the two in step. The
 * tests work on a project over a memory store, so they can also see which components are loaded,
 * marked as modified or written.
 */
#include "model/Qx_Info_Component.h"

#include "model/Qx_Constraint.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Hex_Record.h"
#include "model/Qx_List.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Source.h"
#include "model/Qx_Unknown.h"
#include "tests/model/Test_Project.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Info_Components : public ::testing::Test {
protected:
    void SetUp() override {
        project = make_memory_project(store);
        ASSERT_NE(project, nullptr);
    }
    // Creating and attaching mark components too, so tests clear the flags first and then see only
    // the marks of the step they check.
    void clear_flags(std::initializer_list<Qx_Component*> components) {
        for (Qx_Component* c : components) {
            c->set_modified_flag(false);
        }
    }

    Memory_Store* store = nullptr;
    std::unique_ptr<Test_Project> project;
};

TEST_F(Info_Components, AttachingTwiceAnswersThePosition) {
    Qx_Ref<Qx_Source> source = project->create_source("s");
    Qx_Ref<Qx_Note> note = project->create_note("n");
    EXPECT_EQ(source->add_note(note.get()), 0);
    // 0 means newly attached. Otherwise the answer is the place of the existing entry counted from
    // one, here 1, and neither side gets a second entry.
    EXPECT_EQ(source->add_note(note.get()), 1);
    EXPECT_EQ(source->note_ids().used(), 1);
    EXPECT_EQ(note->user_ids().used(), 1);
    Qx_Ref<Qx_Note> other = project->create_note("o");
    clear_flags({source.get(), other.get()});
    // Removing a note that was not attached answers 0 and must not mark either component.
    EXPECT_EQ(source->remove_note(other.get()), 0);
    EXPECT_FALSE(source->is_modified());
    EXPECT_FALSE(other->is_modified());
}

TEST_F(Info_Components, DeletingANoteLeavesEveryUser) {
    Qx_Ref<Qx_Source> first = project->create_source("a");
    Qx_Ref<Qx_Unknown> second = project->create_unknown("b");
    Qx_Ref<Qx_Note> note = project->create_note("n");
    ASSERT_EQ(first->add_note(note.get()), 0);
    ASSERT_EQ(second->add_note(note.get()), 0);
    clear_flags({first.get(), second.get()});
    // Deletion has to reach users of different classes through the note's user ids, and marks each
    // of them because its note list changed.
    ASSERT_EQ(project->delete_component(note.get()), Qx_Status::no_error);
    EXPECT_EQ(first->note_ids().used(), 0);
    EXPECT_EQ(second->note_ids().used(), 0);
    EXPECT_TRUE(first->is_modified());
    EXPECT_TRUE(second->is_modified());
}

TEST_F(Info_Components, DeletingAnUnknownChangesNoUser) {
    Qx_Ref<Qx_Source> source = project->create_source("s");
    Qx_Ref<Qx_Unknown> unknown = project->create_unknown("u");
    Qx_Ref<Qx_Note> note = project->create_note("n");
    ASSERT_EQ(source->add_note(note.get()), 0);
    // A one-sided link: the unknown names the source as its user, but the source's only attachment
    // is the note. Deleting the unknown must leave that note list alone.
    unknown->add_user(source->id());
    ASSERT_EQ(project->delete_component(unknown.get()), Qx_Status::no_error);
    EXPECT_EQ(source->note_ids().used(), 1);
    EXPECT_EQ(source->note_ids()[0], note->id());
}

TEST_F(Info_Components, DeletingAComponentDeletesItsDescriptionAndUses) {
    Qx_Ref<Qx_Source> source = project->create_source("s");
    Qx_Ref<Qx_Property> property = project->create_property("Cost");
    Qx_Ref<Qx_Glossary> description = source->description();
    Qx_Ref<Qx_Property_Use> use = source->find_or_add_use_for(property.get());
    ASSERT_TRUE(description && use);
    // The property's user is the use, not the source that owns the use.
    EXPECT_EQ(property->user_ids()[0], use->id());
    // The references taken above keep the description and the use in memory, so they can still be
    // asked whether they were deleted.
    ASSERT_EQ(project->delete_component(source.get()), Qx_Status::no_error);
    EXPECT_TRUE(description->is_deleted());
    EXPECT_TRUE(use->is_deleted());
    // Deleting the use has also taken it off the property's user list.
    EXPECT_FALSE(property->is_used());
    // The ids must leave the project's records as well, not just the objects' own state.
    EXPECT_FALSE(project->glossaries_record().contains(description->id()));
    EXPECT_FALSE(project->property_uses_record().contains(use->id()));
}

TEST_F(Info_Components, MergeTakesNotesDescriptionAndUses) {
    Qx_Ref<Qx_Source> target = project->create_source("t");
    Qx_Ref<Qx_Source> other = project->create_source("o");
    Qx_Ref<Qx_Note> note = project->create_note("n");
    ASSERT_EQ(other->add_note(note.get()), 0);
    other->description()->replace_text("why");
    other->value_glossary_for("Shift")->replace_text("2");
    other->set_label("lab");
    // Notes, label, description and values come over from the other source, while the target keeps
    // its own name.
    target->copy_from(*other);
    EXPECT_EQ(target->note_ids().used(), 1);
    EXPECT_EQ(target->label(), "lab");
    EXPECT_EQ(target->name(), "t");
    EXPECT_EQ(target->find_description()->text(), "why");
    EXPECT_EQ(target->find_value_glossary("Shift")->text(), "2");

    const std::uint32_t last = project->last_id();
    // Merging a component into itself must create nothing, so the last id given out does not move.
    target->merge_info_from(*target);
    EXPECT_EQ(project->last_id(), last);
}

TEST_F(Info_Components, NamesFollowTheProjectLayout) {
    const std::string sixty(60, 'q');
    for (const bool short_names : {true, false}) {
        SCOPED_TRACE(short_names ? "short" : "long");
        // The second argument picks the layout; each pass works on a new project.
        project = make_memory_project(store, short_names);
        std::uint32_t id = 0;
        {
            Qx_Ref<Qx_Note> note = project->create_note(sixty.c_str());
            id = note->id();
        }
        Qx_Ref<Qx_Note> note = project->load_note(id);
        ASSERT_TRUE(note);
        // The short layout keeps the first 50 of the 60 characters, the long one keeps them all.
        EXPECT_EQ(note->name(), short_names ? sixty.substr(0, 50) : sixty);
        EXPECT_FALSE(note->is_modified()) << "reading does not mark";
        note->set_creator("");
        EXPECT_TRUE(note->is_modified());
    }
}

TEST_F(Info_Components, UsageMessagesNameEachUser) {
    Qx_Ref<Qx_Note> note = project->create_note("Budget");
    Qx_Ref<Qx_Source> source = project->create_source("Ledger");
    EXPECT_FALSE(note->is_used());
    EXPECT_EQ(note->attached_to_messages_short()->count(), 0);
    ASSERT_EQ(source->add_note(note.get()), 0);
    // One message per user, built from the user's class and name and carrying its id.
    auto messages = note->attached_to_messages_short();
    ASSERT_EQ(messages->count(), 1);
    EXPECT_EQ(messages->item_at(0)->text, "Attached to Source 'Ledger'");
    EXPECT_EQ(messages->item_at(0)->component_id, source->id());
    EXPECT_EQ(messages->item_at(0)->kind, 0);
}

TEST_F(Info_Components, ConstraintMixinLinksBothSides) {
    Qx_Ref<Qx_Source> owner = project->create_source("owner");
    Qx_Ref<Qx_Constraint> constraint = project->create_constraint("c");
    // The mixin acts for the owner: the constraint records the owner's id as its user. The answers
    // of attach follow those of add_note, 0 for a new link and the place for an existing one.
    Qx_Constraint_Mixin mixin(owner.get());
    EXPECT_EQ(mixin.attach(constraint.get()), 0);
    EXPECT_EQ(mixin.attach(constraint.get()), 1);
    EXPECT_EQ(constraint->user_ids()[0], owner->id());
    EXPECT_EQ(mixin.constraints()->count(), 1);
    // Clears both sides, the owner's ids and the constraint's user entry.
    mixin.detach_all();
    EXPECT_EQ(mixin.constraint_ids().used(), 0);
    EXPECT_FALSE(constraint->is_used());
}

// The search loads the uses from the store one by one: the first in order that matches is
// answered holding one reference, and no use stays loaded besides it.
TEST_F(Info_Components, FindingAUseAnswersTheFirstMatchAndKeepsNoOtherLoaded) {
    Qx_Ref<Qx_Source> owner = project->create_source("s");
    Qx_Ref<Qx_Property> cost = project->create_property("Cost");
    std::vector<std::uint32_t> ids;
    // B comes twice so that the test can tell the first match from a later one. Only the ids are
    // kept; each created use is let go at once.
    for (const char* name : {"A", "B", "B"}) {
        ids.push_back(project->create_property_use_for(*owner, name, nullptr)->id());
    }
    ids.push_back(owner->find_or_add_use_for(cost.get())->id());
    ASSERT_EQ(owner->use_ids().used(), 4);
    // Asks the cache only, so that the check itself does not load a use.
    const auto none_loaded = [&] {
        for (const std::uint32_t id : ids) {
            if (project->cached(id) != nullptr) {
                return false;
            }
        }
        return true;
    };
    ASSERT_TRUE(none_loaded()) << "the uses were given back and written";

    {
        // Holds the matching use loaded until the block ends; ids[1] is the first B, ids[2] the
        // second.
        const Qx_Ref<Qx_Property_Use> found = owner->find_use("B");
        ASSERT_TRUE(found);
        EXPECT_EQ(found->id(), ids[1]);
        EXPECT_EQ(project->cached(ids[0]), nullptr);
        EXPECT_EQ(project->cached(ids[2]), nullptr);
    }
    EXPECT_TRUE(none_loaded());
    EXPECT_EQ(owner->find_use("C"), nullptr);
    EXPECT_EQ(owner->find_use(""), nullptr);
    EXPECT_TRUE(none_loaded());
    {
        // Searching by property meets the use added for it above, so no fifth one is made.
        const Qx_Ref<Qx_Property_Use> found = owner->find_or_add_use_for(cost.get());
        ASSERT_TRUE(found);
        EXPECT_EQ(found->id(), ids[3]);
    }
    EXPECT_EQ(owner->use_ids().used(), 4) << "found, not added";
    EXPECT_TRUE(none_loaded());
}

TEST_F(Info_Components, RenamingAPropertyRenamesItsUses) {
    Qx_Ref<Qx_Property> property = project->create_property("Cost");
    std::vector<Qx_Ref<Qx_Source>> owners;
    for (int i = 0; i < 3; ++i) {
        // The owners share a name on purpose; only their ids tell them apart.
        owners.push_back(project->create_source("s"));
        const Qx_Ref<Qx_Property_Use> use = owners.back()->find_or_add_use_for(property.get());
        ASSERT_TRUE(use);
    }
    // The new name has to be carried into each use, although none of them is held by the test at
    // this point.
    property->set_name("Price");
    auto uses = property->uses();
    ASSERT_EQ(uses->count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(uses->item_at(i)->name(), "Price") << "read back after the rename was written";
        // One write when the use was made and one for the rename; a third would mean needless
        // saving.
        EXPECT_EQ(store->writes[uses->item_at(i)->id()], 2);
    }
    // Lets go of the loaded uses before their property is deleted.
    uses.reset();
    ASSERT_EQ(project->delete_component(property.get()), Qx_Status::no_error);
    // Deleting the property has removed its use from the owner too.
    EXPECT_EQ(owners[0]->use_ids().used(), 0);
}

} // namespace
