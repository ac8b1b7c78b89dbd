#pragma once

#include "resources/Res_Dialog_Template.h"

class QWidget;
class TControl;

// Forms laid out by position (templates with a size): every control stands at its place in
// twips, 15 to a pixel.
int twips_to_pixels(int twips);

// The font size of a form laid out by position, which its places were measured for.
inline constexpr double form_font_points = 7.5;

// Puts a control's widget at its place. A control framed by a group box is placed inside
// it, from its top left corner; one on a page of a tab control inside that page's area,
// from the tab control's top left corner (the row of tabs included), as the form's
// designer measured it.
void place_on_form(const Res_Control& res, QWidget* widget, TControl* frame);

// Once every control of the form stands at its place: a label longer than its place takes
// the room up to the next control on its right, and breaks between words there when its
// place is tall enough for the lines, as the form's designer saw it.
void fit_form_label(QWidget* widget);

// Once the labels are fitted: a one-line label with a text box or combo box beside it on its
// right has its text centred on that field's line, so each reads as the field's name. Labels
// with no field beside them stay where they are.
void align_form_label(QWidget* widget);
