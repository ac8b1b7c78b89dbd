/*
 * Checks how simulation variables name their value type, answer is_a, go through text and move
 * between lists. Records are filled through set_alias and public fields, and the support helpers
 * write them as text and read that text into a second record.
 */
#include "simulation/records/Sim_Variable.h"

#include "tests/simulation/Sim_Test_Support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// 7 and -1 lie above and below the known values 0 to 3, and both must give Real.
TEST(Sim_Variable, TypeWordByValueTypeWithRealForAnythingElse) {
    const struct {
        std::int32_t value_type;
        const char* word;
    } cases[] = {{0, "Integer"}, {1, "Real"}, {2, "Name"},
                 {3, "String"},  {7, "Real"}, {-1, "Real"}};
    for (const auto& c : cases) {
        Sim_Attribute attribute;
        attribute.value_type = c.value_type;
        EXPECT_STREQ(attribute.type_word(), c.word) << c.value_type;
    }
}

TEST(Sim_Variable, IsAAcceptsOwnNameAndEveryBase) {
    const Sim_Attribute attribute;
    for (const char* name : {"Sim_Attribute", "Sim_Simple_Var", "Sim_Variable", "Sim_Widget"}) {
        EXPECT_TRUE(attribute.is_a(name)) << name;
    }
    EXPECT_FALSE(attribute.is_a("Sim_Array"));
    EXPECT_FALSE(attribute.is_a("sim_attribute"));
    const Sim_Function function;
    EXPECT_TRUE(function.is_a("Sim_Variable"));
    EXPECT_FALSE(function.is_a("Sim_Simple_Var"));
}

TEST(Sim_Variable, TextIsTheBaseBlockAlone) {
    Sim_Attribute attribute;
    attribute.set_alias("Colour code");
    attribute.set_icon(4);
    // Set only to show that it stays out of the text: the expected block has alias and icon lines
    // but no 3.
    attribute.initial_value = "3";
    EXPECT_EQ(sim_test::text_of(attribute),
              "Sim_Widget\nAlias:  Colour_code\nIcon:  4\nEnd Sim_Widget\n");
    Sim_Attribute back;
    sim_test::read_into(back, sim_test::text_of(attribute));
    EXPECT_EQ(back.alias(), "Colour_code");
    EXPECT_EQ(back.icon(), 4);
}

TEST(Sim_Variable, TakeAllMovesItemsInOrderAndEmptiesTheSource) {
    W_TList<Sim_Attribute> target(true, false);
    W_TList<Sim_Attribute> source(true, false);
    for (const char* alias : {"a", "b"}) {
        auto attribute = std::make_unique<Sim_Attribute>();
        attribute->set_alias(alias);
        // Without release() the unique_ptr would delete the attribute at the end of the pass and
        // leave the list with a dangling pointer.
        source.append(attribute.release());
    }
    take_all(target, source);
    EXPECT_EQ(source.count(), 0);
    ASSERT_EQ(target.count(), 2);
    EXPECT_EQ(target.item_at(0)->alias(), "a");
    EXPECT_EQ(target.item_at(1)->alias(), "b");
}

} // namespace
