#pragma once

#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "model/Qx_List.h"
#include "model/Qx_Matrix.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Status.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Qx3_Elab;
class Qx3_Object;
class Qx3_Process_Flow;
class Qx3_Project;
class Qx3_Uob_Use;

// The process-by-object matrix of one process flow: a row per process use of the flow (sorted
// by process name), a column per object of the project (sorted by name); a cell is set when
// the row use's elaboration holds a use of the column's object. Setting and clearing cells
// edits those elaborations.
//
// rows(), row_processes() and the row elaborations are parallel: entry i of each belongs to row
// i. A use whose process cannot be had gets no row, so they stay aligned. Every list holds one
// reference per component.
//
// Looking never changes the model: a use without an elaboration of its own shows what its first
// elaboration would start with (its process's, or nothing when the process has none). The use's
// own is made only when the matrix edits the row (own_row_elaboration), as a cell is set.
class UOB_Object_Matrix : public Qx_Matrix {
public:
    // Object kinds the summaries read (Qx3_Object::object_kind).
    static constexpr std::int32_t entity_kind = 6;
    static constexpr std::int32_t location_kind = 7;
    static constexpr std::int32_t resource_kind = 8;
    static constexpr std::int32_t queue_kind = 9;
    static constexpr std::int32_t transport_kind = 10;
    static constexpr std::int32_t logical_kind = 11;

    // The flow is not held; its holder keeps it alive. Nothing is loaded before reload.
    explicit UOB_Object_Matrix(Qx3_Process_Flow& flow);
    ~UOB_Object_Matrix() override;

    void reload() override;
    // "L" or "Q" for the one location or queue among the row's objects, "-" for none, "?"
    // for more than one; empty without a row.
    std::string_view row_summary(int row) override;
    // The kind letter of the column's object (E L S Q T l); empty for other kinds.
    std::string_view column_summary(int column) override;
    std::string_view cell_text(int row, int column) override;
    std::string_view cell_mark() const override { return "X"; }
    bool is_cell_set(int row, int column) const override;

    void set_process_flow(Qx3_Process_Flow& flow) { flow_ = &flow; }
    // The rows, or null (nothing changed) when the flow's uses cannot be listed.
    Qx_List* load_process_rows();
    void load_object_columns();
    // The elaboration a row shows (the use's own, else its process's), or null; not counted.
    Qx3_Elab* row_elaboration(int row) const;
    // Whether the row shows the use's own elaboration.
    bool row_has_own_elaboration(int row) const;
    // The use's own elaboration of the row, made on first need (a copy of its process's, which
    // marks the use modified); null without a row or when it cannot be made. Not counted.
    Qx3_Elab* own_row_elaboration(int row);
    // Adds a use of object to the elaboration unless there is one.
    void set_cell(Qx3_Object& object, Qx3_Elab& elaboration);
    // Deletes the first use of object in the elaboration, if any; answers the delete's status
    // (no_error when there is none).
    Qx_Status clear_cell(const Qx3_Object& object, Qx3_Elab& elaboration);
    // The user's click on a cell: a set cell is cleared, a clear one set, in the row use's own
    // elaboration (made now when the row shows its process's). All or nothing: when the record
    // store refuses a delete, the model is as it was, the rows are read again, and the refusal
    // is answered; otherwise no_error (also for a column without an object or a row that has
    // no elaboration to edit).
    Qx_Status toggle_cell(int row, int column);
    // A new use placed in the flow: its row goes where its process name sorts.
    void add_row(Qx3_Uob_Use* use);
    void add_column(Qx3_Object* object);
    // The object use behind a set cell (held by the matrix), or null.
    Qx3_Object_Use* cell_object_use(int row, int column) const;
    // Puts the column's object back where its name now sorts; true when it moved.
    bool resort_column(int column);

    Qx3_Process_Flow* process_flow() const { return flow_; }
    const Qx_TList<Qx3_UOB>& row_processes() const { return row_processes_; }
    const Qx_TList<Qx3_Object_Use>& object_uses() const { return object_uses_; }

private:
    // What a row shows of a use's elaboration; own tells whether it is the use's.
    struct Row_Elaboration {
        Qx_Ref<Qx3_Elab> shown;
        bool own = false;
    };
    Row_Elaboration shown_elaboration(const Qx3_Uob_Use& use, const Qx3_UOB& process) const;
    Qx3_Object* column_object(int column) const;
    void gather_object_uses(const Qx3_Elab& elaboration, Qx_List& into) const;

    Qx3_Project* project_;
    Qx3_Process_Flow* flow_;
    Qx_TList<Qx3_UOB> row_processes_{true};
    std::vector<Row_Elaboration> row_elaborations_;
    Qx_TList<Qx3_Object_Use> object_uses_{true};
    std::string cell_text_;
};
