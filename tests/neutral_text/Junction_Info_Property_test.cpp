/*
 * Checks the info blocks by reading text into a block, inspecting what it holds and writing it out
 * again. read_into and written adapt strings to the blocks' stream methods, while texts_of and
 * junction_rows flatten linked lists into vectors that can be compared whole. The expected strings
 * pin the mix of line ends: a block's own lines end in LF, while lines kept inside a sub-block end
 * in CR LF. The last test goes through a project instead, loading and saving a block by way of a
 * property use.
 */
#include "neutral_text/Junction_Info_Property.h"

#include "neutral_text/Elab_Info_Property.h"
#include "neutral_text/Link_Info_Property.h"
#include "neutral_text/Tellum_Info_Property.h"
#include "neutral_text/Vo0Vod_Info_Property.h"
#include "tests/neutral_text/Dump_Fixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

template <class Block> std::string written(const Block& block) {
    std::ostringstream out;
    block.write_text(out);
    return out.str();
}

template <class Block> void read_into(Block& block, const std::string& text) {
    std::istringstream in(text);
    block.read_text(in);
}

std::vector<std::string> texts_of(const W_TList<char>& list) {
    std::vector<std::string> out;
    for (W_TNode<char>* node = list.head(); node != nullptr; node = node->next) {
        out.emplace_back(node->item);
    }
    return out;
}

// "id|cardinality|type|property|glossary|elaboration|note" of each record.
std::vector<std::string> junction_rows(const Junction_Info_Property& block) {
    std::vector<std::string> out;
    for (W_TNode<Junction_Info>* node = block.records().head(); node != nullptr;
         node = node->next) {
        const Junction_Info& r = *node->item;
        out.push_back(r.id_text + "|" + r.cardinality_text + "|" + r.type_text + "|" +
                      r.property_text + "|" + r.glossary_text + "|" + r.elab_text + "|" +
                      r.note_text);
    }
    return out;
}

TEST(Junction_Info_Property, ReadsRecords) {
    struct Row {
        const char* name;
        std::string text;
        std::vector<std::string> records;
    };
    // The records are in the form junction_rows gives, in reading order. A record with just the ID
    // 1 is 1||||||, one value followed by six empty fields.
    const Row rows[] = {
        {"whole record with sub-blocks",
         "Junction\nID:  7\nCardinality:  Fan In\nType:  Sync. AND\nProperty List\nP\nEnd  "
         "Property List\nInternal Glossary\nG1\nG2\nEnd  Internal Glossary\nElaboration\nE\nEnd "
         " Elaboration\nNote List\nN\nEnd  Note List\nEnd  Junction\n",
         {"7|Fan In|Sync. AND|P\r\n|G1\r\nG2\r\n|E\r\n|N\r\n"}},
        {"lines before a record skipped, two records in order",
         "stray\nJunction\nID:  1\nEnd  Junction\nJunction\nID:  2\nEnd Junction\n",
         {"1||||||", "2||||||"}},
        {"record without its end line is kept", "Junction\nID:  3\nType:  XOR", {"3||XOR||||"}},
        {"any line beginning with ID is the ID line",
         "Junction\nIDENT:  9\nEnd  Junction\n",
         {"9||||||"}},
        {"CR LF text: values keep their CR, sub-block lines are not doubled",
         "Junction\r\nCardinality:  Fan In\r\nInternal Glossary\r\nG\r\nEnd  Internal "
         "Glossary\r\nEnd  Junction\r\n",
         {"|Fan In\r|||G\r\n||"}},
        {"empty text", "", {}},
    };
    for (const Row& row : rows) {
        Junction_Info_Property block;
        read_into(block, row.text);
        EXPECT_EQ(junction_rows(block), row.records) << row.name;
    }
}

TEST(Junction_Info_Property, WritesRecordsWithoutTheirNotes) {
    Junction_Info_Property block;
    read_into(block, "Junction\nID:  7\nCardinality:  Fan In\nType:  Sync. AND\nNote List\nN\n"
                     "End  Note List\nInternal Glossary\nWhy\nEnd  Internal Glossary\nEnd  "
                     "Junction\n");
    // The note list is dropped although it was read, and the property list and elaboration, absent
    // from the input, come out as empty blocks. The glossary line gains a CR, as a sub-block line
    // does.
    EXPECT_EQ(written(block), "Junction\nID:  7\nCardinality:  Fan In\nType:  Sync. AND\n"
                              "Property List\nEnd  Property List\nInternal Glossary\nWhy\r\nEnd "
                              " Internal Glossary\nElaboration\nEnd  Elaboration\nEnd  Junction\n");
}

TEST(Link_Info_Property, WrittenBlockReadsBackByteEqual) {
    const std::string text = read_bytes(fixture_path("qx0/link_info.txt"));
    // read_bytes gives an empty string for a file it cannot open, so this tells a missing fixture
    // from a reading fault.
    ASSERT_FALSE(text.empty());
    Link_Info_Property block;
    read_into(block, text);
    // Asserted, not just expected, because the next line dereferences the head of the list, which
    // is null for an empty list.
    ASSERT_EQ(block.records().count(), 2);
    const Link_Info& first = *block.records().head()->item;
    EXPECT_EQ(first.origin_line, "Origin  #7  (Junction, J1)");
    EXPECT_EQ(first.destination_line, "Destination  (Process-Occurrence, Drill holes)");
    EXPECT_EQ(first.type_text, "Object Flow");
    EXPECT_EQ(written(block), text);
}

TEST(Link_Info_Property, CrLfTextSettlesAfterOneWrite) {
    // The form a block has after the neutral text reader joined its lines with CR LF.
    const std::string joined = "Link\r\nOrigin  #7\r\nDestination  #8\r\nType:  Relational\r\n"
                               "Internal Glossary\r\nG\r\nEnd  Internal Glossary\r\nEnd  Link";
    Link_Info_Property once;
    read_into(once, joined);
    const std::string first = written(once);
    Link_Info_Property twice;
    read_into(twice, first);
    // The first write need not equal the joined text, so the second write is compared with the
    // first, not with the input. The origin line keeps the CR of its line end; a block that added
    // another on each pass would fail here.
    EXPECT_EQ(written(twice), first);
    EXPECT_EQ(twice.records().head()->item->origin_line, "Origin  #7\r");
}

TEST(Elab_Info_Property, CollectsEveryElaborationSubBlock) {
    Elab_Info_Property block;
    read_into(block, "skipped\nElaboration\nFact List\r\n  (Input Bolt)\nEnd  Elaboration\n"
                     "Elaboration\nConstraint List\nEnd Elaboration\n");
    // The two sub-blocks run together in reading order, without their opening and end lines, and
    // are written back as one. The Fact List line already had its CR and gets no second one; the
    // other lines gain theirs.
    EXPECT_EQ(block.elab_text(), "Fact List\r\n  (Input Bolt)\r\nConstraint List\r\n");
    EXPECT_EQ(written(block), "Elaboration\nFact List\r\n  (Input Bolt)\r\nConstraint List\r\n"
                              "End  Elaboration\n");
}

TEST(Tellum_Info_Property, ReadsTypesAndKeepsOtherLines) {
    Tellum_Info_Property block;
    read_into(block, "Description Type:  Entity\nFact\n\nspecification type: Agent\r\n"
                     "Description Type: Queue\nParent:  2 Drill\n");
    // The later Description Type replaces Entity. The specification type is recognised in lower
    // case and keeps its CR. The blank line is not kept, and on writing the type lines go ahead of
    // the others, whatever their place in the input.
    EXPECT_EQ(block.description_type(), "Queue");
    EXPECT_EQ(block.role_type(), "Agent\r");
    EXPECT_EQ(texts_of(block.lines()), (std::vector<std::string>{"Fact", "Parent:  2 Drill"}));
    EXPECT_EQ(written(block),
              "Description Type: Queue\nSpecification Type: Agent\r\nFact\nParent:  2 Drill\n");
}

TEST(Vo0Vod_Info_Property, KeepsNonEmptyLines) {
    Vo0Vod_Info_Property empty(5);
    read_into(empty, "");
    EXPECT_EQ(written(empty), "");

    Vo0Vod_Info_Property block;
    read_into(block, "Fan-In\n\nSingle: Bolt\n");
    block.add_line("Many: Nut");
    // Neither an empty string nor a null pointer adds a line.
    block.add_line("");
    block.add_line(nullptr);
    EXPECT_EQ(written(block), "Fan-In\nSingle: Bolt\nMany: Nut\n");
}

TEST(Vo0Vod_Info_Property, LoadsFromAUseAndSavesBack) {
    const auto project = make_dump_project();
    ASSERT_NE(project, nullptr);
    const Qx_Ref<Qx3_Process_Flow> flow = project->create_process_flow("Main");
    ASSERT_TRUE(flow);
    const Qx_Ref<Qx_Property_Use> use = flow->find_or_add_use(Vo0Vod_Info_Property::property_name);
    ASSERT_TRUE(use);
    // A new use has no value glossary, shown by id 0. load_from_use has to supply one and record
    // its id in the use, which the checks below compare.
    ASSERT_EQ(use->value_glossary_id(), 0u);

    auto block = Vo0Vod_Info_Property::load_from_use(*use);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->owner_id(), use->id());
    EXPECT_NE(block->glossary_id(), 0u);
    EXPECT_EQ(block->glossary_id(), use->value_glossary_id());
    block->add_line("Fan-Out");
    block->save(*project);

    // A second block loaded from the same use shows whether save put the line in the project and
    // not in the first block alone.
    const auto again = Vo0Vod_Info_Property::load_from_use(*use);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(written(*again), "Fan-Out\n");
}

} // namespace
