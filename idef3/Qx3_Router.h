#pragma once

#include "idef3/Qx3_Routable.h"
#include "model/Qx_Arena.h"
#include "model/Qx_Id_Map.h"
#include "model/Qx_Ref.h"
#include "model/W_TList.h"
#include "model/W_TStack.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

class Qx_List;
class Qx3_Diagram;
class Qx3_Link;
class Qx3_Linkable;
class Qx3_Process_Flow;
class Qx3_Project;
class Qx3_Referent;
enum class Qx3_Plug_Mode : std::int32_t;
template <class T> class Qx_TList;

// Lays one diagram out on a grid of rows (downwards) and columns (to the right). A chain of
// linked elements runs along one row; parallel branches take rows below. Nothing of the layout
// is stored: every route() starts from nothing, and the only change it makes to the project
// is the plugged expansion of a decomposition (plug mode 1).
//
// A nested router lays out the decomposition of one element for its top router: its elements,
// joins and referents go into the top router's lists, and it lives in the top router's nested
// routers until the next routing. Routed items belong to the router that made them.
class Qx3_Router {
public:
    // Decompositions nested deeper than this are left as their element.
    static constexpr int max_nesting = 32;

    // Takes a counted use of diagram.
    explicit Qx3_Router(Qx3_Diagram* diagram);
    Qx3_Router(const Qx3_Router&) = delete;
    Qx3_Router& operator=(const Qx3_Router&) = delete;
    virtual ~Qx3_Router();

    virtual Qx3_Routed_Elmt* new_routed_element();
    // Puts element in row and answers the next free row below its subtree.
    virtual int place_in_row(Qx3_Routed_Elmt* element, int row);
    // A router for the decomposition of component, or null.
    virtual std::unique_ptr<Qx3_Router> make_nested_router(Qx3_Linkable* component) = 0;

    void set_diagram(Qx3_Diagram* diagram);
    void route();
    void expand_decompositions();
    void remove_element(Qx3_Routed_Elmt* element);

    int row_count() const { return rows_.count(); }
    int column_count() const { return last_column_ + 1; }
    // The first item of that row (newest first) in that column: an element or a referent.
    Qx3_Routable* element_at(int row, int column) const;

    Qx3_Diagram* diagram() const { return diagram_; }
    Qx3_Project* project() const { return project_; }
    const W_TList<Qx3_Routed_Elmt>& start_elements() const { return start_elements_; }
    const W_TList<Qx3_Routed_Elmt>& own_elements() const { return own_elements_; }
    // Every element of the layout, the nested routers' too, newest first (a nested router's
    // list is empty).
    const W_TList<Qx3_Routed_Elmt>& layout_elements() const {
        return top_router_ == nullptr && !layout_split_ ? own_elements_ : layout_elements_;
    }
    const W_TList<Qx3_Routed_Elmt>& joins() const { return joins_; }
    const W_TList<Qx3_Routed_Link>& routed_links() const { return routed_links_; }
    const W_TList<Qx3_Routed_Ref>& routed_referents() const { return routed_referents_; }
    const W_TList<Qx3_Router>& nested_routers() const { return nested_routers_; }
    const W_TList<Qx3_Routed_Lane>& lanes() const { return lanes_; }
    const Routed_Rows& rows() const { return rows_; }

    bool expands_decompositions() const { return expand_decompositions_; }
    void set_expand_decompositions(bool on) { expand_decompositions_ = on; }
    Qx3_Plug_Mode plug_mode() const { return plug_mode_; }
    Qx3_Router* top_router() { return top_router_ == nullptr ? this : top_router_; }

private:
    void reset();
    void collect_elements();
    void reserve_for_elements();
    void add_element(Qx_Ref<Qx3_Linkable>&& element);
    void release_elements();
    void release_last_elements();
    struct Walk_Link;
    static void release_held(std::vector<Qx3_Linkable*>& elements, std::vector<Walk_Link>& links);
    void hand_over_references(std::vector<Qx_Component*>& carried);
    void release_carried();
    void collect_lanes();
    void seed();
    void walk();
    void walk_from_stack();
    Qx3_Routed_Elmt* oldest_waiting_join();
    Qx3_Routed_Elmt* start_unreached_loop(std::size_t& next);
    Qx_Ref<Qx3_Linkable> oldest_of_loop_behind(Qx3_Linkable& element) const;
    bool was_reached(std::uint32_t id) const;
    int element_slot(std::uint32_t id) const;
    void index_slots();
    void visit_successor(Qx3_Routed_Elmt* element, const Walk_Link& out,
                         std::span<const Walk_Link> links);
    void chain_unconnected();
    void size_subtrees();
    void place_rows_and_columns();
    void place_loop_join(Qx3_Routed_Elmt* join, W_TStack<Qx3_Routed_Elmt*>& stack);
    void separate_shared_cells();
    void move_chain_below(Qx3_Routed_Elmt* start);
    void place_referents();
    void compact();

    // slot: the component's place in elements_, or -1 when it is not the diagram's, or
    // unknown_slot to have it looked up.
    static constexpr int unknown_slot = -2;
    Qx3_Routed_Elmt* make_element(Qx3_Linkable* component, int slot = unknown_slot);
    Qx3_Routed_Elmt* make_start_element(Qx3_Linkable* component, int slot = unknown_slot);
    void make_referents(W_TList<Qx3_Routed_Ref>& target,
                        std::unique_ptr<Qx_TList<Qx3_Referent>> referents);
    // The routed link takes a reference of its own on a link the walk does not hold (out may
    // be null).
    Qx3_Routed_Link* make_routed_link(Qx3_Routed_Elmt* from, Qx3_Routed_Elmt* to,
                                      const Walk_Link* out);
    void place_column(Qx3_Routed_Elmt* element, Qx3_Routed_Elmt* predecessor);
    int raise_chain(Qx3_Routed_Elmt* start);
    void index_referents();
    void remove_empty_rows();
    static bool by_column(const Qx3_Routed_Ref* a, const Qx3_Routed_Ref* b);
    std::span<Qx3_Routed_Ref* const> referents_between(int row, int first_column,
                                                       int last_column) const;
    void move_referents(int row, int first_column, int last_column, int to_row);
    bool row_free(int row, int first_column, int last_column) const;
    static std::uint32_t next_pass();
    bool push_once(W_TStack<Qx3_Routed_Elmt*>& stack, Qx3_Routed_Elmt* element, std::uint32_t pass);

    // Expansion (decompositions laid out in place of their element).
    bool lays_out(std::uint32_t diagram_id) const;
    Qx3_Routed_Elmt* splice_entry(Qx3_Router& nested, Qx3_Routed_Elmt* element);
    void splice_exit(Qx3_Router& nested, Qx3_Routed_Elmt* element);
    Qx3_Routed_Elmt* make_substitute_exit(const Qx3_Diagram& flow, std::uint32_t plug_exit);
    // The link rules' answer: the spliced link may become a project link.
    bool link_allowed(const Qx3_Linkable& origin, const Qx3_Linkable& destination) const;
    void spliced_link(Qx3_Routed_Elmt* from, Qx3_Routed_Elmt* to, bool to_side, bool project_link);
    void start_if_unfed(Qx3_Routed_Elmt* exit);
    void add_spliced_link(Qx3_Routed_Elmt* from, Qx3_Routed_Elmt* to, Qx_Ref<Qx3_Link>&& link);
    std::vector<Qx_Ref<Qx3_Link>> plug_entry(Qx3_Routed_Elmt& connector, Qx3_Process_Flow& flow,
                                             const std::vector<Qx3_Routed_Elmt*>& starts);
    void insert_layout_element(Qx3_Routed_Elmt* element);
    void drop_removed();
    void insert_join(Qx3_Routed_Elmt* element);
    void add_to_layout(Qx3_Routed_Elmt* element);
    Qx3_Routed_Elmt* find_join(std::uint32_t id, int slot) const;
    void note_join(std::uint32_t id, int slot, Qx3_Routed_Elmt* join);
    void forget_join(const Qx3_Routed_Elmt* join);

    // The routing's memory: the routed items of this router and its nested routers, their
    // lists, and this router's own lists and rows (the lanes excepted). Declared first, so
    // that it goes last; reset at the start of every routing once the last routing is gone.
    Qx_Arena arena_;
    Qx3_Diagram* diagram_ = nullptr;
    Qx3_Project* project_ = nullptr;
    // The diagram's linkable elements in the diagram's order (process flow: uses, junctions,
    // referents; OSTN: state uses, referents), one reference each.
    std::vector<Qx3_Linkable*> elements_;
    W_TList<Qx3_Linkable> unconnected_{false};
    W_TList<Qx3_Routed_Elmt> own_elements_{true};
    // A top router's layout elements are its own until a nested router adds one: only then
    // is the list of them made, from own_elements_ as they stand (layout_split_).
    W_TList<Qx3_Routed_Elmt> layout_elements_{false};
    bool layout_split_ = false;
    W_TList<Qx3_Routed_Elmt> start_elements_{false};
    W_TList<Qx3_Routed_Elmt> joins_{false};
    // Exits this router spliced in that got no input (every end of the decomposition was a
    // Goto referent). Each is also a start of the top router, so what follows it is laid out;
    // an enclosing expansion looks for the decomposition's ends behind them too.
    std::vector<Qx3_Routed_Elmt*> unfed_exits_;
    // Taken out of the layout by the expansion under way, still in lists until it ends (the
    // top router deletes the elements of every level).
    std::vector<Qx3_Routed_Elmt*> removed_elements_;
    std::vector<Qx3_Routed_Link*> removed_links_;
    // The joins the walk made and the starts of closed loops (the walk's lookup; the lists keep
    // the order): by place in elements_ for the diagram's own components, by id for others.
    std::vector<Qx3_Routed_Elmt*> joins_at_slot_;
    std::unordered_map<std::uint32_t, Qx3_Routed_Elmt*> joins_by_id_;
    // The joins this router's walk made, oldest first, and the first of them that may still
    // be waiting: a join once walked past stays so, and newer joins go behind, so the walk
    // looks at each join only once however many times it runs out of work.
    std::vector<Qx3_Routed_Elmt*> made_joins_;
    std::size_t first_waiting_ = 0;
    // The places in elements_ plus one (0: none) by component id less slot_base_, the
    // smallest id of the routing (made again by every routing), and which of those elements
    // have a routed element in this routing.
    Qx_Id_Map<std::int32_t> slots_;
    std::uint32_t slot_base_ = 0;
    std::vector<std::uint8_t> reached_;
    // For each of elements_: its place in reached_.
    std::vector<std::int32_t> element_slots_;
    // What the walk reads of each of elements_, noted once as it is loaded (links do not
    // change while the walk runs): its id, its part in the walk, its inputs, whether it is a
    // fan-in junction or has attached referents, and its outgoing links in the order of its
    // link ids (those that load), one reference each: walk_links_ from link_starts_[i] to
    // link_starts_[i + 1].
    enum Element_Role : std::uint8_t { start_role = 1, unconnected_role = 2, loop_role = 4 };
    enum Element_Fact : std::uint8_t { fan_in_fact = 1, referents_fact = 2 };
    struct Element_Note {
        std::uint32_t id;
        std::int32_t inputs;
        std::uint8_t role;
        std::uint8_t facts;
    };
    std::vector<Element_Note> element_notes_;
    struct Walk_Link {
        Qx3_Link* link;
        std::uint32_t destination_id;
        // The destination's place in elements_, or -1 when it is not the diagram's.
        std::int32_t destination_slot;
        bool has_referents;
        // Held in walk_links_ until the layout is gone (else only while the walk reads it).
        bool held;
    };
    std::vector<Walk_Link> walk_links_;
    // The references of the last routing while the next one collects its own.
    std::vector<Qx3_Linkable*> last_elements_;
    std::vector<Walk_Link> last_walk_links_;
    // Top router: the references the last routing's nested routers held, kept until this
    // routing's expansion holds its own.
    std::vector<Qx_Component*> carried_;
    std::vector<std::uint32_t> link_starts_;
    // Ids of other components that have a routed element in this routing, in the order made;
    // sorted when a loop start is looked for (no element is made while that runs).
    std::vector<std::uint32_t> reached_ids_;
    W_TList<Qx3_Routed_Link> routed_links_{true};
    W_TList<Qx3_Routed_Ref> routed_referents_{true};
    W_TList<Qx3_Router> nested_routers_{true};
    W_TList<Qx3_Routed_Lane> lanes_{true};
    W_TStack<Qx3_Routed_Elmt*> work_stack_{50, 50};
    Routed_Rows rows_;
    // While compaction runs (columns no longer change): the routed referents of each row by
    // column, so that a chain finds the referents above it without a walk of all of them.
    std::vector<std::vector<Qx3_Routed_Ref*>> referents_by_row_;
    // Scratch of separate_shared_cells: how many items of the row in hand stand in each column.
    std::vector<std::uint8_t> cell_marks_;
    std::int32_t last_column_ = 0;
    bool expand_decompositions_ = false;
    Qx3_Plug_Mode plug_mode_{}; // apart
    std::int32_t group_counter_ = 0;
    Qx3_Router* top_router_ = nullptr;
    // The router whose expansion made this one (null for a top router) and how deep it is.
    Qx3_Router* enclosing_ = nullptr;
    int depth_ = 0;
};
