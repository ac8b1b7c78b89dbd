/*
 * Decodes little-endian fields from a byte block, one after another. Every read goes through take,
 * which alone checks the length and moves the position. Failure is sticky, so a caller can read a
 * whole record and test failed() once at the end.
 */
#include "options/Option_Block_Reader.h"

#include <bit>

namespace {

// Builds the value by shifts, so the host's byte order and the alignment do not matter: bytes 2C
// 01 00 00 give 44 + 256 = 300.
std::uint64_t load_le(const std::uint8_t* in, std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        value |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    }
    return value;
}

} // namespace

const std::uint8_t* Option_Block_Reader::take(std::size_t width) {
    // With 3 bytes left, i32 fails and leaves the position alone; a u8 after it would fit but
    // still reads as 0.
    if (failed_ || width > remaining()) {
        failed_ = true;
        return nullptr;
    }
    const std::uint8_t* in = block_.data() + position_;
    position_ += width;
    return in;
}

std::int32_t Option_Block_Reader::i32() {
    const std::uint8_t* in = take(4);
    return in == nullptr ? 0
                         : static_cast<std::int32_t>(static_cast<std::uint32_t>(load_le(in, 4)));
}

std::uint8_t Option_Block_Reader::u8() {
    const std::uint8_t* in = take(1);
    return in == nullptr ? 0 : *in;
}

float Option_Block_Reader::f32() {
    const std::uint8_t* in = take(4);
    return in == nullptr ? 0.0F : std::bit_cast<float>(static_cast<std::uint32_t>(load_le(in, 4)));
}

double Option_Block_Reader::f64() {
    const std::uint8_t* in = take(8);
    return in == nullptr ? 0.0 : std::bit_cast<double>(load_le(in, 8));
}

std::string Option_Block_Reader::text(std::size_t width) {
    const std::uint8_t* in = take(width);
    if (in == nullptr || width == 0) {
        return {};
    }
    std::size_t length = 0;
    // The last byte of the width is never taken: a width of 4 holding ABCD gives ABC. A width of 0
    // has returned above, as width - 1 would wrap around.
    while (length < width - 1 && in[length] != 0) {
        ++length;
    }
    return std::string(reinterpret_cast<const char*>(in), length);
}

UI_Option_Color Option_Block_Reader::color() {
    UI_Option_Color color;
    color.red = u8();
    color.green = u8();
    color.blue = u8();
    return color;
}

UI_Option_Line Option_Block_Reader::line() {
    UI_Option_Line line;
    line.style = i32();
    line.color = color();
    line.width = i32();
    return line;
}

void Option_Block_Reader::skip(std::size_t width) {
    (void)take(width);
}
