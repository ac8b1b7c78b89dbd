/*
 * Reads texts in the Qx0 format into a project and checks which processes, objects, flows, links
 * and messages come out. Each case makes a Qx0_Run, sets the merge mode and any existing items
 * first, then calls read, and looks results up by name through the helpers. The project receives
 * the model, while the session carries the merge mode in and the messages and conflicts out. Lists
 * are sorted before they are compared, so the cases depend on content and not on storage order.
 * Records held in property texts are read in a final pass after the file itself, which explains
 * several of the expected numbers and messages.
 */
#include "neutral_text/Qx3_Import_0Win.h"

#include "idef3/Qx3_Pool.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Import_Msg.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Stored_Code.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/Vo0Vod_Info_Property.h"
#include "tests/neutral_text/Dump_Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Has to stand at the start of each text: without it the reader makes nothing and leaves message
// 1, as the "no header" row shows.
constexpr const char* header = "Qx0 Neutral Text;  Version:1.00\n";

struct Qx0_Run {
    std::unique_ptr<Qx3_Project> project = make_dump_project();
    // Outlives the reader, which is gone when read returns, so messages and conflicts can still be
    // examined. The merge mode has to be set here before read is called.
    Qx3_Import_Info session;
    Recording_Status status;

    void read(const std::string& text) {
        std::istringstream in(text);
        Qx3_Import_0Win reader(*project, in, status, session);
        (void)reader.run();
    }
    void read_fixture(const std::string& name) {
        const std::string text = read_bytes(fixture_path("qx0/" + name));
        // A failed ASSERT leaves only this function, not the test that called it. The test then
        // goes on with an empty project, and its own checks fail too.
        ASSERT_FALSE(text.empty()) << name;
        read(text);
    }
    std::vector<int> message_codes() const {
        std::vector<int> codes;
        for (W_TNode<Qx_Import_Msg>* node = session.messages.head(); node != nullptr;
             node = node->next) {
            codes.push_back(node->item->code());
        }
        return codes;
    }
    // Names of the pool's items, sorted; with descriptions, "name=description".
    std::vector<std::string> names(Qx_Pool& pool, bool with_description = false) const {
        // Duplicate names are kept, so the result also shows how many items the pool holds. Two
        // processes called "Drill" give two entries.
        std::vector<std::string> out;
        const auto items = pool.make_item_list(true, nullptr);
        for (int i = 0; i < items->count(); ++i) {
            Qx_Pool_Item* item = items->item_at(i);
            std::string entry = item->name();
            if (with_description) {
                const Qx_Ref<Qx_Glossary> text = item->description();
                // A missing description and an empty one both come out as "name=", so the tests
                // cannot tell them apart here.
                entry += "=" + (text ? text->text() : std::string());
            }
            out.push_back(entry);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    template <class T> Qx_Ref<T> item(Qx_Pool& pool, const std::string& name) const {
        // Returns the first item of that name, so it suits names that occur once in the pool. The
        // cast to T is not checked: the caller must name the type that the given pool holds.
        const auto items = pool.make_item_list(true, nullptr);
        for (int i = 0; i < items->count(); ++i) {
            Qx_Component* component = items->item_at(i);
            if (items->item_at(i)->name() == name) {
                // The reference from adopt is one already counted, so it has to be added first.
                // Without it the list and the returned reference would both give up the same one.
                component->add_reference();
                return Qx_Ref<T>::adopt(static_cast<T*>(component));
            }
        }
        // An empty reference stands for "not found", and callers test for it before they use the
        // result.
        return {};
    }
    Qx_Ref<Qx3_Process_Flow> flow(const std::string& name) const {
        // The list holds scenarios and decompositions alike. When several flows share the name,
        // the first one is returned.
        const auto flows = project->list_all_process_flows();
        for (int i = 0; i < flows->count(); ++i) {
            Qx3_Process_Flow* flow = flows->item_at(i);
            if (flow->name() == name) {
                flow->add_reference();
                return Qx_Ref<Qx3_Process_Flow>::adopt(flow);
            }
        }
        return {};
    }
    std::vector<std::string> flow_names() const {
        std::vector<std::string> out;
        const auto flows = project->list_all_process_flows();
        for (int i = 0; i < flows->count(); ++i) {
            out.push_back(flows->item_at(i)->name());
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

// "process#number" of each occurrence of the flow, sorted.
std::vector<std::string> occurrences(const Qx3_Process_Flow& flow) {
    // The number counts the occurrences of one process across the project and not within the flow.
    // In the shop floor text, Press is #1 in the main flow and #2 in the decomposition.
    std::vector<std::string> out;
    const auto uses = flow.uob_uses();
    for (int i = 0; i < uses->count(); ++i) {
        out.push_back(uses->item_at(i)->uob_name() + "#" +
                      std::to_string(uses->item_at(i)->number()));
    }
    std::sort(out.begin(), out.end());
    return out;
}

Qx_Ref<Qx3_Uob_Use> occurrence(const Qx3_Process_Flow& flow, const std::string& process,
                               int number) {
    const auto uses = flow.uob_uses();
    for (int i = 0; i < uses->count(); ++i) {
        Qx3_Uob_Use* use = uses->item_at(i);
        // Both parts are needed, because a process can have several occurrences in one flow that
        // differ only by number.
        if (use->uob_name() == process && use->number() == number) {
            use->add_reference();
            return Qx_Ref<Qx3_Uob_Use>::adopt(use);
        }
    }
    return {};
}

// "object:name", "fact:text" and "constraint:name" of the elaboration, sorted.
std::vector<std::string> contents(Qx_Ref<Qx3_Elab>&& held) {
    std::vector<std::string> out;
    // A missing elaboration gives the same empty result as one without contents, so an expected
    // empty list covers both.
    if (!held) {
        return out;
    }
    const auto objects = held->object_uses();
    for (int i = 0; i < objects->count(); ++i) {
        const Qx_Ref<Qx3_Object> object = objects->item_at(i)->object();
        // A use whose object cannot be found shows as "?", so a broken use makes the comparison
        // fail and does not vanish from the list.
        out.push_back("object:" + (object ? object->name() : std::string("?")));
    }
    const auto facts = held->facts();
    for (int i = 0; i < facts->count(); ++i) {
        out.push_back("fact:" + facts->item_at(i)->name());
    }
    const auto constraints = held->constraints();
    for (int i = 0; i < constraints->count(); ++i) {
        out.push_back("constraint:" + constraints->item_at(i)->name());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string kind_and_role(const Qx_Ref<Qx3_Object>& object) {
    // The kind code comes first and the role code second, so "8/2" is kind 8 in role 2. A null
    // reference gives "missing", which lets a failed lookup show up in the comparison.
    return object ? std::to_string(object->object_kind()) + "/" + std::to_string(object->role())
                  : std::string("missing");
}

std::string vo0vod_text(Qx3_Process_Flow& flow) {
    const Qx_Ref<Qx_Property_Use> use = flow.find_use(Vo0Vod_Info_Property::property_name);
    // Either a missing property or a missing value gives "missing", a text that differs from each
    // expected result, so the comparison itself reports the failure.
    if (!use) {
        return "missing";
    }
    const Qx_Ref<Qx_Glossary> glossary = use->find_value_glossary();
    return glossary ? glossary->text() : std::string("missing");
}

TEST(Qx3_Import_0Win, ShopFloorBecomesProcessesObjectsAndFlows) {
    // One fixture goes through the whole conversion: pools first, then the flows with their boxes,
    // and last the junction and links, which refer to those boxes.
    Qx0_Run run;
    run.read_fixture("shop_floor.txt");
    EXPECT_EQ(run.message_codes(), std::vector<int>{});

    EXPECT_EQ(run.names(run.project->uob_pool()), (std::vector<std::string>{"Drill", "Press"}));
    EXPECT_EQ(run.names(run.project->object_pool()),
              (std::vector<std::string>{"Bolt", "Jig", "Operator", "Pallet"}));
    EXPECT_EQ(run.names(run.project->fact_pool()),
              (std::vector<std::string>{"(Input Bolt)", "(Mechanism Operator)", "Work order"}));
    EXPECT_EQ(run.names(run.project->constraint_pool()), std::vector<std::string>{"Keep dry"});

    const auto drill = run.item<Qx3_UOB>(run.project->uob_pool(), "Drill");
    const auto press = run.item<Qx3_UOB>(run.project->uob_pool(), "Press");
    ASSERT_TRUE(drill && press);
    EXPECT_EQ(drill->idef0_ref(), "A1");
    // The references of a process's boxes are joined with " / ". Press stands in two boxes, A2 and
    // A2.1, while Drill has just one.
    EXPECT_EQ(press->idef0_ref(), "A2 / A2.1");
    // The activity's elaboration record is read into the process and then dropped.
    EXPECT_EQ(contents(drill->elaboration()),
              (std::vector<std::string>{"fact:(Input Bolt)", "object:Jig"}));
    // Finding the property here would mean that the record was left in the process beside the
    // elaboration made from it.
    EXPECT_FALSE(drill->find_use("@Elab_Info"));
    // A numbered property of the record makes a pool property that takes the entry's name.
    EXPECT_EQ(run.names(run.project->property_pool()), std::vector<std::string>{"Weight"});
    {
        // Keeps the elaboration referenced while its uses are examined, and releases it at the end
        // of the block.
        const Qx_Ref<Qx3_Elab> elaboration = drill->elaboration();
        const auto jig = elaboration->object_uses();
        ASSERT_EQ(jig->count(), 1);
        const Qx_Ref<Qx_Property_Use> weight = jig->item_at(0)->find_use("Weight");
        ASSERT_TRUE(weight);
        EXPECT_EQ(weight->value_glossary()->text(), "12 kg\r\n");
    }

    // Arrows: inputs and outputs make entities, mechanisms shared resources; the record's
    // types win over the arrows.
    EXPECT_EQ(kind_and_role(run.item<Qx3_Object>(run.project->object_pool(), "Bolt")), "6/1");
    EXPECT_EQ(kind_and_role(run.item<Qx3_Object>(run.project->object_pool(), "Operator")), "8/2");
    EXPECT_EQ(kind_and_role(run.item<Qx3_Object>(run.project->object_pool(), "Pallet")), "9/3");

    EXPECT_EQ(run.flow_names(), (std::vector<std::string>{"Drilling detail", "Shop floor"}));
    const auto main = run.flow("Shop floor");
    const auto detail = run.flow("Drilling detail");
    ASSERT_TRUE(main && detail);
    // A parent id of 0 marks a scenario. The decomposition below has the id of a box there
    // instead.
    EXPECT_EQ(main->parent_use_id(), 0u);
    EXPECT_EQ(main->number(), 1);
    EXPECT_EQ(occurrences(*main), (std::vector<std::string>{"Drill#1", "Press#1"}));
    // Links of the main flow end at its own boxes: the decomposition keeps its Press.
    EXPECT_EQ(occurrences(*detail), std::vector<std::string>{"Press#2"});

    const auto drill_box = occurrence(*main, "Drill", 1);
    const auto press_box = occurrence(*main, "Press", 1);
    ASSERT_TRUE(drill_box && press_box);
    EXPECT_EQ(drill_box->idef0_ref(), "A1");
    EXPECT_EQ(detail->parent_use_id(), drill_box->id());
    // The box has an elaboration of its own: the arrows put Bolt and Operator here, while the Jig
    // from the activity's record went to the process.
    EXPECT_EQ(contents(drill_box->elaboration()),
              (std::vector<std::string>{"fact:(Input Bolt)", "fact:(Mechanism Operator)",
                                        "fact:Work order", "object:Bolt", "object:Operator"}));
    EXPECT_EQ(
        contents(press_box->elaboration()),
        (std::vector<std::string>{"constraint:Keep dry", "fact:(Input Bolt)", "object:Bolt"}));

    // The breakdown is kept as text in a property of the flow: a line for its type, then one line
    // for each concept that it names.
    EXPECT_EQ(vo0vod_text(*main), "Fan-In\nSingle: Bolt\n");

    // The fan-in synchronous AND junction starts the link to Press and ends the one from Drill.
    const auto junctions = main->junctions();
    ASSERT_EQ(junctions->count(), 1);
    Qx3_Junction* junction = junctions->item_at(0);
    EXPECT_EQ(junction->fan(), Qx3_Junction::fan_in);
    EXPECT_EQ(junction->type(), Qx3_Junction_Type::sync_and);
    const Qx_Ref<Qx_Glossary> note = junction->description();
    EXPECT_EQ(note->text(), "Parts meet here\r\n");
    const auto links = main->pf_links();
    ASSERT_EQ(links->count(), 2);
    // Each link becomes "origin>destination:type", so a single comparison covers its ends and its
    // type. A link from 7 to 9 of type 3 would read "7>9:3".
    std::vector<std::string> ends;
    for (int i = 0; i < links->count(); ++i) {
        Qx3_PF_Link* link = links->item_at(i);
        ends.push_back(std::to_string(link->origin_id()) + ">" +
                       std::to_string(link->destination_id()) + ":" +
                       std::to_string(stored_code(link->link_type())));
    }
    std::sort(ends.begin(), ends.end());
    std::vector<std::string> expected{
        std::to_string(junction->id()) + ">" + std::to_string(press_box->id()) + ":3",
        std::to_string(drill_box->id()) + ">" + std::to_string(junction->id()) + ":1"};
    // The strings sort as text, where "10>" comes before "9>". Sorting both sides the same way
    // keeps the test independent of the ids handed out.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ends, expected);
}

TEST(Qx3_Import_0Win, NameConflictsFollowTheMergeMode) {
    // The mode decides what happens when an incoming name is taken. Mode 0 adds an underscore to
    // the new name, 1 merges into the existing item, 2 keeps both but drops the incoming
    // description, and 3 keeps both and records a conflict.
    struct Row {
        const char* name;
        std::int32_t mode;
        bool existing_is_object;
        const char* existing_description;
        std::vector<std::string> processes; // "name=description", sorted
        int conflicts;
    };
    // Combining puts a CR LF between the two descriptions even if the old one is empty, so "" and
    // "new" give "\r\nnew". In the second row the taken name belongs to an object, and the new
    // process is still renamed.
    const Row rows[] = {
        {"rename against a process", 0, false, "old", {"Drill=old", "Drill_=new"}, 0},
        {"rename against an object", 0, true, "", {"Drill_=new"}, 0},
        {"combine", 1, false, "old", {"Drill=old\r\nnew"}, 0},
        {"combine with an empty description", 1, false, "", {"Drill=\r\nnew"}, 0},
        {"ignore", 2, false, "old", {"Drill=", "Drill=old"}, 0},
        {"display conflicts", 3, false, "old", {"Drill=new", "Drill=old"}, 1},
    };
    const std::string text = std::string(header) +
                             "Activity Pool\nActivity  1\n  Name:  Drill\n  Glossary\nnew\n"
                             "  End  Glossary\nEnd  Activity  1\nEnd  Activity Pool\n";
    for (const Row& row : rows) {
        Qx0_Run run;
        // The mode has to be in the session before the read, because names are settled while the
        // text is being read.
        run.session.merge_mode = row.mode;
        if (row.existing_is_object) {
            (void)run.project->create_object("Drill");
        } else {
            const Qx_Ref<Qx3_UOB> old = run.project->create_uob("Drill");
            old->description()->replace_text(row.existing_description);
        }
        run.read(text);
        EXPECT_EQ(run.names(run.project->uob_pool(), true), row.processes) << row.name;
        // A conflict is recorded as a pair, one entry on the incoming side and one on the existing
        // side, so the two lists must have the same length.
        EXPECT_EQ(run.session.incoming_conflicts().count(), row.conflicts) << row.name;
        EXPECT_EQ(run.session.existing_conflicts.count(), row.conflicts) << row.name;
    }
}

TEST(Qx3_Import_0Win, PoolItemEdgeCases) {
    struct Row {
        const char* name;
        std::string text;
        std::vector<std::string> processes;
        std::vector<int> messages;
    };
    // Items of one text are told apart by number and not by name: number 1 twice is one process,
    // while 1 and 2 with the same name are two. An item without a number leaves message 13, one
    // without a name leaves message 6, and neither creates a process.
    const Row rows[] = {
        {"header alone changes nothing", header, {}, {}},
        {"no header", "Activity Pool\nActivity  1\n  Name:  Drill\nEnd  Activity  1\n", {}, {1}},
        {"same number twice is one process",
         std::string(header) + "Activity Pool\nActivity  1\n  Name:  Drill\nEnd  Activity  1\n"
                               "Activity  1\n  Name:  Drill\nEnd  Activity  1\n"
                               "End  Activity Pool\n",
         {"Drill"},
         {}},
        {"same name, other numbers: two processes",
         std::string(header) + "Activity Pool\nActivity  1\n  Name:  Drill\nEnd  Activity  1\n"
                               "Activity  2\n  Name:  Drill\nEnd  Activity  2\n"
                               "End  Activity Pool\n",
         {"Drill", "Drill"},
         {}},
        {"item without a number or a name",
         std::string(header) + "Activity Pool\nActivity\n  Name:  Drill\nEnd  Activity\n"
                               "Activity  2\nEnd  Activity  2\nEnd  Activity Pool\n",
         {},
         {13, 6}},
    };
    for (const Row& row : rows) {
        Qx0_Run run;
        run.read(row.text);
        EXPECT_EQ(run.names(run.project->uob_pool()), row.processes) << row.name;
        EXPECT_EQ(run.message_codes(), row.messages) << row.name;
        // None of the texts has a diagram list, so filling the pools alone must not create a flow.
        EXPECT_EQ(run.flow_names(), std::vector<std::string>{}) << row.name;
    }
}

TEST(Qx3_Import_0Win, DiagramNamesAndParents) {
    // Diagram 5 names its parent 9 before that diagram has been read. Diagram 9 has no name line
    // and takes its ID as its name. Diagram 11 has no parent line and makes no flow, which is why
    // "Orphan" appears in none of the expected rows.
    const std::string text = std::string(header) +
                             "Activity Pool\nActivity  1\n  Name:  Drill\nEnd  Activity  1\n"
                             "End  Activity Pool\nDiagram List\n"
                             "Diagram  5\n  Parent:  9, 1\n  Name:  Shop floor\nEnd  Diagram\n"
                             "Diagram  9\n  Parent:  0, 0\n  ID:  Shop floor\n"
                             "End  Diagram\n"
                             "Diagram  11\n  Name:  Orphan\nEnd  Diagram\n"
                             "End  Diagram List\n";
    struct Row {
        std::int32_t mode;
        std::vector<std::string> flows;
    };
    // Flows are not merged even in mode 1, where all three remain under the same name. In modes 0
    // and 3 one of the two new flows gets an underscore.
    const Row rows[] = {
        {0, {"Shop floor", "Shop floor", "Shop floor_"}},
        {1, {"Shop floor", "Shop floor", "Shop floor"}},
        {3, {"Shop floor", "Shop floor", "Shop floor_"}},
    };
    for (const Row& row : rows) {
        Qx0_Run run;
        run.session.merge_mode = row.mode;
        {
            const Qx_Ref<Qx3_Process_Flow> old = run.project->create_process_flow("Shop floor");
            old->set_parent_uob_use(nullptr);
        }
        run.read(text);
        EXPECT_EQ(run.flow_names(), row.flows) << row.mode;
        // A parent read later is not found: both new flows are scenarios after the old one.
        std::vector<int> numbers;
        const auto flows = run.project->list_all_process_flows();
        for (int i = 0; i < flows->count(); ++i) {
            EXPECT_EQ(flows->item_at(i)->parent_use_id(), 0u);
            numbers.push_back(flows->item_at(i)->number());
        }
        std::sort(numbers.begin(), numbers.end());
        // Each scenario gets a number of its own that continues after the existing flow, so the
        // three flows together have 1, 2 and 3.
        EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3})) << row.mode;
    }
}

TEST(Qx3_Import_0Win, ArrowsOccurrenceRecordsAndRoles) {
    // Drill stands in two boxes, A1 and A2. The first has an output arrow and a record with two
    // occurrence lines, the second a control arrow for the same concept. One arrow puts the name
    // on a line of its own and the other beside the number, and both spellings must be read.
    const std::string text =
        std::string(header) +
        "Activity Pool\nActivity  1\n  Name:  Drill\nEnd  Activity  1\n"
        "Activity  2\n  Name:  Press\nEnd  Activity  2\nEnd  Activity Pool\n"
        "Concept Pool\nConcept  10\n  Name:  Bolt\nEnd  Concept  10\nEnd  Concept Pool\n"
        "Diagram List\nDiagram  1\n  Parent:  0, 0\n  Name:  Main\n  Activity List\n"
        "    Activity  1\n      ID:  A1\n      Output List\n        10\n        Bolt\n"
        "      End  Output List\n      Property List\n        Property\n"
        "          Name:  @Tellum_Info\n          Glossary\n"
        "Process-Occurrence: Drill\nProcess-Occurrence: Press\n"
        "          End  Glossary\n        End  Property\n      End  Property List\n"
        "    End  Activity\n"
        "    Activity  1\n      ID:  A2\n      Control List\n        10 Bolt\n"
        "      End  Control List\n    End  Activity\n"
        "  End  Activity List\nEnd  Diagram\nEnd  Diagram List\n";
    Qx0_Run run;
    run.read(text);
    EXPECT_EQ(run.message_codes(), std::vector<int>{});
    const auto main = run.flow("Main");
    ASSERT_TRUE(main);
    // The first box keeps its Drill occurrence and the record's second line replaces the
    // copy made by its first line with an occurrence of Press, elaboration and all.
    EXPECT_EQ(occurrences(*main), (std::vector<std::string>{"Drill#1", "Drill#3", "Press#1"}));
    const auto press_box = occurrence(*main, "Press", 1);
    ASSERT_TRUE(press_box);
    // The output arrow of the first box is found here too, so the occurrence made from the record
    // shares in the arrows of its box.
    EXPECT_EQ(contents(press_box->elaboration()),
              (std::vector<std::string>{"fact:(Output Bolt)", "object:Bolt"}));
    EXPECT_EQ(run.item<Qx3_UOB>(run.project->uob_pool(), "Drill")->idef0_ref(), "A1 / A2");
    // Output first, control last: a logical object, its role untouched.
    EXPECT_EQ(kind_and_role(run.item<Qx3_Object>(run.project->object_pool(), "Bolt")), "11/0");
}

TEST(Qx3_Import_0Win, FinalPassEdgeCases) {
    // Three kinds of records are packed into one text: an elaboration with two incomplete entries,
    // two links of which one names an occurrence that does not exist, and a diagram record that
    // gives its parent as "1 Drill".
    const std::string text =
        std::string(header) +
        "Activity Pool\nActivity  1\n  Name:  Drill\n  Property List\n    Property\n"
        "      Name:  @Elab_Info\n      Glossary\nElaboration\nObject Occurrence List\n"
        "Object-Occurrence  41\nEnd  Object-Occurrence\nObject-Occurrence  (No number)\nEnd  "
        "Object Occurrence List\n"
        "End  Elaboration\n      End  Glossary\n    End  Property\n  End  Property List\n"
        "End  Activity  1\n"
        "Activity  2\n  Name:  Press\nEnd  Activity  2\nEnd  Activity Pool\n"
        "Diagram List\nDiagram  1\n  Parent:  0, 0\n  Name:  Main\n  Activity List\n"
        "    Activity  1\n    End  Activity\n    Activity  2\n    End  Activity\n"
        "    Activity  2\n    End  Activity\n  End  Activity List\n"
        "  Property List\n    Property\n      Name:  @Link_Info\n      Glossary\n"
        "Link\nOrigin  (Process-Occurrence, Drill)\nDestination  (Process-Occurrence, Press)\n"
        "End  Link\nLink\nOrigin  #99\nDestination  (Process-Occurrence, Drill)\nEnd  Link\n"
        "      End  Glossary\n    End  Property\n  End  Property List\nEnd  Diagram\n"
        "Diagram  2\n  Parent:  0, 0\n  Name:  Below\n  Property List\n    Property\n"
        "      Name:  @Tellum_Info\n      Glossary\nParent:  1 Drill\n      End  Glossary\n"
        "    End  Property\n  End  Property List\nEnd  Diagram\nEnd  Diagram List\n";
    Qx0_Run run;
    run.read(text);
    // Each line of the text ends in one line feed, so this is the last line number that the file
    // itself can give a message.
    const std::size_t file_lines =
        static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    // The entry without a number gives 13 and 15, counted on lines past the file's end.
    EXPECT_EQ(run.message_codes(), (std::vector<int>{13, 15}));
    // The next line follows this pointer, so the test has to end here if no message was left.
    ASSERT_NE(run.session.messages.head(), nullptr);
    // The elaboration record is read after the file, and its lines are counted on from there. A
    // message about it therefore has a number greater than the file's line count.
    EXPECT_GT(static_cast<std::size_t>(run.session.messages.head()->item->line_number), file_lines);
    // An entry without parentheses names an object without a name.
    EXPECT_EQ(run.names(run.project->object_pool()), std::vector<std::string>{""});
    EXPECT_EQ(contents(run.item<Qx3_UOB>(run.project->uob_pool(), "Drill")->elaboration()),
              std::vector<std::string>{"object:"});

    const auto main = run.flow("Main");
    const auto below = run.flow("Below");
    ASSERT_TRUE(main && below);
    const auto drill_box = occurrence(*main, "Drill", 1);
    // Press has two boxes in the flow, numbered 1 and 2. The link record gives only the name, and
    // the check below shows that the later box is chosen.
    const auto last_press = occurrence(*main, "Press", 2);
    ASSERT_TRUE(drill_box && last_press);
    // Only the link whose ends are both found is made; it ends at the newest Press box.
    const auto links = main->pf_links();
    // The second link starts at #99, which no box has, so it is dropped as a whole and not made
    // with one end open.
    ASSERT_EQ(links->count(), 1);
    EXPECT_EQ(links->item_at(0)->origin_id(), drill_box->id());
    EXPECT_EQ(links->item_at(0)->destination_id(), last_press->id());
    // The record has no line for the link's type, so this is the type that a link gets by default.
    EXPECT_EQ(links->item_at(0)->link_type(), Qx3_Link_Type::precedence);
    // The diagram record's "Parent" line makes the flow a decomposition of Drill's box 1.
    EXPECT_EQ(below->parent_use_id(), drill_box->id());
}

} // namespace

namespace {

TEST(Qx3_Import_0Win, ProjectItemOfTheSameNameKeepsItsKindUnlessCombined) {
    // The concept's record says "Queue", which stands for kind 9. That differs from the kind of a
    // newly created object, so a change to the project's own Bolt can be seen.
    const std::string text = std::string(header) +
                             "Concept Pool\nConcept  10\n  Name:  Bolt\n  Property List\n"
                             "    Property\n      Name:  @Tellum_Info\n      Glossary\n"
                             "Description Type:  Queue\n      End  Glossary\n    End  Property\n"
                             "  End  Property List\nEnd  Concept  10\nEnd  Concept Pool\n";
    struct Row {
        std::int32_t mode;
        std::vector<std::string> objects;
        const char* old_bolt; // kind/role of the project's own Bolt afterwards
    };
    // Only mode 1 merges the incoming concept into the old object and changes its kind from 7 to
    // 9. The other modes make a second object, renamed in mode 0, and leave the old one at "7/0".
    const Row rows[] = {{0, {"Bolt", "Bolt_"}, "7/0"},
                        {1, {"Bolt"}, "9/0"},
                        {2, {"Bolt", "Bolt"}, "7/0"},
                        {3, {"Bolt", "Bolt"}, "7/0"}};
    for (const Row& row : rows) {
        Qx0_Run run;
        run.session.merge_mode = row.mode;
        // The reference is held through the read, because afterwards two objects may be called
        // "Bolt" and a search by name could return the wrong one.
        const Qx_Ref<Qx3_Object> old = run.project->create_object("Bolt");
        run.read(text);
        EXPECT_EQ(run.names(run.project->object_pool()), row.objects) << row.mode;
        EXPECT_EQ(kind_and_role(old), row.old_bolt) << row.mode;
    }
}

TEST(Qx3_Import_0Win, BreakdownLinesNameConceptOccurrences) {
    // The concept list pairs Bolt with 0 on its first line and with 5 on its second. The breakdown
    // then asks for 5, 1 and 0: the first and last give Bolt, and 1 gives nothing, so two lines
    // remain under the type.
    const std::string text =
        std::string(header) +
        "Concept Pool\nConcept  10\n  Name:  Bolt\nEnd  Concept  10\nEnd  Concept Pool\n"
        "Diagram List\nDiagram  1\n  Parent:  0, 0\n  Name:  Main\n  Concept List\n"
        "    10  Bolt\n    10  Bolt  #5\n  End  Concept List\n  Breakdown List\n"
        "    Breakdown\n      Type:  Fan In\n      Many  5\n      Single  1\n      Single  0\n"
        "    End  Breakdown\n  End  Breakdown List\nEnd  Diagram\nEnd  Diagram List\n";
    Qx0_Run run;
    run.read(text);
    const auto main = run.flow("Main");
    ASSERT_TRUE(main);
    // "Fan In" is not "Fan-In"; 1 is the diagram's own number, which names no concept; the
    // line without "#" paired the concept with 0.
    EXPECT_EQ(vo0vod_text(*main), "Fan-Out\nMany: Bolt\nSingle: Bolt\n");
}

TEST(Qx3_Import_0Win, RecordTextsAreSkippedPastTheirMessageLimit) {
    std::string text = std::string(header) + "Activity Pool\n";
    // The loop runs once more than the limit. Each activity without a number leaves one message,
    // so the count is past the limit before the first record text is due.
    for (int i = 0; i <= Qx3_Import_0Win::record_message_limit; ++i) {
        text += "Activity\nEnd  Activity\n";
    }
    text += "Activity  1\n  Name:  Drill\n  Property List\n    Property\n"
            "      Name:  @Elab_Info\n      Glossary\nElaboration\nObject Occurrence List\n"
            "Object-Occurrence  40  (Jig)\nEnd  Object Occurrence List\nEnd  Elaboration\n"
            "      End  Glossary\n    End  Property\n  End  Property List\nEnd  Activity  1\n"
            "End  Activity Pool\nDiagram List\nDiagram  1\n  Parent:  0, 0\n  Name:  Main\n"
            "  Property List\n    Property\n      Name:  @Junction_Info\n      Glossary\n"
            "Junction\nID:  3\nElaboration\nObject Occurrence List\n"
            "Object-Occurrence  41  (Crate)\nEnd  Object Occurrence List\nEnd  Elaboration\n"
            "End  Junction\n      End  Glossary\n    End  Property\n  End  Property List\n"
            "End  Diagram\nEnd  Diagram List\n";
    Qx0_Run run;
    run.read(text);
    // The count is exactly what the loop caused, so skipping the record texts adds no message of
    // its own.
    EXPECT_EQ(run.message_codes().size(),
              static_cast<std::size_t>(Qx3_Import_0Win::record_message_limit + 1));
    // The junction is still made, but no record text is read any more.
    const auto main = run.flow("Main");
    ASSERT_TRUE(main);
    EXPECT_EQ(main->junctions()->count(), 1);
    // Neither the Jig of the activity's record nor the Crate of the junction's record may appear,
    // which covers both places where an elaboration record can stand.
    EXPECT_EQ(run.names(run.project->object_pool()), std::vector<std::string>{});
    const auto drill = run.item<Qx3_UOB>(run.project->uob_pool(), "Drill");
    ASSERT_TRUE(drill);
    EXPECT_EQ(contents(drill->elaboration()), std::vector<std::string>{});
}

} // namespace

namespace {

// A text cut after any line leaves every block open at once; the reader must stop cleanly and
// the project must stay consistent enough to close.
TEST(Qx3_Import_0Win, EveryCutOfTheShopFloorTextReads) {
    const std::string text = read_bytes(fixture_path("qx0/shop_floor.txt"));
    ASSERT_FALSE(text.empty());
    // Visits each line feed in turn and ends when none is left. The text passed on includes the
    // line feed, so the last cut is the text up to its final line end.
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         end = text.find('\n', end + 1)) {
        // A fresh run for each cut keeps leftovers of one cut away from the next. It is destroyed
        // at the end of each pass, so closing the half-read project is exercised as well.
        Qx0_Run run;
        run.read(text.substr(0, end + 1));
        // Stops at the first cut that fails. The offset in the message is that of the last line
        // feed kept, which is enough to repeat the same cut.
        ASSERT_EQ(run.project->status(), Qx_Status::no_error) << "cut after byte " << end;
    }
}

} // namespace
