#pragma once

#include <string_view>

namespace gdi {
class Dc;
}

// The kit's cover sheet: one landscape page of review boxes (log, document number, copying,
// readers, kit cycle, response, contents, comments, special instructions), in design points
// scaled to the printable area like the kit form. Made for one drawing.
class UI_Kit1_Cover {
public:
    explicit UI_Kit1_Cover(gdi::Dc& dc) : dc_(dc) {}
    void draw();

private:
    int sx(double x) const;
    int sy(double y) const;
    void line(double x0, double y0, double x1, double y1);
    void text_at(double x, double y, std::string_view text);
    void square(double l, double t, double r, double b);
    void heading(double l, double t, double r, double b, std::string_view text);

    gdi::Dc& dc_;
    float a_ = 1.0F;
    float b_ = 1.0F;
};
