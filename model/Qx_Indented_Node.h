#pragma once

#include "model/Qx_Selection_Info.h"
#include "model/W_TList.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

class Qx_Component;
class Qx_Indented_Node;
class Qx_List;

// The comparator form of the node lists: -1, 0 or 1 into result.
using Qx_Node_Compare = void (*)(int& result, Qx_Indented_Node* a, Qx_Indented_Node* b);

// 0 when either node is null, else the case-insensitive order of the display texts.
void compare_node_texts(int& result, Qx_Indented_Node* a, Qx_Indented_Node* b);

// Where the node drawers last put a node; written and read by them only.
struct Qx_Node_Geometry {
    std::int32_t subtree_x = 0;
    std::int32_t subtree_y = 0;
    Qx_Rect node_rect;
    std::int32_t subtree_width = 0;
    std::int32_t subtree_height = 0;
    std::int32_t in_x = 0;
    std::int32_t in_y = 0;
    std::int32_t out_x = 0;
    std::int32_t out_y = 0;
};

// One row of an outline. Children are made on demand: expanding (or has_children) refreshes
// the node, which asks child_components for what should stand below it. A node owns its
// children; it does not add itself to its parent's children.
//
// Row numbers (first_row, row_total) and deepest_level are valid only after the list's
// recount_rows.
class Qx_Indented_Node {
public:
    static constexpr std::string_view type_name = "Qx_Indented_Node";
    static constexpr int unknown_children = -1;
    static constexpr int no_children = 0;
    static constexpr int some_children = 1;
    // expand_all expands this many levels below each child of the starting node.
    static constexpr int expand_all_depth = 15;

    explicit Qx_Indented_Node(Qx_Indented_Node* parent);
    Qx_Indented_Node(const Qx_Indented_Node&) = delete;
    Qx_Indented_Node& operator=(const Qx_Indented_Node&) = delete;
    virtual ~Qx_Indented_Node();

    // Builds the children of a collapsed node once, so that an expand mark can be drawn.
    virtual bool has_children();
    virtual std::uint32_t key() const { return 0; }
    virtual void update_text() {}
    virtual void refresh();
    // Called on the dragged node with the node it was dropped on (or null): the code of what
    // a drop would do (0 nothing), and the drop itself answering that code.
    virtual int drop_action(Qx_Indented_Node* target, bool copy);
    virtual int drop(Qx_Indented_Node* target, bool copy);
    virtual std::string_view class_name() const { return type_name; }
    virtual bool is_a(std::string_view name) const { return name == type_name; }
    // Consumes list (null: nothing): prunes, then adds a child at position i for each i-th
    // component not yet shown. Every reference an owning list held is given back.
    virtual void set_children_from_list(std::unique_ptr<Qx_List> list);
    virtual void add_missing_children();
    virtual bool is_valid() const { return true; }
    // The component the node stands for; null for a node that stands for none (a heading).
    virtual Qx_Component* component() const { return nullptr; }
    virtual bool lacks_child(const Qx_Component& component) const;
    // What should stand below this node, as a new list (null: nothing).
    virtual std::unique_ptr<Qx_List> child_components();
    // A new node for component under this one, or null. The base keeps only the name.
    virtual std::unique_ptr<Qx_Indented_Node> make_child_node(Qx_Component& component);
    virtual void sort_children();
    virtual Qx_Node_Compare child_comparator() const { return &compare_node_texts; }

    const std::string& display_text();
    void set_text(std::string text) { text_ = std::move(text); }
    void expand();
    void collapse();
    void expand_all();
    void expand_to_level(int limit);
    void insert_child(std::unique_ptr<Qx_Indented_Node> child, int position);
    void set_level(int level);
    void prune_children();
    void count_rows();
    Qx_Indented_Node* node_at_row(int row);
    Qx_Indented_Node* find_by_key(std::uint32_t key);
    Qx_Indented_Node* node_at_point(std::int32_t x, std::int32_t y);

    Qx_Indented_Node* parent() const { return parent_; }
    W_TList<Qx_Indented_Node>& children() { return children_; }
    const W_TList<Qx_Indented_Node>& children() const { return children_; }
    int first_row() const { return first_row_; }
    void set_first_row(int row) { first_row_ = row; }
    int row_total() const { return row_total_; }
    bool is_expanded() const { return expanded_ != 0; }
    bool is_selected() const { return selected_ != 0; }
    void set_selected(bool on) { selected_ = on ? 1 : 0; }
    int level() const { return level_; }
    int deepest_level() const { return deepest_level_; }
    int child_state() const { return child_state_; }
    Qx_Node_Geometry& geometry() { return geometry_; }
    const Qx_Node_Geometry& geometry() const { return geometry_; }

protected:
    const std::string& text() const { return text_; }

private:
    Qx_Indented_Node* parent_;
    W_TList<Qx_Indented_Node> children_{true};
    int first_row_ = 0;
    int row_total_ = 1;
    std::string text_;
    std::uint8_t expanded_ = 0;
    std::uint8_t selected_ = 0;
    int level_ = 0;
    int deepest_level_ = 0;
    int child_state_ = unknown_children;
    Qx_Node_Geometry geometry_;
};

// A node that stands for a component and holds one counted reference on it, given back when
// the node is destroyed. It stops being valid once its component is marked deleted, so the
// next refresh drops it.
class Qx_Component_Node : public Qx_Indented_Node {
public:
    static constexpr std::string_view type_name = "Qx_Component_Node";

    Qx_Component_Node(Qx_Component& component, Qx_Indented_Node* parent);
    ~Qx_Component_Node() override;

    std::uint32_t key() const override;
    void update_text() override;
    std::string_view class_name() const override { return type_name; }
    bool is_a(std::string_view name) const override;
    bool is_valid() const override;
    std::unique_ptr<Qx_Indented_Node> make_child_node(Qx_Component& component) override;

    Qx_Component* component() const override { return component_; }

private:
    Qx_Component* component_;
};

// An outline: its roots, the numbering of its visible rows and the searches over them. The
// nodes it answers stay its own.
class Qx_Indented_Node_List {
public:
    Qx_Indented_Node_List() = default;
    Qx_Indented_Node_List(const Qx_Indented_Node_List&) = delete;
    Qx_Indented_Node_List& operator=(const Qx_Indented_Node_List&) = delete;
    virtual ~Qx_Indented_Node_List();

    // Adds a root for everything that should be one and has none.
    virtual void add_missing_roots() = 0;
    virtual void sort_roots();

    void refresh(bool sort);
    void prune_roots();
    void expand(Qx_Indented_Node& node);
    void collapse(Qx_Indented_Node& node);
    void expand_all(Qx_Indented_Node* node);
    void collapse_all(Qx_Indented_Node* node);
    void recount_rows();
    int row_count() const { return row_count_; }
    int deepest_level() const { return deepest_level_; }

    Qx_Indented_Node* node_at_row(int row) const;
    Qx_Indented_Node* find_by_key(std::uint32_t key) const;
    Qx_Indented_Node* find_root_by_text(std::string_view text) const;
    Qx_Indented_Node* node_at_point(std::int32_t x, std::int32_t y) const;
    // The selected row nearest to node's row (the one above on a tie); null when no other row
    // is selected.
    Qx_Indented_Node* nearest_selected_node(const Qx_Indented_Node* node) const;

    // One line per visible row: a tab per level, the display text. Stops when out fails.
    void write_outline(std::ostream& out) const;
    // The room that text takes (per row: text length + level + 3).
    std::size_t outline_text_length() const;

    W_TList<Qx_Indented_Node>& roots() { return roots_; }
    const W_TList<Qx_Indented_Node>& roots() const { return roots_; }

private:
    int row_count_ = 0;
    int deepest_level_ = 0;
    W_TList<Qx_Indented_Node> roots_{true};
};

// Walks the visible rows of a list in row order (the row numbers must be current).
class Qx_Visible_Node_Iterator {
public:
    explicit Qx_Visible_Node_Iterator(const Qx_Indented_Node_List& list);

    // The node at the cursor, then steps to the next visible row; null at the end.
    Qx_Indented_Node* next_item();
    void seek_row(int row);
    Qx_Indented_Node* current() const { return cursor_; }

private:
    const Qx_Indented_Node_List* list_;
    Qx_Indented_Node* cursor_;
    W_TList_Iterator<Qx_Indented_Node> siblings_;
};
