/*
 * Wraps modal questions, cursor changes, scrolling and window snapshots in free functions that
 * keep no state here. Those that ask the user block until the dialog ends; ask_one_line goes
 * through run_and_delete_dialog, so its dialog's lifetime ends with the call. The scroll and
 * snapshot helpers accept a null window. scrolled_position only computes a place and leaves it to
 * the caller to move the bar.
 */
#include "shell/Qx_Ui_Helpers.h"

#include "model/Qx_Resource_Text.h"
#include "platform/ui/TDialog.h"
#include "platform/ui/Win_App.h"
#include "platform/ui/Win_Input_Defs.h"
#include "shell/One_Line_Dialog.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr Win_Colour kWhite = 0x00FFFFFF;

} // namespace

int show_error_code(int code) {
    const std::string text = error_code_text(code);
    return MessageBox(nullptr, text.c_str(), load_res_string(res_caption::error),
                      MB_OK | MB_ICONERROR);
}

int message_box_ids(TWindow* window, unsigned text_id, unsigned caption_id, unsigned style) {
    // The text gets a string of its own before the caption is loaded, so its pointer stays valid
    // whatever the second load does.
    const std::string text = load_res_string(text_id);
    return MessageBox(window, text.c_str(), load_res_string(caption_id), style);
}

int run_and_delete_dialog(std::unique_ptr<TDialog> dialog) {
    if (dialog == nullptr) {
        return IDCANCEL;
    }
    return dialog->Execute();
}

std::string dialog_item_text(const TDialog& dialog, int control_id) {
    return dialog.GetDlgItemText(control_id);
}

bool choose_colour(Win_Colour& colour, TWindow* parent) {
    // The dialog works on a local copy, so the caller's colour changes only after OK and custom
    // colours are not kept between calls.
    Colour_Request request;
    request.colour = colour;
    request.custom.fill(kWhite);
    request.prevent_full_open = true;
    if (!ChooseColor(parent, request)) {
        return false;
    }
    colour = request.colour;
    return true;
}

bool ask_one_line(std::string& text, TWindow* parent, unsigned prompt_id, int max_length) {
    // Keeps the prompt alive through the modal run, since the dialog is handed only a pointer to
    // it.
    const std::string prompt = load_res_string(prompt_id);
    return run_and_delete_dialog(
               std::make_unique<One_Line_Dialog>(text, prompt.c_str(), parent, max_length)) == IDOK;
}

void show_wait_cursor() {
    win_app::push_wait_cursor();
}

void show_arrow_cursor() {
    win_app::pop_wait_cursor();
}

void reset_scroll_positions(TWindow* window) {
    auto* area = window == nullptr ? nullptr : qobject_cast<QAbstractScrollArea*>(window->widget());
    if (area == nullptr) {
        return;
    }
    area->horizontalScrollBar()->setValue(0);
    area->verticalScrollBar()->setValue(0);
}

QImage snapshot_client_area(TWindow* window) {
    if (window == nullptr || window->widget() == nullptr) {
        return {};
    }
    return window->widget()->grab().toImage();
}

QImage snapshot_client_part(TWindow* window, int height, int width) {
    if (window == nullptr || window->widget() == nullptr) {
        return {};
    }
    const QSize client = window->widget()->size();
    // A width of 500 on a 300 wide client gives 300, and 0 or less gives 1; a negative size would
    // make grab take the whole widget.
    const int w = std::max(1, std::min(width, client.width()));
    const int h = std::max(1, std::min(height, client.height()));
    return window->widget()->grab(QRect(0, 0, w, h)).toImage();
}

std::optional<int> scrolled_position(unsigned code, int position, int page, int thumb, int high) {
    int target = position;
    switch (code) {
    case SB_LINEUP:
        target = position - 1;
        break;
    case SB_LINEDOWN:
        target = position + 1;
        break;
    case SB_PAGEUP:
        target = position - page;
        break;
    case SB_PAGEDOWN:
        target = position + page;
        break;
    case SB_THUMBPOSITION:
        target = thumb;
        break;
    default:
        return std::nullopt;
    }
    // With position 15, page 10 and high 20, a page down aims at 25 and answers 20. The inner max
    // turns a negative high into 0, because clamp needs its lower bound not to exceed the upper.
    return std::clamp(target, 0, std::max(0, high));
}
