#pragma once

#include "options/UI_Option_Line.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// Takes the fields of an options block in order (the layout of Option_Block_Writer). Records
// check the block's length before they read; a field that would still run past the end reads
// as zero (or empty) and marks the reader failed, so a short block is never read beyond it.
class Option_Block_Reader {
public:
    explicit Option_Block_Reader(std::span<const std::uint8_t> block) : block_(block) {}

    bool failed() const { return failed_; }
    std::size_t position() const { return position_; }
    std::size_t remaining() const { return block_.size() - position_; }

    std::int32_t i32();
    std::uint8_t u8();
    // Any byte other than 0 reads as set.
    bool flag() { return u8() != 0; }
    float f32();
    double f64();
    // At most width - 1 characters, ending at the first NUL inside the width.
    std::string text(std::size_t width);
    UI_Option_Color color();
    UI_Option_Line line();
    void skip(std::size_t width);

private:
    // The next width bytes, or null (reader failed) when fewer remain.
    const std::uint8_t* take(std::size_t width);

    std::span<const std::uint8_t> block_;
    std::size_t position_ = 0;
    bool failed_ = false;
};
