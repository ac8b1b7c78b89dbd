// The Visio shape records of a diagram: every drawable laid out again on the given context and
// turned into plain numbers and texts, in the order the display draws them.
#include "views/Diagram3_Display.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Stored_Code.h"
#include "options/UI3_Diagram_Options.h"
#include "platform/gdi/Dc.h"
#include "views/UI3_Box.h"
#include "views/UI3_Junction.h"
#include "views/UI3_Line.h"
#include "views/UI3_Swim_Lane.h"
#include "visio/Qx3_Vs_Diagram.h"

namespace {

// Turns the drawables of a laid-out diagram into plain records for a Qx3_Vs_Diagram.
// extract_visio_records prepares the layout on the given context, stores the counts from
// count_shapes, then walks lanes, boxes, links and attached referents, with the helpers here
// filling one record each. The model element behind a box, found through a visitor, decides which
// list its record joins. Counting and extraction follow the same conditions and must be changed
// together, or the stored counts would no longer match the lists.
enum class Box_Kind { none, uob, state, junction, referent };

// Carries the result out of the double dispatch: accept calls the visit that fits the element's
// real type, and that sets kind. An element of another type leaves it at none.
class Box_Kind_Of final : public Qx3_Element_Visitor {
public:
    using Qx3_Element_Visitor::visit;
    void visit(Qx3_Referent&) override { kind = Box_Kind::referent; }
    void visit(Qx3_Uob_Use&) override { kind = Box_Kind::uob; }
    void visit(Qx3_Junction&) override { kind = Box_Kind::junction; }
    void visit(Qx3_State_Use&) override { kind = Box_Kind::state; }

    Box_Kind kind = Box_Kind::none;
};

// A box without a model element is of kind none, which both the counting and the extraction pass
// over.
Box_Kind kind_of(const UI3_Box& box) {
    Qx3_Linkable* element = box.component();
    if (element == nullptr) {
        return Box_Kind::none;
    }
    Box_Kind_Of kind;
    element->accept(kind);
    return kind.kind;
}

// The first text line: the name, or the next line when the name is empty.
std::string first_text(UI3_Named_Drawable& drawable) {
    std::vector<UI3_Named_Drawable::Text_Info_Type> lines;
    drawable.text_lines(lines);
    // No lines at all give an empty text, so callers need no check of their own.
    return lines.empty() ? std::string() : lines.front().text;
}

// Reads the outline as it stands, so the box must have been laid out first; fill_box_record sees
// to that.
std::vector<Qx3_Vs_Segment> segments_of(const UI3_Box& box) {
    std::vector<Outline_Segment> pairs;
    box.outline_segments(pairs);
    std::vector<Qx3_Vs_Segment> segments;
    segments.reserve(pairs.size());
    for (const auto& [a, b] : pairs) {
        segments.push_back({static_cast<double>(a.x), static_cast<double>(a.y),
                            static_cast<double>(b.x), static_cast<double>(b.y)});
    }
    return segments;
}

// Fills the parts common to the box records. Layout comes before the frame, segments and texts are
// read, as they would otherwise reflect an earlier layout. Fields special to a kind are set by the
// caller.
template <class Record> void fill_box_record(Record& record, UI3_Box& box) {
    record.number = box.element_id();
    box.lay_out_again();
    // Decided at compile time, because a state record takes a rectangle where the others take
    // segments; with an ordinary if, both branches would have to compile for each record type.
    if constexpr (std::is_same_v<Record, Qx3_Vs_State>) {
        const gdi::Rect& f = box.frame();
        record.rectangle = {static_cast<double>(f.left), static_cast<double>(f.top),
                            static_cast<double>(f.right), static_cast<double>(f.bottom)};
    } else {
        record.segments = segments_of(box);
        record.segment_count = static_cast<std::int32_t>(record.segments.size());
    }
    set_vs_name(record.text, first_text(box));
}

std::vector<Qx3_Vs_Point> points_of(const std::vector<gdi::Point>& points) {
    std::vector<Qx3_Vs_Point> out;
    out.reserve(points.size());
    for (const gdi::Point& p : points) {
        out.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    }
    return out;
}

// Serves links and attachments, which share the record type. Attachments pass named as false and
// get an empty text. The count is taken from the finished point list, so the two agree.
template <class Line> void fill_line_record(Qx3_Vs_Link& record, Line& line, bool named) {
    line.lay_out_again();
    set_vs_name(record.text, named ? first_text(line) : std::string());
    record.points = points_of(line.points());
    record.point_count = static_cast<std::int32_t>(record.points.size());
}

// Used for boxes that show a referent and for attached referents alike. If the element is not a
// Qx3_Referent, the record keeps its default kind.
Qx3_Vs_Referent referent_record(UI3_Box& box) {
    Qx3_Vs_Referent record;
    if (const auto* referent = element_as<Qx3_Referent>(box.component())) {
        record.referent_kind = referent->referent_type();
    }
    fill_box_record(record, box);
    return record;
}

// The line runs from the referent to the element it is attached to; a referent without a model
// gives 0 as the target number.
Qx3_Vs_Link attachment_record(UI3_Attached_Ref& referent, UI3_Attachment& attachment) {
    Qx3_Vs_Link record;
    record.from_number = referent.element_id();
    const Qx3_Referent* model = referent.referent();
    record.to_number = model == nullptr ? 0 : model->attached_element_id();
    record.number = attachment.element_id();
    fill_line_record(record, attachment, false);
    return record;
}

} // namespace

// Sets all six results from zero, so earlier values in the arguments do not matter.
void Diagram3_Display::count_shapes(int& uobs, int& states, int& junctions, int& referents,
                                    int& links, int& lanes) const {
    uobs = states = junctions = referents = links = lanes = 0;
    // Outside this mode the count stays 0, and extract_visio_records takes that 0 as the sign to
    // skip the lanes.
    if (options_.presentation_mode && options_.swim_lanes) {
        lanes = lanes_.count();
    }
    for (const UI3_Box* box : boxes_) {
        switch (kind_of(*box)) {
        case Box_Kind::uob:
            ++uobs;
            break;
        case Box_Kind::state:
            ++states;
            break;
        case Box_Kind::junction:
            ++junctions;
            break;
        case Box_Kind::referent:
            ++referents;
            break;
        case Box_Kind::none:
            break;
        }
    }
    links = links_.count();
    // Attachments are counted only when there are attached referents; the extraction has the same
    // guard.
    if (attached_refs_.empty()) {
        return;
    }
    if (draws_every_referent()) {
        // Added to the referents already counted among the boxes: 2 such boxes and 3 attached
        // referents give 5.
        referents += attached_refs_.count();
        links += attachments_.count();
        return;
    }
    for (const auto& [referent, attachment] : merged_with_attachments()) {
        ++referents;
        // A referent without an attachment adds to the referents but not to the links.
        links += attachment != nullptr ? 1 : 0;
    }
}

// Follows the same course as write_svg: set the flags, start on the context, save it, lay out,
// collect, and restore. It has a single return, which gives true.
bool Diagram3_Display::extract_visio_records(Qx3_Vs_Diagram& drawing, gdi::Dc& dc, bool ostn) {
    is_ostn_ = ostn;
    overflow_ = false;
    start_drawing_on(dc);
    dc.save_dc();
    prepare_layout();
    drawing.drawing_width = diagram_width();
    drawing.drawing_height = diagram_height();
    count_shapes(drawing.uob_count, drawing.state_count, drawing.junction_count,
                 drawing.referent_count, drawing.link_count, drawing.lane_count);
    // The lists are only appended to below, so records from an earlier use of the same drawing
    // have to go first.
    drawing.uobs.clear();
    drawing.states.clear();
    drawing.junctions.clear();
    drawing.referents.clear();
    drawing.links.clear();
    drawing.lanes.clear();
    if (drawing.lane_count > 0) {
        for (UI3_Swim_Lane* lane : lanes_) {
            Qx3_Vs_Lane record;
            record.number = lane->element_id();
            lane->lay_out_again();
            set_vs_name(record.label, first_text(*lane));
            record.points = points_of(lane->points());
            record.point_count = static_cast<std::int32_t>(record.points.size());
            drawing.lanes.push_back(std::move(record));
        }
    }
    for (UI3_Box* box : boxes_) {
        switch (kind_of(*box)) {
        case Box_Kind::referent:
            drawing.referents.push_back(referent_record(*box));
            break;
        case Box_Kind::uob: {
            Qx3_Vs_Uob record;
            const auto* use = element_as<Qx3_Uob_Use>(box->component());
            // A failed cast to the expected use gives 0 here, not an error.
            record.has_decomposition = use != nullptr && use->has_decomposition() ? 1 : 0;
            fill_box_record(record, *box);
            drawing.uobs.push_back(std::move(record));
            break;
        }
        case Box_Kind::junction: {
            Qx3_Vs_Junction record;
            if (const auto* junction = element_as<Qx3_Junction>(box->component())) {
                record.kind = stored_code(junction->type());
            }
            fill_box_record(record, *box);
            drawing.junctions.push_back(std::move(record));
            break;
        }
        case Box_Kind::state: {
            Qx3_Vs_State record;
            auto* use = element_as<Qx3_State_Use>(box->component());
            // A state has a decomposition as soon as its list of decomposition ids holds at least
            // one entry.
            record.has_decomposition = use != nullptr && use->decomposition_ids().used() > 0;
            fill_box_record(record, *box);
            drawing.states.push_back(record);
            break;
        }
        case Box_Kind::none:
            break;
        }
    }
    for (UI3_Link* link : links_) {
        Qx3_Vs_Link record;
        // The start of a link is a box, but its end can be another kind of drawable, so only the
        // element number is taken from either.
        record.from_number = link->from_box().element_id();
        record.to_number = link->to_drawable().element_id();
        record.number = link->element_id();
        fill_line_record(record, *link, true);
        drawing.links.push_back(std::move(record));
    }
    if (!attached_refs_.empty()) {
        if (draws_every_referent()) {
            // Last to first, then the attachments, the same order as in write_svg; the position in
            // the list carries the drawing order.
            for (int i = attached_refs_.count() - 1; i >= 0; --i) {
                drawing.referents.push_back(referent_record(*attached_refs_.at(i)));
            }
            for (UI3_Attachment* attachment : attachments_) {
                drawing.links.push_back(attachment_record(attachment->referent(), *attachment));
            }
        } else {
            for (const auto& [referent, attachment] : merged_with_attachments()) {
                drawing.referents.push_back(referent_record(*referent));
                if (attachment != nullptr) {
                    drawing.links.push_back(attachment_record(*referent, *attachment));
                }
            }
        }
    }
    // Stock objects replace the display's pen and font before its pens are released, since GDI
    // objects must not be deleted while selected. Then the state saved above comes back and the
    // display lets go of the caller's context.
    dc.select_pen(gdi::stock_pen(gdi::BLACK_PEN));
    dc.select_font(gdi::stock_font(gdi::SYSTEM_FONT));
    has_font_ = false;
    pens_ = {};
    bitmaps_.reset();
    dc.restore_dc(-1);
    dc_ = nullptr;
    return true;
}
