/*
 * Turns one diagram into an ordered series of calls on a graphics formatter. generate picks a
 * router for the kind of diagram, routes elements and links, has the display build and lay out its
 * drawables on the device context, and then replays those drawables. The formatter gets resolution
 * and font first, then the scene's start, the shapes with their texts, and its end from the
 * destructor. Diagram, options, formatter and context are held by reference, so they must outlive
 * the generator.
 */
#include "publish/vrml/UI3_Graphics_Generator.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Hierarchy.h"
#include "idef3/Qx3_Link_Router.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_OSTN_Router.h"
#include "idef3/Qx3_PF_Router.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Font_Info.h"
#include "options/UI3_Diagram_Options.h"
#include "platform/gdi/Dc.h"
#include "reports/Qx_Graphics_Formatter.h"
#include "views/Diagram3_Display.h"
#include "views/UI3_Box.h"
#include "views/UI3_Junction.h"
#include "views/UI3_Line.h"

#include <vector>

namespace {

// Text format bits of a drawable's line.
constexpr std::uint16_t format_centre = 0x1;
constexpr std::uint16_t format_right = 0x2;
constexpr std::uint16_t format_single_line = 0x20;

W_Rect rect_of(const gdi::Rect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

W_Point point_of(const gdi::Point& p) {
    return {p.x, p.y};
}

} // namespace

UI3_Graphics_Generator::UI3_Graphics_Generator(Qx3_Diagram& to_draw, Qx_Graphics_Formatter& sink,
                                               const UI3_Diagram_Options& diagram_options,
                                               gdi::Dc& dc)
    : diagram(to_draw), options(diagram_options), formatter(sink), layout_dc(dc) {}

// Runs even when generate returned early or was not called, so the formatter must accept end_scene
// without a begin_scene before it.
UI3_Graphics_Generator::~UI3_Graphics_Generator() {
    formatter.end_scene();
}

// Process flows and OSTNs get a router; for another kind the result is null and generate draws
// nothing. Marked elements are expanded into their decompositions only with the option on and
// presentation mode off.
std::unique_ptr<Qx3_Router> UI3_Graphics_Generator::make_router() const {
    if (auto* flow = element_as<Qx3_Process_Flow>(&diagram)) {
        auto router = std::make_unique<Qx3_PF_Router>(flow);
        router->set_expand_decompositions(!options.presentation_mode &&
                                          options.replace_marked_with_decomps);
        return router;
    }
    if (auto* ostn = element_as<Qx3_OSTN>(&diagram)) {
        return std::make_unique<Qx3_OSTN_Router>(ostn);
    }
    return nullptr;
}

void UI3_Graphics_Generator::generate() {
    const std::unique_ptr<Qx3_Router> router = make_router();
    if (router == nullptr) {
        return;
    }
    Qx3_Project* project = diagram.project();
    if (project == nullptr) {
        return;
    }
    // The link router and the display both work on the router, which is declared before them and
    // so is destroyed after them.
    Qx3_Link_Router links(router.get());
    Diagram3_Display display(*project, *router, links, options);
    const bool ostn = is_element<Qx3_OSTN>(&diagram);
    if (!ostn) {
        display.set_number_prefix(decomposition_number_prefix(diagram));
    }
    // Keep this order: links are routed once the elements have been, drawables are built from the
    // routed diagram, and the draw on the layout context comes before the emit calls that read
    // frames, points and text rectangles.
    router->route();
    links.set_user_placement(options.presentation_mode);
    links.route_links();
    display.build_drawables();
    display.draw_diagram(layout_dc, false, ostn);
    emit_header();
    emit_elements(display);
}

void UI3_Graphics_Generator::emit_header() {
    // Resolution and font go in before begin_scene, because the VRML formatter already uses its
    // scale and font while writing the opening of the scene.
    formatter.set_resolution(layout_dc.device_caps(gdi::LOGPIXELSX),
                             layout_dc.device_caps(gdi::LOGPIXELSY));
    Qx_Font_Info font;
    font.face = options.screen_font_name;
    font.size = options.screen_font_size;
    formatter.font = font;
    formatter.begin_scene();
}

void UI3_Graphics_Generator::emit_elements(const Diagram3_Display& display) {
    for (UI3_Box* box : display.boxes()) {
        emit_box(*box);
    }
    for (UI3_Attached_Ref* referent : display.attached_refs()) {
        emit_box(*referent);
    }
    for (UI3_Link* link : display.links()) {
        emit_link(*link);
    }
}

void UI3_Graphics_Generator::emit_box(UI3_Box& box) {
    Qx_Line_Info line;
    box.line_info(line);
    std::vector<Outline_Segment> outline;
    // A false result means that the shape has no straight outline; it is then drawn as an ellipse
    // in its frame.
    if (box.outline_segments(outline)) {
        W_TList<W_Point_Pair> segments(true);
        for (const Outline_Segment& s : outline) {
            segments.append(new W_Point_Pair{point_of(s.first), point_of(s.second)});
        }
        formatter.draw_segments(segments, line);
    } else {
        formatter.draw_ellipse(rect_of(box.frame()), line);
    }
    emit_texts(box);
    // Id 0 stands for no decomposition, so such a box gets no mark.
    if (const std::uint32_t decomposition = box.decomposition_id(); decomposition != 0) {
        formatter.mark_decomposition(rect_of(box.frame()), decomposition);
    }
}

void UI3_Graphics_Generator::emit_link(UI3_Link& link) {
    Qx_Line_Info line;
    link.line_info(line);
    W_TList<W_Point> points(true);
    for (const gdi::Point& p : link.points()) {
        points.append(new W_Point(point_of(p)));
    }
    formatter.draw_polyline(points, line);
    emit_texts(link);
}

void UI3_Graphics_Generator::emit_texts(UI3_Named_Drawable& drawable) {
    std::vector<UI3_Named_Drawable::Text_Info_Type> lines;
    drawable.text_lines(lines);
    Qx_Font_Info own;
    const bool has_own = drawable.line_style(own);
    for (const UI3_Named_Drawable::Text_Info_Type& line : lines) {
        // Format bits become the formatter's alignment codes: 8 for centre, 2 for right, 1 for
        // neither, with centre winning when both bits are set. A format of 0x21 gives alignment 8
        // and a single line.
        int alignment = 1;
        if ((line.format & format_centre) != 0) {
            alignment = 8;
        } else if ((line.format & format_right) != 0) {
            alignment = 2;
        }
        const bool single = (line.format & format_single_line) != 0;
        // The drawable's own font is passed only if the line asks for it and the drawable has one;
        // null leaves the choice to the formatter. The pointer is to a local, so it holds only for
        // the call.
        const Qx_Font_Info* font = line.use_element_font != 0 && has_own ? &own : nullptr;
        formatter.draw_text(line.text, rect_of(line.rect), alignment, single, font);
    }
}
