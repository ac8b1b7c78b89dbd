/*
 * Feeds short scenario lists to the diagram reader and checks the diagrams that result.
 * Diagram_Run puts the text and the reader's surroundings together and ties the process numbers
 * the text uses to two real processes; read() then moves to the first line and runs the list.
 * Afterwards the tests turn the text's numbers into project ids through the number pairs in
 * run.cx. They cover a block with each kind of list, a name that is already taken, and a stop
 * between two scenarios.
 */
#include "neutral_text/Qx3_Text_Diagram_Reader.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Uob_Use.h"
#include "tests/neutral_text/Text_Section_Fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Processes 1 "Assemble" and 2 "Check" are the text's pool items.
struct Diagram_Run : Text_Sections {
    // The order of these members matters: the base class has built run by now, and the two
    // processes below are created through this reference.
    Qx3_Project& project = *run.project;
    Qx_Ref<Qx3_UOB> assemble = project.create_uob("Assemble");
    Qx_Ref<Qx3_UOB> check = project.create_uob("Check");

    explicit Diagram_Run(const std::string& text) : Text_Sections(text) {
        // The new id comes first and the text's number second; new_id_for() goes from the number
        // to the id.
        run.cx.process_pairs.add(assemble->id(), 1);
        run.cx.process_pairs.add(check->id(), 2);
    }
    void read() {
        // The reader starts from the current line, so the "Scenario List" line has to be fetched
        // first. A failed assertion here leaves only this function, not the test that called it.
        ASSERT_TRUE(run.next());
        diagrams.read_diagram_list("Scenario List");
    }
    // Empty when no process flow was made for that number, which the stop test relies on.
    Qx_Ref<Qx3_Process_Flow> flow(std::int32_t number) {
        return ref_cast_if<Qx3_Process_Flow>(
            project.load_diagram(run.cx.diagram_pairs.new_id_for(number)));
    }
};

// The links run from use 11 through junction 13 to use 12, which gives two uses and two links.
// Referent 15 is attached to link 16, which the text defines only further down.
TEST(Qx3_Text_Diagram_Reader, ScenarioBlockHandsItsListsToTheirSections) {
    Diagram_Run run("Scenario List\n"
                    "  Scenario  1\n"
                    "    Name:  Main\n"
                    "    Process Occurrence List\n"
                    "      Process  1  #11  (Assemble)\n"
                    "      End  Process\n"
                    "      Process  2  #12  (Check)\n"
                    "      End  Process\n"
                    "    End  Process Occurrence List\n"
                    "    Junction List\n"
                    "      Junction  13\n"
                    "        Cardinality:  Fan Out\n"
                    "        Type:  Async. OR\n"
                    "      End  Junction\n"
                    "    End  Junction List\n"
                    "    Referent List\n"
                    "      Referent  15\n"
                    "        Type:  Informational\n"
                    "        Referenced Element:  Process 2 (Check)\n"
                    "        Attached To:  #16\n"
                    "      End  Referent  15\n"
                    "    End  Referent List\n"
                    "    Link List\n"
                    "      Link  14\n"
                    "        Origin:  #11\n"
                    "        Destination:  #13\n"
                    "      End  Link  14\n"
                    "      Link  16\n"
                    "        Origin:  #13\n"
                    "        Destination:  #12\n"
                    "      End  Link  16\n"
                    "    End  Link List\n"
                    "  End  Scenario  1\n"
                    "End  Scenario List\n");
    run.read();
    EXPECT_TRUE(run.run.messages().empty());
    const Qx_Ref<Qx3_Process_Flow> main = run.flow(1);
    ASSERT_TRUE(main);
    EXPECT_EQ(main->name(), "Main");
    EXPECT_EQ(main->uob_uses()->count(), 2);
    EXPECT_EQ(main->links()->count(), 2);
    const Qx_Ref<Qx3_Junction> junction =
        run.project.load_junction(run.run.cx.element_pairs.new_id_for(13));
    ASSERT_TRUE(junction);
    EXPECT_EQ(junction->type(), Qx3_Junction_Type::async_or);
    // The junction's entry holds no simulation text, yet the junction alone is noted as an owner
    // of simulation info.
    EXPECT_EQ(run.sim.simulation_owners(), (std::vector<std::uint32_t>{junction->id()}));
    // The referent names a link that comes after it; the block's end attaches it.
    const Qx_Ref<Qx3_Referent> referent =
        run.project.load_referent(run.run.cx.element_pairs.new_id_for(15));
    ASSERT_TRUE(referent);
    EXPECT_EQ(referent->attached_element_id(), run.run.cx.element_pairs.new_id_for(16));
    // The reader ends on the list's own end line and leaves it current for its caller.
    EXPECT_EQ(run.run.text.current_line(), "End  Scenario List");
}

// Two of the merge modes keep both diagrams apart by adding "_" to the incoming name; combine and
// ignore leave "Main" as it is.
TEST(Qx3_Text_Diagram_Reader, NameHeldByTheProjectIsAffixedUnlessCombining) {
    struct Row {
        const char* name;
        std::int32_t merge_mode;
        const char* read_as;
    };
    const std::vector<Row> rows = {
        {"use incoming", Qx_Import_Info::merge_use_incoming, "Main_"},
        {"prompt", Qx_Import_Info::merge_prompt, "Main_"},
        {"combine", Qx_Import_Info::merge_combine, "Main"},
        {"ignore", Qx_Import_Info::merge_ignore, "Main"},
    };
    for (const Row& row : rows) {
        Diagram_Run run("Scenario List\n"
                        "  Scenario  1\n"
                        "    Name:  Main\n"
                        "  End  Scenario  1\n"
                        "End  Scenario List\n");
        run.run.session.merge_mode = row.merge_mode;
        // Only the list of names is filled, with 999 as the id; no diagram of that name has been
        // created in the project.
        run.run.cx.diagram_names.append("Main", 999);
        run.read();
        const Qx_Ref<Qx3_Process_Flow> flow = run.flow(1);
        ASSERT_TRUE(flow) << row.name;
        EXPECT_EQ(flow->name(), row.read_as) << row.name;
    }
}

TEST(Qx3_Text_Diagram_Reader, StopEndsTheListAtTheNextEntry) {
    Diagram_Run run("Scenario List\n"
                    "  Scenario  1\n"
                    "  End  Scenario  1\n"
                    "  Scenario  2\n"
                    "  End  Scenario  2\n"
                    "End  Scenario List\n");
    // Both strings are the same, so that the stop applies to the operation under way. With a count
    // of 2 the first scenario is still read and the second is not, although its block is complete.
    run.run.status.stop_during = "Stop here";
    run.run.status.operation = "Stop here";
    run.run.status.stop_at_count = 2;
    run.read();
    EXPECT_TRUE(run.flow(1));
    EXPECT_FALSE(run.flow(2));
}

} // namespace
