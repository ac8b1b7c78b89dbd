#pragma once

#include <memory>

class Qx3_Diagram;
class Qx3_Router;
class Qx_Graphics_Formatter;
class UI3_Box;
class UI3_Diagram_Options;
class UI3_Link;
class UI3_Named_Drawable;
class Diagram3_Display;

namespace gdi {
class Dc;
}

// Lays a diagram out as its window does (router by diagram kind, nested routing by the
// options, the decomposition's number prefix, the link router's placement mode, the display's
// layout on a context of the screen's resolution) and replays its boxes, attached referents
// and links with their texts and decomposition marks as calls on a graphics formatter. The
// destructor ends the scene.
class UI3_Graphics_Generator {
public:
    UI3_Graphics_Generator(Qx3_Diagram& diagram, Qx_Graphics_Formatter& formatter,
                           const UI3_Diagram_Options& options, gdi::Dc& layout_dc);
    UI3_Graphics_Generator(const UI3_Graphics_Generator&) = delete;
    UI3_Graphics_Generator& operator=(const UI3_Graphics_Generator&) = delete;
    virtual ~UI3_Graphics_Generator();

    void generate();

private:
    std::unique_ptr<Qx3_Router> make_router() const;
    void emit_header();
    void emit_elements(const Diagram3_Display& display);
    void emit_box(UI3_Box& box);
    void emit_link(UI3_Link& link);
    void emit_texts(UI3_Named_Drawable& drawable);

    Qx3_Diagram& diagram;
    const UI3_Diagram_Options& options;
    Qx_Graphics_Formatter& formatter;
    gdi::Dc& layout_dc;
};
