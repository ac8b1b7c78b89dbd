/*
 * Checks how the matrix base class hands out labels and how it gives back the references behind
 * its row and column lists. A minimal subclass fills the lists from notes the fixture holds and
 * answers the cell questions with fixed values. The fixture sums the reference counts of its
 * notes, so a lost or doubled release shows up as a changed total.
 */
#include "model/Qx_Matrix.h"

#include "model/Qx_Note.h"
#include "model/Qx_Ref.h"
#include "tests/model/Test_Project.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Rows and columns are the notes it is given; no cell is set.
class Note_Matrix : public Qx_Matrix {
public:
    Note_Matrix(const std::vector<Qx_Ref<Qx_Note>>& rows,
                const std::vector<Qx_Ref<Qx_Note>>& columns)
        : rows_in_(rows), columns_in_(columns) {}

    // Clearing first gives back the references of an earlier call, so reloading replaces the lists
    // instead of doubling them. The lists take raw pointers, so the reference each entry will
    // later release has to be added by hand.
    void reload() override {
        rows().clear();
        columns().clear();
        for (const Qx_Ref<Qx_Note>& note : rows_in_) {
            note->add_reference();
            rows().append(note.get());
        }
        for (const Qx_Ref<Qx_Note>& note : columns_in_) {
            note->add_reference();
            columns().append(note.get());
        }
    }
    std::string_view row_summary(int) override { return {}; }
    std::string_view column_summary(int) override { return {}; }
    std::string_view cell_text(int, int) override { return {}; }
    std::string_view cell_mark() const override { return "X"; }
    bool is_cell_set(int, int) const override { return false; }

private:
    // References, not copies, so both vectors must outlive the matrix.
    const std::vector<Qx_Ref<Qx_Note>>& rows_in_;
    const std::vector<Qx_Ref<Qx_Note>>& columns_in_;
};

class Matrix_Base : public ::testing::Test {
protected:
    void SetUp() override {
        project = make_memory_project(store);
        ASSERT_NE(project, nullptr);
        for (const char* name : {"r0", "r1", "r2"}) {
            row_notes.push_back(project->create_note(name));
        }
        for (const char* name : {"c0", "c1", "c2", "c3"}) {
            column_notes.push_back(project->create_note(name));
        }
    }
    int total_references() const {
        int total = 0;
        for (const auto* notes : {&row_notes, &column_notes}) {
            for (const Qx_Ref<Qx_Note>& note : *notes) {
                total += note->reference_count();
            }
        }
        return total;
    }

    Memory_Store* store = nullptr;
    std::unique_ptr<Test_Project> project;
    // Declared after project, so these handles are destroyed before it and hold no note when the
    // project closes.
    std::vector<Qx_Ref<Qx_Note>> row_notes;
    std::vector<Qx_Ref<Qx_Note>> column_notes;
};

TEST_F(Matrix_Base, LabelsShareOneTextAndAreEmptyPastTheEnd) {
    Note_Matrix matrix(row_notes, column_notes);
    matrix.reload();
    EXPECT_EQ(matrix.row_label(3), "");
    EXPECT_EQ(matrix.column_label(-1), "");
    // The view points into text shared by both label calls, so asking for a column label changes
    // what it shows from r0 to c0. A caller that needs two labels at once must copy the first.
    const std::string_view row = matrix.row_label(0);
    EXPECT_EQ(row, "r0");
    EXPECT_EQ(matrix.column_label(0), "c0");
    EXPECT_EQ(row, "c0");
}

TEST_F(Matrix_Base, DestroyingReleasesEveryRowAndColumn) {
    const int before = total_references();
    {
        Note_Matrix matrix(row_notes, column_notes);
        matrix.reload();
        // Three rows and four columns make 7 references; a second reload must not make them 14.
        EXPECT_EQ(total_references(), before + 7);
        matrix.reload();
        EXPECT_EQ(total_references(), before + 7);
    }
    EXPECT_EQ(total_references(), before);
}

} // namespace
