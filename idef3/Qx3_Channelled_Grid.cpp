/*
 * Keeps the squares and channels that link routing draws its lines through, making each square on
 * first request. build only sets the size, so before it square_at answers null for every cell.
 * square_at finds a square through the key table or takes the next free slot of the chunks.
 * add_line notes a channel when it receives its first line, and clear and used_channels work from
 * those notes instead of scanning the grid. The remaining code tells which channels a line use
 * covers and which way a line runs.
 */
#include "idef3/Qx3_Channelled_Grid.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <new>
#include <utility>

// Numbers start at 1. A number of 0 wraps to the largest size_t, which the range test in channel()
// then rejects.
std::size_t Qx3_Channel::index_of(Qx3_Channel_Number number) {
    return static_cast<std::size_t>(number) - 1;
}

std::int32_t Qx3_Channel::row() const {
    return square == nullptr ? -1 : square->row;
}

std::int32_t Qx3_Channel::column() const {
    return square == nullptr ? -1 : square->column;
}

// The reverse of index_of: slot 0 gets number 1 and slot 7 number 8. The back pointer stays right
// because squares cannot be copied.
Qx3_Channelled_Grid_Square::Qx3_Channelled_Grid_Square() {
    for (std::size_t i = 0; i < channels.size(); ++i) {
        channels[i].square = this;
        channels[i].number = static_cast<Qx3_Channel_Number>(i + 1);
    }
}

Qx3_Channel* Qx3_Channelled_Grid_Square::channel(Qx3_Channel_Number number) {
    const std::size_t index = Qx3_Channel::index_of(number);
    assert(index < channels.size() && "channels are numbered 1 to 8");
    // Still needed where assert is compiled out, to keep a bad number from indexing past the
    // array.
    if (index >= channels.size()) {
        return nullptr;
    }
    return &channels[index];
}

Qx3_Channelled_Grid::~Qx3_Channelled_Grid() = default;

bool Qx3_Channelled_Grid::build(int rows, int columns) {
    // Clearing first means a build with a zero or negative size leaves an empty grid, not the
    // previous one.
    clear();
    if (rows <= 0 || columns <= 0) {
        return true;
    }
    rows_ = rows;
    columns_ = columns;
    return true;
}

void Qx3_Channelled_Grid::clear() {
    // Channels must be emptied before used_ returns to 0: the chunks are kept, and make_square
    // resets only the row and column of a slot it hands out again.
    for (Qx3_Channel* channel : used_channels_) {
        channel->lines.clear();
    }
    used_channels_.clear();
    made_.clear();
    used_ = 0;
    rows_ = 0;
    columns_ = 0;
}

// With 5 columns, row 2 and column 3 give 2 * 5 + 3 + 1 = 14. Widening before the multiplication
// keeps large grids from overflowing int.
std::uint64_t Qx3_Channelled_Grid::cell_key(int row, int column) const {
    return static_cast<std::uint64_t>(row) * static_cast<std::uint64_t>(columns_) +
           static_cast<std::uint64_t>(column) + 1;
}

Qx3_Channelled_Grid_Square* Qx3_Channelled_Grid::make_square(int row, int column) const {
    // True when every slot is taken, such as 64 used with one chunk. After a clear the kept chunks
    // are filled again before a new one is allocated.
    if (used_ == chunks_.size() * chunk_size) {
        std::unique_ptr<Qx3_Channelled_Grid_Square[]> chunk(
            new (std::nothrow) Qx3_Channelled_Grid_Square[chunk_size]);
        if (!chunk) {
            return nullptr;
        }
        try {
            chunks_.push_back(std::move(chunk));
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    // Slot 70 is chunk 1, place 6. Growing chunks_ moves only the owning pointers, so squares
    // handed out earlier keep their address.
    Qx3_Channelled_Grid_Square* square = &chunks_[used_ / chunk_size][used_ % chunk_size];
    square->row = row;
    square->column = column;
    ++used_;
    return square;
}

Qx3_Channelled_Grid_Square* Qx3_Channelled_Grid::square_at(int row, int column) const {
    // Also keeps negative indices out of cell_key, where the cast to unsigned would make them
    // huge.
    if (row < 0 || column < 0 || row >= rows_ || column >= columns_) {
        return nullptr;
    }
    const std::uint64_t cell = cell_key(row, column);
    if (Qx3_Channelled_Grid_Square* const* made = made_.find(cell)) {
        return *made;
    }
    Qx3_Channelled_Grid_Square* square = make_square(row, column);
    if (square == nullptr) {
        return nullptr;
    }
    if (made_.insert(cell, square) == nullptr) {
        // Not findable again: give the slot back (it is the last one made).
        --used_;
        return nullptr;
    }
    return square;
}

void Qx3_Channelled_Grid::add_line(Qx3_Channel& channel, Qx3_Channelled_Line* line) {
    // An empty list marks the channel's first line since the clear, so each channel is noted once.
    // Noting comes before appending: if it fails the line is left out, because clear would not
    // empty a channel it does not know of. The arena is set while the list has no nodes.
    if (channel.lines.count() == 0) {
        try {
            used_channels_.push_back(&channel);
        } catch (const std::bad_alloc&) {
            return;
        }
        channel.lines.use_arena(arena_);
    }
    channel.lines.append(line);
}

// By row, column and number. The keys are cell numbers, so a radix sort orders them in time
// linear in their count; a comparison sort went out to every channel's square. The key's bits
// are split evenly over as few passes as digits of at most 11 bits allow, so that a larger
// grid needs no more passes over the channels than a small one (two up to four million keys).
std::vector<Qx3_Channel*> Qx3_Channelled_Grid::used_channels() const {
    using Keyed = std::pair<std::uint64_t, Qx3_Channel*>;
    std::vector<Keyed> keyed;
    keyed.reserve(used_channels_.size());
    std::uint64_t largest = 0;
    for (Qx3_Channel* channel : used_channels_) {
        // The channel index fills the lowest three bits, so cell key 14 with channel number 3
        // gives 14 * 8 + 2 = 114, and channels of one cell stay together.
        const std::uint64_t key =
            cell_key(channel->square->row, channel->square->column) * Qx3_Channel::count +
            Qx3_Channel::index_of(channel->number);
        largest = std::max(largest, key);
        keyed.emplace_back(key, channel);
    }
    constexpr unsigned widest_digit = 11;
    const auto bits = static_cast<unsigned>(std::bit_width(largest));
    // A largest key of 12 bits takes two passes of 6 bits, and one of 23 bits takes three of 8.
    // With no channels there are no passes, and the next line avoids dividing by zero.
    const unsigned passes = (bits + widest_digit - 1) / widest_digit;
    const unsigned digit = passes == 0 ? 0 : (bits + passes - 1) / passes;
    const std::uint64_t mask = (std::uint64_t{1} << digit) - 1;
    std::vector<std::size_t> start((std::size_t{1} << digit) + 1);
    std::vector<Keyed> sorted(keyed.size());
    for (unsigned pass = 0; pass < passes; ++pass) {
        const unsigned shift = pass * digit;
        std::fill(start.begin(), start.end(), 0);
        for (const Keyed& entry : keyed) {
            // Counting one slot up makes the running sums below give each digit's first position.
            // Digits 2, 0, 2 count to 0, 1, 0, 2 and sum to 0, 1, 1, 3, so digit 0 goes to place 0
            // and the two 2s to places 1 and 2.
            ++start[((entry.first >> shift) & mask) + 1];
        }
        for (std::size_t i = 1; i < start.size(); ++i) {
            start[i] += start[i - 1];
        }
        // Entries are taken in their present order, so equal digits keep the order of earlier
        // passes; sorting from the lowest digit up depends on that.
        for (const Keyed& entry : keyed) {
            sorted[start[(entry.first >> shift) & mask]++] = entry;
        }
        // Leaves the newest order in keyed, whether the number of passes is odd or even.
        keyed.swap(sorted);
    }
    std::vector<Qx3_Channel*> channels;
    channels.reserve(keyed.size());
    for (const Keyed& entry : keyed) {
        channels.push_back(entry.second);
    }
    return channels;
}

std::vector<Qx3_Channelled_Grid_Square*> Qx3_Channelled_Grid::used_squares() const {
    std::vector<Qx3_Channelled_Grid_Square*> squares;
    squares.reserve(used_);
    for (std::size_t i = 0; i < used_; ++i) {
        squares.push_back(&chunks_[i / chunk_size][i % chunk_size]);
    }
    // Slots follow the order of request, not of position. No two squares share a cell, so ties
    // cannot occur.
    std::sort(squares.begin(), squares.end(),
              [](const Qx3_Channelled_Grid_Square* a, const Qx3_Channelled_Grid_Square* b) {
                  return a->row != b->row ? a->row < b->row : a->column < b->column;
              });
    return squares;
}

bool Qx3_Channelled_Line_Info::covers(const Qx3_Channel& other) const {
    if (other.number != channel->number) {
        return false;
    }
    // The span is signed and includes the start: from row 5, a span of -2 covers rows 3 to 5.
    const std::int32_t lo = std::min(0, span);
    const std::int32_t hi = std::max(0, span);
    if (channel->runs_down()) {
        const std::int32_t step = other.row() - channel->row();
        return other.column() == channel->column() && step >= lo && step <= hi;
    }
    const std::int32_t step = other.column() - channel->column();
    return other.row() == channel->row() && step >= lo && step <= hi;
}

// Rows grow downwards, so a line from row 2, column 4 to row 3, column 1 is down_left. Attachment
// kinds are not returned here.
Qx3_Line_Kind Qx3_Channelled_Line::kind_of(int from_row, int from_column, int to_row,
                                           int to_column) {
    if (from_row < to_row) {
        return from_column < to_column    ? Qx3_Line_Kind::down_right
               : from_column == to_column ? Qx3_Line_Kind::down
                                          : Qx3_Line_Kind::down_left;
    }
    if (from_row == to_row) {
        return from_column < to_column    ? Qx3_Line_Kind::right
               : from_column == to_column ? Qx3_Line_Kind::same_cell
                                          : Qx3_Line_Kind::left;
    }
    return from_column < to_column    ? Qx3_Line_Kind::up_right
           : from_column == to_column ? Qx3_Line_Kind::up
                                      : Qx3_Line_Kind::up_left;
}

// Stores the coordinates only; kind keeps its value and has to be set separately.
void Qx3_Channelled_Line::set_ends(std::int32_t from_row, std::int32_t from_column,
                                   std::int32_t to_row, std::int32_t to_column) {
    from_row_ = from_row;
    from_column_ = from_column;
    to_row_ = to_row;
    to_column_ = to_column;
}
