#pragma once

#include "idef3/Qx3_Routing_Item.h"
#include "model/Qx_Key_Table.h"
#include "model/W_TList.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class Qx3_Channelled_Grid_Square;
class Qx3_Channelled_Line;
class Qx3_Link_Router;

// Where a routing channel runs beside its grid cell's box. The number is the channel's own
// (1 to 8, in this order); it also orders the channels of one cell.
enum class Qx3_Channel_Number : std::uint32_t {
    left_outer = 1,  // down, left of the box, further out
    left_inner = 2,  // down, left of the box
    right_inner = 3, // down, right of the box
    right_outer = 4, // down, right of the box, further out
    above = 5,       // along, above the box
    below = 6,       // along, below the box
    // Along too, but with no place in the drawing: only attachment lines use them.
    unplaced_along_first = 7,
    unplaced_along_second = 8,
};

// The channels left of and right of a box carry lines from row to row; the others from column
// to column.
constexpr bool channel_runs_down(Qx3_Channel_Number number) {
    return number <= Qx3_Channel_Number::right_outer;
}

// A routing channel beside one grid cell.
class Qx3_Channel {
public:
    static constexpr int count = 8;

    Qx3_Channel() = default;
    Qx3_Channel(const Qx3_Channel&) = delete;
    Qx3_Channel& operator=(const Qx3_Channel&) = delete;

    // The channel's place in its square's array of channels.
    static std::size_t index_of(Qx3_Channel_Number number);

    std::int32_t row() const;
    std::int32_t column() const;
    bool runs_down() const { return channel_runs_down(number); }

    W_TList<Qx3_Channelled_Line> lines{false};
    Qx3_Channelled_Grid_Square* square = nullptr;
    // Set by the square for each of its channels.
    Qx3_Channel_Number number = Qx3_Channel_Number::left_outer;
};

class Qx3_Channelled_Grid_Square {
public:
    Qx3_Channelled_Grid_Square();
    Qx3_Channelled_Grid_Square(const Qx3_Channelled_Grid_Square&) = delete;
    Qx3_Channelled_Grid_Square& operator=(const Qx3_Channelled_Grid_Square&) = delete;

    // The channel of that number; null for a number no enumerator names (a programmer's error,
    // asserted).
    Qx3_Channel* channel(Qx3_Channel_Number number);

    std::array<Qx3_Channel, Qx3_Channel::count> channels;
    std::int32_t row = 0;
    std::int32_t column = 0;
};

// One square per layout cell, rebuilt by every link routing. A square is made the first time it
// is asked for: most cells of a large layout carry no line, and an untouched square is the same
// as an empty one. Squares keep their address until the grid is cleared.
class Qx3_Channelled_Grid {
public:
    // Every channel band has room for two tracks; the display spaces rows and columns by it.
    static constexpr int tracks_per_band = 2;

    Qx3_Channelled_Grid() = default;
    Qx3_Channelled_Grid(const Qx3_Channelled_Grid&) = delete;
    Qx3_Channelled_Grid& operator=(const Qx3_Channelled_Grid&) = delete;
    ~Qx3_Channelled_Grid();

    // A grid of rows x columns cells (none when either is not positive). Nothing is allocated
    // here, so it answers true; a square that cannot be had later is answered as null by
    // square_at and its channel use is left out.
    [[nodiscard]] bool build(int rows, int columns);
    void clear();
    // The square of the cell, or null when either index is outside the grid or the square
    // cannot be had.
    Qx3_Channelled_Grid_Square* square_at(int row, int column) const;
    int row_count() const { return rows_; }
    int column_count() const { return columns_; }
    static int column_channel_count() { return tracks_per_band; }
    static int row_channel_count() { return tracks_per_band; }
    // The squares asked for so far, by row and then column (every other square is empty).
    std::vector<Qx3_Channelled_Grid_Square*> used_squares() const;
    // Channels take their list nodes from arena; clear() empties them before the arena may be
    // reset.
    void use_arena(Qx_Arena* arena) { arena_ = arena; }
    // Puts a line in a channel of one of the grid's squares.
    void add_line(Qx3_Channel& channel, Qx3_Channelled_Line* line);
    // The channels that hold lines, by row, column and number (every other channel is empty).
    std::vector<Qx3_Channel*> used_channels() const;

private:
    static constexpr std::size_t chunk_size = 64;

    Qx3_Channelled_Grid_Square* make_square(int row, int column) const;

    int rows_ = 0;
    int columns_ = 0;
    std::uint64_t cell_key(int row, int column) const;

    // Squares by cell (row * columns + column + 1), filled as they are asked for.
    mutable Qx_Key_Table<std::uint64_t, Qx3_Channelled_Grid_Square*> made_;
    // The channels given a line since the last clear, in the order of their first line.
    std::vector<Qx3_Channel*> used_channels_;
    // Storage of the squares in chunks, kept from one routing to the next; the first used_
    // slots hold this routing's squares.
    mutable std::vector<std::unique_ptr<Qx3_Channelled_Grid_Square[]>> chunks_;
    mutable std::size_t used_ = 0;
    Qx_Arena* arena_ = nullptr;
};

// One use of a channel by a line: where it starts (the only channel the display bends in),
// the channels it covers (start first in, every further one at the head) and its track.
class Qx3_Channelled_Line_Info : public Qx3_Routing_Item {
public:
    Qx3_Channelled_Line_Info(Qx3_Channel* start, Qx3_Channelled_Line* owner, int span_steps)
        : channel(start), line(owner), span(span_steps) {
        run.use_arena(Qx_Arena::current());
    }

    // True when channel is one the use covers (the same number on the use's walk).
    bool covers(const Qx3_Channel& other) const;

    Qx3_Channel* channel;
    Qx3_Channelled_Line* line;
    W_TList<Qx3_Channel> run{false};
    std::int32_t track = 0;
    std::int32_t span;
};

// The shape of a line, by where its far end lies from its near end: links 1 to 8, attachment
// lines (from a referent to what it is attached to) the same 8 higher, and one kind for a line
// that stays in its cell. The numbers index the link router's priority tables.
enum class Qx3_Line_Kind : std::int32_t {
    none = 0, // not placed yet
    right = 1,
    down_right = 2,
    down = 3,
    down_left = 4,
    left = 5,
    up_left = 6,
    up = 7,
    up_right = 8,
    attachment_right = 9,
    attachment_down_right = 10,
    attachment_down = 11,
    attachment_down_left = 12,
    attachment_left = 13,
    attachment_up_left = 14,
    attachment_up = 15,
    attachment_up_right = 16,
    same_cell = 17,
};

// A line through the grid from one cell to another: a link or an attachment. The four
// coordinates are fixed when the line is made, in the link router's mode at that time.
class Qx3_Channelled_Line : public Qx3_Routing_Item {
public:
    // The kind of a link from the one cell to the other (attachments add their own offset).
    static Qx3_Line_Kind kind_of(int from_row, int from_column, int to_row, int to_column);

    explicit Qx3_Channelled_Line(Qx3_Link_Router* router) : link_router(router) {
        channel_uses.use_arena(Qx_Arena::current());
    }
    Qx3_Channelled_Line(const Qx3_Channelled_Line&) = delete;
    Qx3_Channelled_Line& operator=(const Qx3_Channelled_Line&) = delete;
    virtual ~Qx3_Channelled_Line() = default;

    virtual std::int32_t from_row() const { return from_row_; }
    virtual std::int32_t to_row() const { return to_row_; }
    virtual std::int32_t from_column() const { return from_column_; }
    virtual std::int32_t to_column() const { return to_column_; }
    virtual bool is_attachment() const = 0;

    Qx3_Link_Router* link_router;
    W_TList<Qx3_Channelled_Line_Info> channel_uses{true};
    Qx3_Line_Kind kind = Qx3_Line_Kind::none;
    // The channel whose lines the track assignment last found this line in (a line can stand
    // twice in one channel; only its first position counts).
    const Qx3_Channel* seen_in = nullptr;

protected:
    void set_ends(std::int32_t from_row, std::int32_t from_column, std::int32_t to_row,
                  std::int32_t to_column);

    std::int32_t from_row_ = 0;
    std::int32_t from_column_ = 0;
    std::int32_t to_row_ = 0;
    std::int32_t to_column_ = 0;
};
