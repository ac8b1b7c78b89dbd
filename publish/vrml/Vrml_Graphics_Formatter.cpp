/*
 * Writes drawing calls as VRML nodes to a stream. begin_scene must come before any shape, as it
 * writes the header, the default material and font style, and the two named rotations that shapes
 * reuse. Each drawing call then works in a group of its own, so its moves, turns and colours end
 * with it. Segments and text positions mostly go through kept node forms, made for one indentation
 * and refilled with new numbers. Sizes follow Vrml_Writer::scale, which is static and so shared by
 * all formatters.
 */
#include "publish/vrml/Vrml_Graphics_Formatter.h"

#include "publish/vrml/Vrml_Widget.h"
#include "publish/vrml/Word_Splitter.h"

#include <algorithm>

namespace {

constexpr float line_radius_factor = 1.2F;
constexpr int text_limit_floor = 10;
constexpr float many_lines_spacing = 0.75F;
constexpr std::int32_t anchor_drop = 25;

// Runs the node writer's group for one drawing call.
class Group {
public:
    // The group closes when the object leaves its scope, so nested groups close in reverse order
    // of opening.
    explicit Group(Vrml_Writer& writer) : writer_(writer) { writer_.begin_group(separator_); }
    ~Group() { writer_.end_group(separator_); }
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

private:
    Vrml_Writer& writer_;
    Vrml_Separator separator_;
};

} // namespace

// The report's links and the anchors to parents and decompositions all take the name from here, so
// they agree: id 42 gives "d42.wrl".
std::string diagram_scene_file_name(std::uint32_t diagram_id) {
    return "d" + std::to_string(diagram_id) + ".wrl";
}

Vrml_Graphics_Formatter::Vrml_Graphics_Formatter(std::ostream& out, std::string index,
                                                 std::uint32_t parent)
    : writer(out), parent_id(parent), index_url(std::move(index)) {}

void Vrml_Graphics_Formatter::set_resolution(std::int32_t /*horizontal*/, std::int32_t vertical) {
    // Pixels per point: 96 dots per inch give 1.33. Values under 36, zero included, are raised to
    // 0.5, so that sizes do not vanish.
    const auto per_point = static_cast<float>(static_cast<long double>(vertical) / 72.0L);
    Vrml_Writer::set_scale(std::max(per_point, 0.5F));
}

void Vrml_Graphics_Formatter::begin_scene() {
    writer.write_header();
    writer.define_screen_rotation();
    writer.write_background_info(1.0F, 1.0F, 1.0F);
    writer.write_node(Vrml_Material{});
    if (!index_url.empty()) {
        write_anchor(index_url, "Return to the main index file for this model.", "Model Index");
    }
    if (parent_id != 0) {
        write_anchor(diagram_scene_file_name(parent_id), "View this diagram's parent element.",
                     "Parent");
    }
    // This style stands outside any group, so it stays in force for later texts that bring no font
    // of their own.
    Vrml_Font_Style style;
    style.set_from_font(font);
    writer.write_node(style);
    {
        // Each rotation is written once, inside a group, so that its name is known for use_node
        // while the turn itself does not reach the rest of the scene.
        Group group(writer);
        Vrml_Rotate rotation(Vrml_Rotate::axis_x, 0.0F);
        rotation.name = "VgfEllipseRotation";
        rotation.set_angle_degrees(90);
        writer.write_node(rotation);
    }
    Group group(writer);
    Vrml_Rotate rotation(Vrml_Rotate::axis_z, 0.0F);
    rotation.name = "VgfLinkRotation";
    rotation.set_angle_degrees(90);
    writer.write_node(rotation);
}

void Vrml_Graphics_Formatter::end_scene() {
    writer.flush();
}

void Vrml_Graphics_Formatter::write_anchor(const std::string& url, const std::string& description,
                                           const std::string& label) {
    Vrml_Anchor anchor;
    anchor.url = url;
    anchor.description = description;
    writer.begin_group(anchor);
    const Vrml_Text text(label);
    Vrml_Font_Style style;
    style.family = Vrml_Font_Style::serif;
    style.style = Vrml_Font_Style::bold;
    style.size = 14.0F * Vrml_Writer::scale;
    writer.write_text_group(text, &style);
    writer.end_group(anchor);
    // Written after the anchor's group has ended, so the shift stays in force: the second label
    // sits 25 further on than the first, and with both anchors the diagram itself is moved by 50.
    writer.write_node(Vrml_Translate(0.0F, static_cast<float>(anchor_drop), 0.0F));
}

void Vrml_Graphics_Formatter::write_material(const Qx_Color& color) {
    const Vrml_Color diffuse = Vrml_Color::from_rgb_bytes(color.red, color.green, color.blue);
    // Black writes no node, which leaves the default material from begin_scene in force.
    if (diffuse.is_black()) {
        return;
    }
    Vrml_Material material;
    material.diffuse = diffuse;
    writer.write_node(material);
}

void Vrml_Graphics_Formatter::draw_ellipse(const W_Rect& frame, const Qx_Line_Info& line) {
    Group group(writer);
    // The shape is drawn as a circle from the smaller side, halved and rounded down: a 40 by 30
    // frame gives radius 15.
    const std::int32_t radius = std::min(frame.right - frame.left, frame.bottom - frame.top) >> 1;
    writer.write_node(Vrml_Translate(static_cast<float>(frame.left + radius),
                                     static_cast<float>(frame.top + radius), 5.0F));
    // A VRML cylinder stands along the y axis; the quarter turn about x points its open end at the
    // viewer. The translation has to come first, or it would run along the turned axes. With only
    // the sides drawn, the cylinder shows as a ring.
    writer.use_node("VgfEllipseRotation");
    write_material(line.color);
    Vrml_Cylinder ring;
    ring.radius = static_cast<float>(radius);
    ring.height = 10.0F;
    ring.parts = Vrml_Cylinder::sides;
    writer.write_node(ring);
}

void Vrml_Graphics_Formatter::draw_segments(const W_TList<W_Point_Pair>& segments,
                                            const Qx_Line_Info& line) {
    Group group(writer);
    write_material(line.color);
    for (const W_TNode<W_Point_Pair>* node = segments.head(); node != nullptr; node = node->next) {
        write_segment(node->item->from, node->item->to, line.width);
    }
}

void Vrml_Graphics_Formatter::draw_polyline(const W_TList<W_Point>& points,
                                            const Qx_Line_Info& line) {
    Group group(writer);
    write_material(line.color);
    // Each point is joined to its successor, so three points give two tubes, and a list of one
    // point or none gives no tube.
    for (const W_TNode<W_Point>* node = points.head(); node != nullptr && node->next != nullptr;
         node = node->next) {
        write_segment(*node->item, *node->next->item, line.width);
    }
}

namespace {

// The nodes of a segment's group: its centre, the rotation of a horizontal tube and the tube.
void write_segment_nodes(Vrml_Writer& writer, bool horizontal, float x, float y, float z,
                         float radius, float length) {
    Group group(writer);
    writer.write_node(Vrml_Translate(x, y, z));
    // The cylinder already stands along y, so only a horizontal segment needs the quarter turn
    // about z, again after the translation.
    if (horizontal) {
        writer.use_node("VgfLinkRotation");
    }
    Vrml_Cylinder tube;
    tube.radius = radius;
    tube.height = length;
    writer.write_node(tube);
}

} // namespace

namespace {

// A segment's tube: its radius from the line width, its centre behind the diagram plane.
float tube_radius(std::int32_t width) {
    // A line of width 2 gives a radius of 2.4.
    return static_cast<float>(width) * line_radius_factor;
}
constexpr float tube_z = 0.0F - line_radius_factor * 0.5F;

} // namespace

const Vrml_Node_Form& Vrml_Graphics_Formatter::segment_form(bool horizontal, std::int32_t width) {
    // One form is kept per direction. Indentation and width are fixed in its text, so a change of
    // either makes it anew; only centre and length are filled in later. The starting indent of -1
    // forces the first make. The reference returned is to the kept slot, whose content a later
    // call may replace.
    Segment_Form& kept = segment_forms_[horizontal ? 1 : 0];
    if (kept.indent != writer.indent || kept.width != width) {
        kept.form.make(writer.indent, 3,
                       [horizontal, width](Vrml_Writer& out, const Vrml_Node_Form::Numbers& n) {
                           write_segment_nodes(out, horizontal, n[0], n[1], tube_z,
                                               tube_radius(width), n[2]);
                       });
        kept.indent = writer.indent;
        kept.width = width;
    }
    return kept.form;
}

// A thin cylinder along the segment: horizontal when both ends share y, else vertical
// (slanted segments included), centred between the ends, behind the diagram plane.
void Vrml_Graphics_Formatter::write_segment(const W_Point& a, const W_Point& b,
                                            std::int32_t width) {
    // From (10, 20) to (50, 20) the length is 40 and the centre (30, 20). The centre is needed
    // because a VRML cylinder extends half its height to either side of its origin.
    const bool horizontal = a.y == b.y;
    float x = 0.0F;
    float y = 0.0F;
    std::int32_t length = 0;
    if (horizontal) {
        length = std::max(a.x, b.x) - std::min(a.x, b.x);
        x = static_cast<float>(std::min(a.x, b.x)) + static_cast<float>(length) * 0.5F;
        y = static_cast<float>(a.y);
    } else {
        length = std::max(a.y, b.y) - std::min(a.y, b.y);
        x = static_cast<float>(a.x);
        y = static_cast<float>(std::min(a.y, b.y)) + static_cast<float>(length) * 0.5F;
    }
    const Vrml_Node_Form& form = segment_form(horizontal, width);
    // When the form cannot be used, the same nodes are written directly by the function that also
    // builds the form, so both ways describe the same tube.
    if (!form.usable()) {
        write_segment_nodes(writer, horizontal, x, y, tube_z, tube_radius(width),
                            static_cast<float>(length));
        return;
    }
    // put works on the writer's text directly, past its node calls, so written() has to follow, as
    // in place_text.
    form.put(writer.text(), {x, y, static_cast<float>(length)});
    writer.written();
}

void Vrml_Graphics_Formatter::draw_text(std::string_view text, const W_Rect& frame, int alignment,
                                        bool single_line, const Qx_Font_Info* own_font) {
    Group group(writer);
    Vrml_Font_Style style;
    // An own font brings its style and colour for this label alone. Without one, wrapping and
    // placing reckon with size 10 and the style from begin_scene applies.
    if (own_font != nullptr) {
        style.set_from_font(*own_font);
        write_material(own_font->color);
    }
    Vrml_Text node;
    node.set_alignment(alignment);
    const float size = own_font != nullptr ? static_cast<float>(own_font->size) : 10.0F;
    if (single_line) {
        node.lines.append(new std::string(text));
    } else {
        split_text(node, text, frame, size);
        // From four lines on, the lines are set closer together.
        if (node.lines.count() > 3) {
            node.spacing = many_lines_spacing;
        }
    }
    place_text(node, frame, size);
    writer.write_text_group(node, own_font != nullptr ? &style : nullptr);
}

// The character limit is the frame's width over an estimated character width of 1.2 times the
// scaled size. At size 10 and scale 4/3 that is 16, so a frame 200 wide allows 12 characters; one
// 80 wide would allow 5 and is raised to 10. The lower bound of 0.01 keeps a size of 0 from
// dividing by zero.
void Vrml_Graphics_Formatter::split_text(Vrml_Text& node, std::string_view label,
                                         const W_Rect& frame, float size) {
    auto width = static_cast<float>(static_cast<double>(size) * Vrml_Writer::scale * 1.2);
    width = std::max(width, 0.01F);
    int limit = static_cast<int>(static_cast<float>(frame.right - frame.left) / width);
    limit = std::max(limit, text_limit_floor);
    // Most labels fit their box as they are, with nothing to cut.
    if (wraps_to_itself(label, limit)) {
        node.lines.append(new std::string(label));
        return;
    }
    W_TList<std::string> tokens(true);
    Word_Splitter(tokens).split(label);
    Line_Wrapper(tokens, node.lines, limit).wrap();
}

void Vrml_Graphics_Formatter::place_text(const Vrml_Text& node, const W_Rect& frame, float size) {
    // VRML places text by its baseline, so y lies one scaled text size below the frame's top: top
    // 100, size 10 and scale 4/3 give 113.3. The x is the edge or the middle that the
    // justification refers to, so that must be set before this call.
    const float y = static_cast<float>(frame.top) + Vrml_Writer::scale * size;
    std::int32_t x = frame.left;
    if (node.justification == Vrml_Text::center) {
        x = frame.left + ((frame.right - frame.left) >> 1);
    } else if (node.justification == Vrml_Text::right) {
        x = frame.right;
    }
    // Neighbouring depths take different slots: indent 2 goes to slot 1 and indent 4 to slot 0.
    // Labels and the deeper marks thus do not push out each other's form. The indent check still
    // catches another depth that falls on the same slot.
    Place_Form& kept = place_forms_[static_cast<std::size_t>(writer.indent / 2) % 2];
    if (kept.indent != writer.indent) {
        kept.form.make(writer.indent, 2, [](Vrml_Writer& out, const Vrml_Node_Form::Numbers& n) {
            out.write_node(Vrml_Translate(n[0], n[1], 0.0F));
        });
        kept.indent = writer.indent;
    }
    if (!kept.form.usable()) {
        writer.write_node(Vrml_Translate(static_cast<float>(x), y, 0.0F));
        return;
    }
    // The form was made for two numbers, x and y; the last 0 only fills the array.
    kept.form.put(writer.text(), {static_cast<float>(x), y, 0.0F});
    writer.written();
}

void Vrml_Graphics_Formatter::mark_decomposition(const W_Rect& frame,
                                                 std::uint32_t decomposition_id) {
    Group group(writer);
    Vrml_Anchor anchor;
    anchor.url = diagram_scene_file_name(decomposition_id);
    anchor.description = "View decomposition of this element.";
    // The anchor is a second group inside the call's own, and it must be ended by hand before the
    // outer one closes with the scope.
    writer.begin_group(anchor);
    Vrml_Text label("Decomp");
    label.justification = Vrml_Text::right;
    Vrml_Font_Style style;
    style.set_from_font(font);
    style.size = 8.0F * Vrml_Writer::scale;
    W_Rect place{frame.left, 0, frame.right, 0};
    // The mark goes just below the element. With bottom 100 and scale 4/3 the style size is 10.67,
    // so the top is 103 and the bottom 113.
    place.top = static_cast<std::int32_t>(static_cast<float>(frame.bottom) + style.size / 3.0F);
    place.bottom = static_cast<std::int32_t>(static_cast<float>(place.top) + style.size);
    // The size goes in unscaled, because place_text applies the scale itself.
    place_text(label, place, 8.0F);
    writer.write_text_group(label, &style);
    writer.end_group(anchor);
}
