// The rules of the XML document, case by case: escapes, numbers, words, placements, lanes,
// decompositions, abort and output failures.
#include "tests/publish/xml/Xml_Document_Fixture.h"

#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Pool.h"
#include "model/Qx_Stored_Code.h"
#include "publish/xml/Xml_Words.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A project of the test's own making written to a document of a scratch folder.
struct Small_Run {
    // Declared before project, whose initializer fills it in. The other way round, the null here
    // would overwrite the pointer afterwards.
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    Scratch_Dir scratch;
    // Keeps the components made by a test in memory, so that the raw pointers handed out by keep()
    // stay valid until this list is cleared.
    std::vector<Qx_Ref<Qx_Component>> held;
    UI3_XML_Options options;
    Qx_Job_Status status;

    Small_Run() { options.target_path = scratch.path(); }
    // Lets the components go while the project and its store still exist.
    ~Small_Run() { held.clear(); }
    // Takes over the reference that comes with a newly created component and answers the plain
    // pointer for use in the test.
    template <class T> T* keep(T* component) {
        held.push_back(Qx_Ref<Qx_Component>::adopt(component));
        return component;
    }
    template <class T> T* keep(Qx_Ref<T>&& component) {
        // Fetched before the move, after which the reference passed in no longer gives the
        // component.
        T* kept_component = component.get();
        held.emplace_back(std::move(component));
        return kept_component;
    }
    Qx3_Process_Flow* flow(const char* name) {
        Qx3_Process_Flow* made = keep(project->create_process_flow(name));
        // No parent use makes this a top-level flow. Tests that need a decomposition create the
        // flow directly and set its parent themselves.
        made->set_parent_uob_use(nullptr);
        return made;
    }
    // A use in flow of a new process.
    Qx3_Uob_Use* use_in(Qx3_Process_Flow& flow, const char* process) {
        Qx3_UOB* uob = keep(project->create_uob(process));
        return keep(project->create_uob_use(*uob, flow, false));
    }
    // The name is the same each time, so a second run in one test replaces the first document.
    std::string document() const { return scratch.file("run.xml"); }
    std::string run() {
        // False means success. The check is non-fatal because gtest's fatal ones need a function
        // that returns nothing.
        EXPECT_FALSE(generate_xml(*project, options, document(), status));
        // The document is validated only where xmllint is installed; elsewhere just the checks of
        // the test itself apply. An empty answer means that the validation found nothing to
        // report.
        if (have_tool("xmllint")) {
            EXPECT_EQ(xmllint_validation(document()), "");
        }
        return read_file_bytes(document());
    }
};

// The line of the document that begins (after its blanks) with start, without its line end.
std::string line_starting(const std::string& document, const std::string& start) {
    // Takes the first occurrence wherever it stands in a line, so start must be text that does not
    // turn up earlier in the document.
    const std::size_t at = document.find(start);
    if (at == std::string::npos) {
        return {};
    }
    // For a match in the first line rfind answers npos, and adding 1 wraps that to 0, the start of
    // the document. The end is the CR of the line's CR LF.
    const std::size_t begin = document.rfind('\n', at) + 1;
    return document.substr(begin, document.find('\r', at) - begin);
}

TEST(Xml_Project_Element, max_id_is_read_after_the_description_is_made) {
    for (const bool with_description : {true, false}) {
        Small_Run run;
        if (with_description) {
            // The reference is dropped at once; what counts is that the description already has
            // its id before the run.
            const Qx_Ref<Qx_Glossary> made = run.project->get_or_create_description();
        }
        // Read before the run, because the run itself uses up ids.
        const std::uint32_t before = run.project->last_used_id();
        const std::string document = run.run();
        // A run takes one id in both cases and a second one when it has to make the description.
        // Starting from last id 10, the document says 11 with a description and 12 without.
        // Reading max_id too early would give a smaller number in the second case.
        const std::uint32_t expected = before + (with_description ? 1 : 2);
        EXPECT_EQ(line_starting(document, "<project"),
                  "  <project max_id=\"" + std::to_string(expected) + "\">")
            << with_description;
        // The element has no content in either case, so a description without text leaves nothing
        // in the document.
        EXPECT_NE(document.find("  <project max_id=\"" + std::to_string(expected) +
                                "\">\r\n  </project>\r\n"),
                  std::string::npos);
    }
}

TEST(Xml_Flow_Contents, custom_attributes_by_placement) {
    struct Row {
        std::int32_t column;
        std::int32_t row;
        const char* custom;
    };
    // The attributes appear only when both column and row are set. -1 stands for not set, while 0
    // is a real place: 0, 0 is written, but 2, -1 is not.
    const Row rows[] = {
        {-1, -1, ""},
        {2, -1, ""},
        {-1, 3, ""},
        {0, 0, " x_custom=\"0\" y_custom=\"0\""},
        {5, 4, " x_custom=\"5\" y_custom=\"4\""},
    };
    for (const Row& row : rows) {
        // A new project for each row, so that the document holds a single process_use line to look
        // for.
        Small_Run run;
        Qx3_Process_Flow* flow = run.flow("F");
        Qx3_UOB* uob = run.keep(run.project->create_uob("P"));
        Qx3_Uob_Use* use = run.keep(run.project->create_uob_use(*uob, *flow, false));
        use->set_user_column(row.column);
        use->set_user_row(row.row);
        const std::string document = run.run();
        // The id is that of the use and pool_ref that of its process. The coordinates stay 0
        // whatever the custom column and row say.
        EXPECT_EQ(line_starting(document, "<process_use"),
                  "      <process_use id=\"" + std::to_string(use->id()) + "\" pool_ref=\"" +
                      std::to_string(uob->id()) + "\" xcoor=\"0\" ycoor=\"0\"" + row.custom + ">")
            << row.column << " " << row.row;
    }
}

TEST(Xml_Flow_Contents, words_of_the_model_numbers) {
    using G = Qx3_XML_Generator_V2;
    struct Row {
        const char* name;
        // A plain function pointer, which the lambdas below can convert to because they capture
        // nothing.
        const char* (*word)(std::int32_t);
        std::int32_t value;
        std::string expected;
    };
    // The logic, fan and link words take the values a record's numbers stand for.
    const auto logic = [](std::int32_t code) {
        return xml_words::logic_type_word(of_stored_code<Qx3_Junction_Type>(code));
    };
    const auto fan = [](std::int32_t code) {
        return xml_words::fan_type_word(of_stored_code<Qx3_Junction_Fan>(code));
    };
    const auto link = [](std::int32_t code) {
        return xml_words::link_type_word(of_stored_code<Qx3_Link_Type>(code));
    };
    // Numbers outside the known range give an empty word for referents, junctions and links. The
    // fan has no unknown word: whatever is not 1 in this table, such as 2, is written as Fan_In.
    // The asynchronous and synchronous kinds of AND and OR share one word, since the difference is
    // written in an attribute of its own.
    const Row rows[] = {
        {"informational", &xml_words::referent_type_word, 0, "Info"},
        {"goto", &xml_words::referent_type_word, 1, "Go_To"},
        {"call and wait", &xml_words::referent_type_word, 2, "Wait"},
        {"call and continue", &xml_words::referent_type_word, 3, "Call"},
        {"unknown referent", &xml_words::referent_type_word, 4, ""},
        {"negative referent", &xml_words::referent_type_word, -1, ""},
        {"async and", logic, 0, "AND"},
        {"sync and", logic, 1, "AND"},
        {"async or", logic, 2, "OR"},
        {"sync or", logic, 3, "OR"},
        {"xor", logic, 4, "XOR"},
        {"unknown junction", logic, 5, ""},
        {"fan out", fan, 1, "Fan_Out"},
        {"fan in", fan, 0, "Fan_In"},
        {"other fan", fan, 2, "Fan_In"},
        {"precedence", link, 1, "Precedence"},
        {"relational", link, 2, "Relational"},
        {"object flow", link, 3, "Object_Flow"},
        {"untyped link", link, 0, ""},
        {"unknown link", link, 4, ""},
    };
    for (const Row& row : rows) {
        // Expected is a std::string, so this compares the text and not two pointers.
        EXPECT_EQ(row.word(row.value), row.expected) << row.name;
    }
    EXPECT_STREQ(xml_words::synch_type_word(true), "SYNCHRONOUS");
    EXPECT_STREQ(xml_words::synch_type_word(false), "ASYNCHRONOUS");
    EXPECT_STREQ(G::object_role_word(4), "Destroyed");
    // Unlike the words above, an object role out of range answers null instead of an empty string,
    // so a caller has to test for it before using the result.
    EXPECT_EQ(G::object_role_word(5), nullptr);
}

// The words as they reach the document: a junction of each type and a referent of an unknown
// type, an untyped link.
TEST(Xml_Flow_Contents, junction_and_link_lines) {
    Small_Run run;
    Qx3_Process_Flow* flow = run.flow("F");
    Qx3_Uob_Use* use = run.use_in(*flow, "P");
    Qx3_Junction* xor_out = run.keep(run.project->create_junction(*flow, Qx3_Junction::fan_out,
                                                                  Qx3_Junction_Type::exclusive_or));
    Qx3_Junction* or_in = run.keep(
        run.project->create_junction(*flow, Qx3_Junction::fan_in, Qx3_Junction_Type::sync_or));
    Qx3_PF_Link* first = run.keep(run.project->create_pf_link(*flow, *use, *xor_out));
    first->set_link_type(Qx3_Link_Type::relational);
    Qx3_PF_Link* second = run.keep(run.project->create_pf_link(*flow, *xor_out, *or_in));
    second->set_link_type(Qx3_Link_Type::none);
    // Type 9 has no word, so ref_type is written with an empty value rather than left out.
    run.keep(run.project->create_referent(*flow, use, 9));
    const std::string document = run.run();
    EXPECT_NE(document.find("logic_type=\"XOR\" fan_type=\"Fan_Out\" synch_type=\"ASYNCHRONOUS\""),
              std::string::npos);
    EXPECT_NE(document.find("logic_type=\"OR\" fan_type=\"Fan_In\" synch_type=\"SYNCHRONOUS\""),
              std::string::npos);
    EXPECT_NE(document.find("ref_type=\"\""), std::string::npos);
    // The word stands at the very start of its line and the closing tag's indentation follows it
    // directly. For an untyped link only the word falls away, while both tags and the line break
    // remain.
    EXPECT_NE(document.find("        <link_type>\r\nRelational        </link_type>\r\n"),
              std::string::npos);
    EXPECT_NE(document.find("        <link_type>\r\n        </link_type>\r\n"), std::string::npos);
    // The link's name is the letter L and its number. Source and dest are the ids of the use and
    // the junction, not the id of the process behind the use.
    EXPECT_NE(document.find("name=\"L" + std::to_string(first->number()) + "\" source=\"" +
                            std::to_string(use->id()) + "\" dest=\"" +
                            std::to_string(xor_out->id()) + "\">"),
              std::string::npos);
}

// Glossaries and elaborations the document reads once are read from the file unless a holder
// has them: a held one, changed and not yet written, is written as it is now.
TEST(Xml_Flow_Contents, held_changes_not_yet_written_are_written) {
    Small_Run run;
    Qx3_Process_Flow* flow = run.flow("F");
    Qx3_Uob_Use* use = run.use_in(*flow, "P");
    Qx3_Junction* junction = run.keep(run.project->create_junction(
        *flow, Qx3_Junction::fan_out, Qx3_Junction_Type::exclusive_or));
    Qx3_Fact* fact = run.keep(run.project->create_fact("Stock"));
    Qx3_PF_Link* stored = run.keep(run.project->create_pf_link(*flow, *use, *junction));
    Qx3_PF_Link* held = run.keep(run.project->create_pf_link(*flow, *junction, *use));
    // Both links start out alike. The references to text and elaboration end with each turn, so
    // afterwards nothing in the test holds these components.
    for (Qx3_PF_Link* link : {stored, held}) {
        const Qx_Ref<Qx_Glossary> text = link->get_or_create_glossary();
        text->replace_text("as stored");
        const Qx_Ref<Qx3_Elab> elaboration = link->elaboration();
        ASSERT_TRUE(elaboration);
    }
    // Makes sure that the first link's glossary is out of memory, as otherwise the run would not
    // have to read it from the store.
    ASSERT_EQ(run.project->cached(stored->glossary_id()), nullptr);
    // From here on the second link's glossary and elaboration are held, and the changes made to
    // them exist only in memory when the run begins.
    Qx_Glossary* changed = run.keep(held->get_or_create_glossary());
    changed->replace_text("changed");
    static_cast<void>(run.keep(held->elaboration())->add_fact(*fact));
    const std::string document = run.run();
    // Cuts out one link's element, from its opening tag to just before its closing tag, so that a
    // text found in it cannot belong to the other link.
    const auto link_element = [&document](const Qx3_PF_Link& link) {
        const std::size_t begin = document.find("<link id=\"" + std::to_string(link.id()) + "\"");
        return document.substr(begin, document.find("</link>", begin) - begin);
    };
    const std::string was_stored = link_element(*stored);
    EXPECT_NE(was_stored.find("<description>as stored</description>"), std::string::npos);
    // The first link's elaboration stays empty, although a fact was added to the other link's.
    EXPECT_NE(was_stored.find("<elaboration>\r\n        </elaboration>"), std::string::npos);
    const std::string was_held = link_element(*held);
    EXPECT_NE(was_held.find("<description>changed</description>"), std::string::npos);
    EXPECT_NE(was_held.find("<fact_use>" + std::to_string(fact->id()) + "</fact_use>"),
              std::string::npos);
}

// Stored glossaries and elaborations are looked at one after the other: each link writes its
// own description and elaboration, whatever the link read before it held.
TEST(Xml_Flow_Contents, stored_texts_and_elaborations_each_written_as_stored) {
    Small_Run run;
    Qx3_Process_Flow* flow = run.flow("F");
    Qx3_Junction* junction = run.keep(
        run.project->create_junction(*flow, Qx3_Junction::fan_in, Qx3_Junction_Type::sync_or));
    Qx3_Fact* fact = run.keep(run.project->create_fact("Stock"));
    struct Row {
        const char* text;
        bool with_fact;
        Qx3_PF_Link* link = nullptr;
    };
    // Filled and empty rows take turns, so that anything left over from the link before would
    // show: the second must have no description after first, and the last has a text but no fact.
    Row rows[] = {{"first", true}, {"", false}, {"third", true}, {"", false}, {"fifth", false}};
    // By reference, because the link is stored in the row for the checks further down.
    for (Row& row : rows) {
        Qx3_Uob_Use* from = run.use_in(*flow, "P");
        row.link = run.keep(run.project->create_pf_link(*flow, *from, *junction));
        const Qx_Ref<Qx_Glossary> text = row.link->get_or_create_glossary();
        text->replace_text(row.text);
        const Qx_Ref<Qx3_Elab> elaboration = row.link->elaboration();
        ASSERT_TRUE(elaboration);
        if (row.with_fact) {
            static_cast<void>(elaboration->add_fact(*fact));
        }
    }
    for (const Row& row : rows) {
        // None of the texts and elaborations may still be in memory, so the run has to fetch each
        // of them from the store.
        ASSERT_EQ(run.project->cached(row.link->glossary_id()), nullptr);
        ASSERT_EQ(run.project->cached(row.link->elaboration_id()), nullptr);
    }
    const std::string document = run.run();
    for (const Row& row : rows) {
        const std::size_t begin =
            document.find("<link id=\"" + std::to_string(row.link->id()) + "\"");
        // Fatal, since substr would throw when given npos as its start.
        ASSERT_NE(begin, std::string::npos);
        const std::string element = document.substr(begin, document.find("</link>", begin) - begin);
        const std::string text = row.text;
        // An empty text writes no description element at all, not an empty one.
        EXPECT_EQ(element.find("<description>") != std::string::npos, !text.empty()) << text;
        if (!text.empty()) {
            EXPECT_NE(element.find("<description>" + text + "</description>"), std::string::npos);
        }
        EXPECT_EQ(element.find("<fact_use>") != std::string::npos, row.with_fact) << text;
    }
}

TEST(Xml_Flow_Header, review_status_words) {
    struct Row {
        std::int32_t status;
        const char* word;
    };
    // A number outside 0 to 3 leaves the word empty, but the element itself is still written.
    const Row rows[] = {{0, "Working"},     {1, "Draft"}, {2, "Recommended"},
                        {3, "Publication"}, {4, ""},      {-1, ""}};
    for (const Row& row : rows) {
        Small_Run run;
        run.flow("F")->set_review_status(row.status);
        EXPECT_EQ(line_starting(run.run(), "<review_stat>"),
                  std::string("      <review_stat>") + row.word + "</review_stat>")
            << row.status;
    }
}

TEST(Xml_Flow_Contents, lanes_run_from_the_last_vertical_to_the_first_horizontal) {
    struct Row {
        const char* name;
        std::vector<std::pair<std::int32_t, bool>> lanes; // height, vertical
        std::string expected;
    };
    // Each entry reads name, position and vertical flag. The position is the running sum of the
    // heights up to and including the lane, kept apart for each direction. In the third row the
    // across lanes of 2 and 3 end at 2 and 5, while the down lane starts its own count and ends at
    // 4. The output runs backwards, down lanes first.
    const Row rows[] = {
        {"across only", {{1, false}, {2, false}}, "L1:3:0 L0:1:0 "},
        {"down only", {{2, true}, {5, true}}, "L1:7:1 L0:2:1 "},
        {"both ways", {{2, false}, {3, false}, {4, true}}, "L2:4:1 L1:5:0 L0:2:0 "},
    };
    for (const Row& row : rows) {
        Small_Run run;
        Qx3_Process_Flow* flow = run.flow("F");
        // The two directions are separate lists. They are fetched, extended and then saved back
        // one by one, which has to happen before the run.
        auto across = flow->swim_lanes();
        auto down = flow->vert_swim_lanes();
        for (std::size_t i = 0; i < row.lanes.size(); ++i) {
            // Labels count through both lists, so L2 in the third row is the only down lane.
            const std::string label = "L" + std::to_string(i);
            (row.lanes[i].second ? *down : *across)
                .append(new Qx3_Swim_Lane(label.c_str(), row.lanes[i].first, row.lanes[i].second));
        }
        flow->save_swim_lanes(*run.project, *across);
        flow->save_vert_swim_lanes(*run.project, *down);
        const std::string document = run.run();
        std::string seen;
        for (std::size_t at = document.find("<lane name=\""); at != std::string::npos;
             at = document.find("<lane name=\"", at + 1)) {
            // The numbers added here and below are the lengths of the search texts, 12, 10 and 13,
            // which puts each position just behind the opening quote.
            const std::size_t name = at + 12;
            const std::size_t position = document.find("position=\"", at) + 10;
            const std::size_t vertical = document.find("is_vertical=\"", at) + 13;
            seen += document.substr(name, document.find('"', name) - name) + ":" +
                    document.substr(position, document.find('"', position) - position) + ":" +
                    document.substr(vertical, 1) + " ";
        }
        EXPECT_EQ(seen, row.expected) << row.name;
    }
}

TEST(Xml_Flow_Contents, a_use_with_two_decompositions_names_both_in_list_order) {
    Small_Run run;
    Qx3_Process_Flow* top = run.flow("Top");
    Qx3_UOB* uob = run.keep(run.project->create_uob("P"));
    Qx3_Uob_Use* use = run.keep(run.project->create_uob_use(*uob, *top, false));
    Qx3_Process_Flow* first = run.keep(run.project->create_process_flow("One"));
    // Both flows get the same use as parent, which makes them its decompositions. They are
    // expected in the order they were created.
    first->set_parent_uob_use(use);
    Qx3_Process_Flow* second = run.keep(run.project->create_process_flow("Two"));
    second->set_parent_uob_use(use);
    const std::string document = run.run();
    const std::string decomps = "          <decomp id=\"" + std::to_string(first->id()) +
                                "\"/>\r\n          <decomp id=\"" + std::to_string(second->id()) +
                                "\"/>\r\n";
    // One search for both lines together, so nothing may stand between them and the order counts.
    EXPECT_NE(document.find(decomps), std::string::npos);
    // Seen from the other side, each decomposition names the use as its parent, not the flow that
    // the use stands in.
    for (const Qx3_Process_Flow* flow : {first, second}) {
        EXPECT_NE(document.find("<process_flow id=\"" + std::to_string(flow->id()) +
                                "\" parent_id=\"" + std::to_string(use->id()) + "\">"),
                  std::string::npos);
    }
}

// What an abort leaves: the project as written, the pools nothing, the scenario list only its
// tags; the document is still closed and put in place, as far as it got.
TEST(Xml_Abort, an_aborted_run_leaves_the_document_as_far_as_it_got) {
    Small_Run run;
    run.flow("F");
    // Set before the run starts, so the abort is already there at the first point where it is
    // looked at.
    run.status.abort = 1;
    // The answer is not checked; the test is only about what ends up on disk.
    generate_xml(*run.project, run.options, run.document(), run.status);
    const std::string on_disk = read_file_bytes(run.document());
    EXPECT_NE(on_disk.find("  <project max_id="), std::string::npos) << on_disk;
    EXPECT_NE(on_disk.find("  </project>\r\n"), std::string::npos) << on_disk;
    // Looks for the ending shared by the pool tags, so that one search covers the different pools.
    EXPECT_EQ(on_disk.find("_pool"), std::string::npos) << on_disk;
    EXPECT_EQ(on_disk.find("<process_flow"), std::string::npos) << on_disk;
    EXPECT_TRUE(on_disk.ends_with("</idef3>\r\n")) << on_disk;
}

TEST(Xml_Output, a_document_that_cannot_be_written_is_a_failed_run) {
    struct Row {
        const char* name;
        std::string path;
    };
    Small_Run run;
    run.flow("F");
    // Three ways to fail: the file cannot be created, its path is already a folder, and, on Linux,
    // a device that opens normally but refuses each write for lack of space.
    const Row rows[] = {
        {"no such folder", run.scratch.file("missing/run.xml")},
        {"a folder in the way", run.scratch.path()},
        {"a full disk", "/dev/full"},
    };
    for (const Row& row : rows) {
        // Skipped on systems that do not have this device.
        if (row.path == "/dev/full" && !std::filesystem::exists(row.path)) {
            continue;
        }
        // A new status for each row, so that one failed run leaves nothing behind for the next.
        Qx_Job_Status status;
        EXPECT_TRUE(generate_xml(*run.project, run.options, row.path, status)) << row.name;
    }
    Qx_Job_Status status;
    // The same project can still be written after the failures, so these came from the paths and
    // not from the project.
    EXPECT_FALSE(generate_xml(*run.project, run.options, run.document(), status));
}

// A document comes back to the same components (a process at each of its uses and in its pool,
// both ends of every link): each is read from the record store once a run, and a run over a
// project it has written before writes no record.
TEST(Xml_Store, a_run_reads_each_record_once_and_writes_none) {
    Small_Run run;
    Qx3_Process_Flow* flow = run.flow("F");
    Qx3_UOB* shared = run.keep(run.project->create_uob("Shared"));
    Qx3_Linkable* before = nullptr;
    // Four uses of one process in a chain, joined by three links. The process is thus reached from
    // its pool and from each use, and the two middle uses are each an end of two links.
    for (int i = 0; i < 4; ++i) {
        Qx3_Uob_Use* use = run.keep(run.project->create_uob_use(*shared, *flow, false));
        if (before != nullptr) {
            static_cast<void>(run.keep(run.project->create_pf_link(*flow, *before, *use)));
        }
        before = use;
    }
    // The first run may add records of its own, such as the project's description, so only the
    // second one is counted.
    static_cast<void>(run.run());
    // Lets the components go, so that the second run has to read them again. The plain pointers
    // above must not be used after this. It comes before the counters are cleared, so that
    // anything written on release is not counted.
    run.held.clear();
    run.store->reads.clear();
    run.store->writes.clear();
    static_cast<void>(run.run());
    EXPECT_TRUE(run.store->writes.empty());
    // Without this the loop below would also pass when nothing had been read at all.
    EXPECT_FALSE(run.store->reads.empty());
    for (const auto& [key, count] : run.store->reads) {
        EXPECT_EQ(count, 1) << "record " << key;
    }
}

} // namespace
