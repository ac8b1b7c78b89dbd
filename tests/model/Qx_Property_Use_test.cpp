/*
 * Checks how a property use behaves under its owner: found or added by name or by property,
 * copied, deleted with its property, and read back from a file. A use is known from several sides:
 * the owner lists its id, the property lists its users, and the use holds the property's id and a
 * value glossary. The tests change one side and compare the others. The fixture's project lives in
 * memory; the test of long names needs a real file.
 */
#include "model/Qx_Property_Use.h"

#include "model/Qx_Glossary.h"
#include "model/Qx_List.h"
#include "model/Qx_Note.h"
#include "model/Qx_Property.h"
#include "model/Qx_Ref.h"
#include "tests/model/Test_Project.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Property_Uses : public ::testing::Test {
protected:
    void SetUp() override {
        project = make_memory_project(store);
        ASSERT_NE(project, nullptr);
        owner = project->create_note("Drill");
        cost = project->create_property("Cost");
    }
    void TearDown() override {
        owner.reset();
        cost.reset();
    }
    Qx_Ref<Qx_Property_Use> add(std::string_view name) { return owner->find_or_add_use(name); }
    std::string value_of(const Qx_Property_Use& use) {
        Qx_Ref<Qx_Glossary> glossary = use.find_value_glossary();
        return glossary ? glossary->text() : "<none>";
    }

    Memory_Store* store = nullptr;
    std::unique_ptr<Test_Project> project;
    Qx_Ref<Qx_Note> owner;
    Qx_Ref<Qx_Property> cost;
};

TEST_F(Property_Uses, NamesAreExactCaseCountsAndEmptyNamesAlwaysAdd) {
    auto shift = add("Shift");
    EXPECT_EQ(add("Shift").get(), shift.get());
    auto lower = add("shift");
    EXPECT_NE(lower.get(), shift.get());
    EXPECT_EQ(owner->find_use("SHIFT").get(), nullptr);

    // An empty name matches nothing, so both adds below make a new use. With Shift and shift that
    // gives the four ids counted at the end.
    EXPECT_EQ(owner->find_use(""), nullptr);
    auto first = add("");
    auto second = add("");
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(owner->use_ids().used(), 4);
}

TEST_F(Property_Uses, UseOfAPropertyIsFoundWhateverItsName) {
    Qx_Ref<Qx_Property_Use> use = owner->find_or_add_use_for(cost.get());
    ASSERT_TRUE(use);
    EXPECT_EQ(use->name(), "Cost");
    // After this the names differ, so a search by the name Cost would miss the use. The match is
    // made through the property, and its single user id shows that no second use was added.
    use->set_name("Unit cost");
    Qx_Ref<Qx_Property_Use> again = find_or_add_property_use(*owner, cost.get());
    EXPECT_EQ(again.get(), use.get());
    EXPECT_EQ(cost->name(), "Cost") << "naming a use leaves the property alone";
    EXPECT_EQ(cost->user_ids().used(), 1);
    EXPECT_EQ(owner->find_or_add_use_for(nullptr), nullptr);
}

TEST_F(Property_Uses, ProjectLevelUseHasNoOwnerComponentAndItsDeletionTouchesNone) {
    Qx_Ref<Qx_Property_Use> use = project->find_or_add_project_use("@Attachment");
    EXPECT_EQ(use->owner_id(), project->id());
    EXPECT_EQ(use->owner_component(), nullptr);
    EXPECT_EQ(use->kind_and_name(), "");
    // With the note released, loading it for the deletion would raise the number of cached
    // components; while it was still held, that might not show.
    owner.reset();
    const int cached = project->cached_count();
    ASSERT_EQ(project->delete_component(use.get()), Qx_Status::no_error);
    EXPECT_EQ(project->cached_count(), cached) << "no component loaded for the deletion";
}

TEST_F(Property_Uses, KindAndNameNameTheOwningComponent) {
    auto use = add("Shift");
    EXPECT_EQ(use->kind_and_name(), owner->kind_and_name());
}

TEST_F(Property_Uses, CopyKeepsAnExistingLinkAndAnExistingValueWithoutOther) {
    Qx_Ref<Qx_Property> weight = project->create_property("Weight");
    Qx_Ref<Qx_Property_Use> linked = owner->find_or_add_use_for(weight.get());
    linked->value_glossary()->replace_text("12 kg");
    Qx_Ref<Qx_Note> other = project->create_note("Press");
    Qx_Ref<Qx_Property_Use> theirs = other->find_or_add_use_for(cost.get());

    // The target already has a link to Weight and a value, and the source has no value. So the
    // name is taken over, while link and value stay, and Cost keeps its one user.
    linked->copy_from(*theirs);
    EXPECT_EQ(linked->property_id(), weight->id());
    EXPECT_EQ(linked->name(), "Cost");
    EXPECT_EQ(value_of(*linked), "12 kg");
    EXPECT_EQ(cost->user_ids().used(), 1);
}

TEST_F(Property_Uses, CopyThatGainsAPropertyLinkIsWritten) {
    std::uint32_t id = 0;
    {
        auto bare = add("Cost");
        id = bare->id();
        bare->value_glossary()->replace_text("old");
    }
    Qx_Ref<Qx_Note> other = project->create_note("Press");
    Qx_Ref<Qx_Property_Use> theirs = other->find_or_add_use_for(cost.get());
    theirs->value_glossary()->replace_text("3");
    {
        // The earlier block released the use, so this one starts out unmodified. A write after the
        // copy is therefore owed to the copy itself, which the reread then confirms.
        Qx_Ref<Qx_Property_Use> bare = project->load_property_use(id);
        ASSERT_FALSE(bare->is_modified());
        bare->copy_from(*theirs);
        EXPECT_EQ(value_of(*bare), "3");
    }
    Qx_Ref<Qx_Property_Use> reread = project->load_property_use(id);
    EXPECT_EQ(reread->property_id(), cost->id()) << "the link reached the record";
    EXPECT_EQ(cost->user_ids().used(), 2);
}

TEST_F(Property_Uses, DeletingAPropertyDeletesEveryUseWithItsValue) {
    Qx_Ref<Qx_Property_Use> use = owner->find_or_add_use_for(cost.get());
    Qx_Ref<Qx_Glossary> value = use->value_glossary();
    ASSERT_EQ(project->delete_component(cost.get()), Qx_Status::no_error);
    // References taken before the deletion still reach the objects, which are marked as deleted.
    // The owner counts as modified because its list of uses has changed.
    EXPECT_TRUE(use->is_deleted());
    EXPECT_TRUE(value->is_deleted());
    EXPECT_EQ(owner->use_ids().used(), 0);
    EXPECT_TRUE(owner->is_modified());
}

TEST(Property_Use_Names, ALongNameIsCutTo50AndIsNotFoundByItsFullTextAfterReopening) {
    const Scratch_Dir dir;
    const std::string path = dir.file("names.tlm");
    const std::string sixty(60, 'n');
    std::uint32_t owner_id = 0;
    {
        auto project = make_file_project();
        ASSERT_NE(project, nullptr);
        Qx_Ref<Qx_Note> owner = project->create_note("Drill");
        owner_id = owner->id();
        Qx_Ref<Qx_Property_Use> use = owner->find_or_add_use(sixty);
        // In the open project the full 60 characters still match; the cut shows up once the name
        // has been stored and read back.
        EXPECT_EQ(owner->find_use(sixty).get(), use.get());
        use.reset();
        owner.reset();
        ASSERT_EQ(project->save_file(path, false), Qx_Status::no_error);
    }
    auto project = make_file_project();
    ASSERT_NE(project, nullptr);
    ASSERT_EQ(project->open_file(path), Qx_Status::no_error);
    Qx_Ref<Qx_Note> owner = project->load_note(owner_id);
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->find_use(sixty), nullptr);
    Qx_Ref<Qx_Property_Use> cut = owner->find_use(sixty.substr(0, 50));
    EXPECT_TRUE(cut);
}

} // namespace
