#pragma once

#include "model/Qx_Text_Buffer.h"
#include "platform/common/Text_Hash.h"
#include "platform/gdi/Gdi_Types.h"
#include "views/UI3_Drawable.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// A word-broken box text of an SVG file as it was fitted and broken into lines: most boxes of
// a diagram show one of a few names in cells of one size, so the fitting and the word wrap of a
// text are done once per file for each text, rectangle size and format.
struct Svg_Wrapped_Text {
    int width = 0;
    int height = 0;
    unsigned format = 0;
    // The fitted rectangle, relative to the left and top of the one given.
    gdi::Rect fitted;
    // Offset and length in the text of each line.
    std::vector<std::pair<std::size_t, std::size_t>> runs;
};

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

    // The text as kept for a rectangle of that size and that format; null when it is not.
    const Svg_Wrapped_Text* wrapped_text(std::string_view text, int width, int height,
                                         unsigned format) const;
    // Room to keep the text for a rectangle of that size and that format.
    Svg_Wrapped_Text& keep_wrapped_text(std::string_view text, int width, int height,
                                        unsigned format);

    // A one-line box text on a context whose characters all have one width fits as every
    // other text of its length: its fitted rectangle (relative to the left and top of the one
    // given) as kept for a text of that length, a rectangle of that size and that format; null
    // when it is not.
    const gdi::Rect* fitted_line(std::size_t length, int width, int height, unsigned format) const;
    void keep_fitted_line(std::size_t length, int width, int height, unsigned format,
                          const gdi::Rect& fitted);

private:
    // The length, size and format of a one-line text packed in one key; nullopt for values
    // that do not fit.
    static std::optional<std::uint64_t> line_key(std::size_t length, int width, int height,
                                                 unsigned format);

    std::unordered_map<std::uint64_t, gdi::Rect> fitted_lines_;
    Text_Map<std::vector<Svg_Wrapped_Text>> wrapped_texts_;
    std::optional<std::string> unnumbered_link_label_;
    std::string default_text_head_;
    int default_text_size_ = -1;
};
