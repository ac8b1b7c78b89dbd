/*
 * Checks how a drawing is read into a Qx3_Vs_Doc: which kind a shape's master gives it, which
 * number it gets, and which use, page or fresh number a referent points to. The drawing tests
 * start a page, drop and connect shapes on it, save the file in a scratch directory and hand its
 * path to read_drawing, which returns status, failure text and document together. Two helpers
 * without a drawing, the kind lookup and the referent text rules, are checked directly, as the
 * page results rest on them. The running drawing program and the injected failure outlive a single
 * call, so tests that set them also clear them.
 */
#include "visio/Qx3_Visio_Reader.h"

#include "options/UI3_Visio_Options.h"
#include "platform/visio/Visio_Objects.h"
#include "tests/support/Scratch_Dir.h"
#include "tests/visio/Visio_Drawing_Builder.h"
#include "tests/visio/Visio_Test_Support.h"
#include "visio/Qx3_Vs_Doc.h"
#include "visio/Visio_Import_Map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A name is a fixed array that a long text may fill to the end, so strnlen stops at the array's
// size and does not rely on a terminator.
std::string text_of(const Qx3_Vs_Name& name) {
    return {name.data(), strnlen(name.data(), name.size())};
}

// The document is kept beside a failed status too, because the failure tests look at what had been
// read by then.
struct Read {
    int status = -1;
    std::string failure;
    Qx3_Vs_Doc doc;
};

// A null map stands for the default pairs; a given map replaces them and is not added to them, so
// a master it leaves out has no kind. A failed read is returned, not asserted, and callers check
// status themselves.
Read read_drawing(const std::string& path, const Visio_Import_Map* map = nullptr) {
    Visio_Import_Map defaults;
    set_default_import_pairs(defaults);
    UI3_Visio_Options options;
    options.import_file = path;
    Read read;
    read.status =
        read_visio_document(options, map != nullptr ? *map : defaults, read.doc, read.failure);
    return read;
}

// Numbers in the order the page lists its uses, so a comparison checks the order as well as the
// values.
std::vector<std::int32_t> uob_numbers(const Qx3_Vs_Diagram& page) {
    std::vector<std::int32_t> numbers;
    for (const Qx3_Vs_Uob& uob : page.uobs) {
        numbers.push_back(uob.number);
    }
    return numbers;
}

TEST(Visio_Reader, KindLookupTakesTheFirstLineWhoseMasterPartContainsTheName) {
    Visio_Import_Map map;
    // The order of the lines matters, since the first match wins: "Process" also has a line of its
    // own further down, but "FlowProcessConnector" contains it and is met earlier. The first line
    // lacks the arrow and must be passed over without ending the search. The last one has a kind
    // text of 60 letters, which comes back cut.
    map.pair_lines = {"no separator UOB Use",
                      "FlowProcessConnector     <--->     Process Flow Link",
                      "Process     <--->     UOB Use", "Gate    <--->     Junction Xor",
                      "State     <--->     " + std::string(60, 'k')};
    struct Case {
        const char* master;
        const char* kind;
    };
    const Case cases[] = {
        {"Process", "Process Flow Link"}, // contained in a longer master name met first
        {"Connector", "Process Flow Link"},
        {"Gate", ""}, // four blanks before the arrow make no pair
        {"Nothing", ""},
        {"State", "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk"},
    };
    for (const Case& c : cases) {
        // Starts empty for each case, so an expected "" means the lookup found nothing and not
        // that an earlier answer was left over.
        std::string kind;
        lookup_element_kind(map, c.master, kind);
        EXPECT_EQ(kind, c.kind) << c.master;
    }
    // The kind phrase may stand anywhere inside the text, but its case must agree: "uob use" gives
    // no category.
    EXPECT_EQ(classify_kind_text("my Junction Sync Or!").code, 3);
    EXPECT_EQ(classify_kind_text("Referent Call-And-Wait").category, Vs_Category::referent);
    EXPECT_EQ(classify_kind_text("uob use").category, Vs_Category::none);
}

TEST(Visio_Reader, ReferentTextRules) {
    // The kind is read from the start of the text, the name from what follows the first slash with
    // leading blanks dropped. "Process Flow" has to be told apart from plain "Process", which
    // "Processing" still counts as. The two are independent: " Process/x" has kind 0 because of
    // its leading blank, yet its name is "x". A further slash stays in the name, as in "Part / B".
    struct Case {
        const char* text;
        std::int32_t kind;
        const char* name;
    };
    const Case cases[] = {
        {"Process Flow / Assembly", 2, "Assembly"},
        {"Processing/  Cut", 1, "Cut"},
        {"Process Flow", 2, ""},
        {"Object/Part / B", 3, "Part / B"},
        {"OSTN/Paint", 4, "Paint"},
        {"Note/ Remember", 5, "Remember"},
        {" Process/x", 0, "x"},
        {"process/x", 0, "x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(referent_target_kind(c.text), c.kind) << c.text;
        EXPECT_EQ(referent_target_name(c.text), c.name) << c.text;
    }
}

TEST(Visio_Reader, NumbersFollowShapeNamesWhereTheyRiseOverTwoPages) {
    Scratch_Dir dir;
    Visio_Drawing_Builder drawing;
    drawing.page("First");
    (void)drawing.drop("Process", "12", "A");
    (void)drawing.drop("Process", "7", "B");
    (void)drawing.drop("Process", "20", "C");
    (void)drawing.drop("Process", "99999999999", "D"); // past 32 bits: the next number
    drawing.page("Second");
    (void)drawing.drop("Process", "5abc", "E");
    (void)drawing.drop("Process", "100", "F");
    (void)drawing.drop("Process", "", "G");
    const std::string path = dir.file("numbers.vsd");
    ASSERT_TRUE(drawing.save(path));

    const Read read = read_drawing(path);
    ASSERT_EQ(read.status, visio::ok) << read.failure;
    ASSERT_EQ(read.doc.page_count, 2);
    const Qx3_Vs_Diagram& first = read.doc.diagrams[0];
    const Qx3_Vs_Diagram& second = read.doc.diagrams[1];
    EXPECT_EQ(first.page_number, 1);
    // A number in a shape's name is taken when it lies above the last one given, otherwise the
    // next number follows. The page has 1, so "12" gives 12; "7" is too low and gives 13; "20"
    // gives 20; the overflowing one gives 21.
    EXPECT_EQ(uob_numbers(first), (std::vector<std::int32_t>{12, 13, 20, 21}));
    EXPECT_EQ(text_of(first.page_name), "First");
    // The count runs on across pages, and a page takes a number before its shapes do: 21 was the
    // last on the first page.
    EXPECT_EQ(second.page_number, 22);
    // "5abc" cannot go back below 22 and becomes 23, "100" is taken as it stands, and the empty
    // name follows with 101.
    EXPECT_EQ(uob_numbers(second), (std::vector<std::int32_t>{23, 100, 101}));
    EXPECT_EQ(text_of(second.uobs[2].text), "G");
    EXPECT_EQ(second.shape_count, 3);
    // With no drawing program running beforehand, the reader has to close the one it started.
    EXPECT_FALSE(visio::Application::is_running());
}

TEST(Visio_Reader, TextsAreCutAndUnmappedShapesLeftOut) {
    Scratch_Dir dir;
    Visio_Drawing_Builder drawing;
    drawing.page("Only");
    (void)drawing.drop("Process", "", std::string(130, 'p'));
    (void)drawing.drop("State", "", "a state");
    (void)drawing.drop("JunctionXor", "", "X");
    const std::string path = dir.file("cut.vsd");
    ASSERT_TRUE(drawing.save(path));

    // State has no pair here, so its shape must drop out of the lists while the two mapped masters
    // still come through.
    Visio_Import_Map map;
    map.pair_lines = {"Process     <--->     UOB Use", "JunctionXor     <--->     Junction Xor"};
    const Read read = read_drawing(path, &map);
    ASSERT_EQ(read.status, visio::ok);
    const Qx3_Vs_Diagram& page = read.doc.diagrams[0];
    // Counts the shapes on the page, including the one that was left out, so it may exceed the sum
    // of the lists.
    EXPECT_EQ(page.shape_count, 3);
    EXPECT_EQ(page.state_count, 0);
    ASSERT_EQ(page.uob_count, 1);
    // 130 letters go in and the first 100 are kept.
    EXPECT_EQ(text_of(page.uobs[0].text), std::string(100, 'p'));
    ASSERT_EQ(page.junction_count, 1);
    EXPECT_EQ(page.junctions[0].kind, 4);
}

TEST(Visio_Reader, ReferentKindsByMasterAndGotoText) {
    Scratch_Dir dir;
    Visio_Drawing_Builder drawing;
    drawing.page("Refs");
    (void)drawing.drop("Referent", "", "Goto Assemble");
    (void)drawing.drop("Referent", "", "goto Assemble");
    (void)drawing.drop("Referent", "", "GoTo Assemble");
    (void)drawing.drop("CallAndWait", "", "Goto Assemble");
    (void)drawing.drop("CallAndContinue", "", "Object / Part");
    (void)drawing.drop("Referent", "", "Note / Careful");
    const std::string path = dir.file("refs.vsd");
    ASSERT_TRUE(drawing.save(path));

    const Read read = read_drawing(path);
    ASSERT_EQ(read.status, visio::ok);
    const Qx3_Vs_Diagram& page = read.doc.diagrams[0];
    ASSERT_EQ(page.referent_count, 6);
    // The master decides first: CallAndWait gives 2 even with a "Goto" text, and CallAndContinue
    // gives 3. For the plain Referent master the text decides, and just the exact spelling "Goto"
    // gives 1; "goto" and "GoTo" fall back to 0 like any other text.
    const std::int32_t kinds[] = {1, 0, 0, 2, 3, 0};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(page.referents[i].referent_kind, kinds[i]) << i;
    }
    // Object and note targets take a number at once, right after their referent's own.
    EXPECT_EQ(page.referents[4].target_kind, 3);
    EXPECT_EQ(page.referents[4].target_number, page.referents[4].number + 1);
    EXPECT_EQ(text_of(page.referents[4].target_name), "Part");
    EXPECT_EQ(page.referents[5].target_number, page.referents[5].number + 1);
    // "Goto Assemble" has no slash and so no target name; its target number stays 0.
    EXPECT_EQ(page.referents[0].target_number, 0);
}

// A page of uses A, B, C, D with connectors A->B, A->C, D->B, C->D, a one-ended connector from
// A, an attachment line from a call-and-wait referent to C, and an informational referent
// whose target names B.
TEST(Visio_Reader, ConnectorsReferentsAndFanJunctions) {
    Scratch_Dir dir;
    Visio_Drawing_Builder drawing;
    drawing.page("Flow");
    const visio::Shape a = drawing.drop("Process", "", "A");
    const visio::Shape b = drawing.drop("Process", "", "Build B");
    const visio::Shape c = drawing.drop("Process", "", "C");
    const visio::Shape d = drawing.drop("Process", "", "D");
    const visio::Shape wait = drawing.drop("CallAndWait", "", "Process-Occurrence / C / 3.1");
    const visio::Shape info = drawing.drop("Referent", "", "Process-Occurrence / B / 2.1");
    drawing.connect(&a, &b);
    drawing.connect(&a, &c);
    drawing.connect(&d, &b);
    drawing.connect(&c, &d);
    // A connector with a loose end still becomes a link with its own number, 10, but both of its
    // ends read 0: the end glued to A is not kept either.
    drawing.connect(&a, nullptr);
    // A line from a referent is an attachment, not flow. It becomes link 11 and sets the
    // referent's attached_to, but does not count as a second incoming link of C, so C gets no
    // fan-in junction.
    drawing.connect(&wait, &c);
    (void)info;
    const std::string path = dir.file("fans.vsd");
    ASSERT_TRUE(drawing.save(path));

    const Read read = read_drawing(path);
    ASSERT_EQ(read.status, visio::ok) << read.failure;
    const Qx3_Vs_Diagram& page = read.doc.diagrams[0];
    // Page 1; uses 2..5; links 6..11; referents 12 and 13, both resolved to a use whose
    // text holds their target name; fan junctions and their links from 14 on.
    EXPECT_EQ(uob_numbers(page), (std::vector<std::int32_t>{2, 3, 4, 5}));
    ASSERT_EQ(page.referent_count, 2);
    // Links are numbered before referents, although the referents were dropped before any
    // connector was drawn.
    EXPECT_EQ(page.referents[0].number, 12);
    EXPECT_EQ(page.referents[0].target_number, 4) << "C";
    EXPECT_EQ(page.referents[0].resolved, 1);
    EXPECT_EQ(page.referents[0].attached_to, 4);
    // The label says just "B"; use 3 is found because its text "Build B" contains that.
    EXPECT_EQ(page.referents[1].target_number, 3) << "Build B";
    // No line was drawn from this referent. Naming a use as target does not attach the referent to
    // it.
    EXPECT_EQ(page.referents[1].attached_to, 0);

    struct End {
        std::int32_t number;
        std::int32_t from;
        std::int32_t to;
        std::int32_t attachment;
    };
    // A has two outgoing links: fan-out junction 14 and link 15 (A->14); B two incoming:
    // fan-in junction 16 and link 17 (16->B).
    const std::vector<End> expected = {
        {6, 14, 16, 0}, {7, 14, 4, 0},  {8, 5, 16, 0},  {9, 4, 5, 0},
        {10, 0, 0, 0},  {11, 12, 4, 1}, {15, 2, 14, 0}, {17, 16, 3, 0},
    };
    ASSERT_EQ(page.links.size(), expected.size());
    EXPECT_EQ(page.link_count, 8);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(page.links[i].number, expected[i].number) << i;
        EXPECT_EQ(page.links[i].from_number, expected[i].from) << i;
        EXPECT_EQ(page.links[i].to_number, expected[i].to) << i;
        EXPECT_EQ(page.links[i].is_attachment, expected[i].attachment) << i;
    }
    ASSERT_EQ(page.junction_count, 2);
    EXPECT_EQ(page.junctions[0].number, 14);
    EXPECT_EQ(page.junctions[0].fan_out, 1);
    EXPECT_EQ(page.junctions[1].number, 16);
    EXPECT_EQ(page.junctions[1].fan_out, 0);
    // Equals the last number handed out, that of link 17, and not one past it.
    EXPECT_EQ(page.next_number, 17);
}

TEST(Visio_Reader, JunctionFanAndKindFromItsLinks) {
    Scratch_Dir dir;
    Visio_Drawing_Builder drawing;
    drawing.page("J");
    const visio::Shape a = drawing.drop("Process", "", "A");
    // One link comes in and two go out, which makes this junction a fan-out.
    const visio::Shape j = drawing.drop("JunctionSyncOr", "", "O");
    const visio::Shape b = drawing.drop("Process", "", "B");
    const visio::Shape c = drawing.drop("Process", "", "C");
    drawing.connect(&a, &j);
    drawing.connect(&j, &b);
    drawing.connect(&j, &c);
    const std::string path = dir.file("j.vsd");
    ASSERT_TRUE(drawing.save(path));
    const Read read = read_drawing(path);
    const Qx3_Vs_Diagram& page = read.doc.diagrams[0];
    // The count of 1 also shows that two links leaving a junction do not get a further fan-out
    // junction put before them, as two links leaving a use do.
    ASSERT_EQ(page.junction_count, 1);
    EXPECT_EQ(page.junctions[0].kind, 3);
    EXPECT_EQ(page.junctions[0].fan_out, 1);
}

TEST(Visio_Reader, ProcessFlowReferentsAgainstPageNames) {
    Scratch_Dir dir;
    Visio_Drawing_Builder drawing;
    drawing.page("Assembly");
    (void)drawing.drop("Referent", "", "Process Flow / Assembly line");
    (void)drawing.drop("Referent", "", "Process Flow / Painting");
    drawing.page("Painting");
    (void)drawing.drop("Referent", "", "Process Flow / Other");
    // An empty name is contained in any text, so a referent on this page that names a diagram
    // resolves to the page itself.
    drawing.page("");
    (void)drawing.drop("Referent", "", "Process Flow / Anything");
    const std::string path = dir.file("pf.vsd");
    ASSERT_TRUE(drawing.save(path));

    const Read read = read_drawing(path);
    ASSERT_EQ(read.status, visio::ok);
    ASSERT_EQ(read.doc.page_count, 3);
    const Qx3_Vs_Diagram& first = read.doc.diagrams[0];
    // For the referent's own page it is enough that the label contains the page's name: "Assembly
    // line" holds "Assembly".
    EXPECT_EQ(first.referents[0].resolved, 1);
    EXPECT_EQ(first.referents[0].target_number, first.page_number);
    // Named exactly, another page of the document is the target.
    const Qx3_Vs_Diagram& second = read.doc.diagrams[1];
    // The first page took 1 and its two referents 2 and 3. Their targets took nothing at that
    // point, unlike object and note targets, or this page would start later.
    EXPECT_EQ(second.page_number, 4);
    EXPECT_EQ(first.referents[1].resolved, 1);
    EXPECT_EQ(first.referents[1].target_number, 4);
    // Named by no page: numbered after the whole document, past every page's numbers.
    EXPECT_EQ(second.referents[0].resolved, 0);
    const Qx3_Vs_Diagram& third = read.doc.diagrams[2];
    // The last page's referent holds the highest number given while pages were read, so a target
    // beyond it was numbered after them.
    EXPECT_GT(second.referents[0].target_number, third.referents[0].number);
    EXPECT_EQ(third.referents[0].resolved, 1) << "an empty page name matches";
    EXPECT_EQ(third.referents[0].target_number, third.page_number);
}

// A referent's label names the kind of its target, as the generator writes it: a use ("<kind>
// / <name> / <process>.<use>"), a process, an object or a note by name, a diagram by its
// page's name. Only a use's label finds a use of the page; a label naming an item or a diagram
// is not taken by a use or page whose text happens to hold the name.
TEST(Visio_Reader, ReferentTargetsFollowTheKindTheLabelNames) {
    Scratch_Dir dir;
    Visio_Drawing_Builder drawing;
    // The page name and the use's text are chosen to occur inside the object and note labels
    // below, so a search by text alone would wrongly resolve those.
    drawing.page("Line 1");
    (void)drawing.drop("Process", "", "Load Blank");
    (void)drawing.drop("Referent", "", "Object / Line 1 Blank");
    (void)drawing.drop("Referent", "", "Note / Line 1 Load Blank");
    (void)drawing.drop("CallAndWait", "", "Process / Load Blank");
    (void)drawing.drop("CallAndWait", "", "Process-Occurrence / Load Blank / 34.1");
    (void)drawing.drop("Referent", "", "Goto / Load Blank / 34.1");
    (void)drawing.drop("Referent", "", "Goto / Line 2");
    (void)drawing.drop("CallAndContinue", "", "Process Flow / Line 1");
    drawing.page("Line 2");
    (void)drawing.drop("Process", "", "Line 2 Blank");
    const std::string path = dir.file("kinds.vsd");
    ASSERT_TRUE(drawing.save(path));

    const Read read = read_drawing(path);
    ASSERT_EQ(read.status, visio::ok) << read.failure;
    const Qx3_Vs_Diagram& page = read.doc.diagrams[0];
    // The page has a single use, so any referent resolved to a use must carry this number.
    const std::int32_t use = page.uobs[0].number;
    struct Expected {
        std::int32_t kind;
        std::uint8_t resolved;
        std::int32_t target; // 0: a number of its own, none of a use or page
    };
    const Expected expected[] = {
        {3, 0, 0},
        {5, 0, 0},
        {1, 0, 0},
        {1, 1, use},
        {0, 1, use},
        {0, 1, read.doc.diagrams[1].page_number},
        {2, 1, page.page_number},
    };
    // Stops the test on a mismatch, since the loop below indexes both lists by the same position.
    ASSERT_EQ(page.referents.size(), std::size(expected));
    std::vector<std::int32_t> own_numbers;
    for (std::size_t r = 0; r < std::size(expected); ++r) {
        const Qx3_Vs_Referent& referent = page.referents[r];
        SCOPED_TRACE(text_of(referent.text));
        EXPECT_EQ(referent.target_kind, expected[r].kind);
        EXPECT_EQ(referent.resolved, expected[r].resolved);
        if (expected[r].target != 0) {
            EXPECT_EQ(referent.target_number, expected[r].target);
        } else {
            EXPECT_NE(referent.target_number, 0);
            EXPECT_NE(referent.target_number, use);
            EXPECT_NE(referent.target_number, page.page_number);
            own_numbers.push_back(referent.target_number);
        }
    }
    // adjacent_find sees equal neighbours only, so the numbers are sorted first; finding none
    // means that no two unresolved targets share a number.
    std::sort(own_numbers.begin(), own_numbers.end());
    EXPECT_EQ(std::adjacent_find(own_numbers.begin(), own_numbers.end()), own_numbers.end());
}

TEST(Visio_Reader, UnmappedMastersAndStencilMasters) {
    Scratch_Dir dir;
    Visio_Drawing_Builder drawing;
    drawing.page("P");
    (void)drawing.drop("Process", "", "A");
    (void)drawing.drop("State", "", "S");
    (void)drawing.drop("JunctionXor", "", "X");
    const std::string path = dir.file("unmapped.vsd");
    ASSERT_TRUE(drawing.save(path));

    Visio_Import_Map map;
    map.pair_lines = {"Process     <--->     UOB Use"};
    UI3_Visio_Options options;
    options.import_file = path;
    // A start value other than ok, so the check below shows that the call itself set the status.
    int status = -1;
    std::string failure;
    EXPECT_EQ(count_unmapped_masters(options, map, status, failure), 2);
    EXPECT_EQ(status, visio::ok);
    // The call also writes the names it found into the map, in the order of the shapes on the
    // page.
    EXPECT_EQ(map.unmapped_names, (std::vector<std::string>{"State", "JunctionXor"}));
    EXPECT_FALSE(visio::Application::is_running());

    // Listing masters works from the stencil, not from the drawing, so the stencil's path must be
    // set before the call.
    options.stencil_file = KX_STENCIL_FILE;
    ASSERT_EQ(list_stencil_masters(options, map, failure), visio::ok);
    EXPECT_EQ(map.master_count, 11);
    EXPECT_EQ(map.stencil_masters.front(), "Process");
    EXPECT_EQ(map.stencil_masters.back(), "Connector");
}

TEST(Visio_Reader, ADrawingThatCannotBeReadAnswersItsStatusAndPlace) {
    Scratch_Dir dir;
    // The reader leaves a running drawing program alone, so one left over from earlier would make
    // the is_running check at the end fail.
    end_visio();
    const std::string missing = dir.file("missing.vsd");
    Read read = read_drawing(missing);
    EXPECT_NE(read.status, visio::ok);
    // The failure text has to carry the whole path, so that the user can tell which file was
    // meant.
    EXPECT_NE(read.failure.find(missing), std::string::npos) << read.failure;
    EXPECT_EQ(read.doc.page_count, 0);

    const std::string bad = dir.file("bad.vsd");
    // The file breaks off with Pages and VisioDocument still open: it exists and can be opened,
    // but its XML is incomplete.
    ASSERT_TRUE(write_file_bytes(bad, "<?xml version=\"1.0\"?>\n<VisioDocument>\n<Pages>\n"));
    read = read_drawing(bad);
    EXPECT_EQ(read.status, visio::bad_drawing);
    // A damaged drawing is reported with the file's name and a line, not just with a status.
    EXPECT_NE(read.failure.find("bad.vsd line"), std::string::npos) << read.failure;
    EXPECT_FALSE(visio::Application::is_running());
}

TEST(Visio_Reader, ARunningDrawingProgramIsLeftRunning) {
    Scratch_Dir dir;
    Visio_Drawing_Builder drawing;
    drawing.page("P");
    (void)drawing.drop("Process", "", "A");
    const std::string path = dir.file("running.vsd");
    ASSERT_TRUE(drawing.save(path));

    // Stands for a program the user already has open. The reader has to tell it from one it
    // started itself, which it would close after reading.
    visio::Application users;
    ASSERT_EQ(visio::Application::create(users), visio::ok);
    const Read read = read_drawing(path);
    EXPECT_EQ(read.status, visio::ok);
    EXPECT_EQ(read.doc.diagrams[0].uob_count, 1);
    EXPECT_TRUE(visio::Application::is_running());
    // The reader left the program up, so the test must end it, or later tests that expect none
    // running would fail.
    end_visio();
}

TEST(Visio_Reader, FailuresWhileReadingPagesKeepWhatWasRead) {
    Scratch_Dir dir;
    Visio_Drawing_Builder drawing;
    drawing.page("One");
    (void)drawing.drop("Process", "", "A");
    drawing.page("Two");
    (void)drawing.drop("Process", "", "B");
    const std::string path = dir.file("two.vsd");
    ASSERT_TRUE(drawing.save(path));

    // Lets the second Pages.Item call fail: page "One" is fetched normally and page "Two" is not.
    visio::fail_call_at("Pages.Item", 2);
    Read read = read_drawing(path);
    // Takes the injected failure back before the checks, so that a failed assertion cannot leave
    // it set for the next test.
    visio::fail_call_at("", 0);
    EXPECT_EQ(read.status, visio::injected);
    // The page count is known before the pages are fetched, so it stays 2 although one of them
    // failed.
    ASSERT_EQ(read.doc.page_count, 2);
    EXPECT_EQ(read.doc.diagrams[0].uob_count, 1);
    // A page that was never fetched took no number; 0 tells it from an empty page that was read.
    EXPECT_EQ(read.doc.diagrams[1].page_number, 0);
    EXPECT_EQ(read.doc.diagrams[1].uob_count, 0);

    // A shape lost while classifying reads its page as empty.
    visio::fail_call_at("Shapes.Item", 1);
    read = read_drawing(path);
    visio::fail_call_at("", 0);
    // Unlike a lost page, a lost shape does not fail the read, so the status alone does not show
    // that a page came back empty.
    EXPECT_EQ(read.status, visio::ok);
    EXPECT_EQ(read.doc.diagrams[0].shape_count, 0);
    EXPECT_EQ(read.doc.diagrams[0].uob_count, 0);
    // The loss stays with its own page; reading goes on with the next one.
    EXPECT_EQ(read.doc.diagrams[1].uob_count, 1);
}

} // namespace
