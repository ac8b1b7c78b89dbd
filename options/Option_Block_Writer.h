#pragma once

#include "options/UI_Option_Line.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Fills an options block field after field: packed, no padding, integers and floating-point
// numbers little-endian, flags one byte 0 or 1, a text of width n as at most n - 1 characters
// and a NUL with the rest of the width zeroed (so equal records give equal bytes). The block
// is zeroed when made. Writing past the block's size is a programmer error.
class Option_Block_Writer {
public:
    // An empty writer (ok() false) when the block cannot be allocated.
    explicit Option_Block_Writer(std::size_t size);

    bool ok() const { return !block_.empty(); }
    std::size_t position() const { return position_; }

    void put_i32(std::int32_t value);
    void put_u8(std::uint8_t value);
    void put_flag(bool value) { put_u8(value ? 1 : 0); }
    void put_f32(float value);
    void put_f64(double value);
    void put_text(std::string_view text, std::size_t width);
    void put_color(const UI_Option_Color& color);
    void put_line(const UI_Option_Line& line);

    // The finished block; every byte must have been written. Empty when ok() was false.
    std::vector<std::uint8_t> take();

private:
    std::uint8_t* reserve(std::size_t width);

    std::vector<std::uint8_t> block_;
    std::size_t position_ = 0;
};
