#pragma once

#include "publish/vrml/Vrml_Node_Form.h"
#include "publish/vrml/Vrml_Writer.h"
#include "reports/Qx_Graphics_Formatter.h"

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

class Vrml_Text;

// The scene file of a diagram: "d" + the diagram's component id + ".wrl".
std::string diagram_scene_file_name(std::uint32_t diagram_id);

// A diagram as a VRML 1.0 scene: every drawing call becomes a group of nodes (lines thin
// cylinders, round shapes rings, labels texts wrapped by character count). The scene opens
// with anchors back to the report's index page and to the parent diagram's scene, and every
// decomposed element carries an anchor to its decomposition's scene. The stream belongs to
// the caller; nothing is reported.
class Vrml_Graphics_Formatter : public Qx_Graphics_Formatter {
public:
    Vrml_Graphics_Formatter(std::ostream& out, std::string index_url, std::uint32_t parent_id);

    void set_resolution(std::int32_t horizontal, std::int32_t vertical) override;
    void begin_scene() override;
    void end_scene() override;
    void draw_ellipse(const W_Rect& frame, const Qx_Line_Info& line) override;
    void draw_segments(const W_TList<W_Point_Pair>& segments, const Qx_Line_Info& line) override;
    void draw_polyline(const W_TList<W_Point>& points, const Qx_Line_Info& line) override;
    void draw_text(std::string_view text, const W_Rect& frame, int alignment, bool single_line,
                   const Qx_Font_Info* font) override;
    void mark_decomposition(const W_Rect& frame, std::uint32_t decomposition_id) override;

private:
    void write_anchor(const std::string& url, const std::string& description,
                      const std::string& label);
    void write_material(const Qx_Color& color);
    void write_segment(const W_Point& a, const W_Point& b, std::int32_t width);
    // A segment's group in one direction and of one line width, around its centre's x and y
    // and its tube's length.
    struct Segment_Form {
        int indent = -1;
        std::int32_t width = 0;
        Vrml_Node_Form form;
    };
    const Vrml_Node_Form& segment_form(bool horizontal, std::int32_t width);
    void place_text(const Vrml_Text& text, const W_Rect& frame, float size);
    static void split_text(Vrml_Text& text, std::string_view label, const W_Rect& frame,
                           float size);

    Vrml_Writer writer;
    std::array<Segment_Form, 2> segment_forms_;
    // A label's translation, around its x and y, by indentation: labels and decomposition
    // marks, one group deeper, each keep theirs.
    struct Place_Form {
        int indent = -1;
        Vrml_Node_Form form;
    };
    std::array<Place_Form, 2> place_forms_;
    std::uint32_t parent_id;
    std::string index_url;
};
