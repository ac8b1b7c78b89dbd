/*
 * Feeds short neutral texts, and texts dumped from a model, to the importer and checks the
 * diagrams, ties and messages that come out. Each hand-written text opens with the same three
 * pools, so a test body gives just its scenario and decomposition blocks. A fresh project and
 * import session are made for each text; session settings go in before the read, and messages and
 * diagrams are looked up after it. Where messages are checked, an extra one fails the test as
 * surely as a missing one. Links and attachments are compared by readable names, since an
 * element's id differs from the number the text gives it.
 */
#include "neutral_text/Qx3_Import_Qx3.h"

#include "idef3/Qx3_Hierarchy.h"
#include "model/Qx_Import_Msg.h"
#include "model/Qx_Stored_Code.h"
#include "neutral_text/Qx3_Dump_Qx3.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "tests/neutral_text/Dump_Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Messages = std::vector<std::pair<int, int>>;

// The pools every text below draws on: processes 1 "Assemble" and 2 "Check", object 4
// "Pallet", states 3 "Ready" and 5 "Done".
std::vector<std::string> pool_lines(const std::string& version = "2.20") {
    return {"Tellum Neutral Text;  Version:" + version + ";  3/7/2001  09:05.03",
            "",
            "Process Pool",
            "Process  1",
            "  Name:  Assemble",
            "End  Process  1",
            "Process  2",
            "  Name:  Check",
            "End  Process  2",
            "End  Process Pool",
            "Object Pool",
            "Object  4",
            "  Name:  Pallet",
            "End  Object  4",
            "End  Object Pool",
            "State Pool",
            "State  3",
            "  Name:  Ready",
            "End  State  3",
            "State  5",
            "  Name:  Done",
            "End  State  5",
            "End  State Pool"};
}

// A text of the pools and body; a body line that starts with ">" is where a message is
// expected (the marker is cut off). The reader numbers a line one above its own place.
struct Text {
    std::string text;
    // Kept in text order. A test pairs the first expected code with the first mark, the second
    // with the second, so the marks must stand in the order the messages are given.
    std::vector<int> marked_lines;

    explicit Text(const std::vector<std::string>& body, const std::string& version = "2.20") {
        std::vector<std::string> lines = pool_lines(version);
        // Each line is taken by value because the marker is erased from it, while the caller's
        // body stays as it was.
        for (std::string line : body) {
            if (!line.empty() && line.front() == '>') {
                line.erase(0, 1);
                marked_lines.push_back(static_cast<int>(lines.size()) + 2);
            }
            lines.push_back(line);
        }
        for (const std::string& line : lines) {
            // The last line gets its newline as well, so the text never ends in the middle of a
            // line.
            text += line + "\n";
        }
    }
};

// One import from start to end: the project read into, the session that holds settings and
// messages, and lookups on the result. The tests make a new one for each text, so that counters,
// element numbers and messages of one text can't leak into the next.
struct Read_Run {
    std::unique_ptr<Qx3_Project> project = make_dump_project();
    Qx3_Import_Info session;
    Recording_Status status;

    void read(const std::string& text) {
        std::istringstream in(text);
        // The reader works on the project and session of this object, so what it made and reported
        // stays here after the reader and the stream are gone. The result of the run is dropped on
        // purpose: the tests judge by the messages and the diagrams.
        Qx3_Import_Qx3 reader(*project, in, status, session);
        (void)reader.run();
    }
    Messages messages() const {
        Messages out;
        // Walks the list from its head and keeps its order, so comparing two Messages values also
        // checks the order in which messages were added. The message text is left out; a test that
        // needs it walks the session's list itself.
        for (auto* node = session.messages.head(); node != nullptr; node = node->next) {
            out.emplace_back(node->item->code(), node->item->line_number);
        }
        return out;
    }
    // Returns the first item with the name, or an empty reference when there is none, so callers
    // check the result with ASSERT_TRUE before using it. Names within one text should differ, or
    // the later item can't be reached this way.
    template <class T> Qx_Ref<T> find(std::unique_ptr<Qx_TList<T>> list, const std::string& name) {
        for (int i = 0; i < list->count(); ++i) {
            if (list->item_at(i)->name() == name) {
                T* item = list->item_at(i);
                // The list belongs to this function and is destroyed on return. The item gets a
                // reference of its own first, which adopt then takes over without adding another;
                // without this line the returned object would release a reference it never took.
                item->add_reference();
                return Qx_Ref<T>::adopt(item);
            }
        }
        return {};
    }
    Qx_Ref<Qx3_Process_Flow> flow(const std::string& name) {
        return find(project->list_all_process_flows(), name);
    }
    Qx_Ref<Qx3_OSTN> ostn(const std::string& name) { return find(project->list_all_ostns(), name); }
    // Decompositions count as well as top scenarios: a text with Main, two Decomp blocks and
    // Billing gives 4.
    int flow_count() { return project->list_all_process_flows()->count(); }
};

// The process name of a process use, the state name of a state use, "J" and the number of a
// junction, "referent" for a referent.
std::string element_text(Qx3_Project& project, std::uint32_t id) {
    Qx_Ref<Qx3_Linkable> element = project.load_linkable(id);
    // An id that leads to nothing becomes "?" rather than a crash, so a broken link shows up as a
    // readable mismatch such as "?>J7".
    if (!element) {
        return "?";
    }
    // The casts below are static and unchecked, so each one must stay behind the is_a test for the
    // same type.
    if (element->is_a(Qx3_Uob_Use::type_name)) {
        return static_cast<Qx3_Uob_Use&>(*element).uob_name();
    }
    if (element->is_a(Qx3_State_Use::type_name)) {
        Qx_Ref<Qx3_State> state = static_cast<Qx3_State_Use&>(*element).state();
        // A state use may give no state; this also ends as "?", so the caller can't tell it from
        // an element that failed to load.
        return state ? state->name() : "?";
    }
    if (element->is_a(Qx3_Junction::type_name)) {
        return static_cast<Qx3_Junction&>(*element).number_label();
    }
    return "referent";
}

// "origin>destination" of every link of the diagram, sorted.
std::vector<std::string> link_ends(Qx3_Project& project, const Qx3_Diagram& diagram) {
    std::vector<std::string> ends;
    auto links = diagram.links();
    for (int i = 0; i < links->count(); ++i) {
        const Qx3_Link& link = *links->item_at(i);
        ends.push_back(element_text(project, link.origin_id()) + ">" +
                       element_text(project, link.destination_id()));
    }
    // Sorting frees the comparison from the order in which the diagram lists its links. Expected
    // lists must therefore be written in sorted order, and a link that occurs twice stays in the
    // result twice.
    std::sort(ends.begin(), ends.end());
    return ends;
}

// The scenario and OSTN lists of a whole-project text.
std::string diagram_lists(const std::string& text) {
    const std::size_t at = text.find("\nScenario List\n");
    // The newlines on both sides make this match a whole line, so "End  Scenario List" is not
    // taken for the start of the list. All that follows is kept to the end of the text, and a text
    // without the line gives an empty string.
    return at == std::string::npos ? std::string() : text.substr(at);
}

// Every run of digits replaced by the rank of its first appearance, so two texts whose
// components took other ids compare equal when their structure is the same.
std::string numbered_by_appearance(const std::string& text) {
    // The place of a run of digits in this list is its rank. For "#11 #20 #11" the list becomes
    // "11", "20" and the result is "#<0> #<1> #<0>", the same as for "#5 #9 #5". A text "#5 #9 #9"
    // gives "#<0> #<1> #<1>", so a changed tie is still noticed.
    std::vector<std::string> seen;
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        // isdigit is undefined for negative values, which a plain char can hold for non-ASCII
        // text, hence the cast.
        if (std::isdigit(static_cast<unsigned char>(text[at])) == 0) {
            out += text[at++];
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) != 0) {
            ++end;
        }
        // Runs are compared as text, not as values: "07" and "7" get different ranks. Digits
        // inside names and dates are replaced as well.
        const std::string digits = text.substr(at, end - at);
        auto found = std::find(seen.begin(), seen.end(), digits);
        if (found == seen.end()) {
            // insert returns the place of the new entry in the list as it is after any
            // reallocation, so the subtraction below is valid for new and known runs alike.
            found = seen.insert(seen.end(), digits);
        }
        out += "<" + std::to_string(found - seen.begin()) + ">";
        at = end;
    }
    return out;
}

std::string dump(Qx3_Project& project) {
    // The writer is built inside the lambda with a reference to this status, so it must live until
    // run_to_clipboard_text has returned.
    Recording_Status status;
    return run_to_clipboard_text(
        [&](std::ostream& out) { return std::make_unique<Qx3_Dump_Qx3>(project, out, status); });
}

// Runs a table of faulty texts and checks the code and line of each message, then that Main still
// has no parent. A row lists its codes in the order they are given, one for each ">" in its body;
// a row with neither must be read without a message.
TEST(Qx3_Import_Diagrams, MessagesCarryTheirLines) {
    struct Row {
        const char* name;
        std::vector<std::string> body;
        std::vector<int> codes;
    };
    // Main has one use of Assemble (#11) and two of Check (#12 and #14). The two uses of Check
    // matter where a parent is named by its process number alone, since such a name has to settle
    // on the first of them. The list is left open: each tail brings its own "End  Scenario".
    const std::vector<std::string> main_with_uses = {"Scenario List",
                                                     "Scenario  10",
                                                     "  Name:  Main",
                                                     "  Process Occurrence List",
                                                     "    Process  1  #11",
                                                     "    End  Process",
                                                     "    Process  2  #12",
                                                     "    End  Process",
                                                     "    Process  2  #14",
                                                     "    End  Process",
                                                     "  End  Process Occurrence List"};
    auto with = [&main_with_uses](std::vector<std::string> tail) {
        std::vector<std::string> body = main_with_uses;
        body.insert(body.end(), tail.begin(), tail.end());
        return body;
    };
    // Main with a Parent line before its uses, then tail.
    auto parent_first = [&main_with_uses](const std::string& parent,
                                          std::vector<std::string> tail) {
        std::vector<std::string> body = main_with_uses;
        // Place 3 is just after the Name line and before the occurrence list, so the reader meets
        // the Parent line while none of the uses it could name has been read yet. The line stands
        // at 27 in the whole text and its message is expected at 28.
        body.insert(body.begin() + 3, parent);
        body.insert(body.end(), tail.begin(), tail.end());
        return body;
    };
    // The marks show when a fault is noticed. A missing cardinality and a link without its end are
    // reported at the closing line of their block, and a second attachment at "End  Scenario". A
    // refused parent is reported at its Parent line even when the loop shows only after later
    // blocks are read, as with #51 in the diagram below. A parent that the text never gives brings
    // no message, and Main simply stays without one.
    const Row rows[] = {
        {"duplicate junction number",
         with({"  Junction List", "  Junction  20", "    Cardinality:  Fan Out", "  End  Junction",
               ">  Junction  20", "    Cardinality:  Fan In", "  End  Junction",
               "  End  Junction List", "End  Scenario", "End  Scenario List"}),
         {17}},
        {"junction without cardinality makes nothing a link could reach",
         with({"  Junction List", "  Junction  21", "    ID  J4", "    Type:  XOR",
               ">  End  Junction", "  End  Junction List", "  Link List", "  Link  30",
               "    Origin  #11", "    Destination  #21", ">  End  Link", "  End  Link List",
               "End  Scenario", "End  Scenario List"}),
         {102, 16}},
        {"second origin",
         with({"  Link List", "  Link  30", "    Origin  #11", ">    Origin  #12",
               "    Destination  #14", "  End  Link", "  End  Link List", "End  Scenario",
               "End  Scenario List"}),
         {18}},
        {"referent to a state occurrence",
         with({"  Referent List", "  Referent  40", "    Type:  Goto",
               ">    Referenced Element:  State  #11  (Ready)", "  End  Referent",
               "  End  Referent List", "End  Scenario", "End  Scenario List"}),
         {104}},
        {"referent attached twice",
         with({"  Referent List", "  Referent  40", "    Type:  Informational",
               "    Referenced Element:  Object  4  (Pallet)",
               "    Attached To:  Process-Occurrence  #11",
               "    Attached To:  Process-Occurrence  #12", "  End  Referent",
               "  End  Referent List", ">End  Scenario", "End  Scenario List"}),
         {105}},
        {"parent inside the diagram itself",
         with({">  Parent:  Process  #12  (Check)", "End  Scenario", "End  Scenario List"}),
         {109}},
        {"parent inside a diagram below",
         with({"End  Scenario", "Scenario  50", "  Name:  Detail",
               "  Parent:  Process  #11  (Assemble)", "  Process Occurrence List",
               "    Process  2  #51", "    End  Process", "  End  Process Occurrence List",
               "End  Scenario", "Scenario  10", ">  Parent:  Process  #51  (Check)",
               "End  Scenario", "End  Scenario List"}),
         {109}},
        {"parent a use of its own, named before it",
         parent_first(">  Parent:  Process  #12  (Check)", {"End  Scenario", "End  Scenario List"}),
         {109}},
        {"parent the first use of a process of its own, named before it",
         parent_first(">  Parent:  Process  2  (Check)", {"End  Scenario", "End  Scenario List"}),
         {109}},
        {"parent a use of the diagram below it, named before it",
         parent_first(">  Parent:  Process  #51  (Check)",
                      {"End  Scenario", "Scenario  50", "  Name:  Detail",
                       "  Parent:  Process  #11  (Assemble)", "  Process Occurrence List",
                       "    Process  2  #51", "    End  Process", "  End  Process Occurrence List",
                       "End  Scenario", "End  Scenario List"}),
         {109}},
        {"parent a use the text never gives",
         parent_first("  Parent:  Process  #77  (Check)", {"End  Scenario", "End  Scenario List"}),
         {}},
    };
    for (const Row& row : rows) {
        const Text text(row.body);
        Read_Run run;
        run.read(text.text);
        Messages expected;
        for (std::size_t i = 0; i < row.codes.size(); ++i) {
            // at() throws when a row has more codes than marks, so such a slip in the table
            // doesn't pass unseen. A mark without a code is ignored.
            expected.emplace_back(row.codes[i], text.marked_lines.at(i));
        }
        EXPECT_EQ(run.messages(), expected) << row.name;
        // A refused parent names the diagram and the Parent line's value.
        for (auto* node = run.session.messages.head(); node != nullptr; node = node->next) {
            if (node->item->code() == 109) {
                // The prefix holds the diagram's number and name and the start of the value, with
                // the two spaces it has in the text. The rest differs between rows: a "#" number
                // in some, a bare process number in another.
                EXPECT_TRUE(
                    node->item->text.starts_with("Scenario 10 \"Main\", Parent \"Process  "))
                    << row.name << ": " << node->item->text;
            }
        }
        // Whatever the text says, decompositions never loop: Main stays at the top.
        const auto main = run.flow("Main");
        ASSERT_TRUE(main) << row.name;
        EXPECT_EQ(main->parent_use_id(), 0U) << row.name;
    }
}

// Scenario 10 is opened twice. Its second block adds a Parent line to the Main already made,
// naming a use inside Detail, which itself lies below Main. Taking it would close a loop, so it
// must be refused, and the tie from Detail to Main made earlier must survive the refusal.
TEST(Qx3_Import_Diagrams, RefusedParentLeavesHierarchyIntact) {
    const Text text({"Scenario List",
                     "Scenario  10",
                     "  Name:  Main",
                     "  Process Occurrence List",
                     "    Process  1  #11",
                     "    End  Process",
                     "  End  Process Occurrence List",
                     "End  Scenario",
                     "Scenario  50",
                     "  Name:  Detail",
                     "  Parent:  Process  #11  (Assemble)",
                     "  Process Occurrence List",
                     "    Process  2  #51",
                     "    End  Process",
                     "  End  Process Occurrence List",
                     "End  Scenario",
                     "Scenario  10",
                     "  Parent:  Process  #51  (Check)",
                     "End  Scenario",
                     "End  Scenario List"});
    Read_Run run;
    run.read(text.text);
    const auto main = run.flow("Main");
    const auto detail = run.flow("Detail");
    ASSERT_TRUE(main && detail);
    // The first argument is the lower diagram, the second the one looked for above it. Both
    // directions are checked, because a loop would make both true.
    EXPECT_TRUE(diagram_has_ancestor(*detail, *main));
    EXPECT_FALSE(diagram_has_ancestor(*main, *detail));
    auto below = list_decomposition_flows(*main);
    ASSERT_EQ(below->count(), 1);
    EXPECT_EQ(below->item_at(0)->name(), "Detail");
}

// Every element kind written by the writer comes back with its ties, and a second read of
// what the first gave writes the same text again.
TEST(Qx3_Import_Diagrams, WrittenModelReadsBack) {
    // The fixture gives the process side: Main with two uses, a junction and two referents, and a
    // detail diagram. The block below adds the state side and sets a few fields to chosen values,
    // which are looked for again after the read.
    Two_Diagram_Model model;
    Qx3_Project& original = *model.project;
    {
        // The references made in this block are released at its end, so what is dumped afterwards
        // is held by the project and not by the test.
        Qx_Ref<Qx3_State> ready = original.create_state("Ready");
        Qx_Ref<Qx3_State> done = original.create_state("Done");
        Qx_Ref<Qx3_OSTN> life = original.create_ostn("Life");
        life->set_parent_state_use(nullptr);
        Qx_Ref<Qx3_State_Use> from = original.create_state_use(*ready, *life, false);
        Qx_Ref<Qx3_State_Use> to = original.create_state_use(*done, *life, false);
        from->set_user_column(3);
        Qx_Ref<Qx3_Transition_Arc> arc = original.create_transition_arc(*life, *from, *to);
        Qx_Ref<Qx3_OSTN> inner = original.create_ostn("Ready detail");
        // This ties the inner OSTN to the use of Ready, the counterpart of a process
        // decomposition. The same use carries user column 3, so the check after the read can tell
        // that the parent found is this very use.
        inner->set_parent_state_use(from.get());
        model.main->set_review_status(2);
        model.detail->set_revision_number(4);
        model.first->set_user_row(2);
    }
    const std::string first_text = dump(original);

    Read_Run run;
    run.read(first_text);
    // Text from the project's own writer must be read without a single message, so this comes
    // before the content is looked at.
    EXPECT_EQ(run.messages(), Messages{});
    Qx3_Project& read = *run.project;

    const auto main = run.flow("Main");
    const auto detail = run.flow("Assemble detail");
    ASSERT_TRUE(main && detail);
    EXPECT_EQ(run.flow_count(), 2);
    EXPECT_EQ(main->parent_use_id(), 0U);
    EXPECT_EQ(main->review_status(), 2);
    EXPECT_EQ(detail->revision_number(), 4U);
    {
        Qx_Ref<Qx3_Uob_Use> parent = detail->parent_uob_use();
        ASSERT_TRUE(parent);
        EXPECT_EQ(parent->uob_name(), "Assemble parts");
        EXPECT_EQ(parent->diagram_id(), main->id());
        // Row 2 was set on the first use before the dump. Finding it on the parent shows that
        // Detail hangs on the right use, with its place in the diagram kept.
        EXPECT_EQ(parent->user_row(), 2);
    }
    EXPECT_EQ(main->uob_use_ids().used(), 2);
    auto junctions = main->junctions();
    ASSERT_EQ(junctions->count(), 1);
    EXPECT_EQ(junctions->item_at(0)->fan(), Qx3_Junction::fan_out);
    EXPECT_EQ(junctions->item_at(0)->type(), Qx3_Junction_Type::exclusive_or);
    // The label is asked of the junction that was read and not spelt out here, so the link check
    // doesn't depend on which number the import gave it.
    const std::string j = junctions->item_at(0)->number_label();
    EXPECT_EQ(link_ends(read, *main),
              (std::vector<std::string>{"Assemble parts>" + j, j + ">Check parts"}));

    auto referents = main->referents();
    ASSERT_EQ(referents->count(), 2);
    int checked = 0;
    // The two referents are told apart by type and not by place, because their order turns round
    // between writing and reading. Type 0 points at the Pallet object and is attached to a use;
    // type 1 points at the detail diagram.
    for (int i = 0; i < referents->count(); ++i) {
        const Qx3_Referent& referent = *referents->item_at(i);
        Qx_Ref<Qx_Component> target = read.load_component(referent.referenced_element_id());
        ASSERT_TRUE(target);
        if (referent.referent_type() == 0) {
            EXPECT_EQ(target->name_text(), "Pallet");
            EXPECT_EQ(element_text(read, referent.attached_element_id()), "Check parts");
            ++checked;
        } else {
            EXPECT_EQ(referent.referent_type(), 1);
            EXPECT_EQ(target->id(), detail->id());
            ++checked;
        }
    }
    EXPECT_EQ(checked, 2);

    const auto life = run.ostn("Life");
    const auto ready_detail = run.ostn("Ready detail");
    ASSERT_TRUE(life && ready_detail);
    EXPECT_EQ(link_ends(read, *life), (std::vector<std::string>{"Ready>Done"}));
    {
        Qx_Ref<Qx3_State_Use> parent = ready_detail->parent_state_use();
        ASSERT_TRUE(parent);
        EXPECT_EQ(element_text(read, parent->id()), "Ready");
        EXPECT_EQ(parent->user_column(), 3);
    }

    // The writer lists junctions, referents and state occurrences in reverse and the reader
    // keeps text order, so the diagrams are written alike again after two further reads.
    const std::string second_text = dump(read);
    // One round of reading and writing turns the lists round: A, B is written as B, A and read in
    // that order. The second round brings A, B back, so the dump of the fourth project is held
    // against second_text, while a dump of the third would differ in order. Ids are replaced by
    // ranks first, and the text before the scenario list is left out.
    Read_Run third;
    third.read(second_text);
    Read_Run fourth;
    fourth.read(dump(*third.project));
    EXPECT_EQ(numbered_by_appearance(diagram_lists(dump(*fourth.project))),
              numbered_by_appearance(diagram_lists(second_text)));
}

// The Locator line comes first in one referent and last in the other, so the reader must accept it
// before the type and the reference are known. The two referents name the same object, which is
// allowed.
TEST(Qx3_Import_Diagrams, LocatorAndReviewStatusAreKept) {
    const Text text(
        {"Scenario List", "Scenario  10", "  Name:  Main", "  Review Status:  Publication",
         "  Referent List", "  Referent  40", "    Locator:  Shelf 4", "    Type:  Informational",
         "    Referenced Element:  Object  4  (Pallet)", "  End  Referent", "  Referent  41",
         "    Type:  Informational", "    Referenced Element:  Object  4  (Pallet)",
         "    Locator:  Bay 2", "  End  Referent", "  End  Referent List", "End  Scenario",
         "End  Scenario List"});
    Read_Run run;
    run.read(text.text);
    EXPECT_EQ(run.messages(), Messages{});
    const auto main = run.flow("Main");
    ASSERT_TRUE(main);
    // The text gives the status as a word; "Publication" is stored as 3.
    EXPECT_EQ(main->review_status(), 3);
    std::vector<std::string> locators;
    auto referents = main->referents();
    for (int i = 0; i < referents->count(); ++i) {
        locators.push_back(referents->item_at(i)->locator());
    }
    std::sort(locators.begin(), locators.end());
    EXPECT_EQ(locators, (std::vector<std::string>{"Bay 2", "Shelf 4"}));
}

// "Attached To" may name an element later in the block; numbers that name nothing are passed
// over quietly.
TEST(Qx3_Import_Diagrams, PendingAttachments) {
    // Referent 40 names junction #20, whose block comes after the referent list, so the tie can't
    // be made when the line is read. Referent 41 names #99, which nothing in the text carries: the
    // referent is still made, without an attachment and without a message.
    const Text text({"Scenario List",
                     "Scenario  10",
                     "  Name:  Main",
                     "  Referent List",
                     "  Referent  40",
                     "    Type:  Informational",
                     "    Referenced Element:  Object  4  (Pallet)",
                     "    Attached To:  Junction  #20",
                     "  End  Referent",
                     "  Referent  41",
                     "    Type:  Informational",
                     "    Referenced Element:  Object  4  (Pallet)",
                     "    Attached To:  Process-Occurrence  #99",
                     "  End  Referent",
                     "  End  Referent List",
                     "  Junction List",
                     "  Junction  20",
                     "    Cardinality:  Fan In",
                     "  End  Junction",
                     "  End  Junction List",
                     "End  Scenario",
                     "End  Scenario List"});
    Read_Run run;
    run.read(text.text);
    EXPECT_EQ(run.messages(), Messages{});
    const auto main = run.flow("Main");
    ASSERT_TRUE(main);
    auto referents = main->referents();
    ASSERT_EQ(referents->count(), 2);
    std::vector<std::string> attached;
    for (int i = 0; i < referents->count(); ++i) {
        const std::uint32_t id = referents->item_at(i)->attached_element_id();
        // An id of 0 means that the referent is attached to nothing; it is caught here so that
        // element_text isn't asked to load it.
        attached.push_back(id == 0 ? "none" : element_text(*run.project, id));
    }
    std::sort(attached.begin(), attached.end());
    const std::string junction = main->junctions()->item_at(0)->number_label();
    // Capitals sort before small letters, so the junction's label comes before "none" whatever its
    // number is.
    EXPECT_EQ(attached, (std::vector<std::string>{junction, "none"}));
}

// Both scenarios number a process occurrence #1. The same body is read under two header versions:
// with 2.0 each diagram has its own numbers, with 2.20 they are shared by the whole text and the
// second #1 is a duplicate.
TEST(Qx3_Import_Diagrams, OldTextsNumberElementsPerDiagram) {
    const std::vector<std::string> body = {"Scenario List",
                                           "Scenario  10",
                                           "  Name:  A",
                                           "  Process Occurrence List",
                                           "    Process  1  #1",
                                           "    End  Process",
                                           "  End  Process Occurrence List",
                                           "End  Scenario",
                                           "Scenario  11",
                                           "  Name:  B",
                                           "  Process Occurrence List",
                                           "    Process  2  #1",
                                           "    End  Process",
                                           "  End  Process Occurrence List",
                                           "  Referent List",
                                           "  Referent  2",
                                           "    Type:  Informational",
                                           "    Referenced Element:  Object  4  (Pallet)",
                                           "    Attached To:  Process-Occurrence  #1",
                                           "  End  Referent",
                                           "  End  Referent List",
                                           "End  Scenario",
                                           "End  Scenario List"};
    {
        Read_Run run;
        run.read(Text(body, "2.0").text);
        EXPECT_EQ(run.messages(), Messages{});
        auto referents = run.flow("B")->referents();
        ASSERT_EQ(referents->count(), 1);
        // Within B, #1 must lead to the use of Check. If numbers weren't kept apart by diagram, it
        // could end at Assemble in diagram A.
        EXPECT_EQ(element_text(*run.project, referents->item_at(0)->attached_element_id()),
                  "Check");
    }
    {
        Read_Run run;
        run.read(Text(body, "2.20").text);
        ASSERT_EQ(run.messages().size(), 1U);
        // Code 17 is the one a repeated junction number also gets. The referent's "Attached To"
        // line adds no second message.
        EXPECT_EQ(run.messages()[0].first, 17);
    }
}

// Decomp blocks, a parent named by its process, an objective view, and a scenario named by a
// referent before its own block.
TEST(Qx3_Import_Diagrams, Decompositions) {
    // The use #11 ends up with two diagrams: the objective view, whose parent is given as process
    // 1 without "#", and the role view, which names the use itself. Scenario 7 stands among the
    // Decomp blocks, after the scenario list has closed, and must still be read as a scenario.
    const Text text({"Scenario List",
                     "Scenario  10",
                     "  Name:  Main",
                     "  Process Occurrence List",
                     "    Process  1  #11",
                     "    End  Process",
                     "  End  Process Occurrence List",
                     "  Referent List",
                     "  Referent  40",
                     "    Type:  Call and Wait",
                     "    Referenced Element:  Scenario  7  (Billing)",
                     "  End  Referent",
                     "  End  Referent List",
                     "End  Scenario",
                     "End  Scenario List",
                     "Decomp List",
                     "Decomp  20",
                     "  Name:  Assemble view",
                     "  Parent:  Process  1  (Assemble)",
                     "  Type:  Objective View",
                     "End  Decomp",
                     "Decomp  21",
                     "  Name:  Assemble steps",
                     "  Parent:  Process  #11  (Assemble)",
                     "  Type:  Role View",
                     "End  Decomp",
                     "Scenario  7",
                     "  Name:  Billing",
                     "End  Scenario",
                     "End  Decomp List"});
    Read_Run run;
    run.read(text.text);
    EXPECT_EQ(run.messages(), Messages{});
    // Main, the two decompositions and Billing. Billing is named by the referent and later has its
    // own block; a count of 5 would mean that the block made a second diagram instead of filling
    // the one already named.
    EXPECT_EQ(run.flow_count(), 4);
    const auto main = run.flow("Main");
    const auto view = run.flow("Assemble view");
    const auto steps = run.flow("Assemble steps");
    const auto billing = run.flow("Billing");
    ASSERT_TRUE(main && view && steps && billing);
    // Main has a single use, so its first id is the one that both decompositions must hang on.
    Qx_Ref<Qx3_Uob_Use> use = run.project->load_uob_use(main->uob_use_ids()[0]);
    ASSERT_TRUE(use);
    // The use holds the tie to an objective view in a field of its own, while the role view is
    // tied the other way, through its parent use.
    EXPECT_EQ(use->objective_view_id(), view->id());
    EXPECT_EQ(view->view(), Qx3_Process_Flow::objective_view);
    EXPECT_EQ(steps->parent_use_id(), use->id());
    EXPECT_EQ(steps->view(), Qx3_Process_Flow::role_view);
    EXPECT_EQ(billing->parent_use_id(), 0U);
    EXPECT_NE(billing->number(), 0);
    // The referent must point at the very diagram that the later block filled, not merely at one
    // with the same name.
    EXPECT_EQ(main->referents()->item_at(0)->referenced_element_id(), billing->id());
}

// "ID" lines set junction and link numbers only when incoming numbers are kept.
TEST(Qx3_Import_Diagrams, IncomingJunctionAndLinkNumbers) {
    // The number after "Junction" or "Link" is what other lines refer to, such as "#20"; the ID
    // line holds the number to be shown. They differ here (20 and 7, 30 and 9) so that a mix-up
    // can't go unnoticed. The texts also show ID with and without a colon.
    const Text text({"Scenario List",
                     "Scenario  10",
                     "  Name:  Main",
                     "  Process Occurrence List",
                     "    Process  1  #11",
                     "    End  Process",
                     "  End  Process Occurrence List",
                     "  Junction List",
                     "  Junction  20",
                     "    ID  J7",
                     "    Cardinality:  Fan Out",
                     "    Type:  Sync. AND",
                     "  End  Junction",
                     "  End  Junction List",
                     "  Link List",
                     "  Link  30",
                     "    Origin  #11",
                     "    Destination  #20",
                     "    ID:  9",
                     "    Type:  Object Flow",
                     "  End  Link",
                     "  End  Link List",
                     "End  Scenario",
                     "End  Scenario List"});
    for (const std::int32_t mode :
         {Qx3_Import_Info::id_renumber, Qx3_Import_Info::id_keep_and_show}) {
        Read_Run run;
        // The mode is read from the session, so it must be set before the import starts. Each mode
        // gets a new Read_Run, so the counters start afresh.
        run.session.id_conflict_mode = mode;
        run.read(text.text);
        EXPECT_EQ(run.messages(), Messages{});
        const auto main = run.flow("Main");
        ASSERT_TRUE(main);
        auto junctions = main->junctions();
        auto links = main->links();
        ASSERT_EQ(junctions->count(), 1);
        ASSERT_EQ(links->count(), 1);
        EXPECT_EQ(junctions->item_at(0)->type(), Qx3_Junction_Type::sync_and);
        EXPECT_EQ(links->item_at(0)->link_type(), Qx3_Link_Type::object_flow);
        const bool kept = mode == Qx3_Import_Info::id_keep_and_show;
        // The same text gives J7 when numbers are kept and J1 when they are given out anew; the
        // link becomes 9 or 1 in the same way.
        EXPECT_EQ(junctions->item_at(0)->number(), kept ? 7 : 1) << mode;
        EXPECT_EQ(links->item_at(0)->number(), kept ? 9 : 1) << mode;
        // The project's counter must follow a kept number: it stands at 7 after J7 is taken in,
        // although the project holds just one junction.
        EXPECT_EQ(run.project->junction_counter(), kept ? 7 : 1) << mode;
    }
}

// Numbers written after "#" name elements. A sign is read past and reported; a number past
// the 32-bit range is reported and refused, so that it never lands on another element (here
// the one numbered 2147483647) and two such numbers never become one: what it names is then
// missing, with the message a missing reference gives. Messages about a number name its line.
TEST(Qx3_Import_Diagrams, HashNumbersSignedOrOutOfRange) {
    // Both are far above 2147483647 and differ in the last digit, so cutting them to the 32-bit
    // limit would make them equal to each other and to the third use in Main.
    const std::string big = "99999999999";
    const std::string bigger = "99999999998";
    // Main: Assemble (#a) -> J7 -> Check (#b); Detail decomposes the occurrence #parent; a
    // referent of Main points at #target; Pack is element 2147483647.
    const auto body = [](const std::string& a, const std::string& b, const std::string& to_a,
                         const std::string& from_b, const std::string& parent,
                         const std::string& target, const std::string& junction_id) {
        // Each number has its own parameter, so a row can spoil a definition (a, b) apart from the
        // references to it (to_a, from_b, parent, target). The junction is #20 throughout;
        // junction_id changes only its ID line.
        return std::vector<std::string>{"Scenario List",
                                        "Scenario  10",
                                        "  Name:  Main",
                                        "  Process Occurrence List",
                                        "    Process  1  #" + a,
                                        "    End  Process",
                                        "    Process  2  #" + b,
                                        "    End  Process",
                                        "    Process  2  #2147483647",
                                        "    End  Process",
                                        "  End  Process Occurrence List",
                                        "  Junction List",
                                        "  Junction  20",
                                        "    ID  J" + junction_id,
                                        "    Cardinality:  Fan Out",
                                        "  End  Junction",
                                        "  End  Junction List",
                                        "  Link List",
                                        "  Link  30",
                                        "    Origin  #" + to_a,
                                        "    Destination  #20",
                                        "  End  Link",
                                        "  Link  31",
                                        "    Origin  #20",
                                        "    Destination  #" + from_b,
                                        "  End  Link",
                                        "  End  Link List",
                                        "  Referent List",
                                        "  Referent  40",
                                        "    Type:  Informational",
                                        "    Referenced Element:  Process-Occurrence  #" + target,
                                        "  End  Referent",
                                        "  End  Referent List",
                                        "End  Scenario",
                                        "Scenario  50",
                                        "  Name:  Detail",
                                        "  Parent:  Process  #" + parent + "  (Assemble)",
                                        "End  Scenario",
                                        "End  Scenario List"};
    };
    struct Row {
        const char* name;
        std::vector<std::string> body;
        std::vector<std::string> links;
        const char* parent; // the process whose occurrence Detail decomposes, "" for none
        int referents;
        // (code, a text of a line, how far past that line the message's line is): a message
        // about a number names the number's line, the others the line counter.
        std::vector<std::tuple<int, std::string, int>> messages;
    };
    // In the sign row "#-11" and "#11" name the same element, so the structure equals that of the
    // plain row. In the third row the uses are made but both links and the referent fail for want
    // of their references. In the last row the definitions are refused, so the references to #11
    // and #12, though well formed, find nothing; the Parent line then stays without a message, as
    // other unknown parents do.
    const Row rows[] = {
        {"plain numbers",
         body("11", "12", "11", "12", "11", "12", "7"),
         {"Assemble>J7", "J7>Check"},
         "Assemble",
         1,
         {}},
        {"signs are read past and reported; the flow is the same",
         body("-11", "+12", "-11", "12", "-11", "-12", "-7"),
         {"Assemble>J7", "J7>Check"},
         "Assemble",
         1,
         {{22, "#-11", 0},
          {22, "#+12", 0},
          {22, "J-7", 0},
          {22, "Origin  #-11", 0},
          {22, "Referenced Element", 0},
          {22, "Parent:", 0}}},
        {"references past the range are refused, never read as element 2147483647",
         body("11", "12", big, bigger, big, big, "7"),
         {},
         "",
         0,
         {{21, "Origin  #" + big, 0},
          {16, "Origin  #" + big, 3},
          {21, "Destination  #" + bigger, 0},
          {16, "Destination  #" + bigger, 2},
          {21, "Referenced Element", 0},
          {104, "Referenced Element", 1},
          {21, "Parent:", 0}}},
        {"two element numbers past the range stay apart",
         body(big, bigger, "11", "12", "11", "12", "7"),
         {},
         "",
         0,
         {{21, "#" + big, 0},
          {17, "#" + big, 1},
          {21, "#" + bigger, 0},
          {17, "#" + bigger, 1},
          {16, "Origin  #11", 3},
          {16, "Destination  #12", 2},
          {104, "Referenced Element", 1}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> lines = pool_lines();
        lines.insert(lines.end(), row.body.begin(), row.body.end());
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\n";
        }
        // Gives the place of the first line that holds the part, counted from 1. Since "#-11"
        // stands in the occurrence, the link and the parent, the later lines need a longer part
        // such as "Origin  #-11". A part that is not found fails the test and returns 0, which
        // matches no line.
        const auto line_of = [&lines](const std::string& part) {
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (lines[i].find(part) != std::string::npos) {
                    return static_cast<int>(i) + 1;
                }
            }
            ADD_FAILURE() << "no line holds " << part;
            return 0;
        };
        Messages expected;
        for (const auto& [code, part, after] : row.messages) {
            // For a link, the message comes at "End  Link". From the Origin line that is two lines
            // on, plus one for the counter, so 3 is added; from the Destination line it is 2. A
            // message about a number needs 0, as it names the number's own line.
            expected.emplace_back(code, line_of(part) + after);
        }
        Read_Run run;
        // The expected links say J7, which holds only when the ID line is kept; with renumbering
        // the junction would be J1.
        run.session.id_conflict_mode = Qx3_Import_Info::id_keep_and_show;
        run.read(text);
        EXPECT_EQ(run.messages(), expected);
        const auto main = run.flow("Main");
        const auto detail = run.flow("Detail");
        ASSERT_TRUE(main && detail);
        EXPECT_EQ(link_ends(*run.project, *main), row.links);
        // A parent id of 0 becomes the empty text that the rows use for none, so a refused or
        // missing parent and a found one go through the same comparison.
        const std::string parent =
            detail->parent_use_id() == 0 ? "" : element_text(*run.project, detail->parent_use_id());
        EXPECT_EQ(parent, row.parent);
        // A referent whose reference is refused is not made at all, so the count drops to 0 rather
        // than leaving one that points at nothing.
        EXPECT_EQ(main->referents()->count(), row.referents);
    }
}

} // namespace
