#pragma once

#include "resources/dialog_ids/UI_Font_Chooser_Ids.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TComboBox;
class TDialog;
class TWindow;
struct Qx_Font_Info;

// The font and size choosers of the option dialogs.

constexpr int kSmallestListedSize = 4;

// Runs the font dialog over `info` for sizes 4 to 48 points. On OK the choice replaces face,
// size, colour and format (format rebuilt from bold, italic, strike-out and underline only);
// on Cancel `info` is unchanged and the answer is false.
bool choose_font_info(Qx_Font_Info& info, TWindow* parent);
// The same with the size fixed at `size` (set in `info` first), so only face, style, effects
// and colour can change.
bool choose_font_info_fixed_size(Qx_Font_Info& info, TWindow* parent, std::int32_t size);

// The installed scalable font families in byte order. List 0 takes every scalable family;
// list 1 the same, but "Arial" and "Times New Roman" when there is none.
std::vector<std::string> list_font_families(int which);

// Fills the face combo (145) of `dialog` from list_font_families(which) and selects
// `current`, else the first "Times" ignoring case, else the first entry.
void fill_font_name_combo(TDialog& dialog, std::string_view current, int which);
// The same over a given list.
void fill_font_name_combo_from(TComboBox& combo, const std::vector<std::string>& names,
                               std::string_view current);
// Copies the selected face into `buffer` (terminated); a buffer below 32 bytes is left alone.
void read_font_name_combo(const TDialog& dialog, char* buffer, std::size_t size);

// Lists 4, 6, 8 ... up to `largest` in combo `control_id` and selects (current - 4) / 2;
// a current size below 3 or past the list selects nothing.
void fill_font_size_combo(TDialog& dialog, std::int32_t current, std::int32_t largest,
                          int control_id);
// 4 + 2 * the selected index; 10 when nothing is selected.
std::int32_t read_font_size_combo(const TDialog& dialog, int control_id);
