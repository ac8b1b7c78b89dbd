/*
 * Feeds damaged records to the code that reads them and checks that they are refused and not read
 * past their end. It works at three levels: field readers on ten bytes, whole components and the
 * project header with a chosen field made wrong, and random mutations of records that real
 * components saved. The fixture's store gives access to the raw bytes by id, so a test can save a
 * component, change its bytes and load them again.
 */
#include "model/Qx_Record_Fields.h"

#include "model/Qx_Glossary.h"
#include "model/Qx_Hex_Record.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Source.h"
#include "model/Qx_Status.h"
#include "tests/fuzz/Record_Readers.h"
#include "tests/model/Test_Project.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

TEST(Qx_Record_Fields, ReadersStayInsideTheRecord) {
    const std::vector<std::uint8_t> bytes = {1, 0, 0, 0, 'a', 'b', 0, 'c', 'd', 'e'};
    std::uint32_t value = 0;
    std::string text;
    std::string_view view;
    Id_Array ids(5, 5, 0);
    struct Row {
        const char* what;
        bool ok;
    };
    // Bytes 0 to 3 hold the number 1, low byte first, 4 to 6 hold ab with its NUL, and 7 to 9 hold
    // cde without one. A number at 7 would need byte 10, one past the last. Two ids from offset 0
    // take eight bytes and fit, while from offset 4 they would end at 12.
    const Row rows[] = {
        {"u32 inside", qx_record::get_u32(bytes, 0, value) && value == 1},
        {"u32 across the end", !qx_record::get_u32(bytes, 7, value)},
        {"u32 past the end", !qx_record::get_u32(bytes, 40, value)},
        {"text with NUL", qx_record::get_text(bytes, 4, 3, text) && text == "ab"},
        {"text without NUL in width", !qx_record::get_text(bytes, 7, 3, text)},
        {"text wider than record", !qx_record::get_text(bytes, 4, 20, text)},
        {"text view with NUL", qx_record::get_text_view(bytes, 4, 3, view) && view == "ab"},
        {"text view without NUL in width", !qx_record::get_text_view(bytes, 7, 3, view)},
        {"text view past the end", !qx_record::get_text_view(bytes, 8, 3, view)},
        {"open text without NUL", !qx_record::get_open_text(bytes, 7, text)},
        {"stamp too long", !qx_record::get_stamp(bytes, 0, *std::make_unique<Qx_Time_Stamp>())},
        {"ids that fit", qx_record::get_ids(bytes, 0, 2, ids) == 8},
        {"count past the end", qx_record::get_ids(bytes, 4, 2, ids) == -1},
        {"huge count", qx_record::get_ids(bytes, 0, 0xFFFFFFFFu, ids) == -1},
    };
    for (const Row& row : rows) {
        EXPECT_TRUE(row.ok) << row.what;
    }
}

class Record_Corpus : public ::testing::Test {
protected:
    void SetUp() override {
        project = make_memory_project(store);
        ASSERT_NE(project, nullptr);
    }
    std::vector<std::uint8_t> stored(std::uint32_t key) {
        return store->records(project->file_handle()).at(key);
    }

    Memory_Store* store = nullptr;
    std::unique_ptr<Test_Project> project;
};

// Counts and lengths that claim more than the record holds are refused with 13, and the
// component keeps no ids from the bad record.
TEST_F(Record_Corpus, CountsBeyondTheRecordAreRefused) {
    Qx_Ref<Qx_Source> source = project->create_source("s");
    Qx_Ref<Qx_Note> note = project->create_note("n");
    ASSERT_EQ(source->add_note(note.get()), 0);
    ASSERT_EQ(project->save_component(source.get()), Qx_Status::no_error);
    Qx_Ref<Qx_Glossary> glossary = project->create_glossary();
    glossary->replace_text("abc");
    ASSERT_EQ(project->save_component(glossary.get()), Qx_Status::no_error);
    ASSERT_EQ(project->save_component(&project->glossaries_record()), Qx_Status::no_error);

    struct Row {
        const char* what;
        std::uint32_t key;
        std::size_t offset;
        std::uint32_t value;
    };
    // One note was added, and the count claims 2; the text abc has three characters, and its
    // length claims 4. With four bytes to an id, 0x40000000 ids come to 2^32 bytes, which would
    // wrap to 0 in 32-bit arithmetic and seem to fit.
    const Row rows[] = {
        {"note count", source->id(), 119, 2},    {"source count", source->id(), 123, 0x40000000},
        {"user count", source->id(), 489, 7},    {"glossary length", glossary->id(), 63, 4},
        {"hex record count", 9, 63, 0xFFFFFFFF},
    };
    // A full copy, from which a row takes its bytes and afterwards restores the store, so the rows
    // do not affect one another.
    const auto originals = store->records(project->file_handle());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<std::uint8_t> bytes = originals.at(row.key);
        qx_record::put_u32(bytes, row.offset, row.value);
        store->records(project->file_handle())[row.key] = bytes;
        // All three are built for the same key, but just the one that matches it is loaded. The
        // others stay as constructed, so their id lists are empty in any case.
        Qx_Source fresh_source(project.get(), row.key);
        Qx_Glossary fresh_glossary(project.get(), row.key);
        Qx_Hex_Record fresh_list("Glossies", 250, 250, project.get(), row.key);
        Qx_Component& fresh = row.key == source->id() ? static_cast<Qx_Component&>(fresh_source)
                              : row.key == glossary->id()
                                  ? static_cast<Qx_Component&>(fresh_glossary)
                                  : static_cast<Qx_Component&>(fresh_list);
        EXPECT_EQ(fresh.load_record(*store, project->file_handle()), Qx_Status::record_mismatch);
        EXPECT_EQ(fresh_source.note_ids().used(), 0);
        EXPECT_EQ(fresh_list.ids().used(), 0);
        // The same object then loads the restored bytes, which pins the refusal on the changed
        // field and shows that a refused load does not spoil the object.
        store->records(project->file_handle())[row.key] = originals.at(row.key);
        EXPECT_EQ(fresh.load_record(*store, project->file_handle()), Qx_Status::no_error)
            << "the original reads";
    }
}

TEST_F(Record_Corpus, HeaderWithAnIdAboveTheCounterIsRefused) {
    std::vector<std::uint8_t> header(Qx_Project::long_header_size, 0);
    qx_record::put_u32(header, 0, 1);
    qx_record::put_text(header, 4, 51, "Qx_Project");
    qx_record::put_u32(header, 55, Test_Project::test_major);
    qx_record::put_u32(header, 59, Test_Project::test_minor);
    qx_record::put_u32(header, 520, 50); // property pool id
    qx_record::put_u32(header, 556, 9);  // last id
    EXPECT_EQ(project->check_header(header), Qx_Status::record_mismatch);
    // A header of 300 bytes ends before offsets 520 and 556, so this time it has to be refused for
    // its length.
    header.resize(300);
    EXPECT_EQ(project->check_header(header), Qx_Status::record_mismatch);
}

// A thousand mutations of valid records, fed to every reader: none may read outside the
// record (the sanitizers watch), and each answers 0, 2 or 13.
TEST_F(Record_Corpus, MutatedRecordsAreReadSafely) {
    std::vector<std::vector<std::uint8_t>> seeds;
    {
        Qx_Ref<Qx_Source> source = project->create_source("Ledger");
        Qx_Ref<Qx_Note> note = project->create_note("Budget");
        Qx_Ref<Qx_Property> property = project->create_property("Cost");
        Qx_Ref<Qx_Property_Use> use = source->find_or_add_use_for(property.get());
        Qx_Ref<Qx_Glossary> value = use->value_glossary();
        value->replace_text("twelve");
        ASSERT_EQ(source->add_note(note.get()), 0);
        for (Qx_Component* c : std::initializer_list<Qx_Component*>{
                 source.get(), note.get(), property.get(), use.get(), value.get(),
                 &project->note_pool(), &project->glossaries_record()}) {
            ASSERT_EQ(project->save_component(c), Qx_Status::no_error);
            seeds.push_back(stored(c->id()));
        }
    }
    // The fixed seed repeats the sequence from run to run, so the round named in a failure can be
    // reached again. In pick, an empty range gives 0 because a remainder by zero is undefined.
    std::mt19937 random(20010314);
    const auto pick = [&](std::size_t n) { return n == 0 ? 0 : random() % n; };
    const std::set<Qx_Status> allowed = {Qx_Status::no_error, Qx_Status::wrong_version,
                                         Qx_Status::record_mismatch};
    const auto& readers = record_readers::all();
    for (int round = 0; round < 1000; ++round) {
        std::vector<std::uint8_t> bytes = seeds[pick(seeds.size())];
        const int mutations = 1 + static_cast<int>(pick(4));
        for (int m = 0; m < mutations; ++m) {
            switch (pick(5)) {
            case 0:
                if (!bytes.empty()) {
                    // The mask runs from 1 to 255; a mask of 0 would leave the byte as it was.
                    bytes[pick(bytes.size())] ^= static_cast<std::uint8_t>(1 + pick(255));
                }
                break;
            case 1:
                if (bytes.size() >= 4) {
                    // Offsets of the form 4k + 3 can hit counts such as those at 63, 119 and 123.
                    // The number must fit whole: with 64 bytes, 63 is not below 60, so it goes to
                    // 0 instead. The size check above keeps the subtraction from wrapping.
                    const std::size_t at = pick(bytes.size() / 4) * 4 + 3;
                    const std::uint32_t values[] = {0, 1, 0x7FFFFFFF, 0xFFFFFFFF, 300};
                    qx_record::put_u32(bytes, at < bytes.size() - 4 ? at : 0, values[pick(5)]);
                }
                break;
            case 2:
                // This may cut the record to nothing, which is why other cases check the size
                // before they index.
                bytes.resize(pick(bytes.size() + 1));
                break;
            case 3:
                bytes.resize(bytes.size() + 1 + pick(16), static_cast<std::uint8_t>(pick(256)));
                break;
            default:
                if (bytes.size() > 4) {
                    const std::size_t from = pick(bytes.size());
                    // A run of up to 60 is longer than a 51-byte text field, so it can wipe out
                    // the NUL that ends one.
                    std::fill(bytes.begin() + static_cast<long>(from),
                              bytes.begin() + static_cast<long>(std::min(bytes.size(), from + 60)),
                              'x');
                }
                break;
            }
        }
        // A record goes to every reader, not just that of its own class, so fields are also met at
        // offsets where other data lies.
        for (const auto& reader : readers) {
            for (const bool stamp : {false, true}) {
                const Qx_Status status = record_readers::read_with(*project, reader, bytes, stamp);
                ASSERT_TRUE(allowed.count(status)) << "round " << round << " " << reader.class_name
                                                   << " answered " << status_code(status);
            }
        }
        record_readers::read_as_header(*project, bytes);
    }
}

} // namespace
