#pragma once

#include "model/Qx_Text_Buffer.h"
#include "platform/gdi/Gdi_Types.h"
#include "views/UI3_Drawable.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The text of an SVG file as its drawables write it; the writer hands it to the file in chunks.
class Svg_Text : public Qx_Text_Buffer {
public:
    using Qx_Text_Buffer::Qx_Text_Buffer;

    // The label a link without a number shows, which the file leaves out; read from the
    // resources once per file rather than once per link.
    const std::string& unnumbered_link_label();

    // The opening of a box's text in the default font and colour, up to the tspan's x, at
    // `size`; made once per file and size instead of piece by piece for every line.
    std::string_view default_text_head(int size);

    // Room the drawables reuse from one to the next instead of allocating their own: the
    // text lines of a box or link, the outline segments of a box. Each writer empties them
    // before use.
    std::vector<UI3_Named_Drawable::Text_Info_Type> lines;
    std::vector<std::pair<gdi::Point, gdi::Point>> segments;

private:
    std::optional<std::string> unnumbered_link_label_;
    std::string default_text_head_;
    int default_text_size_ = -1;
};
