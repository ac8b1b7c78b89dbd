/*
 * Checks the text form of production and assembly machine records. A record is built from facts
 * about a junction, written to text, and the text is compared with a fixture or read into a second
 * record built from the same facts. Everything passes through write_text and read_text by way of
 * text_of and read_into, so the tests pin the stored format and the reader's tolerance together.
 * The icon tests also depend on a shared user option, which a Symbols_Option object holds at a
 * chosen value until its scope ends.
 */
#include "simulation/records/Sim_Production_Mach.h"

#include "model/Qx_Note.h"
#include "model/Qx_Ref.h"
#include "tests/model/Test_Project.h"
#include "tests/simulation/Sim_Test_Support.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using sim_test::fixture;
using sim_test::junction_facts;
using sim_test::read_into;
using sim_test::Symbols_Option;
using sim_test::text_of;

using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// Copies the ids out by value, so that two lists can be compared with == by content and order
// instead of by node address. An empty list gives an empty vector.
Pairs pairs_of(const W_TList<Hex_Pair>& list) {
    Pairs pairs;
    for (W_TNode<Hex_Pair>* node = list.head(); node != nullptr; node = node->next) {
        pairs.emplace_back(node->item->first_id, node->item->second_id);
    }
    return pairs;
}

TEST(Sim_Production_Mach, FreshMachinesWriteTheGoldenTexts) {
    const Symbols_Option off(false);
    const Sim_Production_Mach production(junction_facts(7, 1, 1, 2));
    EXPECT_EQ(text_of(production), fixture("fresh_production_j7.txt"));
    const Sim_Assembly_Mach assembly(junction_facts(7, 1, 0, 2));
    EXPECT_EQ(text_of(assembly), fixture("fresh_assembly_j7.txt"));

    // Both option objects are alive from here on. They are destroyed in reverse order, so this one
    // puts back 0 first and the outer one then puts back the value from before the test.
    const Symbols_Option on(true);
    EXPECT_EQ(Sim_Production_Mach(junction_facts(7, 1, 1, 2)).icon(), 26);
    EXPECT_EQ(Sim_Assembly_Mach(junction_facts(7, 1, 0, 2)).icon(), 26);
}

TEST(Sim_Production_Mach, OutputListRoundTripsWithEntityNames) {
    Memory_Store* store = nullptr;
    auto project = make_memory_project(store);
    ASSERT_NE(project, nullptr);
    Qx_Ref<Qx_Note> crate = project->create_note("Crate");
    ASSERT_TRUE(crate);
    Sim_Element_Facts facts = junction_facts(7, 0, 1, 2);
    facts.project = project.get();
    Sim_Production_Mach machine(facts);
    // A second id of 0 stands for no particular entity: it is written as Default and must come
    // back as 0.
    machine.output_list.append(new Hex_Pair{5, 0});
    machine.output_list.append(new Hex_Pair{6, crate->id()});
    const std::string text = text_of(machine);
    const std::string crate_id = std::to_string(crate->id());
    EXPECT_NE(
        text.find("Output-List\nDest:  5  Output-Entity:  Default\nDest:  6  Output-Entity:  " +
                  crate_id + "  (Crate)\nEnd  Output-List\nEnd Sim_Production_Mach\n"),
        std::string::npos);
    Sim_Production_Mach back(facts);
    // This pair must be gone after the read, which shows that reading a list block replaces the
    // old items instead of appending to them.
    back.output_list.append(new Hex_Pair{9, 9});
    read_into(back, text);
    EXPECT_EQ(pairs_of(back.output_list), (Pairs{{5, 0}, {6, crate->id()}}));
}

TEST(Sim_Production_Mach, MachineTypeWordsAndTypeWord) {
    const struct {
        const char* value;
        std::int32_t type;
    } reads[] = {{"wait", 1}, {"NEXT please", 2}, {"Assembly", 0}, {"Batch", 1}};
    // Matching ignores case and accepts text after the word, so "NEXT please" gives 2. "Batch" is
    // no machine type and leaves the 1 set beforehand.
    for (const auto& c : reads) {
        Sim_Assembly_Mach machine(junction_facts(2, 0, 0, 3));
        machine.machine_type = 1;
        read_into(machine, std::string("Sim_Assembly_Mach\nMachine_Type:  ") + c.value +
                               "\nEnd Sim_Assembly_Mach\n");
        EXPECT_EQ(machine.machine_type, c.type) << c.value;
    }

    Sim_Assembly_Mach machine(junction_facts(2, 0, 0, 3));
    machine.machine_type = 1;
    EXPECT_NE(text_of(machine).find("Machine_Type:  Wait\n"), std::string::npos);
    EXPECT_STREQ(machine.type_word(), "Single");
    // A type outside the known values is written as Assembly. The record in memory keeps its 9 and
    // still answers Single, while the record read from its text holds 0 and answers Assembly.
    machine.machine_type = 9;
    EXPECT_NE(text_of(machine).find("Machine_Type:  Assembly\n"), std::string::npos);
    EXPECT_STREQ(machine.type_word(), "Single");
    Sim_Assembly_Mach back(junction_facts(2, 0, 0, 3));
    back.machine_type = 2;
    read_into(back, text_of(machine));
    EXPECT_EQ(back.machine_type, 0);
    EXPECT_STREQ(back.type_word(), "Assembly");
}

TEST(Sim_Production_Mach, OutputEntityReadsIdAndDefaultKeepsTheField) {
    Sim_Assembly_Mach machine(junction_facts(2, 0, 0, 3));
    read_into(machine, "Sim_Assembly_Mach\nOutput-Entity:  41  (Kit)\nEnd Sim_Assembly_Mach\n");
    EXPECT_EQ(machine.output_entity, 41u);
    // Here Default leaves the field alone: the 41 from the first read stays and is not cleared to
    // 0, unlike in the pair lists.
    read_into(machine, "Sim_Assembly_Mach\nOutput-Entity:  Default\nEnd Sim_Assembly_Mach\n");
    EXPECT_EQ(machine.output_entity, 41u);
    // The name Kit is not kept from the text, and these facts are given no project to look it up
    // in, so the brackets come out empty.
    EXPECT_NE(text_of(machine).find("Output-Entity:  41  ()\n"), std::string::npos);
}

TEST(Sim_Production_Mach, StoredIconIsBroughtInLineWithTheSymbolsOption) {
    const struct {
        bool symbols;
        std::int32_t stored;
        std::int32_t read;
    } cases[] = {{true, 13, 26}, {true, 25, 26}, {false, 27, 13}, {true, 5, 5}, {false, 5, 5}};
    // With symbols on, both 13 and 25 come back as 26; with symbols off, 27 comes back as 13. An
    // icon outside that set, such as 5, is left as stored under either setting.
    for (const auto& c : cases) {
        const Symbols_Option option(c.symbols);
        Sim_Production_Mach production(junction_facts(1, 0, 1, 2));
        production.set_icon(c.stored);
        Sim_Production_Mach back(junction_facts(1, 0, 1, 2));
        read_into(back, text_of(production));
        EXPECT_EQ(back.icon(), c.read) << c.stored;
        Sim_Assembly_Mach assembly(junction_facts(1, 0, 0, 2));
        assembly.set_icon(c.stored);
        Sim_Assembly_Mach assembly_back(junction_facts(1, 0, 0, 2));
        read_into(assembly_back, text_of(assembly));
        EXPECT_EQ(assembly_back.icon(), c.read) << c.stored;
    }
}

} // namespace
