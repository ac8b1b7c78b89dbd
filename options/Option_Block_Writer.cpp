/*
 * Writes fields in order into a block whose size is fixed at construction. Each put function gets
 * its bytes through reserve, which moves the position on, so the order of the calls is the layout
 * and must match the order in which a reader takes the fields. Test ok() before the first put, and
 * call take after the last.
 */
#include "options/Option_Block_Writer.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <new>

namespace {

void store_le(std::uint8_t* out, std::uint64_t value, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) {
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

} // namespace

Option_Block_Writer::Option_Block_Writer(std::size_t size) {
    try {
        block_.assign(size, 0);
    } catch (const std::bad_alloc&) {
        // The empty block is what makes ok() false, so a requested size of 0 counts as not ok as
        // well.
        block_.clear();
    }
}

std::uint8_t* Option_Block_Writer::reserve(std::size_t width) {
    assert(ok() && width <= block_.size() - position_);
    std::uint8_t* out = block_.data() + position_;
    position_ += width;
    return out;
}

void Option_Block_Writer::put_i32(std::int32_t value) {
    store_le(reserve(4), static_cast<std::uint32_t>(value), 4);
}

void Option_Block_Writer::put_u8(std::uint8_t value) {
    *reserve(1) = value;
}

void Option_Block_Writer::put_f32(float value) {
    store_le(reserve(4), std::bit_cast<std::uint32_t>(value), 4);
}

void Option_Block_Writer::put_f64(double value) {
    store_le(reserve(8), std::bit_cast<std::uint64_t>(value), 8);
}

void Option_Block_Writer::put_text(std::string_view text, std::size_t width) {
    assert(width > 0);
    std::uint8_t* out = reserve(width);
    const std::size_t kept = std::min(text.size(), width - 1);
    // Stop at an embedded NUL as the readers do, so a round trip keeps what the block holds.
    const std::size_t nul = text.substr(0, kept).find('\0');
    // With width 4, ABCDE is kept as ABC and a NUL; a text of A, NUL, B keeps only the A.
    const std::size_t count = nul == std::string_view::npos ? kept : nul;
    std::copy_n(text.data(), count, out);
    std::fill(out + count, out + width, std::uint8_t{0});
}

void Option_Block_Writer::put_color(const UI_Option_Color& color) {
    put_u8(color.red);
    put_u8(color.green);
    put_u8(color.blue);
}

// Takes 4 + 3 + 4 = 11 bytes, to be counted in the block's size.
void Option_Block_Writer::put_line(const UI_Option_Line& line) {
    put_i32(line.style);
    put_color(line.color);
    put_i32(line.width);
}

std::vector<std::uint8_t> Option_Block_Writer::take() {
    assert(!ok() || position_ == block_.size());
    // The move leaves block_ empty, so ok() is false from here on and the writer cannot be filled
    // again.
    return std::move(block_);
}
