#pragma once

#include "model/Qx_Time_Stamp.h"
#include "platform/gdi/Gdi_Types.h"

#include <optional>
#include <string>
#include <string_view>

namespace gdi {
class Dc;
}
class Qx_Component;
class Qx_Glossary;
class Qx_Project;
class Qx3_Diagram;

// The page form of a printed kit: a header band (used at, author, project, notes, date,
// time, revision, review status, readers, context) and a footer band (node, title, page
// number). It is designed in points of an 11 x 8.5 inch landscape page and scaled to the
// printable area of the device separately in each direction at every drawing.
class UI_Kit_Form {
public:
    // An empty `field_face` uses the default face for the field values.
    UI_Kit_Form(gdi::Dc& dc, Qx_Project* project, std::string_view field_face);
    virtual ~UI_Kit_Form();
    UI_Kit_Form(const UI_Kit_Form&) = delete;
    UI_Kit_Form& operator=(const UI_Kit_Form&) = delete;

    void set_page_diagram(Qx3_Diagram* diagram);
    void set_page_project(Qx_Project* project);
    void set_page_number(int number) { page_number_ = number; }

    // Draws the form; the context state and the selected font are as before afterwards.
    void draw_form(Qx_Component* context_glossary);

    const std::string& title() const { return title_; }
    const std::string& author() const { return author_; }
    int revision() const { return revision_; }
    int review_status() const { return review_status_; }
    const Qx_Time_Stamp& page_stamp() const { return stamp_; }

protected:
    virtual void draw_context(Qx_Component* context_glossary);
    void set_details(int revision, int review_status) {
        revision_ = revision;
        review_status_ = review_status;
    }
    void append_to_title(std::string_view text) { title_ += text; }

private:
    int sx(double x) const;
    int sy(double y) const;
    void line(double x0, double y0, double x1, double y1);
    void text_at(double x, double y, std::string_view text);
    void box(double l, double t, double r, double b, std::string_view text, unsigned format);
    gdi::Font field_font() const;
    void draw_header_band();
    void draw_footer_band();

    gdi::Dc& dc_;
    Qx_Project* project_;
    std::string field_face_;
    Qx_Time_Stamp stamp_;
    int review_status_ = -1;
    std::string title_;
    std::string author_;
    int revision_ = 1;
    int page_number_ = 1;
    float a_ = 1.0F;
    float b_ = 1.0F;
};

// The IDEF3 kit form: the diagram's revision and review status, and the title extended by
// the diagram-id facts of its elaboration.
class UI3_Kit_Form : public UI_Kit_Form {
public:
    UI3_Kit_Form(gdi::Dc& dc, Qx_Project* project);
    void add_diagram_details(Qx3_Diagram* diagram);
};
