/*
 * Holds the facts of the current page and draws the kit form from them. The set_page methods store
 * stamp, author, revision, review status and title; draw_form later sets scale, mapping and label
 * font, then draws the frame, both bands and the context box. The stored facts stay until they are
 * set again, so a page's subject must be set before its form is drawn. The band methods rely on
 * draw_form's setup and cannot be used alone. UI3_Kit_Form adds a diagram's own revision, status
 * and id facts to the same fields.
 */
#include "reports/UI_Kit_Form.h"

#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Fact.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_List.h"
#include "model/Qx_Project.h"
#include "model/Qx_Ref.h"
#include "platform/gdi/Dc.h"

#include <cstdio>

namespace {

constexpr float design_width_mm = 279.4F;
constexpr float design_height_mm = 215.9F;
constexpr int field_points = 6;
// The field values are sized for the screen the form was designed on.
constexpr int field_font_dpi = 96;

std::string two_digits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

} // namespace

UI_Kit_Form::UI_Kit_Form(gdi::Dc& dc, Qx_Project* project, std::string_view field_face)
    : dc_(dc), project_(project), field_face_(field_face) {
    // Without a project, stamp and author keep their initial values, and the header band prints
    // empty text for the project's fields.
    if (project_ != nullptr) {
        stamp_ = project_->modified_stamp();
        author_ = project_->creator();
    }
}

UI_Kit_Form::~UI_Kit_Form() = default;

void UI_Kit_Form::set_page_diagram(Qx3_Diagram* diagram) {
    // A null diagram changes nothing, so the facts of the page before stay in force.
    if (diagram == nullptr) {
        return;
    }
    stamp_ = diagram->modified_stamp();
    // Defaults for a diagram whose details are not given: the form shows revision 1 and no review
    // mark. add_diagram_details replaces both afterwards.
    revision_ = 1;
    review_status_ = -1;
    author_ = diagram->creator();
    title_ = diagram->name();
}

void UI_Kit_Form::set_page_project(Qx_Project* project) {
    if (project == nullptr) {
        return;
    }
    stamp_ = project->modified_stamp();
    author_ = project->creator();
    // Negative values leave both places empty: the header band prints a revision only above 0 and
    // a review mark only from 0 up.
    revision_ = -1;
    review_status_ = -1;
    title_ = "Project:  " + project->name();
}

int UI_Kit_Form::sx(double x) const {
    return static_cast<int>(static_cast<float>(x) * a_);
}

int UI_Kit_Form::sy(double y) const {
    return static_cast<int>(static_cast<float>(y) * b_);
}

void UI_Kit_Form::line(double x0, double y0, double x1, double y1) {
    dc_.move_to(sx(x0), sy(y0));
    dc_.line_to(sx(x1), sy(y1));
}

void UI_Kit_Form::text_at(double x, double y, std::string_view text) {
    dc_.text_out(sx(x), sy(y), text);
}

void UI_Kit_Form::box(double l, double t, double r, double b, std::string_view text,
                      unsigned format) {
    gdi::Rect rect{sx(l), sy(t), sx(r), sy(b)};
    dc_.draw_text(text, rect, format);
}

gdi::Font UI_Kit_Form::field_font() const {
    gdi::Font font;
    // 6 points at 96 dots an inch make a size of 8 (6 * 96 / 72). This does not follow the
    // printer's scale, whereas the label font's height in draw_form does.
    font.log.height = gdi::font_height_from_points(field_points, field_font_dpi);
    font.log.weight = gdi::FW_NORMAL;
    font.log.set_face(field_face_);
    return font;
}

void UI_Kit_Form::draw_form(Qx_Component* context_glossary) {
    dc_.save_dc();
    // These factors must be set before the first sx or sy call below. The window extent uses them
    // too, so coordinates and extent shrink together and the 792 by 612 design page keeps its
    // proportions within the printable area.
    a_ = static_cast<float>(dc_.device_caps(gdi::HORZSIZE)) / design_width_mm;
    b_ = static_cast<float>(dc_.device_caps(gdi::VERTSIZE)) / design_height_mm;
    dc_.set_map_mode(gdi::MM_ISOTROPIC);
    dc_.set_window_ext(sx(792), sy(612));
    dc_.set_viewport_ext(dc_.device_caps(gdi::HORZRES), dc_.device_caps(gdi::VERTRES));
    dc_.set_viewport_org(sx(21.6), sy(36));
    gdi::Font label;
    label.log.height = sy(8);
    // The label font stays selected while the bands are drawn. They switch to the field font for
    // single values and must switch back, or the labels after them would change size.
    const gdi::Font previous = dc_.select_font(label);

    line(0, 0, 784.8, 0);
    line(784.8, 0, 784.8, 576);
    line(784.8, 576, 0, 576);
    line(0, 576, 0, 0);
    draw_header_band();
    draw_footer_band();
    draw_context(context_glossary);

    dc_.select_font(previous);
    dc_.restore_dc();
}

void UI_Kit_Form::draw_header_band() {
    constexpr unsigned wrapped = gdi::DT_NOPREFIX | gdi::DT_WORDBREAK;
    constexpr unsigned single = gdi::DT_NOPREFIX | gdi::DT_SINGLELINE;
    line(0, 43.2, 784.8, 43.2);
    line(126, 0, 126, 43.2);
    text_at(13.5, 2, "Used At:");
    box(13.5, 13, 122.4, 33, project_ != nullptr ? project_->used_at() : std::string(), wrapped);
    line(378, 0, 378, 43.2);
    text_at(129.6, 2, "Author:");
    // select_font returns the font it replaces, so label holds the label font while the value is
    // drawn and can then be selected again.
    gdi::Font label = dc_.select_font(field_font());
    box(172.8, 2, 292, 13, author_, single);
    dc_.select_font(label);
    text_at(129.6, 13, "Project:");
    label = dc_.select_font(field_font());
    box(172.8, 13, 292, 33, project_ != nullptr ? project_->name() : std::string(), single);
    dc_.select_font(label);
    text_at(129.6, 33, "Notes:");
    text_at(172.8, 33, "1 2 3 4 5 6 7 8 9 10");

    text_at(297, 2, "Date:");
    box(321, 2, 374.4, 13, stamp_.format(false), gdi::DT_SINGLELINE);
    text_at(297, 33, "Time:");
    text_at(321, 33,
            two_digits(stamp_.hour()) + ":" + two_digits(stamp_.minute()) + ":" +
                two_digits(stamp_.second()));
    text_at(297, 13, "Rev:");
    if (revision_ > 0) {
        box(317, 13, 374.4, 33, std::to_string(revision_), gdi::DT_SINGLELINE);
    }
    for (const double x : {390.96, 486.0, 648.0}) {
        line(x, 0, x, 43.2);
    }
    for (const double y : {10.8, 21.6, 32.4}) {
        line(378, y, 648, y);
    }
    text_at(396, 2, "Working");
    text_at(396, 13, "Draft");
    text_at(396, 23, "Recommended");
    text_at(396, 35, "Publication");
    if (review_status_ >= 0) {
        const double marks[] = {2, 13, 23};
        // The heights match the four labels above: status 0 marks Working at 2, status 1 Draft at
        // 13, status 2 Recommended at 23. A status of 3 or more marks Publication at 35, which
        // also keeps the index inside the array.
        text_at(381.6, review_status_ < 3 ? marks[review_status_] : 35, "x");
    }
    text_at(491.04, 2, "READER");
    text_at(591.84, 2, "DATE");
}

void UI_Kit_Form::draw_footer_band() {
    // Offsets in the band are scaled apart and added to the truncated base.
    const int y0 = sy(558);
    const int y1 = sy(576);
    const int yt = y0 + sy(5);
    const int x0 = sx(13.5);
    line(0, 558, 784.8, 558);
    for (const double x : {135.0, 621.0}) {
        dc_.move_to(sx(x), y0);
        dc_.line_to(sx(x), y1);
    }
    dc_.text_out(x0, yt, "Node:");
    // Adding truncated parts can differ by a unit from scaling the sum. With a_ at 0.95 this gives
    // 12 + 128 = 140, while sx(148.5) would give 141.
    dc_.text_out(x0 + sx(135), yt, "Title:");
    const gdi::Font label = dc_.select_font(field_font());
    gdi::Rect title_rect{x0 + sx(180), yt, x0 + sx(180 + 360), y1};
    dc_.draw_text(title_, title_rect, gdi::DT_NOPREFIX);
    dc_.select_font(label);
    // The page number's box is measured up from the bottom edge, so it stays closed against the
    // frame.
    const int box_top = y1 - sy(13.5);
    dc_.move_to(sx(720), y1);
    dc_.line_to(sx(720), box_top);
    dc_.line_to(sx(784.8), box_top);
    dc_.text_out(x0 + sx(621), yt, "Number:  Pg " + std::to_string(page_number_));
}

void UI_Kit_Form::draw_context(Qx_Component* context_glossary) {
    text_at(693, 2, "Context");
    if (context_glossary == nullptr) {
        return;
    }
    const auto* glossary = element_as<Qx_Glossary>(context_glossary);
    // A component that is not a glossary leaves the box blank below its label, just as null does.
    if (glossary == nullptr) {
        return;
    }
    box(655.2, 13, 784.8, 43, glossary->text(), gdi::DT_NOPREFIX | gdi::DT_WORDBREAK);
}

UI3_Kit_Form::UI3_Kit_Form(gdi::Dc& dc, Qx_Project* project)
    : UI_Kit_Form(dc, project, std::string_view()) {}

void UI3_Kit_Form::add_diagram_details(Qx3_Diagram* diagram) {
    if (diagram == nullptr) {
        return;
    }
    // This must come first: it resets revision and status to defaults, which set_details then
    // replaces. It also starts the title afresh from the diagram's name, so id facts from an
    // earlier call do not pile up.
    set_page_diagram(diagram);
    set_details(static_cast<int>(diagram->revision_number()), diagram->review_status());
    // Printing reads the model: a diagram without an elaboration does not get one made here.
    if (diagram->elaboration_id() == 0) {
        return;
    }
    const Qx_Ref<Qx3_Elab> elaboration = diagram->elaboration();
    if (!elaboration) {
        return;
    }
    const auto facts = elaboration->facts();
    if (!facts) {
        return;
    }
    for (Qx_List_Iterator it(*facts); !it.at_end(); it.next_item()) {
        const Qx_Component* fact = it.current_item();
        if (fact == nullptr) {
            continue;
        }
        // A copy, because the text is cut below and the fact's own name must stay as it is.
        std::string text = fact->name_text();
        // The match is case-sensitive and accepts the words anywhere in the name. Each matching
        // fact is added, so a title can carry several.
        if (text.find("diagram id") == std::string::npos &&
            text.find("diagram_id") == std::string::npos) {
            continue;
        }
        // Both spellings are 10 characters long. From "diagram id A12" this leaves " A12", so a
        // diagram named "Weld" gets the title "Weld", five spaces and then " A12".
        text.erase(text.find("diagram"), 10);
        append_to_title("     " + text);
    }
}
