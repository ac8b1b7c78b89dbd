#include "resources/Res_Icon_Pictures.h"

#include <array>

namespace {

struct Id_Range {
    int first;
    int last;
};

// The ids that exist; between the ranges are gaps no picture fills.
constexpr std::array kSimIconRanges = {Id_Range{1480, 1498}, Id_Range{1500, 1553},
                                       Id_Range{1559, 1692}};

// Icon numbers count the pictures from 1 in id order, and jump by five after number 73
// (the numbers 74 to 78 name no picture).
constexpr int kLastLowNumber = 73;
constexpr int kNumberGap = 5;

constexpr std::array<std::uint32_t, 7> kPalette = {
    0x003C78DC, // orange-red
    0x0050B450, // green
    0x00D2823C, // blue
    0x0028B4DC, // amber
    0x00A05AB4, // purple
    0x00B4A032, // teal
    0x00787878, // grey
};

} // namespace

std::optional<Res_Icon_Picture> find_icon_picture(int id) {
    int position = 0;
    for (const Id_Range& range : kSimIconRanges) {
        if (id >= range.first && id <= range.last) {
            position += id - range.first;
            const int number =
                position + 1 > kLastLowNumber ? position + 1 + kNumberGap : position + 1;
            const auto shape = static_cast<Res_Icon_Shape>(position % res_icon_shape_count);
            const std::uint32_t fill =
                kPalette[static_cast<std::size_t>(position / res_icon_shape_count) %
                         kPalette.size()];
            return Res_Icon_Picture{id, shape, fill, number};
        }
        position += range.last - range.first + 1;
    }
    return std::nullopt;
}
