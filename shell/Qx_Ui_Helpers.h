#pragma once

#include "platform/ui/Ui_Driver.h"

#include <QImage>

#include <memory>
#include <optional>
#include <string>

class TDialog;
class TWindow;

// Message boxes by string-table id, the error box, dialog running, and small window helpers.

// The error box of a project or record-store status (no owner, error icon, caption "Error");
// answers the button pressed.
int show_error_code(int code);

// A message box owned by window with the texts of text_id and caption_id and the given
// Windows style; answers the button pressed.
int message_box_ids(TWindow* window, unsigned text_id, unsigned caption_id, unsigned style);

// Runs the dialog modally, destroys it and answers its result; IDCANCEL for no dialog.
int run_and_delete_dialog(std::unique_ptr<TDialog> dialog);

// The text of a dialog control; empty for a control without text.
std::string dialog_item_text(const TDialog& dialog, int control_id);

// The colour dialog with 16 white custom colours and the full-open part disabled; writes
// the chosen colour back and answers true on OK, else leaves colour alone.
bool choose_colour(Win_Colour& colour, TWindow* parent);

// Asks for one line of text under the prompt text of prompt_id; true on OK, when text holds
// the (non-empty) entry. On Cancel text keeps what it held.
bool ask_one_line(std::string& text, TWindow* parent, unsigned prompt_id, int max_length);

// Hourglass on (show count up by one) and off again; long operations bracket their work.
void show_wait_cursor();
void show_arrow_cursor();

// Scroll positions of a scrolling window back to the top left.
void reset_scroll_positions(TWindow* window);

// A copy of the window's client area (or of its top-left height x width part, each reduced
// to the client size); a null image when nothing can be copied.
QImage snapshot_client_area(TWindow* window);
QImage snapshot_client_part(TWindow* window, int height, int width);

// Where a scroll bar code takes a bar at position: a line or a page (of page units) up or
// down, or the released thumb, kept within 0..high. None for the codes that do not move it
// (thumb tracking, end of scroll).
std::optional<int> scrolled_position(unsigned code, int position, int page, int thumb, int high);
