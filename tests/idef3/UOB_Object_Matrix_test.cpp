/*
 * Checks the matrix that sets the processes of a flow (rows) against the objects of the project
 * (columns). A cell is set when the row's elaboration has a use of the column's object. A row
 * reads its process's elaboration until the first change gives the use a copy of its own, and much
 * of the testing is about when that copy is made, kept or taken back. The matrix is filled by
 * reload, so tests make their uses first, or add rows and columns to it afterwards.
 */
#include "idef3/UOB_Object_Matrix.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Object_Use.h"
#include "tests/idef3/Idef3_Fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Has to follow the layout of the object's fixed record; set_kind reads the kind back, so a
// shifted field fails there at once.
constexpr std::size_t object_kind_offset = 288;

// Object kinds are chosen in the simulation dialogs; here they go in through the record.
void set_kind(Qx3_Object& object, std::int32_t kind) {
    // The whole record is written out first, so that reading it back changes the kind and leaves
    // the other fields as they were.
    std::vector<std::uint8_t> record(object.fixed_record_size());
    object.write_fixed_part(record);
    qx_record::put_u32(record, object_kind_offset, static_cast<std::uint32_t>(kind));
    ASSERT_EQ(object.read_fixed_part(record), Qx_Status::no_error);
    ASSERT_EQ(object.object_kind(), kind);
}

class Process_Object_Matrix : public ::testing::Test {
protected:
    void SetUp() override {
        project = make_idef3_memory_project(store);
        ASSERT_NE(project, nullptr);
        flow = project->create_process_flow("Line");
        flow->set_parent_uob_use(nullptr);
        // Made out of alphabetical order on purpose: the columns must come out as Bench, Buffer,
        // Glue, Nails, Wood, whatever the order of creation.
        wood = object("Wood", UOB_Object_Matrix::entity_kind);
        bench = object("Bench", UOB_Object_Matrix::location_kind);
        buffer = object("Buffer", UOB_Object_Matrix::queue_kind);
        glue = object("Glue", UOB_Object_Matrix::logical_kind);
        nails = object("Nails", UOB_Object_Matrix::entity_kind);
    }
    // The plain pointer stays good for the whole test because the objects list holds a reference
    // to the object.
    Qx3_Object* object(const char* name, std::int32_t kind) {
        objects.push_back(project->create_object(name));
        set_kind(*objects.back(), kind);
        return objects.back().get();
    }
    // The process goes to the end of processes, so straight after this call processes.back() is
    // the process of the new use; some tests rely on that.
    Qx3_Uob_Use* use_of(const char* process_name) {
        processes.push_back(project->create_uob(process_name));
        uses.push_back(project->create_uob_use(*processes.back(), *flow, false));
        return uses.back().get();
    }
    // Not a plain look-up: a row without its own elaboration gets one here, which marks the
    // project modified. The row must exist, since the result is dereferenced unchecked.
    static Qx3_Elab& elab_of(UOB_Object_Matrix& matrix, int row) {
        return *matrix.own_row_elaboration(row);
    }
    std::vector<std::string> row_labels(UOB_Object_Matrix& matrix) {
        std::vector<std::string> labels;
        for (int row = 0; row < matrix.rows().count(); ++row) {
            labels.emplace_back(matrix.row_label(row));
        }
        return labels;
    }

    Memory_Store* store = nullptr;
    // Declared before the references below, so it is destroyed after them and they are released
    // while the project still exists.
    std::unique_ptr<Qx3_Project> project;
    Qx_Ref<Qx3_Process_Flow> flow;
    std::vector<Qx_Ref<Qx3_Object>> objects;
    std::vector<Qx_Ref<Qx3_UOB>> processes;
    std::vector<Qx_Ref<Qx3_Uob_Use>> uses;
    Qx3_Object *wood = nullptr, *bench = nullptr, *buffer = nullptr, *glue = nullptr,
               *nails = nullptr;
};

TEST_F(Process_Object_Matrix, EmptyFlowStillListsEveryObjectWithItsKindLetter) {
    UOB_Object_Matrix matrix(*flow);
    matrix.reload();
    EXPECT_EQ(matrix.rows().count(), 0);
    struct Column {
        const char* name;
        const char* letter;
    };
    // Letters differ by case: "L" is the location Bench and "l" the logical object Glue.
    const Column expected[] = {
        {"Bench", "L"}, {"Buffer", "Q"}, {"Glue", "l"}, {"Nails", "E"}, {"Wood", "E"}};
    ASSERT_EQ(matrix.columns().count(), 5);
    for (int column = 0; column < 5; ++column) {
        EXPECT_EQ(matrix.column_label(column), expected[column].name);
        EXPECT_EQ(matrix.column_summary(column), expected[column].letter);
    }
    EXPECT_EQ(matrix.column_summary(5), "");
    EXPECT_EQ(matrix.row_summary(0), "");
}

TEST_F(Process_Object_Matrix, RowsSortByProcessAndSummariesSayWhereTheyHappen) {
    use_of("Paint");
    use_of("assemble");
    use_of("Drill");
    UOB_Object_Matrix matrix(*flow);
    matrix.reload();
    // The order ignores case: by character code "assemble" would come last, as small letters
    // follow capitals.
    ASSERT_EQ(row_labels(matrix), (std::vector<std::string>{"assemble", "Drill", "Paint"}));

    struct Row {
        const char* name;
        std::vector<Qx3_Object*> objects;
        const char* summary;
    };
    // The summary weighs the kinds of all objects set in a row: a location together with a queue
    // conflicts, a single queue wins over entities, and entities alone give a dash.
    const std::vector<Row> rows = {
        {"location and queue conflict", {bench, buffer}, "?"},
        {"one queue among entities", {buffer, wood, nails}, "Q"},
        {"entities only", {wood, nails}, "-"},
    };
    for (int row = 0; row < 3; ++row) {
        for (Qx3_Object* object : rows[row].objects) {
            matrix.set_cell(*object, elab_of(matrix, row));
        }
    }
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(matrix.row_summary(row), rows[row].summary) << rows[row].name;
    }
    // Columns: Bench, Buffer, Glue, Nails, Wood.
    EXPECT_EQ(matrix.cell_text(0, 0), "X");
    EXPECT_EQ(matrix.cell_text(0, 4), "");
    EXPECT_EQ(matrix.cell_mark(), "X");
    // Rows run from 0 to 2 here, so row 3 lies outside and must read as not set instead of
    // failing.
    EXPECT_FALSE(matrix.is_cell_set(3, 0));

    // The answers so far came from cells set through this matrix; after a reload they must come
    // out the same from the stored uses.
    matrix.reload();
    EXPECT_EQ(matrix.row_summary(1), "Q");
    Qx3_Object_Use* use = matrix.cell_object_use(1, 1);
    ASSERT_NE(use, nullptr);
    EXPECT_EQ(use->object_id(), buffer->id());
    EXPECT_EQ(use->elaboration_id(), elab_of(matrix, 1).id());
    EXPECT_EQ(matrix.cell_object_use(1, 2), nullptr);
}

TEST_F(Process_Object_Matrix, SettingTwiceMakesOneUseAndClearingTakesOnlyTheFirst) {
    use_of("Paint");
    UOB_Object_Matrix matrix(*flow);
    matrix.reload();
    Qx3_Elab& elab = elab_of(matrix, 0);
    matrix.set_cell(*wood, elab);
    matrix.set_cell(*wood, elab);
    EXPECT_EQ(elab.object_use_ids().used(), 1);
    ASSERT_NE(matrix.cell_object_use(0, 4), nullptr);

    // Made through the project, because set_cell won't add a second use of the same object to an
    // elaboration.
    Qx_Ref<Qx3_Object_Use> second = project->create_object_use(*wood, elab);
    ASSERT_EQ(elab.object_use_ids().used(), 2);
    // The first use goes and the second stays, so the cell still counts as set until another
    // clear.
    EXPECT_EQ(matrix.clear_cell(*wood, elab), Qx_Status::no_error);
    EXPECT_EQ(elab.object_use_ids().used(), 1);
    EXPECT_EQ(elab.object_use_ids()[0], second->id());
    EXPECT_TRUE(matrix.is_cell_set(0, 4));
    // The cleared use is gone from the cell even before a reload.
    EXPECT_EQ(matrix.clear_cell(*wood, elab), Qx_Status::no_error);
    EXPECT_FALSE(matrix.is_cell_set(0, 4));
    EXPECT_EQ(matrix.cell_object_use(0, 4), nullptr);
    // Clearing a cell that is already empty is no error.
    EXPECT_EQ(matrix.clear_cell(*wood, elab), Qx_Status::no_error);
}

TEST_F(Process_Object_Matrix, AddedRowKeepsItsThreeListsAligned) {
    use_of("Assemble");
    use_of("Paint");
    UOB_Object_Matrix matrix(*flow);
    matrix.reload();
    // Made after the reload, so the matrix learns of it only through add_row.
    Qx3_Uob_Use* drill = use_of("Drill");
    // Asking the use for its elaboration gives it one, which add_row then has to put at the same
    // index as the use and its process. Assemble is never asked, so its entry stays null.
    ASSERT_TRUE(drill->elaboration());
    matrix.add_row(drill);
    matrix.add_row(nullptr);
    ASSERT_EQ(matrix.rows().count(), 3);
    // Drill sorts between Assemble and Paint, so all three lists must take it at index 1; a list
    // that appended it would pair it with the wrong row.
    EXPECT_EQ(matrix.rows().item_at(1)->id(), drill->id());
    EXPECT_EQ(matrix.row_processes().item_at(1)->id(), drill->uob_id());
    ASSERT_NE(matrix.row_elaboration(1), nullptr);
    EXPECT_EQ(matrix.row_elaboration(1)->id(), drill->elaboration_id());
    EXPECT_EQ(matrix.row_processes().count(), 3);
    EXPECT_EQ(matrix.row_elaboration(0), nullptr) << "Assemble has no elaboration yet";
    EXPECT_EQ(matrix.row_elaboration(3), nullptr);
}

// Reading the matrix makes no elaboration: a use without one shows its process's (what its own
// would start with), or nothing, and nothing is marked modified. Setting a cell makes the
// use's own as a copy of its process's, and only then is the use modified.
TEST_F(Process_Object_Matrix, LookingMakesNothingAndTheFirstSetCellMakesTheUsesOwn) {
    Qx3_Uob_Use* cut = use_of("Cut");
    Qx_Ref<Qx3_Elab> cut_process_elab = processes.back()->elaboration();
    const Qx3_UOB* cut_process = processes.back().get();
    ASSERT_TRUE(cut_process_elab);
    ASSERT_NE(cut_process_elab->add_object(*wood), 0U);
    Qx3_Uob_Use* sand = use_of("Sand");
    const Qx3_UOB* sand_process = processes.back().get();
    // The set-up above has changed the project, so the flag is cleared here; from now on only the
    // matrix can set it.
    project->set_project_modified(false);
    const std::uint32_t process_elab_id = cut_process_elab->id();
    // Only the id is kept, so the matrix has to get at the process's elaboration without the test
    // holding it.
    cut_process_elab.reset();

    UOB_Object_Matrix matrix(*flow);
    matrix.reload();
    ASSERT_EQ(row_labels(matrix), (std::vector<std::string>{"Cut", "Sand"}));
    // Columns: Bench, Buffer, Glue, Nails, Wood.
    EXPECT_TRUE(matrix.is_cell_set(0, 4));
    EXPECT_FALSE(matrix.row_has_own_elaboration(0));
    EXPECT_EQ(matrix.row_summary(0), "-");
    EXPECT_EQ(matrix.cell_object_use(0, 4), nullptr) << "the process's use is not the row's";
    EXPECT_EQ(matrix.row_elaboration(1), nullptr);
    EXPECT_FALSE(matrix.is_cell_set(1, 4));
    EXPECT_EQ(matrix.row_summary(1), "-");
    matrix.reload();
    EXPECT_EQ(cut->elaboration_id(), 0U);
    EXPECT_EQ(sand->elaboration_id(), 0U);
    EXPECT_EQ(sand_process->elaboration_id(), 0U);
    EXPECT_EQ(cut_process->elaboration_id(), process_elab_id);
    EXPECT_FALSE(project->is_project_modified());

    // This call alone makes the copy and marks the project modified, before any cell is changed.
    Qx3_Elab* own = matrix.own_row_elaboration(0);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own->id(), process_elab_id);
    EXPECT_EQ(cut->elaboration_id(), own->id());
    EXPECT_TRUE(project->is_project_modified());
    // Bench is a location, so the summary turns from a dash, for Wood alone, into "L".
    matrix.set_cell(*bench, *own);
    EXPECT_TRUE(matrix.is_cell_set(0, 0));
    EXPECT_TRUE(matrix.is_cell_set(0, 4)) << "the copy keeps the process's objects";
    EXPECT_EQ(matrix.row_summary(0), "L");
    ASSERT_NE(matrix.cell_object_use(0, 4), nullptr);
    EXPECT_EQ(matrix.cell_object_use(0, 4)->elaboration_id(), own->id());
}

TEST_F(Process_Object_Matrix, RenamedObjectMovesToItsNewColumn) {
    UOB_Object_Matrix matrix(*flow);
    matrix.reload();
    ASSERT_EQ(matrix.column_label(4), "Wood");
    // False means the column already stood in its place; an index past the last column gives false
    // too.
    EXPECT_FALSE(matrix.resort_column(4));
    // The columns don't follow a rename by themselves: the caller has to re-sort the column, and
    // here it moves from 4 to 0.
    wood->set_name("Ash");
    EXPECT_TRUE(matrix.resort_column(4));
    EXPECT_EQ(matrix.column_label(0), "Ash");
    EXPECT_FALSE(matrix.resort_column(9));

    Qx_Ref<Qx3_Object> added = project->create_object("Clamp");
    // With Ash, Bench and Buffer before it and Glue after it, Clamp lands in column 3.
    matrix.add_column(added.get());
    EXPECT_EQ(matrix.column_label(3), "Clamp");
    EXPECT_EQ(matrix.columns().count(), 6);
}

// A click on a set cell of a row that shows its process's elaboration makes the use its own copy
// and deletes the object's use there. When the store refuses that delete, the copy goes too:
// the use, the process's elaboration, the stored records and the cell are as they were.
TEST_F(Process_Object_Matrix, AClearTheStoreRefusesLeavesTheRowAsItWas) {
    Qx3_Uob_Use* use = use_of("Paint");
    ASSERT_NE(processes.back()->elaboration()->add_object(*wood), 0U);
    UOB_Object_Matrix matrix(*flow);
    matrix.reload();
    ASSERT_TRUE(matrix.is_cell_set(0, 4));
    ASSERT_FALSE(matrix.row_has_own_elaboration(0));
    // Lists the ids in the elaboration and object use tables, in order, so one comparison shows
    // whether a copy or its use was left behind.
    const auto listed = [this] {
        std::vector<std::uint32_t> ids;
        for (const Qx3_Table table : {Qx3_Table::elabs, Qx3_Table::obj_uses}) {
            for (int i = 0; i < project->table(table).ids().used(); ++i) {
                ids.push_back(project->table(table).ids()[i]);
            }
        }
        return ids;
    };
    const std::vector<std::uint32_t> before = listed();
    // Foretells the ids the click will hand out: the next one to the copied elaboration, the one
    // after to its use of Wood. If copying took ids in another order, the refusal set below would
    // miss its target.
    const std::uint32_t made_elaboration = project->last_id() + 1;
    const std::uint32_t made_use = made_elaboration + 1;
    store->failing_deletes[made_use] = Qx_Status::disk_full;
    EXPECT_EQ(matrix.toggle_cell(0, 4), Qx_Status::disk_full);
    EXPECT_EQ(use->elaboration_id(), 0U);
    EXPECT_TRUE(processes.back()->elaboration()->has_object(*wood));
    EXPECT_TRUE(matrix.is_cell_set(0, 4));
    EXPECT_FALSE(matrix.row_has_own_elaboration(0));
    EXPECT_EQ(listed(), before);
    // The copy must be gone from the store as well as from the tables.
    EXPECT_EQ(store->records(project->file_handle()).count(made_elaboration), 0U);
    // The same click now goes through, so the refused one left nothing that blocks a second try.
    store->failing_deletes.clear();
    EXPECT_EQ(matrix.toggle_cell(0, 4), Qx_Status::no_error);
    EXPECT_FALSE(matrix.is_cell_set(0, 4));
    EXPECT_TRUE(matrix.row_has_own_elaboration(0));
}

} // namespace
