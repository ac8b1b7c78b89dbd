#pragma once

#include "idef3/Qx3_Routing_Item.h"
#include "model/Qx_Arena.h"
#include "model/W_TList.h"

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <new>
#include <vector>

class Qx3_Linkable;
class Qx3_Link;
class Qx3_Router;
class Qx3_Swim_Lane;
class Qx3_Routed_Link;
class Qx3_Routed_Ref;

// One item of a routed layout. It holds one counted reference on its component (null for a
// connector made by an expansion) and gives it back through the component's project, or
// borrows the component from its router, which holds it until the layout is gone. Routed
// items are compared by serial, never by address: the serial is unique in the program run.
class Qx3_Routable : public Qx3_Routing_Item {
public:
    Qx3_Routable();
    Qx3_Routable(const Qx3_Routable&) = delete;
    Qx3_Routable& operator=(const Qx3_Routable&) = delete;
    virtual ~Qx3_Routable();

    Qx3_Linkable* component() const { return component_; }
    std::uint32_t component_id() const;
    // Releases the current component and keeps the given one (the caller raised its count).
    void set_component(Qx3_Linkable* component);
    // The same, for a component whose count the router holds while the layout lasts.
    void borrow_component(Qx3_Linkable* component);
    // Releases its own component and takes other's over; other is left without one.
    void take_component(Qx3_Routable& other);

    std::int32_t row = -1;
    std::int32_t column = -1;
    std::uint32_t serial() const { return serial_; }
    // Kept by Routed_Rows: the node before this item's node in its row list (null when it is
    // the head), so that the item leaves its row without a walk.
    W_TNode<Qx3_Routable>* row_before = nullptr;

private:
    // Gives back the reference on the component when it is counted.
    void drop_component();

    Qx3_Linkable* component_ = nullptr;
    std::uint32_t serial_;
    bool counted_ = true;
};

// The part of an element or link that referents attach to.
class Qx3_Routed_Attachable {
public:
    Qx3_Routed_Attachable() { referents.use_arena(Qx_Arena::current()); }
    Qx3_Routed_Attachable(const Qx3_Routed_Attachable&) = delete;
    Qx3_Routed_Attachable& operator=(const Qx3_Routed_Attachable&) = delete;
    virtual ~Qx3_Routed_Attachable() = default;

    virtual void place_referents() = 0;
    // Attached referents in attachment order; the router owns them.
    W_TList<Qx3_Routed_Ref> referents{false};
};

class Qx3_Routed_Ref : public Qx3_Routable {
public:
    ~Qx3_Routed_Ref() override;
    // Set when the referent went below its link (alternating referents of an arc).
    std::int32_t below = 0;
};

class Qx3_Routed_Elmt : public Qx3_Routable, public Qx3_Routed_Attachable {
public:
    Qx3_Routed_Elmt();
    // Leaves every neighbour's successor and predecessor list first, unless its whole layout
    // goes with it (see Layout_Teardown).
    ~Qx3_Routed_Elmt() override;

    // While one lives on this thread, routed elements are destroyed together with all their
    // neighbours, and none looks for itself in the lists of another.
    class Layout_Teardown {
    public:
        Layout_Teardown();
        Layout_Teardown(const Layout_Teardown&) = delete;
        Layout_Teardown& operator=(const Layout_Teardown&) = delete;
        ~Layout_Teardown();

    private:
        bool previous_;
    };

    void place_referents() override;

    void add_successor(Qx3_Routed_Elmt* other);
    void add_first_successor(Qx3_Routed_Elmt* other);
    void remove_successor(Qx3_Routed_Elmt* other);
    Qx3_Routed_Link* link_to(const Qx3_Routed_Elmt& other) const;
    Qx3_Routed_Elmt* first_successor() const;
    Qx3_Routed_Elmt* first_predecessor() const;
    void absorb_successors(Qx3_Routed_Elmt* other);
    void remove_duplicate_successors();
    std::unique_ptr<W_TList<Qx3_Routed_Elmt>> copy_successors() const;
    bool has_successor(std::uint32_t serial) const;

    W_TList<Qx3_Routed_Elmt> successors{false};
    W_TList<Qx3_Routed_Elmt> predecessors{false};
    W_TList<Qx3_Routed_Link> outgoing_links{false};
    // The place of its component among the diagram elements of the router that made it (-1:
    // none).
    std::int32_t element_slot = -1;
    std::int32_t expected_inputs = 0;
    std::int32_t height = 0;
    std::uint32_t group = 0;
    // Walk bookkeeping of the router: the pass that last reached this element, and whether
    // the walk of the current routing pushed it already.
    std::uint32_t visit_mark = 0;
    bool walked = false;
    // Set when an expansion took the element out of the layout; its router's lists let it go
    // when the expansion ends.
    bool removed = false;
    // Placement bookkeeping: the element's place in the router's join list (-1 when it is not
    // a join) and how many of its inputs have no row yet.
    std::int32_t join_position = -1;
    std::int32_t unplaced_inputs = 0;
    // Compaction bookkeeping: when raising the chain that starts here last failed (rows
    // generation, 0 for never) and the rows that answer read, relative to this element's row.
    std::uint64_t raise_failed_at = 0;
    std::int32_t raise_rows_above = 0;
    std::int32_t raise_rows_below = 0;
};

class Qx3_Routed_Link : public Qx3_Routed_Attachable, public Qx3_Routing_Item {
public:
    // Takes over the caller's reference on link (may be null) when counted; else the router
    // holds link while the layout lasts.
    Qx3_Routed_Link(Qx3_Routed_Elmt* from_elmt, Qx3_Routed_Elmt* to_elmt, Qx3_Link* link,
                    bool counted = true);
    ~Qx3_Routed_Link() override;

    void place_referents() override;
    // The columns the link's referents take between its ends: 0 without referents, 1 without a
    // link component or when stacked, half the count rounded up when an arc alternates them.
    int referent_span() const;
    std::uint32_t component_id() const;
    Qx3_Link* link() const { return link_; }
    bool alternates_referents() const;

    Qx3_Routed_Elmt* from;
    Qx3_Routed_Elmt* to;

private:
    Qx3_Link* link_;
    bool counted_;
};

// A swim lane of the routed flow with the running sums of lane heights up to it.
class Qx3_Routed_Lane {
public:
    explicit Qx3_Routed_Lane(std::unique_ptr<Qx3_Swim_Lane> taken);
    ~Qx3_Routed_Lane();

    std::unique_ptr<Qx3_Swim_Lane> lane;
    std::int32_t horizontal_end = 0;
    std::int32_t vertical_end = 0;
};

// The rows of a layout: row lists (index = row) of the items placed there, newest first.
class Routed_Rows {
public:
    // Row lists and column indexes made from now on take their memory from arena.
    void use_arena(Qx_Arena* arena);
    W_TList<Qx3_Routable>* row(int index) const;
    int count() const { return static_cast<int>(rows_.size()); }
    void insert(Qx3_Routable* item, int row);
    void remove_item(const Qx3_Routable& item);
    void remove_row(int index);
    void renumber();
    void clear() {
        rows_.clear();
        stamps_.clear();
        columns_.clear();
        indexed_ = false;
    }
    // Deletes every empty row list; the rows below move up, and every item is renumbered.
    void remove_empty_rows();
    // From now on (until clear) keeps, for every row, the columns its items stand in, so that
    // has_column_between need not walk the row. Items may not change column afterwards.
    void index_columns();
    // True when an item of row stands in a column from first to last; the row list is walked
    // unless the columns are indexed.
    bool has_column_between(int row, int first, int last) const;

    // Every change of a row's items, and every row removed next to a row, stamps that row with
    // a new generation; a question answered from rows first..last at generation g has the
    // same answer while no row of that span is stamped after g. A span reaching outside the
    // rows counts as changed.
    std::uint64_t generation() const { return generation_; }
    bool changed_since(int first, int last, std::uint64_t generation) const;

private:
    void uncount_column(int index, std::int32_t column);
    void stamp(int index);
    std::pmr::memory_resource* column_memory() const;

    // Held by index so that a row is found without walking the rows before it.
    std::vector<std::unique_ptr<W_TList<Qx3_Routable>>> rows_;
    std::vector<std::uint64_t> stamps_;
    std::uint64_t generation_ = 0;
    // For every row (once indexed): the columns of its items, sorted, a column once per item.
    std::vector<std::pmr::vector<std::int32_t>> columns_;
    bool indexed_ = false;
    Qx_Arena* arena_ = nullptr;
    std::unique_ptr<Qx_Arena_Resource> arena_resource_;
};
