/*
 * Builds a grid of a flow's process uses against the project's objects, where a mark means that
 * the row's elaboration holds the column's object. A row shows the use's own elaboration if it has
 * one, else that of its process. Editing a cell first gives the row an elaboration of its own, so
 * the process's stays as it was. Rows, their processes and their elaborations are parallel lists
 * and must keep the same order and length. Object uses of own elaborations are gathered in one
 * further list, from which cell_object_use answers.
 */
#include "idef3/UOB_Object_Matrix.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Selection_Info.h"

#include <memory>

namespace {

constexpr std::string_view set_mark = "X";

// The letter a row summary counts an object kind as; 0 for kinds that do not count.
char location_letter(std::int32_t kind) {
    switch (kind) {
    case UOB_Object_Matrix::location_kind:
        return 'L';
    case UOB_Object_Matrix::queue_kind:
        return 'Q';
    default:
        return 0;
    }
}

// Lower case l marks a logical object, since capital L is taken by locations. Kinds without a
// letter give 0, which column_summary turns into an empty text.
char kind_letter(std::int32_t kind) {
    switch (kind) {
    case UOB_Object_Matrix::entity_kind:
        return 'E';
    case UOB_Object_Matrix::location_kind:
        return 'L';
    case UOB_Object_Matrix::resource_kind:
        return 'S';
    case UOB_Object_Matrix::queue_kind:
        return 'Q';
    case UOB_Object_Matrix::transport_kind:
        return 'T';
    case UOB_Object_Matrix::logical_kind:
        return 'l';
    default:
        return 0;
    }
}

} // namespace

// Only notes the flow and its project; the rows and columns are filled by reload.
UOB_Object_Matrix::UOB_Object_Matrix(Qx3_Process_Flow& flow)
    : project_(flow.project()), flow_(&flow) {}

UOB_Object_Matrix::~UOB_Object_Matrix() = default;

void UOB_Object_Matrix::reload() {
    load_process_rows();
    load_object_columns();
}

// Builds everything in local lists and replaces the members at the end, so a flow that gives no
// list leaves the present rows alone. The result is the matrix's own row list, not a copy.
Qx_List* UOB_Object_Matrix::load_process_rows() {
    std::unique_ptr<Qx_TList<Qx3_Uob_Use>> listed = flow_->uob_uses();
    if (!listed) {
        return nullptr;
    }
    // The processes stay loaded while sorting, so each comparison of the uses' names (their
    // processes' names) finds them in the cache.
    Qx_List uses(true);
    Qx_TList<Qx3_UOB> held(true);
    while (listed->count() > 0) {
        // The list gives up its reference with remove_at and adopt takes it over, so the count is
        // neither raised nor lost.
        Qx_Ref<Qx3_Uob_Use> use = Qx_Ref<Qx3_Uob_Use>::adopt(listed->remove_at(0));
        Qx_Ref<Qx3_UOB> process = use->uob();
        // A use without a loadable process has no name to sort or show by and gets no row.
        if (!process) {
            continue;
        }
        held.append(std::move(process));
        uses.append(std::move(use));
    }
    uses.sort(&compare_component_names);

    Qx_List rows_now(true);
    Qx_TList<Qx3_UOB> processes(true);
    std::vector<Row_Elaboration> elaborations;
    Qx_TList<Qx3_Object_Use> gathered(true);
    while (uses.count() > 0) {
        Qx_Ref<Qx3_Uob_Use> use =
            Qx_Ref<Qx3_Uob_Use>::adopt(static_cast<Qx3_Uob_Use*>(uses.remove_at(0)));
        Qx_Ref<Qx3_UOB> process = use->uob();
        if (!process) {
            continue;
        }
        Row_Elaboration elaboration = shown_elaboration(*use, *process);
        // Object uses of a process's elaboration are left out, because cell_object_use must not
        // hand them out for a row.
        if (elaboration.own && elaboration.shown) {
            gather_object_uses(*elaboration.shown, gathered);
        }
        // The three appends belong together: skipping one would shift the index of all later rows
        // in that list.
        processes.append(std::move(process));
        elaborations.push_back(std::move(elaboration));
        rows_now.append(std::move(use));
    }
    row_processes_.clear();
    row_processes_.take_all(processes);
    row_elaborations_ = std::move(elaborations);
    object_uses_.clear();
    object_uses_.take_all(gathered);
    rows().clear();
    rows().take_all(rows_now);
    return &rows();
}

void UOB_Object_Matrix::load_object_columns() {
    columns().clear();
    // Columns come from the project's whole object pool, so objects that no row uses have a column
    // too.
    columns().take_all(project_->object_pool().make_item_list(true, &compare_component_names));
}

UOB_Object_Matrix::Row_Elaboration
UOB_Object_Matrix::shown_elaboration(const Qx3_Uob_Use& use, const Qx3_UOB& process) const {
    // The use's own elaboration hides its process's entirely; the two are not merged. If an
    // elaboration does not load, shown is null although own may be true, so callers test both.
    if (use.elaboration_id() != 0) {
        return {project_->load_elab(use.elaboration_id()), true};
    }
    if (process.elaboration_id() != 0) {
        return {project_->load_elab(process.elaboration_id()), false};
    }
    return {};
}

// The pointer is borrowed from the row's entry. It is null for a row out of range and for a row
// without an elaboration.
Qx3_Elab* UOB_Object_Matrix::row_elaboration(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= row_elaborations_.size()) {
        return nullptr;
    }
    return row_elaborations_[static_cast<std::size_t>(row)].shown.get();
}

bool UOB_Object_Matrix::row_has_own_elaboration(int row) const {
    return row >= 0 && static_cast<std::size_t>(row) < row_elaborations_.size() &&
           row_elaborations_[static_cast<std::size_t>(row)].own;
}

// Call this before changing a row. For a row that shows its process's elaboration it makes one for
// the use and switches the row to it.
Qx3_Elab* UOB_Object_Matrix::own_row_elaboration(int row) {
    auto* use = element_as<Qx3_Uob_Use>(rows().item_at(row));
    if (use == nullptr || static_cast<std::size_t>(row) >= row_elaborations_.size()) {
        return nullptr;
    }
    Row_Elaboration& entry = row_elaborations_[static_cast<std::size_t>(row)];
    if (!entry.own) {
        Qx_Ref<Qx3_Elab> made = use->elaboration();
        if (!made) {
            return nullptr;
        }
        // A new elaboration can start with objects copied from the process, and their uses must be
        // gathered for cell_object_use to find them.
        gather_object_uses(*made, object_uses_);
        // Lets go of the process's elaboration, so a pointer taken from row_elaboration earlier
        // should not be used after this.
        entry = {std::move(made), true};
    }
    return entry.shown.get();
}

// Sums up where the row's process takes place. One location gives "L", one queue "Q", two or more
// of either kind "?", and none "-", even if the row has entities or resources. The view points
// into a shared buffer that the next row or column summary overwrites.
std::string_view UOB_Object_Matrix::row_summary(int row) {
    std::string& text = summary_text();
    text.clear();
    if (rows().item_at(row) == nullptr) {
        return text;
    }
    // A row without an elaboration has no objects: the default, as an empty one.
    const Qx3_Elab* elaboration = row_elaboration(row);
    if (elaboration == nullptr) {
        text = "-";
        return text;
    }
    const std::unique_ptr<Qx_TList<Qx3_Object_Use>> uses = elaboration->object_uses();
    int counted = 0;
    char letter = 0;
    Qx_List_Iterator it(*uses);
    while (const auto* use = static_cast<const Qx3_Object_Use*>(it.next_item())) {
        Qx_Ref<Qx3_Object> object = project_->load_object(use->object_id());
        if (!object) {
            continue;
        }
        if (const char found = location_letter(object->object_kind()); found != 0) {
            letter = found;
            ++counted;
        }
    }
    text = counted == 0 ? "-" : (counted == 1 ? std::string(1, letter) : "?");
    return text;
}

std::string_view UOB_Object_Matrix::column_summary(int column) {
    std::string& text = summary_text();
    text.clear();
    if (const Qx3_Object* object = column_object(column)) {
        if (const char letter = kind_letter(object->object_kind()); letter != 0) {
            text.assign(1, letter);
        }
    }
    return text;
}

// The view refers to a member, so it holds only until the next call.
std::string_view UOB_Object_Matrix::cell_text(int row, int column) {
    cell_text_ = is_cell_set(row, column) ? std::string(set_mark) : std::string();
    return cell_text_;
}

// A row or column out of range simply reads as not set.
bool UOB_Object_Matrix::is_cell_set(int row, int column) const {
    const Qx3_Elab* elaboration = row_elaboration(row);
    const Qx3_Object* object = column_object(column);
    return elaboration != nullptr && object != nullptr && elaboration->has_object(*object);
}

// The elaboration must be the row's own, as own_row_elaboration returns it; the process's would
// change for the other uses that show it.
void UOB_Object_Matrix::set_cell(Qx3_Object& object, Qx3_Elab& elaboration) {
    if (elaboration.has_object(object)) {
        return;
    }
    const std::uint32_t id = elaboration.add_object(object);
    if (id == 0) {
        return;
    }
    if (Qx_Ref<Qx3_Object_Use> use = project_->load_object_use(id)) {
        // The new use is also gathered, or cell_object_use would not find it until the rows are
        // loaded again.
        object_uses_.insert_at(std::move(use), 0);
    }
}

// An object that the elaboration does not hold is no error. At most one use is deleted, the first
// that names the object.
Qx_Status UOB_Object_Matrix::clear_cell(const Qx3_Object& object, Qx3_Elab& elaboration) {
    const std::unique_ptr<Qx_TList<Qx3_Object_Use>> uses = elaboration.object_uses();
    Qx_List_Iterator it(*uses);
    while (auto* use = static_cast<Qx3_Object_Use*>(it.next_item())) {
        if (use->object_id() == object.id()) {
            // The use leaves its elaboration; the matrix's own copy of it is only reached
            // again through a set cell, so the deleted use is never answered.
            return project_->delete_component(use);
        }
    }
    return Qx_Status::no_error;
}

// If a row shows its process's objects A and B, toggling A gives the use its own elaboration with
// both and then deletes A there. The process still has A and B.
Qx_Status UOB_Object_Matrix::toggle_cell(int row, int column) {
    auto* object = element_as<Qx3_Object>(columns().item_at(column));
    if (object == nullptr) {
        return Qx_Status::no_error;
    }
    Qx_Status refusal = Qx_Status::no_error;
    {
        Qx_Edit_Scope edit(*project_, Qx_Edit_Scope::Kind::all_or_nothing);
        // Read before the row can change elaborations, so the toggle reverses what the cell
        // showed.
        const bool was_set = is_cell_set(row, column);
        Qx3_Elab* elaboration = own_row_elaboration(row);
        if (elaboration == nullptr) {
            return Qx_Status::no_error;
        }
        if (was_set) {
            (void)clear_cell(*object, *elaboration); // a refusal is the edit's, below
        } else {
            set_cell(*object, *elaboration);
        }
        // Must be fetched while the edit still exists; the reload below has to wait until the
        // scope has closed.
        refusal = edit.refusal();
    }
    if (refusal != Qx_Status::no_error) {
        // An own elaboration made for the row is gone again with the rest of the edit.
        load_process_rows();
    }
    return refusal;
}

void UOB_Object_Matrix::add_row(Qx3_Uob_Use* use) {
    if (use == nullptr) {
        return;
    }
    Qx_Ref<Qx3_UOB> process = use->uob();
    if (!process) {
        return;
    }
    Row_Elaboration elaboration = shown_elaboration(*use, *process);
    // The processes are sorted by the names the uses show, so the position found here serves for
    // all three parallel lists.
    const int position = row_processes_.insert_sorted(std::move(process), &compare_component_names);
    if (position < 0) {
        return;
    }
    // The caller keeps its own reference; this one is for the row list.
    use->add_reference();
    rows().insert_at(use, position);
    // Gathered at once, so cell_object_use reaches the uses the new elaboration starts with.
    if (elaboration.own && elaboration.shown) {
        gather_object_uses(*elaboration.shown, object_uses_);
    }
    row_elaborations_.insert(row_elaborations_.begin() + position, std::move(elaboration));
}

void UOB_Object_Matrix::add_column(Qx3_Object* object) {
    if (object == nullptr) {
        return;
    }
    object->add_reference();
    Qx_Ref<Qx3_Object> held = Qx_Ref<Qx3_Object>::adopt(object);
    // The list takes the reference only if it accepts the object. Otherwise held still has it and
    // gives it back on return.
    if (columns().insert_sorted(object, &compare_component_names) >= 0) {
        (void)held.take(); // the list's now
    }
}

// Only a row's own elaboration has object uses the matrix hands out: those its process's
// elaboration shows belong to the process.
Qx3_Object_Use* UOB_Object_Matrix::cell_object_use(int row, int column) const {
    const Qx3_Elab* elaboration = row_has_own_elaboration(row) ? row_elaboration(row) : nullptr;
    const Qx3_Object* object = column_object(column);
    if (elaboration == nullptr || object == nullptr || !elaboration->has_object(*object)) {
        return nullptr;
    }
    const std::uint32_t object_id = object->id();
    const std::uint32_t elaboration_id = elaboration->id();
    Qx_List_Iterator it(object_uses_);
    while (auto* use = static_cast<Qx3_Object_Use*>(it.next_item())) {
        // The gathered list spans all rows, so object and elaboration must both match. Uses
        // deleted through clear_cell can still be in it and are passed over.
        if (use->object_id() == object_id && use->elaboration_id() == elaboration_id &&
            !use->is_deleted()) {
            return use;
        }
    }
    return nullptr;
}

// Meant for a column whose object was renamed. The answer is true only if the column moved: from 2
// to 0 is true, back to 2 is false. Taking out and putting in leave the count unchanged, so old
// and new index can be compared directly.
bool UOB_Object_Matrix::resort_column(int column) {
    Qx_Component* object = columns().remove_at(column);
    if (object == nullptr) {
        return false;
    }
    const int position = columns().insert_sorted(object, &compare_component_names);
    return position >= 0 && position != column;
}

Qx3_Object* UOB_Object_Matrix::column_object(int column) const {
    return element_as<Qx3_Object>(columns().item_at(column));
}

// The uses move into the target list, which then holds them; an elaboration that gives no list
// adds nothing.
void UOB_Object_Matrix::gather_object_uses(const Qx3_Elab& elaboration, Qx_List& into) const {
    std::unique_ptr<Qx_TList<Qx3_Object_Use>> uses = elaboration.object_uses();
    if (uses) {
        into.take_all(std::move(uses));
    }
}
