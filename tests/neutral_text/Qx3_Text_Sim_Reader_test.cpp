/*
 * Checks how the simulation reader turns ids and numbers of a text into ids of the project. Old
 * ids go through a mapping or straight through the number tables, depending on the version of the
 * text; the simulation defaults are first taken as numbers and remapped in a second call. The
 * reader also collects owners and copies references from processes to their occurrences. It works
 * on the section of the fixture, so the tables in run.cx have to be filled before a remapping
 * call.
 */
#include "neutral_text/Qx3_Text_Sim_Reader.h"

#include "model/Qx_Simulation_Defaults.h"
#include "tests/neutral_text/Text_Section_Fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Elements and objects of the text (numbers 5 and 6) became ids 77 and 88; the text's
// "Hex To Refnum Mapping" names old id 300 for element 5 and 400 for object 6.
struct Mapped_Run {
    Text_Section_Fixture run{"Hex To Refnum Mapping\n"
                             "  Hex:  300:  5:  Linkable\n"
                             "  Hex:  400:  6:  Object\n"
                             "  Hex:  301:  5:  Linkable\n"
                             "  Hex:  300:  6:  Object\n"
                             "  Hex:  500:  9:  Object\n"
                             "  Hex:  0:  5:  Linkable\n"
                             "End  Hex To Refnum Mapping\n"};
    // Declared after run because it is built from the section of run.
    Qx3_Text_Sim_Reader sim{run.section};

    explicit Mapped_Run(Qx3_Text_Version version) {
        // The version and the number tables are set before the mapping is read and before any id
        // is asked for.
        run.version = version;
        run.cx.element_pairs.add(77, 5);
        run.cx.object_pairs.add(88, 6);
        EXPECT_TRUE(run.next());
        sim.read_hex_mapping();
    }
};

TEST(Qx3_Text_Sim_Reader, OldIdsRemapByTheTextsVersion) {
    struct Row {
        const char* name;
        Qx3_Text_Version version;
        std::uint32_t old_id;
        std::uint32_t id;
    };
    // Versions do not follow a plain at-least rule: 2.10 and 2.820 use the mapping, while 2.20
    // takes the value as a number. Old id 300 is mapped to element 5 and later to object 6, and
    // the first holds, so it gives 77. Old id 0 gives 0 although the text maps it to element 5.
    // The value 0x80000000 is one more than a signed 32-bit number can hold and gives 0 instead of
    // wrapping to a negative number.
    const std::vector<Row> rows = {
        {"2.10 through the mapping", {2, 10}, 301, 77},
        {"2.820 through the mapping", {2, 820}, 400, 88},
        {"the first mapping of an old id holds", {2, 10}, 300, 77},
        {"a mapping to a number the read did not give", {2, 10}, 500, 0},
        {"2.10 does not read numbers as they stand", {2, 10}, 5, 0},
        {"2.20 takes an element's number first", {2, 20}, 5, 77},
        {"2.20 then an object's", {2, 20}, 6, 88},
        {"2.20 ignores the mapping", {2, 20}, 300, 0},
        {"before 2 nothing is remapped", {1, 10}, 5, 0},
        {"past the numbers of the text", {2, 20}, 0x80000000U, 0},
        {"no id", {2, 10}, 0, 0},
    };
    for (const Row& row : rows) {
        const Mapped_Run mapped(row.version);
        EXPECT_EQ(mapped.sim.remap_sim_id(row.old_id), row.id) << row.name;
    }
}

TEST(Qx3_Text_Sim_Reader, OwnersAreKeptOnceInTheOrderMet) {
    Text_Section_Fixture run;
    Qx3_Text_Sim_Reader sim(run.section);
    // Zero means no owner and is skipped, and an id met again keeps its first place, so six calls
    // leave 7, 3, 9.
    for (const std::uint32_t id : {7U, 3U, 0U, 7U, 9U, 3U}) {
        sim.add_simulation_owner(id);
    }
    EXPECT_EQ(sim.simulation_owners(), (std::vector<std::uint32_t>{7, 3, 9}));
}

TEST(Qx3_Text_Sim_Reader, IdefRefsOfTheReadGoToEveryOccurrence) {
    Text_Section_Fixture run;
    Qx3_Text_Sim_Reader sim(run.section);
    Qx3_Project& project = *run.project;
    const Qx_Ref<Qx3_UOB> process = project.create_uob("Assemble");
    const Qx_Ref<Qx3_Process_Flow> flow = project.create_process_flow("Main");
    const Qx_Ref<Qx3_Uob_Use> first = project.create_uob_use(*process, *flow, false);
    const Qx_Ref<Qx3_Uob_Use> second = project.create_uob_use(*process, *flow, false);
    // The reference is kept under the id of the process, and the copy has to spread it to both
    // occurrences.
    run.cx.idef0_refs.append("A12", process->id());
    sim.copy_idef0_refs_to_uses();
    EXPECT_EQ(std::string(first->idef0_ref()), "A12");
    EXPECT_EQ(std::string(second->idef0_ref()), "A12");
}

// The defaults a text brings are taken by key and name the text's objects 26 and 31, which
// the read tied to "Pallet" and "Dock".
TEST(Qx3_Text_Sim_Reader, DefaultsFilledByKeyAndRemapped) {
    struct Row {
        const char* title;
        std::string lines;
        std::string expected_tail;
    };
    // D and P stand for the ids of dock and pallet, which exist only once the objects are made. In
    // the second row the empty time becomes 8.0, entity 77 matches no number and stays as it is,
    // and the missing resource becomes 0.
    const Row rows[] = {
        {"complete",
         "Process Defaults\nDefault Process Time: 2.5\nDefault Loc/Queue: 31\n"
         "Default Entity: 26\nDefault Resource: 31\nEnd Process Defaults\n",
         "2.5\nDefault Loc/Queue: D\nDefault Entity: P\nDefault Resource: D\n"},
        // An empty value stays in its own slot: the location is not taken for the time.
        {"empty time, no resource",
         "Process Defaults\nDefault Process Time:\nDefault Loc/Queue: 31\n"
         "Default Entity: 77\nEnd Process Defaults\n",
         "8.0\nDefault Loc/Queue: D\nDefault Entity: 77\nDefault Resource: 0\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        Text_Section_Fixture run("Project Properties\n  Property List\n    Property\n"
                                 "      Name:  @Simulation Defaults\n      Glossary\n" +
                                 row.lines +
                                 "      End  Glossary\n    End  Property\n  End  Property List\n"
                                 "End  Project Properties\n");
        Qx3_Text_Sim_Reader sim(run.section);
        const Qx_Ref<Qx3_Object> pallet = run.project->create_object("Pallet");
        const Qx_Ref<Qx3_Object> dock = run.project->create_object("Dock");
        // The numbers that the defaults name, tied to the new objects; without them remapping
        // would leave 26 and 31 as they stand.
        run.cx.object_pairs.add(pallet->id(), 26);
        run.cx.object_pairs.add(dock->id(), 31);
        ASSERT_TRUE(run.next());
        // Reading stores the defaults with the numbers of the text, and the remapping then
        // replaces those that object_pairs knows. The order cannot be swapped.
        sim.read_project_properties_section();
        sim.remap_simulation_defaults();
        std::string expected =
            "Process Defaults\nDefault Process Time: " + row.expected_tail + "End Process Defaults";
        // Offset 2 skips the colon and the space, so only the letter is replaced. The id is made
        // of digits, so the same place cannot match again and the loop moves on to the next one.
        for (std::size_t at = 0; (at = expected.find(": D\n", at)) != std::string::npos;) {
            expected.replace(at + 2, 1, std::to_string(dock->id()));
        }
        for (std::size_t at = 0; (at = expected.find(": P\n", at)) != std::string::npos;) {
            expected.replace(at + 2, 1, std::to_string(pallet->id()));
        }
        EXPECT_EQ(simulation_defaults(*run.project), expected);
    }
}

} // namespace
