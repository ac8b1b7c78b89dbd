/*
 * Copies formatting between style records; the copy constructor and assignment both go through
 * copy_format, so a field missing from its list is lost in both.
 */
#include "reports/Qx_Text_Style.h"

Qx_Text_Style::~Qx_Text_Style() = default;

void Qx_Text_Style::copy_format(const Qx_Text_Style& other) {
    emphasis = other.emphasis;
    alignment = other.alignment;
    borders = other.borders;
    left_indent = other.left_indent;
    right_indent = other.right_indent;
    first_line_indent = other.first_line_indent;
    space_before = other.space_before;
    space_after = other.space_after;
    line_spacing = other.line_spacing;
    font_number = other.font_number;
    font_size = other.font_size;
}
