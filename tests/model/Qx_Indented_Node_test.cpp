/*
 * Tests the expandable tree of component nodes against a small outline of notes kept by id. A test
 * fills the Note_Tree, Tree_List turns its roots into nodes on refresh, and each Tree_Node looks
 * up its children in the same tree when they are asked for. The checks then read rows, levels,
 * outline text and reference counts. List and nodes only refer to the tree, so it has to outlive
 * them.
 */
#include "model/Qx_Indented_Node.h"

#include "model/Qx_List.h"
#include "model/Qx_Note.h"
#include "model/Qx_Ref.h"
#include "tests/model/Test_Project.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Which notes stand below which: the outline the nodes ask for when expanded.
struct Note_Tree {
    // Borrowed from the fixture, which sets it in SetUp; nodes and list load their notes through
    // it.
    Qx_Project* project = nullptr;
    // Child ids by parent id, in display order; a note without an entry has no children.
    std::map<std::uint32_t, std::vector<std::uint32_t>> children;
    std::vector<std::uint32_t> roots;
};

class Tree_Node : public Qx_Component_Node {
public:
    Tree_Node(Qx_Component& component, Qx_Indented_Node* parent, const Note_Tree& tree)
        : Qx_Component_Node(component, parent), tree_(tree) {}

    // Answers an empty list, not null, for a note without children. The list is an owning one, so
    // the references to the loaded notes go away with it.
    std::unique_ptr<Qx_List> child_components() override {
        auto list = std::make_unique<Qx_List>(true);
        auto found = tree_.children.find(key());
        if (found == tree_.children.end()) {
            return list;
        }
        // Reversed: each new child goes to the head, so the children come out in tree order.
        for (auto it = found->second.rbegin(); it != found->second.rend(); ++it) {
            list->append(tree_.project->load_component(*it));
        }
        return list;
    }
    // The child gets this node as parent and the same tree, so one outline serves any depth.
    std::unique_ptr<Qx_Indented_Node> make_child_node(Qx_Component& component) override {
        return std::make_unique<Tree_Node>(component, this, tree_);
    }
    // Keeps the tree order; the sort itself is checked on the roots.
    Qx_Node_Compare child_comparator() const override { return &keep_order; }

private:
    // The answer goes out through result; 0 calls the pair equal, which gives the sort no reason
    // to put one before the other.
    static void keep_order(int& result, Qx_Indented_Node*, Qx_Indented_Node*) { result = 0; }
    // A reference, not a copy: children added to the tree later are seen by the next node that
    // asks.
    const Note_Tree& tree_;
};

class Tree_List : public Qx_Indented_Node_List {
public:
    explicit Tree_List(const Note_Tree& tree) : tree_(tree) {}

    void add_missing_roots() override {
        for (std::uint32_t id : tree_.roots) {
            // A root already shown keeps its node, so refreshing again does not double it.
            if (find_by_key(id) != nullptr) {
                continue;
            }
            // This reference ends with the loop step; the node holds one of its own. A note that
            // cannot be loaded gets no root.
            Qx_Ref<Qx_Component> component = tree_.project->load_component(id);
            if (component) {
                roots().append(new Tree_Node(*component, nullptr, tree_));
            }
        }
    }

private:
    const Note_Tree& tree_;
};

class Indented_Nodes : public ::testing::Test {
protected:
    void SetUp() override {
        project = make_memory_project(store);
        ASSERT_NE(project, nullptr);
        tree.project = project.get();
    }
    std::uint32_t note(const char* name) {
        // The fixture keeps one reference per note, so a count of 1 in the tests means that no
        // node or list holds it any more.
        notes.push_back(project->create_note(name));
        return notes.back()->id();
    }
    // A (collapsed), B (expanded: B1, B2), B1 with a child B1a.
    void make_small_tree() {
        // The order of creation fixes the places in notes: A is 0, B is 1, B1 is 2, B2 is 3 and
        // B1a is 4. Tests below use these numbers.
        a = note("A");
        b = note("B");
        b1 = note("B1");
        b2 = note("B2");
        b1a = note("B1a");
        tree.roots = {a, b};
        tree.children[b] = {b1, b2};
        tree.children[b1] = {b1a};
    }
    std::string outline(const Qx_Indented_Node_List& list) const {
        std::ostringstream out;
        list.write_outline(out);
        return out.str();
    }

    Memory_Store* store = nullptr;
    // Declared before notes, so it is destroyed after them and the references are given back while
    // the project still exists.
    std::unique_ptr<Test_Project> project;
    Note_Tree tree;
    std::vector<Qx_Ref<Qx_Note>> notes;
    std::uint32_t a = 0, b = 0, b1 = 0, b2 = 0, b1a = 0;
};

TEST_F(Indented_Nodes, RowsSearchesAndOutlineOfASmallTree) {
    make_small_tree();
    Tree_List list(tree);
    list.refresh(true);
    list.expand(*list.find_by_key(b));

    EXPECT_EQ(list.row_count(), 4);
    EXPECT_EQ(list.deepest_level(), 1);
    struct Row {
        int row;
        const char* text; // null: no node
    };
    // Rows count from 0 down the visible outline. Row 4 is one past the end and -1 lies before it;
    // both answer null.
    const Row rows[] = {{0, "A"}, {1, "B"}, {2, "B1"}, {3, "B2"}, {4, nullptr}, {-1, nullptr}};
    for (const Row& row : rows) {
        Qx_Indented_Node* node = list.node_at_row(row.row);
        if (row.text == nullptr) {
            EXPECT_EQ(node, nullptr) << row.row;
        } else {
            ASSERT_NE(node, nullptr) << row.row;
            EXPECT_EQ(node->display_text(), row.text);
            EXPECT_EQ(node->first_row(), row.row);
        }
    }
    EXPECT_EQ(outline(list), "A\nB\n\tB1\n\tB2\n");
    // The length counts two characters more per line than are written: "A" with its newline is 2
    // and counts 4, a tab with "B1" and newline is 4 and counts 6. That makes 20 against 12
    // written.
    EXPECT_EQ(list.outline_text_length(), 4u + 4u + 6u + 6u);
    // B1a exists below the collapsed B1 only once B1 is expanded; collapsed subtrees are not
    // searched.
    EXPECT_EQ(list.find_by_key(b1a), nullptr);
    EXPECT_EQ(list.find_root_by_text("B")->key(), b);
    // Searching for a root by text respects case, although sorting the roots does not.
    EXPECT_EQ(list.find_root_by_text("b"), nullptr);
}

TEST_F(Indented_Nodes, ReexpandingShowsDescendantsCollapsed) {
    make_small_tree();
    Tree_List list(tree);
    list.refresh(true);
    Qx_Indented_Node* node_b = list.find_by_key(b);
    list.expand(*node_b);
    // B1 can be found only now, after B has been expanded.
    list.expand(*list.find_by_key(b1));
    ASSERT_EQ(list.row_count(), 5);
    EXPECT_EQ(outline(list), "A\nB\n\tB1\n\t\tB1a\n\tB2\n");

    list.collapse(*node_b);
    EXPECT_EQ(list.row_count(), 2);
    list.expand(*node_b);
    // Four rows and not the earlier five: B1 comes back collapsed, so B1a stays hidden.
    EXPECT_EQ(list.row_count(), 4);
    EXPECT_FALSE(list.find_by_key(b1)->is_expanded());
}

TEST_F(Indented_Nodes, ChildlessNodeStaysCollapsedAndHasChildrenLeavesItCollapsed) {
    make_small_tree();
    Tree_List list(tree);
    list.refresh(true);
    Qx_Indented_Node* node_a = list.find_by_key(a);
    list.expand(*node_a);
    EXPECT_FALSE(node_a->is_expanded());
    // Trying to expand is what settles that A has no children; the row count does not change.
    EXPECT_EQ(node_a->child_state(), Qx_Indented_Node::no_children);
    EXPECT_EQ(list.row_count(), 2);

    Qx_Indented_Node* node_b = list.find_by_key(b);
    // Answering needs the children themselves, so they are created here: two exist below, yet B is
    // still not expanded.
    EXPECT_TRUE(node_b->has_children());
    EXPECT_FALSE(node_b->is_expanded());
    EXPECT_EQ(node_b->children().count(), 2);
}

TEST_F(Indented_Nodes, ExpandAllStopsFifteenLevelsBelowTheChildren) {
    std::vector<std::uint32_t> chain;
    for (int i = 0; i < 20; ++i) {
        chain.push_back(note(("L" + std::to_string(i)).c_str()));
        if (i > 0) {
            // Each note is the only child of the one before, giving levels 0 to 19.
            tree.children[chain[i - 1]] = {chain[i]};
        }
    }
    tree.roots = {chain[0]};
    Tree_List list(tree);
    list.refresh(true);
    // A null node stands for the whole list.
    list.expand_all(nullptr);

    // Levels 0 to 15 are expanded and level 16 is shown collapsed, which makes 17 rows; the last
    // three notes of the chain get no row.
    EXPECT_EQ(list.row_count(), 17);
    EXPECT_EQ(list.deepest_level(), 16);
    Qx_Indented_Node* node = list.roots().item_at(0);
    for (int level = 0; level <= 15; ++level) {
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->level(), level);
        EXPECT_TRUE(node->is_expanded()) << level;
        node = node->children().item_at(0);
    }
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->level(), 16);
    EXPECT_FALSE(node->is_expanded());
    // The outline has a child for this note, but expansion stopped before asking for it.
    EXPECT_EQ(node->children().count(), 0);
    // With one node per level, the row number equals the level.
    EXPECT_EQ(list.node_at_row(16), node);

    list.collapse_all(nullptr);
    EXPECT_EQ(list.row_count(), 1);
}

TEST_F(Indented_Nodes, NearestSelectedRowPrefersTheRowAboveOnATie) {
    for (const char* name : {"R0", "R1", "R2", "R3", "R4", "R5"}) {
        tree.roots.push_back(note(name));
    }
    struct Case {
        const char* name;
        std::vector<int> selected;
        int expected; // -1: none
    };
    // Distances are taken from row 3. Rows 1 and 5 are both two away, so 1 wins; with 1 and 4 the
    // lower row is only one away and wins. A selection on row 3 itself does not count.
    const Case cases[] = {
        {"tie goes above", {1, 5}, 1},    {"below is nearer", {1, 4}, 4}, {"only below", {5}, 5},
        {"only the row itself", {3}, -1}, {"nothing selected", {}, -1},
    };
    for (const Case& c : cases) {
        // A new list for each case, so that no selection carries over.
        Tree_List list(tree);
        list.refresh(false);
        for (int row : c.selected) {
            list.node_at_row(row)->set_selected(true);
        }
        Qx_Indented_Node* found = list.nearest_selected_node(list.node_at_row(3));
        if (c.expected < 0) {
            EXPECT_EQ(found, nullptr) << c.name;
        } else {
            ASSERT_NE(found, nullptr) << c.name;
            EXPECT_EQ(found->first_row(), c.expected) << c.name;
        }
    }
}

TEST_F(Indented_Nodes, RootsSortByTextIgnoringCase) {
    // Plain byte order would put Bravo and Charlie before alpha, so the expected outline shows
    // that case is ignored.
    tree.roots = {note("delta"), note("Bravo"), note("alpha"), note("Charlie")};
    Tree_List list(tree);
    list.refresh(true);
    EXPECT_EQ(outline(list), "alpha\nBravo\nCharlie\ndelta\n");
}

TEST_F(Indented_Nodes, NodeAtPointIsStrictlyInsideItsRectangle) {
    make_small_tree();
    Tree_List list(tree);
    list.refresh(false);
    list.expand(*list.find_by_key(b));
    // The point 15, 25 lies inside this rectangle; x = 10 is on its edge and does not hit.
    list.find_by_key(b2)->geometry().node_rect = {10, 20, 30, 40};
    EXPECT_EQ(list.node_at_point(15, 25), list.find_by_key(b2));
    EXPECT_EQ(list.node_at_point(10, 25), nullptr);
    list.collapse(*list.find_by_key(b));
    // The same point misses once B2 is hidden under its collapsed parent.
    EXPECT_EQ(list.node_at_point(15, 25), nullptr);
}

TEST_F(Indented_Nodes, DeletedComponentIsPrunedAndReleased) {
    make_small_tree();
    Tree_List list(tree);
    list.refresh(false);
    list.expand(*list.find_by_key(b));
    // The raw pointer stays usable after the deletion because the fixture still holds its
    // reference.
    Qx_Note* doomed = notes[2].get(); // B1
    // One reference is the fixture's, the other belongs to the node that shows B1.
    EXPECT_EQ(doomed->reference_count(), 2);
    ASSERT_EQ(project->delete_component(doomed), Qx_Status::no_error);
    // The refresh drops the node of the deleted note and with it the node's reference.
    list.refresh(false);
    EXPECT_EQ(doomed->reference_count(), 1);
    EXPECT_EQ(outline(list), "A\nB\n\tB2\n");
}

TEST_F(Indented_Nodes, ChildrenFromAListSkipThoseShownAndGiveReferencesBack) {
    make_small_tree();
    auto first = std::make_unique<Qx_List>(true);
    first->append(project->load_component(b1));
    first->append(project->load_component(b2));
    auto* parent = new Qx_Component_Node(*notes[1], nullptr);
    std::unique_ptr<Qx_Indented_Node> owner(parent);
    parent->set_children_from_list(std::move(first));
    ASSERT_EQ(parent->children().count(), 2);
    EXPECT_EQ(parent->children().item_at(1)->level(), 1);
    // The fixture and the child node hold B1; the list that brought it has given back its own.
    EXPECT_EQ(notes[2]->reference_count(), 2);

    auto second = std::make_unique<Qx_List>(true);
    // B2 is already a child, so it gets no second node: the count goes from 2 to 3 and not to 4,
    // and the reference the list held on B2 is returned.
    second->append(project->load_component(b2));
    second->append(project->load_component(b1a));
    parent->set_children_from_list(std::move(second));
    EXPECT_EQ(parent->children().count(), 3);
    EXPECT_EQ(notes[3]->reference_count(), 2);
    // Destroying the parent destroys its children, which brings the notes back to the fixture's
    // single reference.
    owner.reset();
    EXPECT_EQ(notes[2]->reference_count(), 1);
    EXPECT_EQ(notes[4]->reference_count(), 1);
}

} // namespace
