/*
 * Checks that link and transition arc entries of a text become links between elements that already
 * have numbers. A test enters the elements in element_pairs, steps onto the heading of the list
 * with run.next() and hands the diagram to the link reader. The reader finds the ends through
 * element_pairs and enters the numbers of the links it makes there too, so a link can be loaded by
 * its text number afterwards. Results are judged by the links of the diagram and by the messages,
 * each a code with a line of the text.
 */
#include "neutral_text/Qx3_Text_Link_Reader.h"

#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Stored_Code.h"
#include "tests/neutral_text/Text_Section_Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

// Message codes, compared with the first value of each pair that messages() answers, so they have
// to stay equal to what the reader reports.
constexpr int bad_number = 17;
constexpr int link_end_missing = 16;
constexpr int extra_link_end = 18;

// Keeps a name for each numbered element, so that links can be compared by readable ends instead
// of ids, which are known only once the project has made the elements.
struct Link_Run : Text_Sections {
    // The names of the elements the test numbered, by id.
    std::map<std::uint32_t, std::string> names;

    using Text_Sections::Text_Sections;

    // Fills both tables at once: element_pairs lets the reader resolve an end such as "#1", and
    // names lets ends() print it.
    void number(const Qx3_Linkable& element, std::int32_t number, const std::string& name) {
        run.cx.element_pairs.add(element.id(), number);
        names[element.id()] = name;
    }
    // A scenario "Main" with occurrences of "Assemble" and "Check" and a junction "J", numbered
    // as given, read by the link list of the text.
    Qx_Ref<Qx3_Process_Flow> read_main(std::int32_t assemble, std::int32_t check,
                                       std::int32_t junction, Qx3_Junction_Fan fan) {
        Qx3_Project& project = *run.project;
        const Qx_Ref<Qx3_UOB> first = project.create_uob("Assemble");
        const Qx_Ref<Qx3_UOB> second = project.create_uob("Check");
        Qx_Ref<Qx3_Process_Flow> flow = project.create_process_flow("Main");
        number(*project.create_uob_use(*first, *flow, false), assemble, "Assemble");
        number(*project.create_uob_use(*second, *flow, false), check, "Check");
        number(*project.create_junction(*flow, fan, Qx3_Junction_Type::async_or), junction, "J");
        // Steps onto the heading line, where the reader starts. The numbers have to be entered
        // before this read, because entries name their ends by number.
        EXPECT_TRUE(run.next());
        links.read_link_list(*flow);
        return flow;
    }
    // "origin>destination" of every link of the diagram, sorted.
    std::vector<std::string> ends(const Qx3_Diagram& diagram) {
        std::vector<std::string> out;
        const auto made = diagram.links();
        for (int i = 0; i < made->count(); ++i) {
            const Qx3_Link& link = *made->item_at(i);
            // Indexing the map with an unknown id adds an empty name, so a link to an element that
            // was never numbered shows a blank side, such as ">J".
            out.push_back(names[link.origin_id()] + ">" + names[link.destination_id()]);
        }
        // Sorting keeps the expectations free of the order in which the diagram lists its links.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST(Qx3_Text_Link_Reader, LinkEntriesJoinNumberedElements) {
    // Four entries but only two links: 10 is complete, 11 lacks a destination, 12 gives two
    // origins, and the last one uses number 10 again.
    Link_Run link("Link List\n"
                  "  Link  10\n"
                  "    Origin:  Process-Occurrence #1\n"
                  "    Destination:  Junction #3\n"
                  "    Type:  Object Flow\n"
                  "  End  Link  10\n"
                  "  Link  11\n"
                  "    Origin:  #2\n"
                  "  End  Link  11\n"
                  "  One-To-One  12\n"
                  "    Origin:  #3\n"
                  "    Origin:  #1\n"
                  "    Destination:  #2\n"
                  "  End  One-To-One  12\n"
                  "  Link  10\n"
                  "  End  Link  10\n"
                  "End  Link List\n");
    const Qx_Ref<Qx3_Process_Flow> flow = link.read_main(1, 2, 3, Qx3_Junction::fan_out);

    // Entry 12 keeps its first origin, #3, and still takes the destination after the refused one,
    // hence J>Check and not Assemble>Check.
    EXPECT_EQ(link.ends(*flow), (std::vector<std::string>{"Assemble>J", "J>Check"}));
    const Qx_Ref<Qx3_Link> typed =
        link.run.project->load_link(link.run.cx.element_pairs.new_id_for(10));
    ASSERT_TRUE(typed);
    // The second entry numbered 10 has neither ends nor type, and the link made by the first keeps
    // its type.
    EXPECT_EQ(typed->link_type(), Qx3_Link_Type::object_flow);
    EXPECT_NE(link.run.cx.element_pairs.new_id_for(12), 0U);
    EXPECT_EQ(link.run.messages(),
              (std::vector<std::pair<int, int>>{
                  {link_end_missing, 10}, {extra_link_end, 13}, {bad_number, 16}}));
}

TEST(Qx3_Text_Link_Reader, ArcsJoinStatesOfTheOstn) {
    Link_Run link("Transition Arc List\n"
                  "  Transition Arc  20\n"
                  "    Origin:  State-Occurrence #1\n"
                  "    Destination:  State-Occurrence #2\n"
                  "  End  Transition Arc  20\n"
                  "  Transition Arc  21\n"
                  "    Destination:  #1\n"
                  "  End  Transition Arc  21\n"
                  "End  Transition Arc List\n");
    Qx3_Project& project = *link.run.project;
    const Qx_Ref<Qx3_State> ready = project.create_state("Ready");
    const Qx_Ref<Qx3_State> done = project.create_state("Done");
    const Qx_Ref<Qx3_OSTN> ostn = project.create_ostn("Life");
    const Qx_Ref<Qx3_State_Use> from = project.create_state_use(*ready, *ostn, false);
    const Qx_Ref<Qx3_State_Use> to = project.create_state_use(*done, *ostn, false);
    // Occurrences of states share element_pairs with the elements of process flows, so "#1"
    // resolves the same way in both kinds of diagram.
    link.number(*from, 1, "Ready");
    link.number(*to, 2, "Done");
    ASSERT_TRUE(link.run.next());
    link.links.read_transition_arc_list(*ostn);

    EXPECT_EQ(link.ends(*ostn), (std::vector<std::string>{"Ready>Done"}));
    EXPECT_NE(link.run.cx.element_pairs.new_id_for(20), 0U);
    EXPECT_EQ(link.run.messages(), (std::vector<std::pair<int, int>>{{link_end_missing, 9}}));
}

TEST(Qx3_Text_Link_Reader, FanEntriesMakeOneLinkPerEnd) {
    Link_Run link("Link List\n"
                  "  Many-To-One  30\n"
                  "    Origin  #11\n"
                  "    Origin  #12\n"
                  "    Destination  #20\n"
                  "    Type:  Relational\n"
                  "  End  Many-To-One\n"
                  "End  Link List\n");
    // Numbers 11 and 12 are the two origins and 20 is the junction, so the single entry has to
    // make two links.
    const Qx_Ref<Qx3_Process_Flow> flow = link.read_main(11, 12, 20, Qx3_Junction::fan_in);

    EXPECT_TRUE(link.run.messages().empty());
    // Only the first link made takes the entry's type.
    std::vector<std::string> typed;
    const auto made = flow->links();
    for (int i = 0; i < made->count(); ++i) {
        const Qx3_Link& one = *made->item_at(i);
        typed.push_back(link.names[one.origin_id()] + ">" + link.names[one.destination_id()] + " " +
                        std::to_string(stored_code(one.link_type())));
    }
    std::sort(typed.begin(), typed.end());
    // Assemble, origin #11, comes first in the entry and its link gets code 2 from "Relational".
    // The link from Check stays at 1.
    EXPECT_EQ(typed, (std::vector<std::string>{"Assemble>J 2", "Check>J 1"}));
}

} // namespace
