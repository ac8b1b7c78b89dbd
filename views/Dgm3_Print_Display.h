#pragma once

#include "reports/Print_Fit_Scale.h"
#include "views/Diagram3_Display.h"

class UI_Print_Formatter;

// A diagram on paper, for the print formatter's diagram pages. It prints at the largest font
// size between the options' maximum and minimum print sizes at which the diagram fits the
// printable area of one page, centred there. When even the smallest size does not fit, it
// squeezes the diagram further (10 % steps of the metrics, element fonts divided alike) with
// "Squeeze Each Diagram Onto One Page", or else prints it at the middle size over as many
// pages as it needs, the pages overlapping by one and a half margins.
//
// A diagram too large for the coordinates asks once whether to print as much as fits (OK) or
// to abandon this diagram (Cancel: one empty page; the job goes on). The question goes through
// the display's op toolkit; without one the diagram is printed. Tiling stops after the page on
// which the job was stopped.
class Dgm3_Print_Display : public Diagram3_Display {
public:
    static constexpr int smallest_points = 4;
    static constexpr int squeeze_points = 2;

    Dgm3_Print_Display(UI_Print_Formatter& formatter, Qx3_Project& project, Qx3_Router& router,
                       Qx3_Link_Router& link_router, const UI3_Diagram_Options& options);

    void draw_drawables(bool paint) override;
    void prepare_layout() override;
    void compute_spacing() override;
    void compute_extent() override {}
    void apply_extent() override {}
    int font_size() const override { return scale_.font_size; }
    int unscale_length(int n) const override { return scale_.adjust_size(n); }
    gdi::Point unscale_point(gdi::Point p) const override;

    const Print_Fit_Scale& scale() const { return scale_; }
    int page_margin_x() const { return page_margin_x_; }
    int page_margin_y() const { return page_margin_y_; }
    // The printable width and height: the device's less the page margins.
    int printable_width() const;
    int printable_height() const;

private:
    void compute_page_margins();
    bool try_size(int points);
    bool fits() const;
    void fit_to_page();
    void squeeze();
    void centre_on_page();
    // Cancel in the overflow question: true when this diagram is to be abandoned.
    bool abandon_for_overflow();
    void tile_pages();

    UI_Print_Formatter& formatter_;
    Print_Fit_Scale scale_;
    int page_margin_x_ = 0;
    int page_margin_y_ = 0;
    bool overflow_warned_ = false;
};

class Qx3_Diagram;
class UI3_Diagram_Options;

// The diagram pages of a printout: the diagram routed as its window routes it (the links with
// the presentation-mode placement), numbered as its window numbers it, printed on the
// formatter.
void print_diagram_graphics(UI_Print_Formatter& formatter, Qx3_Diagram& diagram,
                            const UI3_Diagram_Options& options);
