#pragma once

#include "views/Node_List_Display.h"

#include <memory>

class Qx3_Project;
class UI3_Nodelist_Options;
class UI_Print_Formatter;

// The node list on paper: the whole list, laid out once for the page width, printed page
// after page inside the formatter's page frame. Pages run left to right within a band of the
// page's height and bands top to bottom; each page after the first of a band starts the left
// margin before the end of the previous one, each band the top margin above the end of the
// previous band, so nothing falls between two pages. An empty list prints one page, and so
// does a page too small for its margins in that direction. Printing never highlights the
// selection; it stops after the page on which the job was stopped.
class Node_Print_Display : public Node_List_Display {
public:
    Node_Print_Display(Qx_Indented_Node_List& list, UI_Print_Formatter& formatter,
                       std::unique_ptr<UI_Node_Drawer> drawer, const UI_Nodelist_Options& options);

    void print();

    void draw_bitmap(const gdi::Bitmap& bitmap, gdi::Point point) override;
    void draw_nodes() override;
    void compute_metrics() override;
    void set_flags() override;

    int page_left_margin() const { return page_left_margin_; }
    int page_top_margin() const { return page_top_margin_; }

private:
    UI_Print_Formatter& formatter_;
    int page_left_margin_ = 0;
    int page_top_margin_ = 0;
};

// The node-list graphics of a printout (kind 2 indented list, 3 vertical tree, 4 horizontal
// tree): every process flow of the project in the order of the options, each root expanded
// as deep as expanding all reaches, printed on the formatter.
void print_node_list_graphics(UI_Print_Formatter& formatter, Qx3_Project& project,
                              const UI3_Nodelist_Options& options, int kind);
