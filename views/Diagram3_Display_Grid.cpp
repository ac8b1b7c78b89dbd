/*
 * Turns a routed diagram's cells into coordinates and answers position queries from them.
 * layout_grid drives it in a fixed order: waiting boxes get their places, the standard box is
 * measured, rows and columns are sized, and then positions are summed from the margins. The sizing
 * and summing steps fill shared vectors of sizes, starts and channel bands, which the queries read
 * afterwards. Margins, gaps, channel spacing, text metrics and resolutions must therefore be set
 * before a layout, and positions are meaningful only after one. Indices outside the grid get
 * fallback answers instead of failing.
 */
#include "views/Diagram3_Display.h"

#include "idef3/Qx3_Channelled_Grid.h"
#include "idef3/Qx3_Link_Router.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Project.h"
#include "options/UI3_Diagram_Options.h"
#include "views/UI3_Box.h"
#include "views/UI3_Junction.h"

#include <algorithm>

// The grid of a layout: row and column sizes from the boxes' preferred sizes, then the
// channel bands and the box areas from the margins on. Coordinates are summed in 64 bits and
// clamped, so a layout too large for the device never wraps.

namespace {

// Tracks per band; the link router gives every band two.
constexpr int kChannelsPerBand = 2;
// The sample a standard box is measured from: a junction's glyph over its number.
constexpr const char* kBoxSample = "&\r\nJ10";
constexpr float kAspectFactor = 0.78F;
constexpr float kBoxGrowth = 1.5F;

// The negative test comes first because the cast would turn -1 into a huge index.
bool in_range(int index, const std::vector<int>& values) {
    return index >= 0 && static_cast<std::size_t>(index) < values.size();
}

} // namespace

// Transposing swaps the router's axes: a routing of 3 rows and 5 columns is shown as 5 rows and 3
// columns. The count is asked of the router each time, so it can differ from the vectors of the
// last layout.
int Diagram3_Display::row_count() const {
    return transposed_ ? link_router_.column_count() : link_router_.row_count();
}

int Diagram3_Display::column_count() const {
    return transposed_ ? link_router_.row_count() : link_router_.column_count();
}

// Negative sums become the upper limit too, not 0. The overflow flag is mutable so that const
// queries such as diagram_width can raise it; nothing here lowers it again.
int Diagram3_Display::clamp(std::int64_t value) const {
    if (value < 0 || value > coordinate_limit) {
        overflow_ = true;
        return coordinate_limit;
    }
    return static_cast<int>(value);
}

// Needs char_width and line_height already read. The aspect is corrected before both sides grow by
// the same factor, so the growth keeps the proportion apart from rounding.
void Diagram3_Display::standard_box_size(int& width, int& height) {
    gdi::Rect rect{0, 0, 1, 1};
    measure_text(kBoxSample, rect, UI3_Named_Drawable::measure_format, nullptr);
    width = rect.right + 4 * char_width;
    height = rect.bottom + quarter(line_height);
    limit_aspect(width, height);
    width = static_cast<int>(static_cast<float>(width) * kBoxGrowth);
    height = static_cast<int>(static_cast<float>(height) * kBoxGrowth);
}

// Only enlarges, and at most one side, so measured text still fits. At equal resolutions a 50 by
// 100 box becomes 78 by 100, and a 100 by 50 box becomes 100 by 78. Unknown resolutions leave the
// size alone, which also avoids dividing by zero.
void Diagram3_Display::limit_aspect(int& width, int& height) const {
    if (dpi_x <= 0 || dpi_y <= 0) {
        return;
    }
    // The resolutions' ratios are taken in whole numbers (0 for the smaller over the larger).
    const int across_per_down = dpi_x / dpi_y;
    const int down_per_across = dpi_y / dpi_x;
    // With dpi_x twice dpi_y the ratios are 2 and 0: the width must reach 1.56 times the height,
    // while the height has no minimum.
    const float f =
        static_cast<float>(across_per_down) * kAspectFactor * static_cast<float>(height);
    if (static_cast<float>(width) < f) {
        width = static_cast<int>(f);
        return;
    }
    const float g = static_cast<float>(down_per_across) * kAspectFactor * static_cast<float>(width);
    if (static_cast<float>(height) < g) {
        height = static_cast<int>(g);
    }
}

void Diagram3_Display::layout_grid() {
    if (options_.presentation_mode) {
        place_unplaced();
    }
    // Must precede size_grid, which uses the standard size as the minimum for each cell.
    standard_box_size(box_width, box_height);
    size_grid();
    position_grid();
}

void Diagram3_Display::place_unplaced() {
    // Read once before the loop, so the whole queue lands in the same row, one past the present
    // last index.
    const int new_row = row_count();
    int n = 0;
    // Drained from the head: the drawable queued last goes first.
    for (auto it = unplaced_.rbegin(); it != unplaced_.rend(); ++it, ++n) {
        Qx3_Linkable* element = (*it)->component();
        if (element == nullptr) {
            // The loop still advances n here, so a box without a component leaves its column
            // number unused.
            continue;
        }
        element->set_user_place(new_row, n);
    }
    unplaced_.clear();
}

void Diagram3_Display::size_grid() {
    // A negative count would become an enormous vector size after the cast.
    const int rows = std::max(row_count(), 0);
    const int columns = std::max(column_count(), 0);
    row_heights_.assign(static_cast<std::size_t>(rows), 0);
    column_widths_.assign(static_cast<std::size_t>(columns), 0);
    // The smallest cell a grid uses. With a gap of 10, a standard width of 100 and a spacing of 5
    // it is 130.
    const int default_width = 2 * column_gap + box_width + 2 * channel_spacing;
    const int default_height = 2 * row_gap + box_height + channel_spacing;
    int widest = default_width;
    int tallest = default_height;
    auto size_cell = [&](UI3_Box& box) {
        int w = 0;
        int h = 0;
        box.preferred_size(w, h);
        w = std::max(w, box_width) + 2 * column_gap;
        h = std::max(h, box_height) + 2 * row_gap;
        const int c = box.grid_column();
        const int r = box.grid_row();
        if (in_range(c, column_widths_)) {
            column_widths_[static_cast<std::size_t>(c)] =
                std::max(column_widths_[static_cast<std::size_t>(c)], w);
        }
        if (in_range(r, row_heights_)) {
            row_heights_[static_cast<std::size_t>(r)] =
                std::max(row_heights_[static_cast<std::size_t>(r)], h);
        }
        // Taken even when the box's cell lies outside the grid, so such a box still widens a
        // uniform grid.
        widest = std::max(widest, w);
        tallest = std::max(tallest, h);
    };
    for (UI3_Box* box : boxes_) {
        size_cell(*box);
    }
    for (UI3_Attached_Ref* referent : attached_refs_) {
        size_cell(*referent);
    }
    // With custom display each row and column keeps its own size, raised to the default; otherwise
    // they share the largest one. An empty row thus still gets the default height.
    if (options_.custom_display) {
        for (int& h : row_heights_) {
            h = std::max(h, default_height);
        }
        for (int& w : column_widths_) {
            w = std::max(w, default_width);
        }
        return;
    }
    std::fill(row_heights_.begin(), row_heights_.end(), tallest);
    std::fill(column_widths_.begin(), column_widths_.end(), widest);
}

// With a margin of 20, a spacing of 5 and a width of 130, the first column's bands start at 20,
// 30, 170 and 180, its box area spans 40 to 170, and the next column begins at 190.
void Diagram3_Display::position_grid() {
    const std::int64_t band = std::int64_t{kChannelsPerBand} * channel_spacing;
    const std::size_t columns = column_widths_.size();
    const std::size_t rows = row_heights_.size();
    for (auto& b : column_bands_) {
        b.assign(columns, 0);
    }
    for (auto& b : row_bands_) {
        b.assign(rows, 0);
    }
    column_lefts_.assign(columns, 0);
    row_tops_.assign(rows, 0);

    std::int64_t x = margin_x;
    for (std::size_t c = 0; c < columns; ++c) {
        column_bands_[0][c] = clamp(x);
        x += band;
        column_bands_[1][c] = clamp(x);
        x += band + column_widths_[c];
        column_bands_[2][c] = clamp(x);
        x += band;
        column_bands_[3][c] = clamp(x);
        x += band;
    }
    std::int64_t y = margin_y;
    for (std::size_t r = 0; r < rows; ++r) {
        row_bands_[0][r] = clamp(y);
        y += band + row_heights_[r];
        row_bands_[1][r] = clamp(y);
        y += band;
    }
    for (std::size_t c = 0; c < columns; ++c) {
        // The box area ends where the third band starts, so its left edge is found by stepping
        // back from there. The band is already clamped, so an overflowing column is placed back
        // from the limit.
        column_lefts_[c] = clamp(std::int64_t{column_bands_[2][c]} - column_widths_[c]);
    }
    for (std::size_t r = 0; r < rows; ++r) {
        row_tops_[r] = clamp(std::int64_t{row_bands_[1][r]} - row_heights_[r]);
    }
}

// --- grid queries --------------------------------------------------------------------------

int Diagram3_Display::column_left(int c) const {
    if (c < 0 || column_lefts_.empty()) {
        return margin_x;
    }
    if (static_cast<std::size_t>(c) < column_lefts_.size()) {
        return column_lefts_[static_cast<std::size_t>(c)];
    }
    // An index past the end gives the right edge of the last box area; diagram_width relies on
    // this by passing the column count.
    return column_lefts_.back() + column_widths_.back();
}

int Diagram3_Display::column_width(int c) const {
    if (in_range(c, column_widths_)) {
        return column_widths_[static_cast<std::size_t>(c)];
    }
    // Outside the grid the first column's width stands in.
    return column_widths_.empty() ? 0 : column_widths_.front();
}

int Diagram3_Display::row_top(int r) const {
    if (r < 0 || row_tops_.empty()) {
        return margin_y;
    }
    if (static_cast<std::size_t>(r) < row_tops_.size()) {
        return row_tops_[static_cast<std::size_t>(r)];
    }
    return row_tops_.back() + row_heights_.back();
}

int Diagram3_Display::row_height(int r) const {
    if (in_range(r, row_heights_)) {
        return row_heights_[static_cast<std::size_t>(r)];
    }
    return row_heights_.empty() ? 0 : row_heights_.front();
}

int Diagram3_Display::channel_x(int column, Qx3_Channel_Number channel, int n) const {
    const int offset = n * channel_spacing;
    // Column -1 means the left margin, and a column past the end the right edge of the last box
    // area; the channel is ignored in both cases.
    if (column < 0 || column_lefts_.empty()) {
        return margin_x + offset;
    }
    if (static_cast<std::size_t>(column) < column_lefts_.size()) {
        if (channel < Qx3_Channel_Number::left_outer || !channel_runs_down(channel)) {
            return offset;
        }
        return column_bands_[Qx3_Channel::index_of(channel)][static_cast<std::size_t>(column)] +
               offset;
    }
    return column_lefts_.back() + column_widths_.back() + offset;
}

int Diagram3_Display::channel_y(int row, Qx3_Channel_Number channel, int n) const {
    const int offset = n * channel_spacing;
    if (row < 0 || row_tops_.empty()) {
        return margin_y + offset;
    }
    if (static_cast<std::size_t>(row) < row_tops_.size()) {
        if (channel != Qx3_Channel_Number::above && channel != Qx3_Channel_Number::below) {
            return offset;
        }
        // Row bands are stored from 0, so the index of the upper channel is subtracted to select
        // one of the two.
        const std::size_t band =
            Qx3_Channel::index_of(channel) - Qx3_Channel::index_of(Qx3_Channel_Number::above);
        return row_bands_[band][static_cast<std::size_t>(row)] + offset;
    }
    return row_tops_.back() + row_heights_.back() + offset;
}

// Reaches to the right edge of the last column's box area; the two bands beyond it are not
// included. Without columns it is the left margin.
int Diagram3_Display::diagram_width() const {
    return clamp(column_left(static_cast<int>(column_lefts_.size())));
}

int Diagram3_Display::diagram_height() const {
    return clamp(row_top(static_cast<int>(row_tops_.size())));
}

// Takes client coordinates and adds the view's origin. A cell starts at its box area, so the
// channel bands before a box count to the preceding cell, as does a point exactly on the start.
// Points before the first start give 0.
void Diagram3_Display::cell_at_point(int x, int y, int& row, int& column, bool extend) const {
    x += view_.left;
    y += view_.top;
    auto count_to = [extend](int point, int count, int pitch, auto start_of) {
        int n = 0;
        while (n < count && start_of(n) < point) {
            ++n;
        }
        if (n == count && count > 0 && extend && pitch > 0) {
            // Counts further cells of default size past the last start. With starts 40, 210 and
            // 380 and a pitch of 130, x = 700 gives 3 + 320 / 130 = 5, hence column 4; without
            // extend it stays column 2.
            n += (point - start_of(count - 1)) / pitch;
        }
        return n > 0 ? n - 1 : n;
    };
    const int rows = static_cast<int>(row_tops_.size());
    const int columns = static_cast<int>(column_lefts_.size());
    row = count_to(y, rows, 2 * row_gap + box_height + channel_spacing,
                   [this](int r) { return row_top(r); });
    column = count_to(x, columns, 2 * column_gap + box_width + 2 * channel_spacing,
                      [this](int c) { return column_left(c); });
}
