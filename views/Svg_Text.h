#pragma once

#include "model/Qx_Text_Buffer.h"

#include <optional>
#include <string>

// The text of an SVG file as its drawables write it; the writer hands it to the file in chunks.
class Svg_Text : public Qx_Text_Buffer {
public:
    using Qx_Text_Buffer::Qx_Text_Buffer;

    // The label a link without a number shows, which the file leaves out; read from the
    // resources once per file rather than once per link.
    const std::string& unnumbered_link_label();

private:
    std::optional<std::string> unnumbered_link_label_;
};
