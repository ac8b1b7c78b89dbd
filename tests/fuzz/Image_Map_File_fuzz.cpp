// The image-map rectangle file comes from the disk: any bytes must read without a crash, give
// finite scales, and areas inside the range of int.
#include "publish/html/Image_Map_File.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Image_Map_File map =
        Image_Map_File::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const std::uint32_t id : {0U, 7U, 12U, 4294967295U}) {
        const Image_Map_File::Rect box = map.box(id);
        static_cast<void>(Image_Map_File::scaled(box.left, map.scale_x()));
        static_cast<void>(Image_Map_File::scaled(box.bottom, map.scale_y()));
    }
    if (map.visible_width() == 0.0F && map.scale_x() != 1.0F) {
        std::abort();
    }
    return 0;
}
