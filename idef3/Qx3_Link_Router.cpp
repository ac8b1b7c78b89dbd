/*
 * Turns the element, link and referent placements held by a router into channelled lines: which
 * channels between grid cells each line runs through, and at which track inside them. A routing
 * run empties the last result, builds the grid, makes one line per link and per attached referent,
 * gives the lines channels by their direction, sorts each used channel so that parallel lines do
 * not cross, and then numbers the tracks. Cell positions come from the router or, under a user
 * placement, from the components, and every step must read the same choice. Lines, list nodes and
 * grid share one arena that lives until the next run, so results found through the lookup methods
 * are good only until then.
 */
#include "idef3/Qx3_Link_Router.h"

#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Routable.h"
#include "idef3/Qx3_Router.h"
#include "model/Qx_Sort.h"
#include "model/W_TStack.h"

#include <algorithm>
#include <array>
#include <new>

namespace {

using Number = Qx3_Channel_Number;
using Kind = Qx3_Line_Kind;

// This holds only while same_cell has the highest number. A kind added before it makes the count
// grow, the tables then end in zeros for the missing entries, and the static_assert below stops
// the build.
constexpr int kind_count = static_cast<int>(Kind::same_cell) + 1;

// Channel priority by line kind (indexed by its number, 0 to 17): links before attachments,
// attachments to the left or above before those to the right or below, same-cell lines last but
// one. Each table is a permutation of 1 to 18.
constexpr std::array<int, kind_count> outer_priority = {18, 5,  6,  7,  8, 1,  2,  3,  4,
                                                        13, 14, 15, 16, 9, 10, 11, 12, 17};
constexpr std::array<int, kind_count> left_priority = {18, 1,  5,  6,  7, 8,  4,  3,  2,
                                                       13, 14, 15, 16, 9, 10, 11, 12, 17};
constexpr std::array<int, kind_count> right_priority = {18, 5,  8,  7,  6, 1,  2,  3,  4,
                                                        13, 14, 15, 16, 9, 10, 11, 12, 17};
constexpr std::array<int, kind_count> above_priority = {18, 4,  3,  1,  2, 8,  6,  7,  5,
                                                        13, 14, 15, 16, 9, 10, 11, 12, 17};

// Looks for each priority from 1 to 18 exactly once. A repeated priority would let two different
// kinds tie, and the comparison would then apply the keys of one kind to a line of the other.
constexpr bool is_priority_permutation(const std::array<int, kind_count>& table) {
    for (int priority = 1; priority <= kind_count; ++priority) {
        int seen = 0;
        for (const int entry : table) {
            seen += entry == priority ? 1 : 0;
        }
        if (seen != 1) {
            return false;
        }
    }
    return true;
}
static_assert(is_priority_permutation(outer_priority) && is_priority_permutation(left_priority) &&
              is_priority_permutation(right_priority) && is_priority_permutation(above_priority));

// The two inner side channels and the channel above have an order of their own; the outer, below
// and unplaced channels share the outer table.
const std::array<int, kind_count>& priority_table(Number channel) {
    switch (channel) {
    case Number::left_inner:
        return left_priority;
    case Number::right_inner:
        return right_priority;
    case Number::above:
        return above_priority;
    default:
        return outer_priority;
    }
}

// An order is a list of these keys, the first one weighing most. In the short names f and t stand
// for the from and to end, r and c for row and column, and up means the smaller number comes
// first.
enum class Key { from_row, to_row, from_column, to_column };
struct Order {
    Key key;
    bool ascending;
};
constexpr Order fr_up{Key::from_row, true};
constexpr Order fr_down{Key::from_row, false};
constexpr Order tr_up{Key::to_row, true};
constexpr Order tr_down{Key::to_row, false};
constexpr Order fc_up{Key::from_column, true};
constexpr Order tc_up{Key::to_column, true};
constexpr Order tc_down{Key::to_column, false};

std::int32_t key_of(const Qx3_Channelled_Line* line, Key key) {
    switch (key) {
    case Key::from_row:
        return line->from_row();
    case Key::to_row:
        return line->to_row();
    case Key::from_column:
        return line->from_column();
    case Key::to_column:
        return line->to_column();
    }
    // Reached only by a value outside the enum; both lines then give 0 and the key decides
    // nothing.
    return 0;
}

// The first key on which the lines differ decides. With fr_down and from rows 2 and 5, x < y is
// true and ascending is false, so the result is 1 and the line from row 5 goes first. Lines equal
// in all keys give 0.
int by_keys(const Qx3_Channelled_Line* a, const Qx3_Channelled_Line* b,
            std::initializer_list<Order> orders) {
    for (const Order& order : orders) {
        const std::int32_t x = key_of(a, order.key);
        const std::int32_t y = key_of(b, order.key);
        if (x != y) {
            return (x < y) == order.ascending ? -1 : 1;
        }
    }
    return 0;
}

// Lines of one kind in one channel: the keys that keep parallel lines from crossing.
int same_kind_order(Number channel, Kind kind, const Qx3_Channelled_Line* a,
                    const Qx3_Channelled_Line* b) {
    switch (channel) {
    // A kind without a rule in its channel gives 0, which leaves such lines unordered among
    // themselves. The caller has already matched the priorities, so for numbers within the tables
    // a and b are both of the given kind.
    case Number::left_outer:
        if (kind == Kind::down_right) {
            return by_keys(a, b, {tr_down});
        }
        if (kind == Kind::up_left || kind == Kind::up || kind == Kind::up_right) {
            // By to column first, so that the order never depends on which line comes first.
            if (a->to_column() == b->to_column()) {
                return by_keys(a, b, {tr_up, fr_up, fc_up});
            }
            return by_keys(a, b, {tc_up, tr_up});
        }
        return 0;
    case Number::left_inner:
        switch (kind) {
        case Kind::right:
            return by_keys(a, b, {fc_up});
        case Kind::down_right:
            // Of two lines from column 1, one leaving row 0 and the other row 2, the one from row
            // 2 comes first; the destination is looked at only when both lines leave the same
            // cell.
            return by_keys(a, b, {fc_up, fr_down, tc_up, tr_down});
        case Kind::down:
        case Kind::down_left:
            return by_keys(a, b, {tc_up, tr_up, fc_up, fr_down});
        case Kind::left:
            return by_keys(a, b, {tc_down});
        case Kind::up_left:
            return by_keys(a, b, {tc_up, tr_up, fr_down, fc_up});
        case Kind::up:
            return by_keys(a, b, {tr_up, tc_up, fr_down});
        case Kind::up_right:
            return by_keys(a, b, {fc_up, fr_up});
        default:
            return 0;
        }
    case Number::right_inner:
        if (kind == Kind::right || kind == Kind::left) {
            return by_keys(a, b, {tc_down});
        }
        if (kind == Kind::down || kind == Kind::down_left) {
            return by_keys(a, b, {tr_up, tc_up, fr_down});
        }
        if (kind == Kind::up_left || kind == Kind::up) {
            return by_keys(a, b, {tc_up, tr_up});
        }
        return 0;
    case Number::right_outer:
        if (kind == Kind::down_right) {
            return by_keys(a, b, {tc_up, tr_down, fr_down});
        }
        if (kind == Kind::down || kind == Kind::down_left) {
            return by_keys(a, b, {tc_up, tr_down});
        }
        return 0;
    case Number::above:
        switch (kind) {
        case Kind::down:
        case Kind::down_left:
            return by_keys(a, b, {tc_up, tr_down, fc_up, fr_down});
        case Kind::left:
            return by_keys(a, b, {tc_up});
        case Kind::up_left:
            return by_keys(a, b, {tc_down, tr_down});
        case Kind::up:
            return by_keys(a, b, {tr_down});
        default:
            return 0;
        }
    case Number::below:
        if (kind == Kind::right) {
            return by_keys(a, b, {tc_up});
        }
        if (kind == Kind::down_right) {
            return by_keys(a, b, {tc_down, tr_up});
        }
        if (kind == Kind::up_right) {
            return by_keys(a, b, {tc_up, tr_up});
        }
        return 0;
    case Number::unplaced_along_first:
        if (kind == Kind::up_left || kind == Kind::up_right) {
            return by_keys(a, b, {tc_up, tr_up});
        }
        if (kind == Kind::up) {
            return by_keys(a, b, {tr_down});
        }
        return 0;
    case Number::unplaced_along_second:
        if (kind == Kind::down_right || kind == Kind::down_left) {
            return by_keys(a, b, {tc_up, tr_down});
        }
        if (kind == Kind::down) {
            return by_keys(a, b, {tr_down});
        }
        if (kind == Kind::left) {
            return by_keys(a, b, {tc_down});
        }
        return 0;
    default:
        return 0;
    }
}

// A number outside the tables gets 19, one more than the largest table entry, so such a line sorts
// behind the others instead of reading past the array.
int priority_of(Number channel, Kind kind) {
    const auto index = static_cast<std::int32_t>(kind);
    return index >= 0 && index < kind_count
               ? priority_table(channel)[static_cast<std::size_t>(index)]
               : kind_count + 1;
}

// An attachment line's kind from the kind of a link between the same cells.
Kind attachment_kind_of(Kind direction) {
    // Link kinds and attachment kinds lie eight numbers apart in the same sequence of directions,
    // so link kind 1 becomes 9 and 8 becomes 16. Same-cell is shared by both and must not be
    // shifted, since 17 + 8 would fall outside the priority tables.
    constexpr std::int32_t attachment_offset = 8;
    return direction == Kind::same_cell
               ? direction
               : static_cast<Kind>(static_cast<std::int32_t>(direction) + attachment_offset);
}

// Orders cells by row, then column, negative numbers first.
std::uint64_t cell_key(std::int32_t row, std::int32_t column) {
    // Flipping the sign bit makes unsigned order agree with signed order: -1 becomes 0x7FFFFFFF
    // and 0 becomes 0x80000000, so -1 sorts first. With the row in the upper half, the cells of
    // one row lie together in the sorted keys, which the obstacle search relies on.
    constexpr std::uint32_t sign = 0x80000000U;
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row) ^ sign) << 32U) |
           (static_cast<std::uint32_t>(column) ^ sign);
}

// The ends may come in either order and do not count themselves: 3 lies between 5 and 1, but 5
// does not. Equal or neighbouring ends have nothing between them.
bool strictly_between(std::int32_t value, std::int32_t a, std::int32_t b) {
    return value > std::min(a, b) && value < std::max(a, b);
}

} // namespace

// The lists take their nodes from the arena, so they and the grid must be emptied before the arena
// is reset, as route_links does.
Qx3_Link_Router::Qx3_Link_Router(Qx3_Router* router) : router_(router) {
    lines_.use_arena(&arena_);
    links_.use_arena(&arena_);
    attachments_.use_arena(&arena_);
    grid_.use_arena(&arena_);
}

// The lines have to leave lines_ through clear_lines before the members are destroyed, because
// their memory belongs to the arena.
Qx3_Link_Router::~Qx3_Link_Router() {
    clear_lines();
}

// Kind priority decides first, and the position keys only split lines of equal priority. In the
// left inner channel, kinds 1 and 2 have priorities 1 and 5, so the line of kind 1 comes first
// wherever the two lines start or end.
int Qx3_Link_Router::compare_lines(Qx3_Channel_Number channel, const Qx3_Channelled_Line* a,
                                   const Qx3_Channelled_Line* b) {
    if (a == nullptr || b == nullptr) {
        return 0;
    }
    const int pa = priority_of(channel, a->kind);
    const int pb = priority_of(channel, b->kind);
    if (pa != pb) {
        return pa < pb ? -1 : 1;
    }
    return same_kind_order(channel, a->kind, a, b);
}

// Every position used for lines goes through this choice, so lines and grid agree on the
// placement. Under a user placement an item without a component counts as standing in cell 0, 0.
void Qx3_Link_Router::position_of(const Qx3_Routable& item, std::int32_t& row,
                                  std::int32_t& column) const {
    if (user_placement_ == 0) {
        row = item.row;
        column = item.column;
        return;
    }
    const Qx3_Linkable* component = item.component();
    row = component == nullptr ? 0 : component->user_row();
    column = component == nullptr ? 0 : component->user_column();
}

// Under a user placement the count is the largest row of any element or referent plus one: rows 0
// and 4 give 5. The search starts at 0, so there is at least one row even without items, and
// negative rows do not add to the count.
int Qx3_Link_Router::row_count() const {
    if (user_placement_ == 0) {
        return router_->row_count();
    }
    std::int32_t largest = 0;
    for (auto* node = router_->layout_elements().head(); node != nullptr; node = node->next) {
        if (node->item->component() != nullptr) {
            largest = std::max(largest, node->item->component()->user_row());
        }
    }
    for (auto* node = router_->routed_referents().head(); node != nullptr; node = node->next) {
        if (node->item->component() != nullptr) {
            largest = std::max(largest, node->item->component()->user_row());
        }
    }
    return largest + 1;
}

// Follows the same rule as row_count: user columns 2 and 6 give 7 columns, and no items give 1.
int Qx3_Link_Router::column_count() const {
    if (user_placement_ == 0) {
        return router_->column_count();
    }
    std::int32_t largest = 0;
    for (auto* node = router_->layout_elements().head(); node != nullptr; node = node->next) {
        if (node->item->component() != nullptr) {
            largest = std::max(largest, node->item->component()->user_column());
        }
    }
    for (auto* node = router_->routed_referents().head(); node != nullptr; node = node->next) {
        if (node->item->component() != nullptr) {
            largest = std::max(largest, node->item->component()->user_column());
        }
    }
    return largest + 1;
}

// The return value says whether the cell is taken, not whether the component is set: in the
// router's placement an item without a component gives 1 and null.
int Qx3_Link_Router::component_at(int row, int column, Qx3_Linkable*& component) const {
    component = nullptr;
    if (user_placement_ == 0) {
        const Qx3_Routable* item = router_->element_at(row, column);
        if (item == nullptr) {
            return 0;
        }
        component = item->component();
        return 1;
    }
    // The walk does not stop at a hit, so when several items share a cell the last one wins, and a
    // referent wins over a layout element.
    int hit = 0;
    auto look = [&](const Qx3_Routable& item) {
        const Qx3_Linkable* placed = item.component();
        if (placed != nullptr && placed->user_row() == row && placed->user_column() == column) {
            component = item.component();
            hit = 1;
        }
    };
    for (auto* node = router_->layout_elements().head(); node != nullptr; node = node->next) {
        look(*node->item);
    }
    for (auto* node = router_->routed_referents().head(); node != nullptr; node = node->next) {
        look(*node->item);
    }
    return hit;
}

// In the router's placement the rows already say which cells hold an item; only a user
// placement needs a set of its own.
void Qx3_Link_Router::index_cells() {
    // Emptied in both modes, so that keys of an earlier user placement do not stay behind after a
    // change of mode.
    cells_.clear();
    if (user_placement_ == 0) {
        return;
    }
    auto note = [this](const Qx3_Routable& item) {
        if (const Qx3_Linkable* placed = item.component()) {
            cells_.push_back(cell_key(placed->user_row(), placed->user_column()));
        }
    };
    for (auto* node = router_->layout_elements().head(); node != nullptr; node = node->next) {
        note(*node->item);
    }
    for (auto* node = router_->routed_referents().head(); node != nullptr; node = node->next) {
        note(*node->item);
    }
    // The obstacle search is a binary search and needs the keys in order. Two items in one cell
    // leave a duplicate key, which does no harm there.
    std::sort(cells_.begin(), cells_.end());
}

// Answers only for lines that run to a higher column with at least one column in between; anything
// else is false. The two end columns are not tested.
bool Qx3_Link_Router::obstacle_between(int row, int column, int to_row, int to_column) const {
    if (column >= to_column || to_column - column <= 1) {
        return false;
    }
    // The row with the larger number is the one a line without a detour runs along: its
    // destination row when the row number rises, its own when it falls. Both (0,0) to (2,3) and
    // (2,0) to (0,3) test row 2, columns 1 and 2.
    const int tested = std::max(row, to_row);
    if (user_placement_ == 0) {
        return router_->rows().has_column_between(tested, column + 1, to_column - 1);
    }
    // However far apart the columns are, only the cells that hold an item are looked at.
    const auto first = std::lower_bound(cells_.begin(), cells_.end(), cell_key(tested, column + 1));
    // The first key at or after the start of the stretch may already belong to a later column or
    // row; it is an obstacle only if it is not past the last column tested.
    return first != cells_.end() && *first <= cell_key(tested, to_column - 1);
}

namespace {

// The origin's serial fills the upper half and the destination's the lower, so the key keeps the
// direction: a link from 3 to 5 and one from 5 to 3 have different keys.
std::uint64_t ends_key(const Qx3_Routed_Link& link) {
    return static_cast<std::uint64_t>(link.from->serial()) << 32U | link.to->serial();
}

} // namespace

// A line answers for a link by id when both their links have one, else by their ends; of the
// lines that answer, the first in list order is the one.
Qx3_Channelled_Link* Qx3_Link_Router::find_channelled_link(const Qx3_Routed_Link& link) const {
    const std::uint32_t id = link.component_id();
    const std::uint64_t ends = ends_key(link);
    // Without an id on the asking link only the ends can decide, and lines with an id answer as
    // well, hence the index that holds both sorts.
    if (id == 0) {
        const Link_Entry* found = links_by_ends_.find(ends);
        return found == nullptr ? nullptr : found->second;
    }
    // With an id there are two candidates: the line of the same id, and a line without an id that
    // has the same ends. The smaller place wins, so an id-less line at place 2 is preferred to the
    // id match at place 6.
    const Link_Entry* best = links_by_id_.find(id);
    if (const Link_Entry* found = idless_links_by_ends_.find(ends);
        found != nullptr && (best == nullptr || found->first < best->first)) {
        best = found;
    }
    return best == nullptr ? nullptr : best->second;
}

// Keyed by the referent's serial alone; gives null for a referent that got no line.
Qx3_Channelled_Attachment*
Qx3_Link_Router::find_channelled_attachment(const Qx3_Routed_Ref& referent) const {
    Qx3_Channelled_Attachment* const* found = attachments_by_serial_.find(referent.serial());
    return found == nullptr ? nullptr : *found;
}

// Must run after the lines are collected and before anything is looked up. The place counts from
// the head of links_, so for a repeated key the entry offered first is the one that stands first
// in the list.
void Qx3_Link_Router::index_lines() {
    std::size_t place = 0;
    for (auto* node = links_.head(); node != nullptr; node = node->next, ++place) {
        Qx3_Channelled_Link* line = node->item;
        const Qx3_Routed_Link& link = *line->routed_link;
        const Link_Entry entry{place, line};
        const std::uint64_t ends = ends_key(link);
        links_by_ends_.insert(ends, entry);
        if (link.component_id() != 0) {
            links_by_id_.insert(link.component_id(), entry);
        } else {
            idless_links_by_ends_.insert(ends, entry);
        }
    }
    for (auto* node = attachments_.head(); node != nullptr; node = node->next) {
        attachments_by_serial_.insert(node->item->routed_referent->serial(), node->item);
    }
}

void Qx3_Link_Router::clear_lines() {
    // The indexes hold plain pointers to the lines and go first, so that no lookup can reach a
    // line whose memory is about to be reused.
    links_by_id_.clear();
    links_by_ends_.clear();
    idless_links_by_ends_.clear();
    attachments_by_serial_.clear();
    links_.clear();
    attachments_.clear();
    // Lines and their channel uses are only ever made in the arena, under route_links, and
    // hold nothing to give back (pointers and lists whose nodes are in the arena too), so the
    // arena takes them as they are: destroying them one by one walked every line and channel
    // use of the last routing once more, all of it out of the cache for a large diagram. The
    // nodes go over to a list that does not own them and are dropped with it.
    W_TList<Qx3_Channelled_Line> left{false};
    left.use_arena(&arena_);
    left.take_all(lines_);
    left.clear();
}

void Qx3_Link_Router::route_links() {
    const Qx_Arena_Scope scope(&arena_);
    clear_lines();
    grid_.clear();
    // Nothing of the last routing is left in the arena.
    arena_.reset();
    // If the grid cannot be built, routing ends here with the line lists and indexes already
    // empty, so the result is no lines and not those of the last run.
    if (!grid_.build(row_count(), column_count())) {
        return;
    }
    // Each step needs the ones before it: choosing channels asks for obstacles and so needs the
    // cell keys, used channels are known only once lines are in them, and tracks are read off the
    // sorted order.
    index_cells();
    collect_lines();
    index_lines();
    assign_channels();
    const std::vector<Qx3_Channel*> channels = grid_.used_channels();
    sort_channels(channels);
    assign_tracks(channels);
}

void Qx3_Link_Router::add_line(Qx3_Channelled_Line* line) {
    // Put in at the front, as in links_ and attachments_, so the lists run in the reverse of the
    // order in which the lines were made.
    lines_.insert_at(line, 0);
}

void Qx3_Link_Router::collect_lines() {
    for (auto* node = router_->layout_elements().head(); node != nullptr; node = node->next) {
        Qx3_Routed_Elmt* element = node->item;
        for (auto* out = element->outgoing_links.head(); out != nullptr; out = out->next) {
            // A line that cannot be allocated is left out and the walk goes on. The referents of
            // the link are still given their lines, since these refer to the routed link and not
            // to its channelled line.
            if (auto* line = new (std::nothrow) Qx3_Channelled_Link(this, out->item)) {
                add_line(line);
                links_.insert_at(line, 0);
            }
            for (auto* ref = out->item->referents.head(); ref != nullptr; ref = ref->next) {
                auto* line =
                    new (std::nothrow) Qx3_Channelled_Attachment(this, ref->item, out->item);
                if (line != nullptr) {
                    add_line(line);
                    attachments_.insert_at(line, 0);
                }
            }
        }
        for (auto* ref = element->referents.head(); ref != nullptr; ref = ref->next) {
            auto* line = new (std::nothrow) Qx3_Channelled_Attachment(this, ref->item, element);
            if (line != nullptr) {
                add_line(line);
                attachments_.insert_at(line, 0);
            }
        }
    }
}

// Enters the line in the channel of the given number in the start square and in the next |span|
// squares, the sign giving the direction. From row 3 with span -2, a channel that runs down covers
// rows 3, 2 and 1. The whole stretch is one use and so gets one track.
void Qx3_Link_Router::use_channel(Qx3_Channelled_Line& line, int row, int column,
                                  Qx3_Channel_Number number, int span) {
    Qx3_Channelled_Grid_Square* start_square = grid_.square_at(row, column);
    if (start_square == nullptr) {
        // A start outside the grid drops the use entirely, while a later square outside it is only
        // skipped.
        return;
    }
    Qx3_Channel* start = start_square->channel(number);
    auto* use = new (std::nothrow) Qx3_Channelled_Line_Info(start, &line, span);
    if (use == nullptr) {
        return;
    }
    line.channel_uses.append(use);
    use->run.append(start);
    // Span 0 also gets a step, but the loop then does not run and the use covers the start square
    // alone.
    const int step = span < 0 ? -1 : 1;
    const bool down = start->runs_down();
    for (int k = 1; k <= std::abs(span); ++k) {
        Qx3_Channelled_Grid_Square* square = down ? grid_.square_at(row + k * step, column)
                                                  : grid_.square_at(row, column + k * step);
        if (square == nullptr) {
            continue;
        }
        Qx3_Channel* channel = square->channel(number);
        // Put in at the front, so the run goes from the far end back to the start: for span 2 it
        // holds the second square, the first, then the start.
        use->run.insert_at(channel, 0);
        grid_.add_line(*channel, &line);
    }
    grid_.add_line(*start, &line);
}

// Gives a link its channels in travel order, from the exit at the origin to the entry at the
// destination. Same-cell lines get none.
void Qx3_Link_Router::assign_link_channels(Qx3_Channelled_Link& line) {
    const int r = line.from_row();
    const int c = line.from_column();
    const int r2 = line.to_row();
    const int c2 = line.to_column();
    switch (line.kind) {
    case Kind::right:
        // With nothing in the way the link is a straight line in its row and needs no channel.
        // With an item between (1,0) and (1,3), it leaves through the right inner channel, passes
        // below columns 0 to 3 of row 1 and enters through the left inner channel of (1,3).
        if (obstacle_between(r, c, r2, c2)) {
            use_channel(line, r, c, Number::right_inner, 0);
            use_channel(line, r, c, Number::below, c2 - c);
            use_channel(line, r2, c2, Number::left_inner, 0);
        }
        return;
    case Kind::down_right:
        if (obstacle_between(r, c, r2, c2)) {
            use_channel(line, r, c, Number::right_outer, 0);
            use_channel(line, r, c, Number::below, c2 - c);
            // Starts at the destination and runs back to the row of the detour: for (0,0) to (2,3)
            // the span is -2, covering rows 2, 1 and 0 of column 3.
            use_channel(line, r2, c2, Number::left_inner, r - r2);
        } else {
            // With the destination row free, one channel beside the origin is enough: for (0,0) to
            // (2,3) it covers rows 0 to 2 of column 0, and the rest runs straight along row 2.
            use_channel(line, r, c, Number::right_outer, r2 - r);
        }
        return;
    case Kind::down:
    case Kind::down_left:
        // For (0,2) to (2,1) the link goes down beside column 2 through rows 0 to 2, then above
        // row 2 over columns 2 and 1, and enters at the left of (2,1). The middle stretch is
        // entered from the destination, hence the span c - c2.
        use_channel(line, r, c, Number::right_inner, r2 - r);
        use_channel(line, r2, c2, Number::above, c - c2);
        use_channel(line, r2, c2, Number::left_inner, 0);
        return;
    case Kind::left:
    case Kind::up_left:
    case Kind::up:
        // For (2,3) to (0,1) the link turns up at its origin, runs above row 2 from column 3 to 1,
        // then goes along the left of column 1 from row 2 to 0.
        use_channel(line, r, c, Number::right_inner, 0);
        use_channel(line, r, c, Number::above, c2 - c);
        use_channel(line, r2, c2, Number::left_inner, r - r2);
        return;
    case Kind::up_right:
        if (obstacle_between(r, c, r2, c2)) {
            use_channel(line, r - 1, c + 1, Number::left_outer, 0);
            use_channel(line, r - 1, c + 1, Number::below, c2 - c);
            use_channel(line, r2, c2, Number::left_outer, r - r2);
        } else {
            // The link follows its own row, which was found free, up to the destination's column
            // and changes rows there: (3,1) to (1,2) uses rows 3, 2 and 1 at the left of column 2.
            use_channel(line, r, c2, Number::left_outer, r2 - r);
        }
        return;
    default:
        return;
    }
}

// An attachment gets at most one channel, a stretch from the referent's column to the column of
// the joined point. Attachments straight up or down, or within one cell, get none.
void Qx3_Link_Router::assign_attachment_channels(Qx3_Channelled_Attachment& line) {
    const int r = line.from_row();
    const int c = line.from_column();
    const int c2 = line.to_column();
    const Kind kind = line.kind;
    // Both tests compare kind numbers, so they depend on the order of the enum. attachment_left
    // closes one range and opens the other, so such a line both leaves and arrives at the top.
    line.exits_top = kind >= Kind::attachment_left && kind <= Kind::attachment_up_right ? 1 : 0;
    line.enters_top =
        (kind >= Kind::attachment_down_right && kind <= Kind::attachment_left) ? 1 : 0;
    switch (kind) {
    case Kind::attachment_right:
        use_channel(line, r, c, Number::unplaced_along_second, c2 - c);
        return;
    case Kind::attachment_down_right:
        // The channel is taken from the neighbouring row, one down here and one up for
        // attachment_up_left, so the stretch lies between the referent's row and the next one.
        use_channel(line, r + 1, c, Number::above, c2 - c);
        return;
    case Kind::attachment_down_left:
        use_channel(line, r, c, Number::below, c2 - c);
        return;
    case Kind::attachment_left:
    case Kind::attachment_up_right:
        use_channel(line, r, c, Number::above, c2 - c);
        return;
    case Kind::attachment_up_left:
        use_channel(line, r - 1, c, Number::below, c2 - c);
        return;
    default:
        return;
    }
}

void Qx3_Link_Router::assign_channels() {
    for (auto* node = links_.head(); node != nullptr; node = node->next) {
        assign_link_channels(*node->item);
    }
    for (auto* node = attachments_.head(); node != nullptr; node = node->next) {
        assign_attachment_channels(*node->item);
    }
}

void Qx3_Link_Router::sort_channels(const std::vector<Qx3_Channel*>& channels) {
    // One range stack and one array serve every channel; channels of fewer than two lines
    // have nothing to order.
    W_TStack<int> stack(5000, 2500);
    std::vector<Qx3_Channelled_Line*> items;
    for (Qx3_Channel* channel : channels) {
        const int n = channel->lines.count();
        if (n < 2) {
            continue;
        }
        items.clear();
        for (auto* node = channel->lines.head(); node != nullptr; node = node->next) {
            items.push_back(node->item);
        }
        const Number number = channel->number;
        qx_quicksort(
            items.data(), n,
            [number](int& result, const Qx3_Channelled_Line* a, const Qx3_Channelled_Line* b) {
                result = compare_lines(number, a, b);
            },
            stack);
        // Only the items are exchanged; the nodes stay in place, so the list keeps its length and
        // needs no new nodes from the arena.
        auto* node = channel->lines.head();
        for (Qx3_Channelled_Line* line : items) {
            node->item = line;
            node = node->next;
        }
    }
}

// Pass 1 raises every use to the largest first position its line has in any channel of the
// use's run. It goes channel by channel instead of line by line, so that a position is read
// off the walk instead of searched for: the maximum is the same in either order.
void Qx3_Link_Router::assign_tracks(const std::vector<Qx3_Channel*>& channels) {
    for (const Qx3_Channel* channel : channels) {
        int position = 0;
        for (auto* node = channel->lines.head(); node != nullptr; node = node->next, ++position) {
            Qx3_Channelled_Line* line = node->item;
            // A line can stand in a channel more than once, and only its first position counts.
            // Remembering just the last channel is enough, because each channel is walked to its
            // end before the next.
            if (line->seen_in == channel) {
                continue;
            }
            line->seen_in = channel;
            for (auto* use = line->channel_uses.head(); use != nullptr; use = use->next) {
                if (use->item->covers(*channel)) {
                    // A use has one track for its whole run, so it must suit the channel where the
                    // line stands furthest back: positions 0 and 2 in two channels raise it to at
                    // least 2.
                    use->item->track = std::max(use->item->track, position);
                }
            }
        }
    }
    // Pass 2 makes the tracks rise strictly along each channel: 0, 0, 3 becomes 0, 1, 3. Gaps are
    // kept. Since a track belongs to the whole use, raising it here moves the line in the other
    // channels of its run too, and channels walked later start from the raised value.
    for (const Qx3_Channel* channel : channels) {
        int previous = -1;
        for (auto* node = channel->lines.head(); node != nullptr; node = node->next) {
            Qx3_Channelled_Line_Info* covering = node->item->channel_uses.find_first_if(
                [channel](const Qx3_Channelled_Line_Info* use) { return use->covers(*channel); });
            if (covering == nullptr) {
                continue;
            }
            if (covering->track <= previous) {
                covering->track = previous + 1;
            }
            previous = covering->track;
        }
    }
}

// The position is fixed when the line is made, so the placement mode must be settled before
// routing starts.
Qx3_Channelled_Link::Qx3_Channelled_Link(Qx3_Link_Router* router, Qx3_Routed_Link* link)
    : Qx3_Channelled_Line(router), routed_link(link) {
    std::int32_t from_row = 0;
    std::int32_t from_column = 0;
    std::int32_t to_row = 0;
    std::int32_t to_column = 0;
    router->position_of(*link->from, from_row, from_column);
    router->position_of(*link->to, to_row, to_column);
    set_ends(from_row, from_column, to_row, to_column);
    kind = kind_of(from_row, from_column, to_row, to_column);
}

// The line runs from the referent to the element, and its direction is therefore seen from the
// referent.
Qx3_Channelled_Attachment::Qx3_Channelled_Attachment(Qx3_Link_Router* router,
                                                     Qx3_Routed_Ref* referent,
                                                     Qx3_Routed_Elmt* element)
    : Qx3_Channelled_Line(router), routed_referent(referent), attached_element(element) {
    std::int32_t from_row = 0;
    std::int32_t from_column = 0;
    std::int32_t to_row = 0;
    std::int32_t to_column = 0;
    router->position_of(*referent, from_row, from_column);
    router->position_of(*element, to_row, to_column);
    set_ends(from_row, from_column, to_row, to_column);
    kind = attachment_kind_of(kind_of(from_row, from_column, to_row, to_column));
}

Qx3_Channelled_Attachment::Qx3_Channelled_Attachment(Qx3_Link_Router* router,
                                                     Qx3_Routed_Ref* referent,
                                                     Qx3_Routed_Link* link)
    : Qx3_Channelled_Line(router), routed_referent(referent), attached_link(link) {
    // Sets the four end fields that the next statement reads, so it has to come first.
    locate_link_point();
    kind = attachment_kind_of(kind_of(from_row_, from_column_, to_row_, to_column_));
}

// A referent over the span of its link joins it straight above or below itself; any other
// joins it halfway.
void Qx3_Channelled_Attachment::locate_link_point() {
    std::int32_t row = 0;
    std::int32_t column = 0;
    link_router->position_of(*routed_referent, row, column);
    std::int32_t start_row = 0;
    std::int32_t start_column = 0;
    std::int32_t end_row = 0;
    std::int32_t end_column = 0;
    const Qx3_Routed_Elmt* from = attached_link->from;
    const Qx3_Routed_Elmt* to = attached_link->to;
    link_router->position_of(*from, start_row, start_column);
    link_router->position_of(*to, end_row, end_column);
    // Links that leave the same origin share its row, so with two or more of them the point is put
    // in the destination's row, which can tell them apart.
    const std::int32_t point_row = from->outgoing_links.count() >= 2 ? end_row : start_row;
    // The division drops the fraction, so the point leans towards the origin: columns 1 to 4 give
    // 2, and 4 to 1 give 3.
    std::int32_t point_column = start_column + (end_column - start_column) / 2;
    if (point_column != column) {
        const Qx3_Diagram* diagram = link_router->router()->diagram();
        if (is_element<Qx3_OSTN>(diagram)) {
            if (strictly_between(column, from->column, to->column)) {
                point_column = column;
            }
        } else if (link_router->user_placement() &&
                   strictly_between(column, start_column, end_column)) {
            // With a link over columns 1 to 6 the halfway column is 3, but a referent in column 5
            // moves the point to 5 and the attachment runs straight. For such diagrams this
            // happens only under a user placement; in the router's placement the halfway column
            // stands.
            point_column = column;
        }
    }
    set_ends(row, column, point_row, point_column);
}
