#pragma once

#include "model/Qx_Text_Buffer.h"

// The text of an SVG file as its drawables write it; the writer hands it to the file in chunks.
class Svg_Text : public Qx_Text_Buffer {
public:
    using Qx_Text_Buffer::Qx_Text_Buffer;
};
