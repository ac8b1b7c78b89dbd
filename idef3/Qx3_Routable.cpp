/*
 * Holds the items of a routed diagram layout and the rows they stand in. Elements are joined by
 * mirrored successor and predecessor lists, which have to change together; elements and links
 * derive the cells of their attached referents from their own positions. Routed_Rows keeps a list
 * per row, a stamp that tells whether an earlier answer still holds and, after index_columns, the
 * sorted columns of the row. These vectors run in parallel and must grow, shrink and move
 * together. Inserting an item reads its column but does not write its row, while removal relies on
 * the row and on row_before.
 */
#include "idef3/Qx3_Routable.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Swim_Lane.h"
#include "model/Qx_Ref.h"
#include "options/Options_File.h"
#include "options/UI3_User_Options.h"

#include <algorithm>

namespace {

// Program-wide: serials stay unique across routers and routings (there are no threads).
std::uint32_t last_serial = 0;

// Reads the serial of the entries it compares, so a list must not hold an element that has been
// destroyed. The second callback is empty: the entry leaves the list and nothing is done to the
// element.
template <class T> void remove_all_serial(W_TList<T>& list, std::uint32_t serial) {
    list.remove_all_if([serial](const T* item) { return item->serial() == serial; },
                       [](const T*) {});
}

template <class T> bool holds_serial(const W_TList<T>& list, std::uint32_t serial) {
    return list.find_first_if([serial](const T* item) { return item->serial() == serial; }) !=
           nullptr;
}

} // namespace

// Counting up before use makes the first serial 1.
Qx3_Routable::Qx3_Routable() : serial_(++last_serial) {}

Qx3_Routable::~Qx3_Routable() {
    set_component(nullptr);
}

std::uint32_t Qx3_Routable::component_id() const {
    return component_ == nullptr ? 0 : component_->id();
}

// adopt takes over the reference this item already holds, without raising the count, and reset
// gives it back. component_ still has the old address afterwards, so callers must overwrite it at
// once.
void Qx3_Routable::drop_component() {
    if (counted_) {
        Qx_Ref<Qx3_Linkable>::adopt(component_).reset();
    }
}

// Setting the component that is already held works, because the reference raised by the caller
// keeps it alive while the old one is dropped.
void Qx3_Routable::set_component(Qx3_Linkable* component) {
    drop_component();
    component_ = component;
    counted_ = true;
}

void Qx3_Routable::borrow_component(Qx3_Linkable* component) {
    drop_component();
    component_ = component;
    counted_ = false;
}

// The counted flag travels with the pointer, so a borrowed component stays borrowed and a counted
// reference is given back once, by its new holder.
void Qx3_Routable::take_component(Qx3_Routable& other) {
    drop_component();
    component_ = other.component_;
    counted_ = other.counted_;
    other.component_ = nullptr;
}

Qx3_Routed_Ref::~Qx3_Routed_Ref() = default;

Qx3_Routed_Elmt::Qx3_Routed_Elmt() {
    // The list nodes come from the arena that is current when the element is made, so that arena
    // has to outlast the element.
    Qx_Arena* arena = Qx_Arena::current();
    successors.use_arena(arena);
    predecessors.use_arena(arena);
    outgoing_links.use_arena(arena);
}

namespace {

// One flag per thread, so a teardown on one thread leaves destructors on another unaffected.
thread_local bool layout_teardown = false;

} // namespace

// Remembers the earlier value so that guards can nest: when an inner one ends, the flag stays set
// for the outer one.
Qx3_Routed_Elmt::Layout_Teardown::Layout_Teardown() : previous_(layout_teardown) {
    layout_teardown = true;
}

Qx3_Routed_Elmt::Layout_Teardown::~Layout_Teardown() {
    layout_teardown = previous_;
}

Qx3_Routed_Elmt::~Qx3_Routed_Elmt() {
    // During a teardown a neighbour may already have been destroyed, so its lists must not be
    // touched.
    if (layout_teardown) {
        return;
    }
    // Without these two loops the neighbours would keep pointers to this element, and their next
    // search by serial would read destroyed memory.
    for (auto* node = successors.head(); node != nullptr; node = node->next) {
        remove_all_serial(node->item->predecessors, serial());
    }
    for (auto* node = predecessors.head(); node != nullptr; node = node->next) {
        remove_all_serial(node->item->successors, serial());
    }
}

// Referents go into the row above their element, in its column: an element at row 3, column 2 puts
// them at row 2, column 2. Several referents share that one cell.
void Qx3_Routed_Elmt::place_referents() {
    for (auto* node = referents.head(); node != nullptr; node = node->next) {
        node->item->row = row - 1;
        node->item->column = column;
    }
}

// Writes both directions of the connection. Nothing checks for an existing one, so adding the same
// element twice gives two entries on each side.
void Qx3_Routed_Elmt::add_successor(Qx3_Routed_Elmt* other) {
    successors.append(other);
    other->predecessors.append(this);
}

void Qx3_Routed_Elmt::add_first_successor(Qx3_Routed_Elmt* other) {
    successors.insert_at(other, 0);
    other->predecessors.append(this);
}

// Takes out repeated entries too, on both sides; it does nothing when the two are not connected.
void Qx3_Routed_Elmt::remove_successor(Qx3_Routed_Elmt* other) {
    remove_all_serial(successors, other->serial());
    remove_all_serial(other->predecessors, serial());
}

// Answers the first of several links to the same element, or null when there is none.
Qx3_Routed_Link* Qx3_Routed_Elmt::link_to(const Qx3_Routed_Elmt& other) const {
    const std::uint32_t target = other.serial();
    return outgoing_links.find_first_if(
        [target](const Qx3_Routed_Link* link) { return link->to->serial() == target; });
}

Qx3_Routed_Elmt* Qx3_Routed_Elmt::first_successor() const {
    return successors.head() == nullptr ? nullptr : successors.head()->item;
}

Qx3_Routed_Elmt* Qx3_Routed_Elmt::first_predecessor() const {
    return predecessors.head() == nullptr ? nullptr : predecessors.head()->item;
}

bool Qx3_Routed_Elmt::has_successor(std::uint32_t target) const {
    return holds_serial(successors, target);
}

// Takes other out of the chain: with this leading to B and B leading to C and D, absorbing B
// leaves this leading to C and D, in that order after its remaining successors. If this already
// led to C, C is now listed twice, which remove_duplicate_successors puts right. other must be a
// different element, since the loop would otherwise refill the list it empties.
void Qx3_Routed_Elmt::absorb_successors(Qx3_Routed_Elmt* other) {
    remove_successor(other);
    while (Qx3_Routed_Elmt* next = other->successors.remove_at(0)) {
        remove_all_serial(next->predecessors, other->serial());
        add_successor(next);
    }
}

// Works from a copy because both loops change successors. The first loop removes the connections
// and the second adds back the first occurrence of each: B, C, B becomes B, C. As a side effect
// this element moves to the end of its successors' predecessor lists.
void Qx3_Routed_Elmt::remove_duplicate_successors() {
    const std::unique_ptr<W_TList<Qx3_Routed_Elmt>> copy = copy_successors();
    for (auto* node = copy->head(); node != nullptr; node = node->next) {
        remove_successor(node->item);
    }
    for (auto* node = copy->head(); node != nullptr; node = node->next) {
        if (!has_successor(node->item->serial())) {
            add_successor(node->item);
        }
    }
}

std::unique_ptr<W_TList<Qx3_Routed_Elmt>> Qx3_Routed_Elmt::copy_successors() const {
    auto copy = std::make_unique<W_TList<Qx3_Routed_Elmt>>(false);
    for (auto* node = successors.head(); node != nullptr; node = node->next) {
        copy->insert_at(node->item, 0);
    }
    // Built reversed at the head (no walk per entry), so turn it round once.
    auto ordered = std::make_unique<W_TList<Qx3_Routed_Elmt>>(false);
    while (Qx3_Routed_Elmt* item = copy->remove_at(0)) {
        ordered->insert_at(item, 0);
    }
    return ordered;
}

Qx3_Routed_Link::Qx3_Routed_Link(Qx3_Routed_Elmt* from_elmt, Qx3_Routed_Elmt* to_elmt,
                                 Qx3_Link* link, bool counted)
    : from(from_elmt), to(to_elmt), link_(link), counted_(counted) {}

// Gives back the reference taken over in the constructor; a link held by the router is left alone.
Qx3_Routed_Link::~Qx3_Routed_Link() {
    if (counted_) {
        Qx_Ref<Qx3_Link>::adopt(link_).reset();
    }
}

std::uint32_t Qx3_Routed_Link::component_id() const {
    return link_ == nullptr ? 0 : link_->id();
}

// Only transition arcs alternate their referents, and only while the user option for stacking them
// is off.
bool Qx3_Routed_Link::alternates_referents() const {
    return link_ != nullptr && is_element<Qx3_Transition_Arc>(link_) &&
           !user_options().diagram_options().stack_ostn_referents;
}

int Qx3_Routed_Link::referent_span() const {
    if (referents.count() == 0) {
        return 0;
    }
    if (link_ == nullptr) {
        return 1;
    }
    // Three referents take (3 + 1) / 2 = 2 columns, which matches the way place_referents fills
    // them in pairs.
    return alternates_referents() ? (referents.count() + 1) / 2 : 1;
}

// Reads the rows and columns of both ends, so these have to be placed first. Rows count downwards,
// so the larger row is the lower end. For an arc from row 2, column 1 to row 4, alternating
// referents go to row 3, column 2, then row 5, column 2, then row 3, column 3.
void Qx3_Routed_Link::place_referents() {
    if (referents.count() == 0) {
        return;
    }
    const std::int32_t lowest = std::max(from->row, to->row);
    std::int32_t column = from->column + 1;
    if (!alternates_referents()) {
        for (auto* node = referents.head(); node != nullptr; node = node->next) {
            node->item->row = lowest - 1;
            node->item->column = column;
        }
        return;
    }
    int position = 1;
    for (auto* node = referents.head(); node != nullptr; node = node->next, ++position) {
        Qx3_Routed_Ref* ref = node->item;
        ref->column = column;
        if (position % 2 == 1) {
            ref->row = lowest - 1;
        } else {
            ref->row = lowest + 1;
            ref->below = 1;
            // The column moves on only after the lower place is filled, so an upper and a lower
            // referent share it.
            ++column;
        }
    }
}

Qx3_Routed_Lane::Qx3_Routed_Lane(std::unique_ptr<Qx3_Swim_Lane> taken) : lane(std::move(taken)) {}

// Defined here, where Qx3_Swim_Lane is a complete type, because the unique_ptr has to delete it
// and the header only declares it.
Qx3_Routed_Lane::~Qx3_Routed_Lane() = default;

void Routed_Rows::use_arena(Qx_Arena* arena) {
    // The column vectors must go before arena_resource_ is replaced, since they return their
    // memory to the old resource. Lookups walk the row lists until index_columns runs again. Row
    // lists that exist already are not switched to the new arena.
    columns_.clear();
    indexed_ = false;
    arena_ = arena;
    arena_resource_ = arena == nullptr ? nullptr : std::make_unique<Qx_Arena_Resource>(*arena);
}

std::pmr::memory_resource* Routed_Rows::column_memory() const {
    return arena_resource_ ? static_cast<std::pmr::memory_resource*>(arena_resource_.get())
                           : std::pmr::new_delete_resource();
}

W_TList<Qx3_Routable>* Routed_Rows::row(int index) const {
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    return rows_[static_cast<std::size_t>(index)].get();
}

// A negative index is ignored, and missing rows are made up to the index: with 2 rows, inserting
// at 4 adds rows 2, 3 and 4. The caller has to set the item's row to the same index, or call
// renumber, before remove_item can find it.
void Routed_Rows::insert(Qx3_Routable* item, int index) {
    if (index < 0) {
        return;
    }
    while (count() <= index) {
        rows_.push_back(std::make_unique<W_TList<Qx3_Routable>>(false));
        rows_.back()->use_arena(arena_);
        stamps_.push_back(0);
        if (indexed_) {
            columns_.emplace_back(column_memory());
        }
    }
    stamp(index);
    W_TList<Qx3_Routable>& list = *rows_[static_cast<std::size_t>(index)];
    list.insert_at(item, 0);
    if (list.head() == nullptr || list.head()->item != item) {
        return;
    }
    // The item is now the head and has no node before it; the former head gets the new node as its
    // predecessor.
    item->row_before = nullptr;
    if (W_TNode<Qx3_Routable>* next = list.head()->next) {
        next->item->row_before = list.head();
    }
    if (indexed_) {
        auto& columns = columns_[static_cast<std::size_t>(index)];
        // Keeps the columns sorted, which the binary searches need; an equal column is added
        // again, as there is one entry per item.
        columns.insert(std::upper_bound(columns.begin(), columns.end(), item->column),
                       item->column);
    }
}

// The counter goes up first, so a new stamp is greater than any generation read before. Indexes
// outside the rows are ignored, which lets callers stamp index - 1 at the top row.
void Routed_Rows::stamp(int index) {
    if (index >= 0 && index < count()) {
        stamps_[static_cast<std::size_t>(index)] = ++generation_;
    }
}

bool Routed_Rows::changed_since(int first, int last, std::uint64_t generation) const {
    if (first < 0 || last >= count() || first > last) {
        return true;
    }
    for (int index = first; index <= last; ++index) {
        // An answer noted at generation 7 survives a row stamped 7, but not one stamped 8 by the
        // next change.
        if (stamps_[static_cast<std::size_t>(index)] > generation) {
            return true;
        }
    }
    return false;
}

// Erases one entry only, as other items of the row may stand in the same column.
void Routed_Rows::uncount_column(int index, std::int32_t column) {
    if (!indexed_) {
        return;
    }
    auto& columns = columns_[static_cast<std::size_t>(index)];
    const auto found = std::lower_bound(columns.begin(), columns.end(), column);
    if (found != columns.end() && *found == column) {
        columns.erase(found);
    }
}

// The item's node is found through row_before; an item whose note does not lead to it (it was
// put into the row twice) is looked for from the head as before.
void Routed_Rows::remove_item(const Qx3_Routable& item) {
    W_TList<Qx3_Routable>* list = row(item.row);
    if (list == nullptr) {
        return;
    }
    stamp(item.row);
    W_TNode<Qx3_Routable>* before = item.row_before;
    W_TNode<Qx3_Routable>* node = before == nullptr ? list->head() : before->next;
    const Qx3_Routable* removed = nullptr;
    if (node != nullptr && node->item == &item) {
        // The follower is read before the removal, as the node is gone afterwards. In a row A, B,
        // C, removing B makes C's row_before the node of A.
        W_TNode<Qx3_Routable>* after = node->next;
        removed = list->remove_after(before);
        if (after != nullptr) {
            after->item->row_before = before;
        }
    } else {
        const std::uint32_t serial = item.serial();
        // Finds the entry by serial; if the item is not in this row, nothing is removed and the
        // column index stays as it is.
        removed = list->remove_first_if(
            [serial](const Qx3_Routable* entry) { return entry->serial() == serial; });
        // Every note of the row is made again: the walk above may have removed any node.
        W_TNode<Qx3_Routable>* previous = nullptr;
        for (W_TNode<Qx3_Routable>* at = list->head(); at != nullptr; at = at->next) {
            at->item->row_before = previous;
            previous = at;
        }
    }
    if (removed != nullptr) {
        uncount_column(item.row, removed->column);
    }
}

// Items in the rows below keep their old row numbers, so renumber has to run before these are used
// again.
void Routed_Rows::remove_row(int index) {
    if (index >= 0 && index < count()) {
        // Items of a removed row are in no row any more: their notes lead nowhere.
        for (auto* node = rows_[static_cast<std::size_t>(index)]->head(); node != nullptr;
             node = node->next) {
            // A pointer left to a node of the erased list would be followed by remove_item.
            node->item->row_before = nullptr;
        }
        rows_.erase(rows_.begin() + index);
        stamps_.erase(stamps_.begin() + index);
        if (indexed_) {
            columns_.erase(columns_.begin() + index);
        }
        // The rows on either side of the gap are now neighbours.
        stamp(index - 1);
        // After the erase this index is the row that used to follow the removed one. Rows further
        // down carry their stamps along unchanged.
        stamp(index);
    }
}

void Routed_Rows::renumber() {
    for (int i = 0; i < count(); ++i) {
        for (auto* node = rows_[static_cast<std::size_t>(i)]->head(); node != nullptr;
             node = node->next) {
            node->item->row = i;
        }
    }
}

// One pass that keeps the rows with items in their order; only the items of rows that moved
// up are renumbered (the rows above the first empty one keep their numbers). The rows on
// either side of each gap are stamped, as remove_row does.
void Routed_Rows::remove_empty_rows() {
    std::size_t kept = 0;
    std::size_t first_moved = rows_.size();
    bool after_gap = false;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i]->count() == 0) {
            first_moved = std::min(first_moved, i);
            after_gap = true;
            continue;
        }
        if (kept != i) {
            // Only the pointer to the list moves, so its nodes stay where they are and row_before
            // remains valid.
            rows_[kept] = std::move(rows_[i]);
            stamps_[kept] = stamps_[i];
            if (indexed_) {
                columns_[kept] = std::move(columns_[i]);
            }
        }
        if (after_gap) {
            // Comes after the stamp was copied, which would otherwise overwrite it. With item
            // counts 2, 0, 0, 1, 3 the fourth row moves to index 1 and rows 1 and 0 are stamped;
            // the fifth then moves to index 2 with its old stamp.
            stamp(static_cast<int>(kept));
            stamp(static_cast<int>(kept) - 1);
            after_gap = false;
        }
        ++kept;
    }
    if (kept == rows_.size()) {
        return;
    }
    rows_.resize(kept);
    stamps_.resize(kept);
    if (indexed_) {
        columns_.resize(kept);
    }
    // Empty rows at the end have no kept row after them to trigger the stamps above, so the last
    // kept row is stamped here. With no rows left the index is -1 and is ignored.
    stamp(static_cast<int>(kept) - 1);
    for (std::size_t i = first_moved; i < kept; ++i) {
        for (auto* node = rows_[i]->head(); node != nullptr; node = node->next) {
            node->item->row = static_cast<std::int32_t>(i);
        }
    }
}

// Builds the index from scratch from the columns as they are now, so items need their final column
// before this call.
void Routed_Rows::index_columns() {
    columns_.clear();
    columns_.reserve(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        columns_.emplace_back(column_memory());
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        auto& columns = columns_[i];
        columns.reserve(static_cast<std::size_t>(rows_[i]->count()));
        for (auto* node = rows_[i]->head(); node != nullptr; node = node->next) {
            columns.push_back(node->item->column);
        }
        std::sort(columns.begin(), columns.end());
    }
    indexed_ = true;
}

bool Routed_Rows::has_column_between(int index, int first, int last) const {
    const W_TList<Qx3_Routable>* list = row(index);
    if (list == nullptr || first > last) {
        return false;
    }
    if (indexed_) {
        const auto& columns = columns_[static_cast<std::size_t>(index)];
        // Finds the first column not less than first; the range is occupied if that column is not
        // past last. With columns 1, 4, 4, 9 the range 2 to 4 finds 4 and answers true, while 5 to
        // 8 finds 9 and answers false.
        const auto found = std::lower_bound(columns.begin(), columns.end(), first);
        return found != columns.end() && *found <= last;
    }
    return list->find_first_if([first, last](const Qx3_Routable* item) {
        return item->column >= first && item->column <= last;
    }) != nullptr;
}
