/*
 * Exercises records that keep their fields as tagged lines in the text of a value glossary hidden
 * on a note, and the project's list of property types, stored in a similar line style. A small
 * probe record supplies the reading and writing halves. The usual path is to fetch the glossary
 * from the note, load it into a record, change fields, save through the project and compare the
 * stored text. Number and truth conversions are tested without a project.
 */
#include "model/Qx_Property_Info_Base.h"

#include "model/Qx_Glossary.h"
#include "model/Qx_List.h"
#include "model/Qx_Note.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Selection_Info.h"
#include "model/Qx_Text_Utils.h"
#include "model/W_TList.h"
#include "tests/model/Test_Project.h"

#include <gtest/gtest.h>

#include <istream>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A record with one block "Probe" holding "Count" and "Title".
class Probe_Record : public Qx_Property_Info_Base {
public:
    using Qx_Property_Info_Base::Qx_Property_Info_Base;

    // Lines are picked by keyword, so their order does not matter. A field whose line is absent is
    // not assigned, which is how a default survives a load.
    void read_text(std::istream& in) override {
        std::string line;
        while (next_block_line(in, "Probe", line)) {
            if (match_keyword("Count", line.c_str(), 0)) {
                count = number_value(value_of(line));
            } else if (match_keyword("Title", line.c_str(), 0)) {
                title = value_of(line);
            }
        }
    }
    // Both fields go out even when they still hold their defaults, since a save replaces the whole
    // text. The block name has to agree with the one read_text asks for.
    void write_text(std::ostream& out) const override {
        out << "Probe\n";
        write_value(out, "Count", count);
        write_value(out, "Title", title);
        write_end(out, "Probe");
    }

    std::int32_t count = 5;
    std::string title = "none";
};

std::vector<std::string> texts_of(const W_TList<char>& list) {
    std::vector<std::string> texts;
    for (W_TNode<char>* node = list.head(); node != nullptr; node = node->next) {
        texts.emplace_back(node->item);
    }
    return texts;
}

class Hidden_Records : public ::testing::Test {
protected:
    void SetUp() override {
        project = make_memory_project(store);
        ASSERT_NE(project, nullptr);
        note = project->create_note("Clerk");
        ASSERT_TRUE(note);
    }
    // The note belongs to the project, so its reference is released first. The member order gives
    // the same result, as note is declared after project.
    void TearDown() override { note.reset(); }

    std::string text_of(std::uint32_t glossary_id) {
        Qx_Ref<Qx_Glossary> glossary = project->load_glossary(glossary_id);
        return glossary ? glossary->text() : "<missing>";
    }

    Memory_Store* store = nullptr;
    std::unique_ptr<Test_Project> project;
    Qx_Ref<Qx_Note> note;
};

TEST_F(Hidden_Records, LoadReadsOverDefaultsAndGivesTheReferenceBack) {
    Qx_Ref<Qx_Glossary> glossary = note->value_glossary_for("@Probe");
    ASSERT_TRUE(glossary);
    glossary->replace_text(
        "Probe\r\n  count:  12\r\nColour:  red\r\nEnd   PROBE\r\nTitle:  late\n");
    // Taken before the load, so that an equal count afterwards shows that the record kept no
    // reference of its own.
    const int held = glossary->reference_count();

    Probe_Record record(note->id());
    record.load(note->find_value_glossary("@Probe"));
    EXPECT_EQ(record.glossary_id(), glossary->id());
    EXPECT_EQ(record.owner_id(), note->id());
    EXPECT_EQ(record.count, 12) << "CR LF, case and leading blanks do not matter";
    EXPECT_EQ(record.title, "none") << "a line after the end line belongs to no block";
    EXPECT_EQ(glossary->reference_count(), held);

    record.load(nullptr);
    EXPECT_EQ(record.glossary_id(), glossary->id());
}

TEST_F(Hidden_Records, SaveReplacesTheWholeTextAndTheLastWriterWins) {
    Probe_Record first(note->id());
    first.load(note->value_glossary_for("@Probe"));
    Probe_Record second(note->id());
    second.load(note->value_glossary_for("@Probe"));
    // Both records were read before either is saved, so second still holds a count of 5. Its save
    // writes that 5 back along with the new title, and the 1 saved by first is lost.
    first.count = 1;
    second.title = "B";
    first.save(*project);
    second.save(*project);
    EXPECT_EQ(text_of(first.glossary_id()), "Probe\nCount:  5\nTitle:  B\nEnd Probe\n");
}

TEST_F(Hidden_Records, ARecordNeverLoadedIsNeverWritten) {
    const std::uint32_t before = project->last_id();
    Probe_Record record(note->id());
    record.count = 99;
    record.save(*project);
    // Without a load the record has no glossary to write to; an unchanged last id shows that the
    // save did not create one.
    EXPECT_EQ(project->last_id(), before);
    EXPECT_EQ(note->use_ids().used(), 0);
}

TEST_F(Hidden_Records, FindModeCreatesNothingAndCreateModeMarksTheOwnerOnce) {
    const std::uint32_t owner = note->id();
    note.reset();
    ASSERT_EQ(store->writes[owner], 1);

    note = project->load_note(owner);
    EXPECT_EQ(note->find_value_glossary("@Probe"), nullptr);
    EXPECT_EQ(note->use_ids().used(), 0);
    EXPECT_FALSE(note->is_modified());

    Probe_Record record(owner);
    record.load(note->value_glossary_for("@Probe"));
    EXPECT_NE(record.glossary_id(), 0u);
    EXPECT_EQ(record.count, 5) << "an empty text leaves the defaults";
    // Releasing the note brings its writes from 1 to 2, so adding the use and its glossary cost
    // the owner one write.
    note.reset();
    EXPECT_EQ(store->writes[owner], 2);
}

TEST_F(Hidden_Records, HiddenUsesAreLeftOutOfListsShownButCopiedWithTheirOwner) {
    Qx_Ref<Qx_Property_Use> shown = note->find_or_add_use("Cost");
    Probe_Record record(note->id());
    record.load(note->value_glossary_for("@Probe"));
    record.count = 3;
    record.save(*project);

    auto listed = note->property_uses();
    listed->retain_if(is_not_hidden_property_use, nullptr);
    ASSERT_EQ(listed->count(), 1);
    EXPECT_EQ(static_cast<Qx_Property_Use*>(listed->item_at(0))->name(), "Cost");

    Qx_Ref<Qx_Note> copy = project->create_note("Copy");
    copy->copy_uses_from(*note);
    Probe_Record copied(copy->id());
    copied.load(copy->find_value_glossary("@Probe"));
    EXPECT_EQ(copied.count, 3);
    // Equal values in different glossaries mean that a later save of one record does not change
    // the other.
    EXPECT_NE(copied.glossary_id(), record.glossary_id());
}

TEST(Tagged_Values, NumbersConvertAsTheRunTimeLibraryDoes) {
    struct Row {
        const char* text;
        std::int32_t number;
        std::uint32_t unsigned_number;
    };
    constexpr auto int_max = std::numeric_limits<std::int32_t>::max();
    constexpr auto int_min = std::numeric_limits<std::int32_t>::min();
    constexpr auto u_max = std::numeric_limits<std::uint32_t>::max();
    // Conversion stops at the first character that is not a digit, and a blank after the sign
    // leaves no number at all. Values out of range are clamped to the nearest limit. For the
    // unsigned form a minus sign negates modulo 2^32: -7 becomes 4294967289, and -99999999999 is
    // first clamped to 4294967295, whose negation is 1.
    const Row rows[] = {
        {"", 0, 0},
        {"abc", 0, 0},
        {"  42x", 42, 42},
        {"\t-7", -7, u_max - 6},
        {"+5", 5, 5},
        {"- 5", 0, 0},
        {"2147483648", int_max, 2147483648u},
        {"4294967295", int_max, u_max},
        {"99999999999999999999999", int_max, u_max},
        {"-99999999999", int_min, 1},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Qx_Property_Info_Base::number_value(row.text), row.number) << row.text;
        EXPECT_EQ(Qx_Property_Info_Base::unsigned_value(row.text), row.unsigned_number) << row.text;
    }
    EXPECT_EQ(Qx_Property_Info_Base::number_value(nullptr), 0);
}

TEST(Tagged_Values, TruthIsAValueThatBeginsWithYes) {
    EXPECT_TRUE(Qx_Property_Info_Base::truth_value("yes"));
    EXPECT_TRUE(Qx_Property_Info_Base::truth_value("YESTERDAY"));
    EXPECT_FALSE(Qx_Property_Info_Base::truth_value("Y"));
    EXPECT_FALSE(Qx_Property_Info_Base::truth_value("No"));
    EXPECT_FALSE(Qx_Property_Info_Base::truth_value(""));
}

class Property_Types : public Hidden_Records {
protected:
    // Uses the find call, so that looking does not add the record. The marker tells a missing
    // record from one with an empty text, which the test of the empty list relies on.
    std::string stored_text() {
        Qx_Ref<Qx_Property_Use> use = project->find_project_use("@Defined Property Types");
        return use ? text_of(use->value_glossary_id()) : "<no record>";
    }
    void store_text(const std::string& text) {
        Qx_Ref<Qx_Property_Use> use = project->find_or_add_project_use("@Defined Property Types");
        Qx_Ref<Qx_Glossary> glossary = use->value_glossary();
        glossary->replace_text(text);
    }
};

TEST_F(Property_Types, AProjectWithoutTheRecordHasNoTypesAndGainsNoRecord) {
    const std::uint32_t before = project->last_id();
    EXPECT_EQ(property_types(*project)->count(), 0);
    EXPECT_EQ(project->last_id(), before);
    EXPECT_EQ(project->make_project_property_list()->count(), 0);
}

TEST_F(Property_Types, StoredListIsWrittenWithCrLfAndReadBackInOrder) {
    W_TList<char> types(true, true);
    for (const char* type : {"Integer", "Real", "String", "Boolean"}) {
        append_text_copy(types, type);
    }
    store_property_types(*project, types);
    EXPECT_EQ(stored_text(),
              "Type:  Integer\r\nType:  Real\r\nType:  String\r\nType:  Boolean\r\n");
    EXPECT_EQ(texts_of(*property_types(*project)),
              (std::vector<std::string>{"Integer", "Real", "String", "Boolean"}));

    store_property_types(*project, W_TList<char>(true, true));
    EXPECT_EQ(stored_text(), "") << "an empty list keeps the record with an empty text";
    EXPECT_EQ(project->make_project_property_list()->count(), 1);
}

TEST_F(Property_Types, ReadingKeepsTypesOfOneTo99CharactersWithoutSurroundingBlanks) {
    // Five lines go in and two types come out. The first is empty once trimmed, Kind is another
    // keyword, and the 100 characters are dropped whole, not cut to 99. Types is accepted because
    // the line merely has to begin with the keyword.
    const std::string longest(99, 'x');
    store_text("Type:   \n"
               "   type:  Money   \r\n"
               "Kind:  Skipped\n"
               "Type:  " +
               std::string(100, 'y') + "\nTypes:  " + longest + "\n");
    EXPECT_EQ(texts_of(*property_types(*project)), (std::vector<std::string>{"Money", longest}));
}

} // namespace
