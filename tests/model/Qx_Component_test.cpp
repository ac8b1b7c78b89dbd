/*
 * Checks how components are written to and read from byte records, and which status a bad record
 * gives. Expected and faulty bytes are built by hand with Bytes, then compared with what a save
 * left in the in-memory store or handed to a read. The first component created gets id 10 and the
 * project's clock is fixed, so whole records can be compared byte for byte. Time stamp formatting
 * is tested without a project.
 */
#include "model/Qx_Component.h"

#include "model/Qx_Glossary.h"
#include "model/Qx_Hex_Record.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Source.h"
#include "model/Qx_Status.h"
#include "tests/fuzz/Record_Readers.h"
#include "tests/model/Test_Project.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

namespace {

class Component_Records : public ::testing::Test {
protected:
    void SetUp() override {
        project = make_memory_project(store);
        ASSERT_NE(project, nullptr);
    }
    const std::vector<std::uint8_t>& stored(std::uint32_t key) {
        return store->records(project->file_handle()).at(key);
    }
    void put(std::uint32_t key, const std::vector<std::uint8_t>& bytes) {
        // Writes straight to the store, past any component, so a test can plant a record that no
        // save would produce.
        store->records(project->file_handle())[key] = bytes;
    }

    Memory_Store* store = nullptr;
    std::unique_ptr<Test_Project> project;
};

TEST(Qx_Time_Stamp, FormatsDateAndTime) {
    // Arguments run from seconds up to the year with the day before the month, while the text puts
    // the month first: 5, 7, 9, 14, 3, 2001 gives 3/14/2001 and 09:07.05.
    const Qx_Time_Stamp stamp(5, 7, 9, 14, 3, 2001);
    EXPECT_EQ(stamp.format(false), "3/14/2001");
    EXPECT_EQ(stamp.format(true), "3/14/2001  09:07.05");
    std::ostringstream out;
    // A zero fill left behind in the stream would print 001 here instead of two blanks and 1.
    out << stamp << '|' << std::setw(3) << 1;
    EXPECT_EQ(out.str(), "3/14/2001  09:07.05|  1");
}

// Stamps come from records as any 32-bit values: fields outside their range are written as they
// are, the time fields zero-filled to two places only.
TEST(Qx_Time_Stamp, FormatsFieldsOutsideTheirRangeAsTheStreamDoes) {
    struct Case {
        const char* name;
        Qx_Time_Stamp stamp;
        const char* text;
    };
    // Two places is a minimum width: 100 hours stay 100, and -3 already fills its two places, so
    // no zero goes in front. The last row holds the largest and smallest 32-bit values.
    const Case cases[] = {
        {"midnight", {0, 0, 0, 1, 1, 1999}, "1/1/1999  00:00.00"},
        {"two-digit fields", {59, 59, 23, 31, 12, 2026}, "12/31/2026  23:59.59"},
        {"negative fields", {-1, -12, -3, -4, -5, -6}, "-5/-4/-6  -3:-12.-1"},
        {"wide fields",
         {123, 4567, 100, 2147483647, 0, -2147483647 - 1},
         "0/2147483647/-2147483648  100:4567.123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.stamp.format(true), c.text);
        std::ostringstream out;
        out << c.stamp;
        EXPECT_EQ(c.stamp.format(true), out.str());
        const std::string text = c.text;
        EXPECT_EQ(c.stamp.format(false), text.substr(0, text.find("  ")));
    }
}

TEST_F(Component_Records, NoteRecordMatchesLayoutInBothNameLayouts) {
    for (const bool short_names : {false, true}) {
        SCOPED_TRACE(short_names ? "short layout" : "long layout");
        // A new project each round starts the ids again at 10, so the note is 10 and the source 11
        // in both layouts.
        project = make_memory_project(store, short_names);
        Qx_Ref<Qx_Note> note = project->create_note("Budget");
        Qx_Ref<Qx_Source> source = project->create_source("Ledger");
        ASSERT_EQ(note->id(), 10u);
        note->set_label("L");
        note->set_mark(1);
        // Adding the note to the source also enters the source among the note's users, which is
        // why the note's record ends with 1 and 11.
        ASSERT_EQ(source->add_note(note.get()), 0);
        ASSERT_EQ(project->save_component(note.get()), Qx_Status::no_error);

        Bytes expected;
        expected.common(10, "Qx_Note")
            .stamp(5, 7, 9, 14, 3, 2001)
            .stamp(5, 7, 9, 14, 3, 2001)
            .u32(1) // mark
            .u32(0) // description id
            .u32(0) // notes
            .u32(0) // sources
            .u32(0) // property uses
            .text("Budget", short_names ? 51 : 256)
            .text("L", 51)
            .text("", 51)
            .u32(1)   // users
            .u32(11); // the source
        // Only the name field differs, 256 bytes against 51, and 497 - 292 is the same 205.
        EXPECT_EQ(expected.size(), short_names ? 292u : 497u);
        EXPECT_EQ(stored(10), expected.data());

        auto copy = std::make_unique<Qx_Note>(project.get(), 10);
        ASSERT_EQ(copy->read_record_bytes(expected.data()), Qx_Status::no_error);
        EXPECT_EQ(copy->name(), "Budget");
        EXPECT_EQ(copy->label(), "L");
        EXPECT_EQ(copy->mark(), 1);
        EXPECT_EQ(copy->user_ids().used(), 1);
        EXPECT_EQ(copy->created(), Test_Project::fixed_now());
        EXPECT_FALSE(copy->is_modified());
    }
}

TEST_F(Component_Records, SmallRecordsMatchLayout) {
    Qx_Ref<Qx_Glossary> glossary = project->create_glossary();
    Qx_Ref<Qx_Glossary> empty = project->create_glossary();
    Qx_Ref<Qx_Property_Use> use = project->create_property_use("Cost");
    // The stored length leaves out the closing NUL: "abc" has length 3 and four bytes, and an
    // empty glossary has length 0 and still one byte. Both glossaries also stand in the project's
    // own list, so its record holds the count 2, then 10 and 11.
    glossary->replace_text("abc");
    for (Qx_Component* c : std::initializer_list<Qx_Component*>{glossary.get(), empty.get(),
                                                                use.get(), &project->note_pool(),
                                                                &project->glossaries_record()}) {
        ASSERT_EQ(project->save_component(c), Qx_Status::no_error);
    }
    struct Row {
        const char* what;
        std::uint32_t key;
        Bytes bytes;
    };
    const Row rows[] = {
        {"glossary abc", 10, Bytes().common(10, "Qx_Glossary").u32(3).raw(std::string("abc\0", 4))},
        {"empty glossary", 11, Bytes().common(11, "Qx_Glossary").u32(0).raw(std::string(1, '\0'))},
        {"project use", 12,
         Bytes().common(12, "Qx_Property_Use").text("Cost", 51).u32(1).u32(0).u32(0)},
        {"note pool", 5, Bytes().common(5, "Qx_Note_Pool").u32(0)},
        {"hex record", 9, Bytes().common(9, "Glossies").u32(2).u32(10).u32(11)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(stored(row.key), row.bytes.data());
    }
}

TEST_F(Component_Records, HeaderChecksAnswerTheDocumentedStatus) {
    struct Row {
        const char* what;
        Bytes bytes;
        int status;
    };
    // The major number must match and the minor may not be older than 20, else the status is 2; a
    // wrong class or a short record gives 13. The name of 51 x fills its field with no NUL, so
    // reading it must stop at the field's end.
    const Row rows[] = {
        {"same numbers", Bytes().common(10, "Qx_Glossary", 20).u32(0).u32(0), 0},
        {"newer minor", Bytes().common(10, "Qx_Glossary", 21).u32(0).u32(0), 0},
        {"older minor", Bytes().common(10, "Qx_Glossary", 19).u32(0).u32(0), 2},
        {"other major", Bytes().u32(10).text("Qx_Glossary", 51).u32(2).u32(20).u32(0).u32(0), 2},
        {"other class", Bytes().common(10, "Qx_Note").u32(0).u32(0), 13},
        {"class name without NUL", Bytes().u32(10).raw(std::string(51, 'x')).u32(1).u32(20), 13},
        {"shorter than common part", Bytes().u32(10).text("Qx_Glossary", 51), 13},
        {"shorter than fixed part", Bytes().common(10, "Qx_Glossary"), 13},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Qx_Glossary glossary(project.get(), 10);
        EXPECT_EQ(status_code(glossary.read_record_bytes(row.bytes.data())), row.status);
    }
}

TEST_F(Component_Records, HexRecordGrowsBeforeReadingAndGlossaryStopsAtNul) {
    Bytes list;
    list.common(9, "Prop_Uses").u32(300);
    for (std::uint32_t i = 0; i < 300; ++i) {
        list.u32(100 + i);
    }
    // The object is made for 250 ids and the record holds 300, so room must be made before the ids
    // are read; it ends at 310, ten more than needed.
    Qx_Hex_Record uses("Prop_Uses", 250, 250, project.get(), 9);
    ASSERT_EQ(uses.read_record_bytes(list.data()), Qx_Status::no_error);
    EXPECT_EQ(uses.ids().capacity(), 310);
    EXPECT_EQ(uses.ids().used(), 300);
    // Both objects have the same C++ type, so the refusal rests on the class name given to the
    // constructor.
    Qx_Hex_Record glossaries("Glossies", 250, 250, project.get(), 9);
    EXPECT_EQ(glossaries.read_record_bytes(list.data()), Qx_Status::record_mismatch);

    Qx_Glossary glossary(project.get(), 10);
    // The explicit length 4 is needed, as a string built from the literal alone would end at the
    // first NUL. The stored length says 3, yet the text read is only "a".
    const Bytes embedded = Bytes().common(10, "Qx_Glossary").u32(3).raw(std::string("a\0c\0", 4));
    ASSERT_EQ(glossary.read_record_bytes(embedded.data()), Qx_Status::no_error);
    EXPECT_EQ(glossary.text(), "a");
}

// A peek at a glossary's text answers what loading the glossary would: its status, the
// project's status, and the text.
TEST_F(Component_Records, GlossaryPeekAnswersAsALoad) {
    struct Row {
        const char* what;
        Bytes bytes;
        int status;
        const char* text;
    };
    // A length of 9 runs past the four stored bytes, while "abcd" with length 3 has a d where the
    // NUL belongs. Failing rows expect empty text, so the reader may set it only after its checks.
    const Row rows[] = {
        {"text", Bytes().common(20, "Qx_Glossary").u32(3).raw(std::string("abc\0", 4)), 0, "abc"},
        {"empty", Bytes().common(20, "Qx_Glossary").u32(0).raw(std::string(1, '\0')), 0, ""},
        {"embedded NUL", Bytes().common(20, "Qx_Glossary").u32(3).raw(std::string("a\0c\0", 4)), 0,
         "a"},
        {"length past the record",
         Bytes().common(20, "Qx_Glossary").u32(9).raw(std::string("abc\0", 4)), 13, ""},
        {"text without NUL", Bytes().common(20, "Qx_Glossary").u32(3).raw("abcd"), 13, ""},
        {"no variable part", Bytes().common(20, "Qx_Glossary").u32(0), 13, ""},
        {"other class", Bytes().common(20, "Qx_Note").u32(0).raw(std::string(1, '\0')), 13, ""},
        {"older minor", Bytes().common(20, "Qx_Glossary", 19).u32(0).raw(std::string(1, '\0')), 2,
         ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        put(20, row.bytes.data());
        Qx_Glossary loaded(project.get(), 20);
        const Qx_Status load = loaded.load_record(*store, project->file_handle());
        EXPECT_EQ(status_code(load), row.status);
        std::string_view text;
        const Qx_Status peek =
            project->peek_record(20, Qx_Glossary::type_name, [&text](auto record) {
                return Qx_Glossary::text_of_record(record, text);
            });
        EXPECT_EQ(peek, load);
        if (peek != Qx_Status::no_error) {
            EXPECT_EQ(project->status(), peek);
        }
        EXPECT_EQ(text, row.text);
        EXPECT_TRUE(record_readers::glossary_peek_agrees(*project, row.bytes.data()));
    }
    // This callback fails the test if it runs: id 0 and a record that is not there must be
    // answered without it.
    const auto never = [](auto) {
        ADD_FAILURE() << "peek called";
        return true;
    };
    EXPECT_EQ(project->peek_record(0, Qx_Glossary::type_name, never), Qx_Status::record_mismatch);
    Qx_Glossary missing(project.get(), 77);
    EXPECT_EQ(project->peek_record(77, Qx_Glossary::type_name, never),
              missing.load_record(*store, project->file_handle()));
}

TEST_F(Component_Records, ForeignRecordLeavesRelationsEmpty) {
    Qx_Ref<Qx_Source> source = project->create_source("S");
    Qx_Ref<Qx_Note> note = project->create_note("N");
    ASSERT_EQ(source->add_note(note.get()), 0);
    // The id is right but the class is not. The source already had one note in memory, and the
    // failed load clears it instead of leaving old relations.
    put(source->id(), Bytes().common(source->id(), "Qx_Note").data());
    EXPECT_EQ(source->load_record(*store, project->file_handle()), Qx_Status::record_mismatch);
    EXPECT_EQ(source->note_ids().used(), 0);
}

TEST_F(Component_Records, ClassNameIsCutTo50Characters) {
    // Fifty characters plus the NUL fill the 51-byte class name field, so "xyz" is cut off.
    const std::string fifty(50, 'n');
    Qx_Hex_Record whole(fifty, 5, 5, project.get(), 30);
    Qx_Hex_Record cut(fifty + "xyz", 5, 5, project.get(), 31);
    EXPECT_EQ(whole.class_name(), fifty);
    EXPECT_EQ(cut.class_name(), fifty);
}

TEST_F(Component_Records, IdZeroAndMissingRecords) {
    Qx_Glossary none(project.get(), 0);
    // Id 0 is refused for loading and deleting without any write to the store, whereas deleting
    // record 77, which is not there, counts as done.
    EXPECT_EQ(none.load_record(*store, project->file_handle()), Qx_Status::record_mismatch);
    EXPECT_EQ(none.delete_record(*store, project->file_handle()), Qx_Status::record_mismatch);
    EXPECT_TRUE(store->writes.empty());
    Qx_Glossary missing(project.get(), 77);
    EXPECT_EQ(missing.delete_record(*store, project->file_handle()), Qx_Status::no_error);
}

} // namespace
