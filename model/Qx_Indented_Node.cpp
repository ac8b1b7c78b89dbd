/*
 * Keeps an outline as a tree of nodes whose children are built when a node is expanded or probed,
 * and numbers the rows that show. A refresh drops invalid nodes, adds missing ones and goes down
 * through the expanded nodes. The list's recount_rows then hands out row numbers, on which the row
 * lookup, the visible-row iterator and the nearest-selection search depend. Changes made on a node
 * directly leave those numbers stale, so they should go through the list or be followed by a
 * recount.
 */
#include "model/Qx_Indented_Node.h"

#include "model/Qx_Component.h"
#include "model/Qx_List.h"
#include "model/Qx_Project.h"
#include "model/Qx_Ref.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>

namespace {

// Room a row takes in the outline text beyond its characters and tabs (line end and NUL).
constexpr std::size_t outline_row_extra = 3;

int sign_of(int value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// Takes over a reference that is already held, without adding one, so that the reset gives back
// exactly that one.
void release(Qx_Component* component) {
    Qx_Ref<Qx_Component>::adopt(component).reset();
}

// Removes and destroys every node of nodes that is null or no longer valid.
void prune(W_TList<Qx_Indented_Node>& nodes) {
    int i = 0;
    while (i < nodes.count()) {
        Qx_Indented_Node* node = nodes.item_at(i);
        if (node == nullptr || !node->is_valid()) {
            // The next node moves into place i, so the index advances only when a node is kept.
            delete nodes.remove_at(i);
        } else {
            ++i;
        }
    }
}

// The last node of nodes whose first row is not past row; null when there is none.
Qx_Indented_Node* last_at_or_before(const W_TList<Qx_Indented_Node>& nodes, int row) {
    Qx_Indented_Node* found = nullptr;
    W_TList_Iterator<Qx_Indented_Node> it(nodes);
    while (Qx_Indented_Node* node = it.next_item()) {
        // The nodes stand in ascending row order, so the first one past row ends the search. With
        // first rows 0, 4 and 9, row 6 finds the node at 4.
        if (node->first_row() > row) {
            break;
        }
        found = node;
    }
    return found;
}

} // namespace

void compare_node_texts(int& result, Qx_Indented_Node* a, Qx_Indented_Node* b) {
    result = (a == nullptr || b == nullptr)
                 ? 0
                 : sign_of(compare_text_nocase(a->display_text(), b->display_text()));
}

// --- Qx_Indented_Node

Qx_Indented_Node::Qx_Indented_Node(Qx_Indented_Node* parent) : parent_(parent) {
    if (parent != nullptr) {
        level_ = parent->level() + 1;
        deepest_level_ = level_;
    }
}

Qx_Indented_Node::~Qx_Indented_Node() = default;

bool Qx_Indented_Node::has_children() {
    if (child_state_ == unknown_children) {
        // refresh builds children only for an expanded node, so the flag is raised for the probe
        // and put back afterwards. Children made here start collapsed and stay in the list, hidden
        // until the node is expanded.
        const std::uint8_t was_expanded = expanded_;
        expanded_ = 1;
        refresh();
        expanded_ = was_expanded;
    }
    return child_state_ == some_children;
}

void Qx_Indented_Node::refresh() {
    update_text();
    if (expanded_ == 0) {
        // Children already built stay in the list, but the state goes back to unknown so that the
        // next has_children looks again.
        child_state_ = unknown_children;
        return;
    }
    // Pruning has to come first: lacks_child matches by key alone, so the node of a deleted
    // component would otherwise still count as present.
    prune_children();
    add_missing_children();
    if (children_.count() > 0) {
        child_state_ = some_children;
        sort_children();
        W_TList_Iterator<Qx_Indented_Node> it(children_);
        while (Qx_Indented_Node* child = it.next_item()) {
            child->refresh();
        }
    } else {
        child_state_ = no_children;
        // A node with nothing below it does not stay expanded, so a later expand runs the refresh
        // again and can pick up new children.
        expanded_ = 0;
    }
}

int Qx_Indented_Node::drop_action(Qx_Indented_Node* /*target*/, bool /*copy*/) {
    return 0;
}

int Qx_Indented_Node::drop(Qx_Indented_Node* /*target*/, bool /*copy*/) {
    return 0;
}

void Qx_Indented_Node::set_children_from_list(std::unique_ptr<Qx_List> list) {
    if (!list) {
        return;
    }
    prune_children();
    const bool owned = list->owns_items();
    const int count = list->count();
    // The front item is taken each time, so the count is read before the list shrinks. i also
    // counts skipped components, which keeps the list's order: with B already shown and a list of
    // A, B, C, A goes to 0, B is skipped and C goes to 2.
    for (int i = 0; i < count; ++i) {
        Qx_Component* component = list->remove_at(0);
        if (component == nullptr) {
            continue;
        }
        if (lacks_child(*component)) {
            if (std::unique_ptr<Qx_Indented_Node> child = make_child_node(*component)) {
                insert_child(std::move(child), i);
            }
        }
        // A component node took a reference of its own; the list's goes back either way.
        if (owned) {
            release(component);
        }
    }
    // The state is left open, so the next has_children refreshes this node and asks
    // child_components again.
    child_state_ = unknown_children;
}

void Qx_Indented_Node::add_missing_children() {
    std::unique_ptr<Qx_List> list = child_components();
    if (!list) {
        return;
    }
    Qx_List_Iterator it(*list);
    while (Qx_Component* component = it.next_item()) {
        if (!lacks_child(*component)) {
            continue;
        }
        if (std::unique_ptr<Qx_Indented_Node> child = make_child_node(*component)) {
            // Inserting at the front reverses the order of the list, which does not matter to
            // refresh because it sorts afterwards.
            insert_child(std::move(child), 0);
        }
    }
}

// Matches by key and not by text, so two components with the same name but different ids each get
// a node.
bool Qx_Indented_Node::lacks_child(const Qx_Component& component) const {
    const std::uint32_t id = component.id();
    return children_.find_first_if([id](const Qx_Indented_Node* child) {
        return child != nullptr && child->key() == id;
    }) == nullptr;
}

std::unique_ptr<Qx_List> Qx_Indented_Node::child_components() {
    return nullptr;
}

std::unique_ptr<Qx_Indented_Node> Qx_Indented_Node::make_child_node(Qx_Component& component) {
    auto child = std::make_unique<Qx_Indented_Node>(this);
    child->set_text(component.name_text());
    return child;
}

void Qx_Indented_Node::sort_children() {
    // Hidden children can wait, since expanding the node refreshes it and sorts them then.
    if (expanded_ == 0) {
        return;
    }
    children_.sort(child_comparator());
    W_TList_Iterator<Qx_Indented_Node> it(children_);
    while (Qx_Indented_Node* child = it.next_item()) {
        child->sort_children();
    }
}

const std::string& Qx_Indented_Node::display_text() {
    // The text is fetched on first use. A text that is still empty after update_text is asked for
    // again on the next call.
    if (text_.empty()) {
        update_text();
    }
    return text_;
}

void Qx_Indented_Node::expand() {
    if (expanded_ == 0) {
        // The flag must be set before the refresh, which would otherwise return without building
        // children. A node that is already expanded is not refreshed.
        expanded_ = 1;
        refresh();
    }
}

// Collapses the whole subtree but keeps its nodes, so expanding again shows one level only.
void Qx_Indented_Node::collapse() {
    if (expanded_ == 0) {
        return;
    }
    expanded_ = 0;
    W_TList_Iterator<Qx_Indented_Node> it(children_);
    while (Qx_Indented_Node* child = it.next_item()) {
        child->collapse();
    }
}

void Qx_Indented_Node::expand_all() {
    expand();
    W_TList_Iterator<Qx_Indented_Node> it(children_);
    while (Qx_Indented_Node* child = it.next_item()) {
        // The limit is the same for the whole subtree. From a node at level 2 it is 17, so levels
        // 3 to 17 are expanded and rows down to level 18 can show. It also ends the descent where
        // components keep leading to further ones.
        child->expand_to_level(level_ + expand_all_depth);
    }
}

void Qx_Indented_Node::expand_to_level(int limit) {
    // Expanding comes before the level check, so a node exactly at the limit is still opened.
    expand();
    if (level_ >= limit) {
        return;
    }
    W_TList_Iterator<Qx_Indented_Node> it(children_);
    while (Qx_Indented_Node* child = it.next_item()) {
        child->expand_to_level(limit);
    }
}

void Qx_Indented_Node::insert_child(std::unique_ptr<Qx_Indented_Node> child, int position) {
    if (!child) {
        return;
    }
    // Replaces the level the constructor derived, but the parent pointer is left alone. The child
    // must therefore have been made with this node as its parent, because the row iterator finds
    // siblings through it.
    child->set_level(level_ + 1);
    children_.insert_at(child.release(), position);
}

void Qx_Indented_Node::set_level(int level) {
    level_ = level;
    // The deepest level can only rise here; count_rows starts it afresh from the node's own level.
    deepest_level_ = std::max(deepest_level_, level);
}

void Qx_Indented_Node::prune_children() {
    prune(children_);
}

// Needs first_row_ to be set already, as the children are numbered from it. For a node in row 5
// whose first child has one visible child, the first child gets 6 with a total of 2 and the second
// gets 8. Children of a collapsed node keep their old numbers.
void Qx_Indented_Node::count_rows() {
    row_total_ = 1;
    deepest_level_ = level_;
    if (expanded_ == 0) {
        return;
    }
    W_TList_Iterator<Qx_Indented_Node> it(children_);
    while (Qx_Indented_Node* child = it.next_item()) {
        child->set_first_row(first_row_ + row_total_);
        child->count_rows();
        row_total_ += child->row_total();
        deepest_level_ = std::max(deepest_level_, child->deepest_level());
    }
}

Qx_Indented_Node* Qx_Indented_Node::node_at_row(int row) {
    if (first_row_ == row) {
        return this;
    }
    // Rows below a collapsed node are out of date, so the search must not enter them.
    if (expanded_ == 0) {
        return nullptr;
    }
    // The last child starting at or before row is the only one whose subtree can hold it. With
    // children at 6 and 8, row 7 lies under the first.
    Qx_Indented_Node* child = last_at_or_before(children_, row);
    return child == nullptr ? nullptr : child->node_at_row(row);
}

// Searches depth first and returns the first match. Children of collapsed nodes are passed over
// even when they have been built, and key 0 matches any node that keeps the base key.
Qx_Indented_Node* Qx_Indented_Node::find_by_key(std::uint32_t key_wanted) {
    if (key() == key_wanted) {
        return this;
    }
    if (expanded_ == 0) {
        return nullptr;
    }
    W_TList_Iterator<Qx_Indented_Node> it(children_);
    while (Qx_Indented_Node* child = it.next_item()) {
        if (Qx_Indented_Node* found = child->find_by_key(key_wanted)) {
            return found;
        }
    }
    return nullptr;
}

Qx_Indented_Node* Qx_Indented_Node::node_at_point(std::int32_t x, std::int32_t y) {
    if (point_in_rect(x, y, geometry_.node_rect)) {
        return this;
    }
    // Hidden nodes may still carry the rectangle of an earlier drawing, so they are left out.
    if (expanded_ == 0) {
        return nullptr;
    }
    W_TList_Iterator<Qx_Indented_Node> it(children_);
    while (Qx_Indented_Node* child = it.next_item()) {
        if (Qx_Indented_Node* found = child->node_at_point(x, y)) {
            return found;
        }
    }
    return nullptr;
}

// --- Qx_Component_Node

Qx_Component_Node::Qx_Component_Node(Qx_Component& component, Qx_Indented_Node* parent)
    : Qx_Indented_Node(parent), component_(&component) {
    component_->add_reference();
}

Qx_Component_Node::~Qx_Component_Node() {
    release(component_);
}

std::uint32_t Qx_Component_Node::key() const {
    return component_->id();
}

void Qx_Component_Node::update_text() {
    set_text(component_->name_text());
}

bool Qx_Component_Node::is_a(std::string_view name) const {
    return name == type_name || Qx_Indented_Node::is_a(name);
}

bool Qx_Component_Node::is_valid() const {
    return !component_->is_deleted();
}

// Nodes made here carry the component's id as their key, which is what lacks_child looks for on
// the next refresh.
std::unique_ptr<Qx_Indented_Node> Qx_Component_Node::make_child_node(Qx_Component& component) {
    return std::make_unique<Qx_Component_Node>(component, this);
}

// --- Qx_Indented_Node_List

Qx_Indented_Node_List::~Qx_Indented_Node_List() = default;

void Qx_Indented_Node_List::sort_roots() {
    roots_.sort(&compare_node_texts);
}

void Qx_Indented_Node_List::refresh(bool sort) {
    prune_roots();
    add_missing_roots();
    W_TList_Iterator<Qx_Indented_Node> it(roots_);
    while (Qx_Indented_Node* root = it.next_item()) {
        root->refresh();
    }
    // Sorting waits until the roots have been refreshed, so it compares their current texts. The
    // recount comes last because each step before it can move rows.
    if (sort) {
        sort_roots();
    }
    recount_rows();
}

void Qx_Indented_Node_List::prune_roots() {
    prune(roots_);
}

// The node must belong to this list, since the recount walks this list's roots only.
void Qx_Indented_Node_List::expand(Qx_Indented_Node& node) {
    node.expand();
    recount_rows();
}

void Qx_Indented_Node_List::collapse(Qx_Indented_Node& node) {
    node.collapse();
    recount_rows();
}

void Qx_Indented_Node_List::expand_all(Qx_Indented_Node* node) {
    if (node != nullptr) {
        node->expand_all();
    } else {
        W_TList_Iterator<Qx_Indented_Node> it(roots_);
        while (Qx_Indented_Node* root = it.next_item()) {
            root->expand_all();
        }
    }
    recount_rows();
}

void Qx_Indented_Node_List::collapse_all(Qx_Indented_Node* node) {
    if (node != nullptr) {
        node->collapse();
    } else {
        W_TList_Iterator<Qx_Indented_Node> it(roots_);
        while (Qx_Indented_Node* root = it.next_item()) {
            root->collapse();
        }
    }
    recount_rows();
}

void Qx_Indented_Node_List::recount_rows() {
    int total = 0;
    int deepest = 0;
    W_TList_Iterator<Qx_Indented_Node> it(roots_);
    while (Qx_Indented_Node* root = it.next_item()) {
        // A root's first row must be set before count_rows, which numbers everything below from
        // it. Roots with 3 and 1 visible rows start at 0 and 3 and give a row count of 4.
        root->set_first_row(total);
        root->count_rows();
        total += root->row_total();
        deepest = std::max(deepest, root->deepest_level());
    }
    row_count_ = total;
    deepest_level_ = deepest;
}

// A negative row finds no root, and a row past the end runs out of children in the last root; both
// answer null.
Qx_Indented_Node* Qx_Indented_Node_List::node_at_row(int row) const {
    Qx_Indented_Node* root = last_at_or_before(roots_, row);
    return root == nullptr ? nullptr : root->node_at_row(row);
}

Qx_Indented_Node* Qx_Indented_Node_List::find_by_key(std::uint32_t key) const {
    W_TList_Iterator<Qx_Indented_Node> it(roots_);
    while (Qx_Indented_Node* root = it.next_item()) {
        if (Qx_Indented_Node* found = root->find_by_key(key)) {
            return found;
        }
    }
    return nullptr;
}

// The match is exact, including case, unlike the order used for sorting.
Qx_Indented_Node* Qx_Indented_Node_List::find_root_by_text(std::string_view text) const {
    return roots_.find_first_if(
        [text](Qx_Indented_Node* root) { return root != nullptr && root->display_text() == text; });
}

Qx_Indented_Node* Qx_Indented_Node_List::node_at_point(std::int32_t x, std::int32_t y) const {
    W_TList_Iterator<Qx_Indented_Node> it(roots_);
    while (Qx_Indented_Node* root = it.next_item()) {
        if (Qx_Indented_Node* found = root->node_at_point(x, y)) {
            return found;
        }
    }
    return nullptr;
}

Qx_Indented_Node* Qx_Indented_Node_List::nearest_selected_node(const Qx_Indented_Node* node) const {
    if (node == nullptr) {
        return nullptr;
    }
    const int r = node->first_row();
    Qx_Indented_Node* candidate = nullptr;
    Qx_Visible_Node_Iterator it(*this);
    while (Qx_Indented_Node* row_node = it.next_item()) {
        const int row = row_node->first_row();
        if (!row_node->is_selected() || row == r) {
            continue;
        }
        // The candidate is above r whenever distances are compared, because the first selected row
        // below r ends the loop. For r = 5 with 2, 4 and 7 selected, 4 replaces 2 and 7 loses with
        // 2 against 1. With 3 and 7 the distances tie and 3 stays.
        if (candidate == nullptr || std::abs(row - r) < r - candidate->first_row()) {
            candidate = row_node;
        }
        if (row > r) {
            break;
        }
    }
    return candidate;
}

void Qx_Indented_Node_List::write_outline(std::ostream& out) const {
    Qx_Visible_Node_Iterator it(*this);
    while (!out.fail() && !out.bad()) {
        Qx_Indented_Node* node = it.next_item();
        if (node == nullptr) {
            break;
        }
        // A negative level would turn into a huge unsigned count, so it is held at 0. The endl
        // flushes each row, which lets the loop condition notice a failed write before the next
        // one.
        out << std::string(static_cast<std::size_t>(std::max(node->level(), 0)), '\t')
            << node->display_text() << std::endl;
    }
}

std::size_t Qx_Indented_Node_List::outline_text_length() const {
    std::size_t total = 0;
    Qx_Visible_Node_Iterator it(*this);
    while (Qx_Indented_Node* node = it.next_item()) {
        // The text "abc" at level 2 counts 3 + 2 + 3 = 8.
        total += node->display_text().size() +
                 static_cast<std::size_t>(std::max(node->level(), 0)) + outline_row_extra;
    }
    return total;
}

// --- Qx_Visible_Node_Iterator

Qx_Visible_Node_Iterator::Qx_Visible_Node_Iterator(const Qx_Indented_Node_List& list)
    : list_(&list), cursor_(list.roots().item_at(0)), siblings_(list.roots()) {}

Qx_Indented_Node* Qx_Visible_Node_Iterator::next_item() {
    Qx_Indented_Node* answer = cursor_;
    if (answer == nullptr) {
        return nullptr;
    }
    // An expanded node is followed by its first child, so the sibling walk moves down into its
    // children.
    if (answer->is_expanded() && answer->children().count() > 0) {
        siblings_ = W_TList_Iterator<Qx_Indented_Node>(answer->children());
        cursor_ = siblings_.current_item();
        return answer;
    }
    siblings_.next_item();
    cursor_ = siblings_.current_item();
    if (cursor_ == nullptr) {
        // When the siblings run out, the next row may be several levels up, and it is found by
        // number instead of by climbing. If a root in row 0 has children in rows 1 and 2, the step
        // after row 2 seeks row 3, the next root.
        seek_row(answer->first_row() + 1);
    }
    return answer;
}

void Qx_Visible_Node_Iterator::seek_row(int row) {
    cursor_ = list_->node_at_row(row);
    if (cursor_ == nullptr) {
        siblings_ = W_TList_Iterator<Qx_Indented_Node>(list_->roots());
        return;
    }
    Qx_Indented_Node* parent = cursor_->parent();
    siblings_ =
        W_TList_Iterator<Qx_Indented_Node>(parent != nullptr ? parent->children() : list_->roots());
    // Brings the sibling walk level with the cursor so that next_item carries on from there; a
    // root has no parent and is looked up among the roots.
    while (!siblings_.at_end() && siblings_.current_item() != cursor_) {
        siblings_.next_item();
    }
}
