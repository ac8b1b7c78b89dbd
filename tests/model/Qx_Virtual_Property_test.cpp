/*
 * Checks the flattened, editable view of a property against the glossary text it is read from and
 * saved to. The fixture joins one property and one note by a use in a memory project; tests then
 * take a view of the definition or of the use, change it, save it, and compare the stored text.
 * The last tests need no project: they feed text straight to a view through read_view.
 */
#include "model/Qx_Virtual_Property.h"

#include "model/Qx_Glossary.h"
#include "model/Qx_List.h"
#include "model/Qx_Note.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/W_TList.h"
#include "tests/model/Test_Project.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

class Virtual_Properties : public ::testing::Test {
protected:
    // Order matters: the use is found through the note and the property, so both must exist first.
    // A failed assertion here is fatal, which keeps the test body from running on null references.
    void SetUp() override {
        project = make_memory_project(store);
        ASSERT_NE(project, nullptr);
        cost = project->create_property("Cost");
        owner = project->create_note("Drill");
        use = owner->find_or_add_use_for(cost.get());
        ASSERT_TRUE(cost && owner && use);
    }
    // Lets go of the references in reverse order of their making, while the project they came from
    // still exists.
    void TearDown() override {
        use.reset();
        owner.reset();
        cost.reset();
    }
    // Goes through description(), which supplies a glossary even when the property has none yet,
    // unlike the find call in definition_text.
    void define(const std::string& text) {
        Qx_Ref<Qx_Glossary> glossary = cost->description();
        glossary->replace_text(text);
    }
    // Only looks the glossary up, so checking creates nothing; the marker tells an absent glossary
    // from one with empty text.
    std::string definition_text() {
        Qx_Ref<Qx_Glossary> glossary = cost->find_description();
        return glossary ? glossary->text() : "<missing>";
    }
    std::string value_text() {
        Qx_Ref<Qx_Glossary> glossary = use->find_value_glossary();
        return glossary ? glossary->text() : "<missing>";
    }

    // Not owned: points at the store inside project and is good only while that project lives.
    Memory_Store* store = nullptr;
    std::unique_ptr<Test_Project> project;
    Qx_Ref<Qx_Property> cost;
    Qx_Ref<Qx_Note> owner;
    Qx_Ref<Qx_Property_Use> use;
};

const std::string real_definition = "Name:  Cost\r\nType:  Real\r\n"
                                    "Value\r\n12.5\r\nEnd  Value\r\n"
                                    "Description\r\nUnit cost\r\nEnd  Description\r\n";

TEST_F(Virtual_Properties, DefinitionIsWrittenWithNameAndTypeAndReadBack) {
    auto definition = make_virtual_property(*cost);
    EXPECT_EQ(definition->name(), "Cost");
    definition->set_type("Real");
    definition->set_value("12.5");
    definition->set_description("Unit cost");
    definition->save(*project);
    EXPECT_EQ(definition_text(), real_definition);

    // A second view is built from the stored text, so these checks cover reading and not the
    // fields left in the first object.
    auto again = make_virtual_property(*cost);
    EXPECT_EQ(again->type(), "Real");
    EXPECT_EQ(again->value(), "12.5");
    EXPECT_EQ(again->description(), "Unit cost");
    EXPECT_EQ(again->glossary_id(), cost->description_id());
}

TEST_F(Virtual_Properties, APropertyWithoutDefinitionGivesItsNameAndCreatesNothing) {
    // An unchanged last id after the reads shows that no component was created for the missing
    // definition.
    const std::uint32_t before = project->last_id();
    auto definition = make_virtual_property(*cost);
    EXPECT_EQ(definition->name(), "Cost");
    EXPECT_EQ(definition->type(), "");
    EXPECT_EQ(definition->value(), "");
    EXPECT_EQ(project->last_id(), before);
}

TEST_F(Virtual_Properties, AUseShowsTheDefaultUntilItHasAValueOfItsOwn) {
    define(real_definition);
    auto view = use->to_virtual_property();
    ASSERT_NE(view, nullptr);
    // The use has no value yet, so 12.5 comes from the property's definition.
    EXPECT_EQ(view->value(), "12.5");
    EXPECT_EQ(view->use_id(), use->id());
    EXPECT_EQ(view->owner_id(), owner->id());
    EXPECT_EQ(view->value_glossary_id(), use->value_glossary_id());
    EXPECT_NE(use->value_glossary_id(), 0u) << "a shown use gets its value glossary made";

    view->set_value("20");
    // Differs from the stored "Real" only in case, so the save counts it as the same type: 20 goes
    // to the use and the definition keeps 12.5.
    view->set_type("REAL");
    view->save(*project);
    // A use's text has no name or type lines. "Unit cost" was never set on the use; the view
    // picked it up from the definition and saved it along with the value.
    EXPECT_EQ(value_text(), "Value\r\n20\r\nEnd  Value\r\nDescription\r\nUnit cost\r\n"
                            "End  Description\r\n");
    EXPECT_EQ(definition_text(), real_definition) << "types equal but for case: default kept";
    EXPECT_EQ(use->to_virtual_property()->value(), "20");
}

TEST_F(Virtual_Properties, AUseOfAnotherTypeMakesItsTypeAndValueTheDefinitions) {
    // Left without a description on purpose: the first save below can then fill it from the use.
    define("Name:  Cost\r\nType:  Real\r\nValue\r\n12.5\r\nEnd  Value\r\n");
    auto view = use->to_virtual_property();
    view->set_name("Price");
    view->set_type("Integer");
    view->set_value("7");
    view->set_description("From the use");
    view->save(*project);
    EXPECT_EQ(definition_text(), "Name:  Price\r\nType:  Integer\r\nValue\r\n7\r\nEnd  Value\r\n"
                                 "Description\r\nFrom the use\r\nEnd  Description\r\n");

    // The definition has a description by now, so this second save must leave "From the use" in
    // place.
    view->set_description("Changed");
    view->save(*project);
    EXPECT_NE(definition_text().find("From the use"), std::string::npos)
        << "a stored description is not replaced by a use's";
}

TEST_F(Virtual_Properties, ListHoldsUsesWithAPoolPropertyInReverseOrder) {
    // Made from a bare name and not from a pool property, so the list below must leave it out.
    Qx_Ref<Qx_Property_Use> hidden = owner->find_or_add_use("@Linkable Display Info");
    Qx_Ref<Qx_Property> weight = project->create_property("Weight");
    Qx_Ref<Qx_Property_Use> second = owner->find_or_add_use_for(weight.get());
    Qx_Ref<Qx_Property> system = project->create_property("@System");
    Qx_Ref<Qx_Property_Use> third = owner->find_or_add_use_for(system.get());

    auto list = make_virtual_property_list(owner->property_uses());
    ASSERT_NE(list, nullptr);
    std::vector<std::string> names;
    for (W_TNode<Qx_Virtual_Property>* node = list->head(); node; node = node->next) {
        names.push_back(node->item->name());
    }
    // The uses were added as Cost, Weight, @System; the list gives them back last first. A hidden
    // property is still listed, only flagged.
    EXPECT_EQ(names, (std::vector<std::string>{"@System", "Weight", "Cost"}));
    EXPECT_TRUE(list->head()->item->is_hidden());
    EXPECT_EQ(third->value_glossary_id(), 0u) << "a hidden use's value is never made";
    EXPECT_EQ(hidden->value_glossary_id(), 0u);
    EXPECT_EQ(make_virtual_property_list(nullptr), nullptr);
}

// Presets name and value, so a test can tell a field the text left alone from one it set.
Qx_Virtual_Property read_view(const std::string& text) {
    Qx_Virtual_Property view;
    view.set_name("Kept");
    view.set_value("kept value");
    std::istringstream in(text);
    view.read_text(in);
    return view;
}

TEST(Virtual_Property_Text, BlanksAreTrimmedAndEmptyBlocksKeepTheFields) {
    // Labels match in any case and blanks around their values go, so "TYPE:\tReal " gives "Real".
    // The value block holds only blank lines and leaves "kept value" standing. Trimming a block
    // touches its two ends only: the indent before "lines" stays. "End Description" with a single
    // space closes the block too.
    const Qx_Virtual_Property view =
        read_view("  name:   Cost  \r\nTYPE:\tReal \r\nValue\r\n\r\n  \r\nEnd  Value\r\n"
                  "Description\r\n  two\r\n  lines  \r\nEnd Description\r\n");
    EXPECT_EQ(view.name(), "Cost");
    EXPECT_EQ(view.type(), "Real");
    EXPECT_EQ(view.value(), "kept value");
    EXPECT_EQ(view.description(), "two\r\n  lines");

    Qx_Virtual_Property set;
    set.set_value("  x  ");
    EXPECT_EQ(set.value(), "x");
    std::ostringstream out;
    // With false the name line is left out although the view is named "Kept", and an empty
    // description still gets its block around one empty line.
    read_view("Value\r\na\r\nb\r\nEnd  Value\r\n").write(out, false);
    EXPECT_EQ(out.str(), "Value\r\na\r\nb\r\nEnd  Value\r\nDescription\r\n\r\n"
                         "End  Description\r\n");
}

// The rest of an over-long value is skipped up to its end line: read as lines of the record it
// would set the other fields from the value's text.
TEST(Virtual_Property_Text, ABlockPastTheLimitSkipsItsRest) {
    // With its line end each line takes 1000 characters, and the value keeps three of them. The
    // name line after them is still inside the block, so it must be skipped and not replace
    // "Kept".
    const std::string line(998, 'v');
    const Qx_Virtual_Property cut = read_view("Value\r\n" + line + "\r\n" + line + "\r\n" + line +
                                              "\r\nName:  Hijack\r\nEnd  Value\r\n");
    EXPECT_EQ(cut.value(), line + "\r\n" + line + "\r\n" + line);
    EXPECT_EQ(cut.name(), "Kept");

    // One line of 5000 characters is longer than the whole value kept above, yet comes back
    // complete: the limit does not cut within a line.
    const std::string long_line(5000, 'w');
    EXPECT_EQ(read_view("Value\r\n" + long_line + "\r\nEnd  Value\r\n").value(), long_line);
}

} // namespace
