#pragma once

#include "platform/gdi/Gdi_Types.h"

#include <string>
#include <string_view>

class QImage;

namespace gdi {

// Writes pictures as baseline JPEG files through libjpeg (compression only).
class Jpeg_Writer {
public:
    static constexpr int default_quality = 75;

    // The picture as an RGB JPEG of its own size; `quality` 1 to 100. A failure leaves no
    // half-written file behind. With inside, path is a name the program makes in that folder
    // (write_picture_file).
    [[nodiscard]] static Gdi_Status write(const QImage& image, const std::string& path,
                                          int quality = default_quality,
                                          std::string_view inside = {});
};

} // namespace gdi
