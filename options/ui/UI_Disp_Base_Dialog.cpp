/*
 * Runs the line style, width and colour lists shared by the display dialogs, and offers subclasses
 * a terminator list built the same way. The constructor builds the entries; EvInitDialog then asks
 * the subclass for a line, installs the drawing callbacks, fills the lists and sets which controls
 * are enabled. The line is reached through field pointers, so store_display writes straight into
 * the subclass's record. CmOk stores first and calls save_display only if something was marked as
 * changed. A list position doubles as the index into the matching entry vector, so the combos must
 * keep their entries in the order they were added.
 */
#include "options/ui/UI_Disp_Base_Dialog.h"

#include "model/Qx_Font_Info.h"
#include "model/Qx_Resource_Text.h"
#include "options/UI_Option_Line.h"
#include "platform/codepage/Cp1252.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Win_Defs.h"
#include "shell/Owner_Draw_Base.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QRect>

#include <string>

namespace {

// Styles 0, 1 and 2 use pictures 1026, 1027 and 1028.
constexpr unsigned kFirstStyleBitmap = 1026;
constexpr unsigned kFirstTerminatorBitmap = 1020;
constexpr unsigned kNoneText = 1069;
// A dialog base unit's width in pixels, as the entry drawing offsets measure it.
constexpr int kDialogBaseWidth = 8;

} // namespace

// Each row holds the picture id, the name id and then red, green and blue. No colour occurs twice,
// so a stored colour matches at most one row.
const UI_Disp_Base_Dialog::Color_Entry UI_Disp_Base_Dialog::color_table[color_entry_count] = {
    {1029, 1170, 0, 0, 0},       {1030, 1171, 250, 250, 250}, {1031, 1172, 192, 192, 192},
    {1032, 1173, 128, 128, 128}, {1033, 1174, 250, 0, 0},     {1034, 1175, 0, 250, 0},
    {1035, 1176, 0, 0, 250},     {1036, 1177, 250, 0, 250},   {1037, 1178, 0, 250, 250},
    {1038, 1179, 250, 250, 0},
};

// Builds the entries once, in list order, before any control is used. The shared handler calls the
// virtual enable_style_controls when the event arrives, so a subclass's override runs for the
// check box and for both lists.
UI_Disp_Base_Dialog::UI_Disp_Base_Dialog(TWindow* parent, int resource_id)
    : TDialog(parent, resource_id) {
    for (int i = 0; i < style_entry_count; ++i) {
        auto entry =
            std::make_unique<Owner_Draw_Base>(kFirstStyleBitmap + static_cast<unsigned>(i));
        entry->value = i;
        styles_.push_back(std::move(entry));
    }
    for (const Color_Entry& c : color_table) {
        auto entry = std::make_unique<Owner_Draw_Color>(c.bitmap);
        entry->text = res_std_string(c.name_id);
        entry->red = c.red;
        entry->green = c.green;
        entry->blue = c.blue;
        colors_.push_back(std::move(entry));
    }
    const auto enable = [this] { enable_style_controls(); };
    on_command(kCustomId, enable);
    on_notify(kStyleId, CBN_SELCHANGE, enable);
    on_notify(kWidthId, CBN_SELCHANGE, enable);
}

// Defined here, where the entry types are complete, as the unique_ptr members need for
// destruction.
UI_Disp_Base_Dialog::~UI_Disp_Base_Dialog() = default;

bool UI_Disp_Base_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    create_custom_display();
    // The later steps read through the line pointers, which are null without a line. The close is
    // posted rather than done here, so it is handled after initialization has returned.
    if (!has_line()) {
        PostMessage(WM_CLOSE);
        return result;
    }
    set_up_owner_draw();
    fill_controls();
    enable_style_controls();
    return result;
}

// Gives the style and colour combos their drawing callbacks. These look entries up in this
// dialog's vectors while painting, and an index outside the list, such as -1, draws nothing. One
// height, taken from the last entry, serves the whole list.
void UI_Disp_Base_Dialog::set_up_owner_draw() {
    if (TComboBox* styles = combo_box(kStyleId)) {
        styles->set_owner_draw(
            [this](QPainter& p, const QRect& r, int index, bool selected) {
                if (index >= 0 && index < style_entry_count) {
                    draw_entry(p, r, *styles_[static_cast<std::size_t>(index)], selected);
                }
            },
            entry_height(styles_.back().get()));
    }
    if (TComboBox* colors = combo_box(kColorId)) {
        colors->set_owner_draw(
            [this](QPainter& p, const QRect& r, int index, bool selected) {
                if (index >= 0 && index < color_entry_count) {
                    draw_entry(p, r, *colors_[static_cast<std::size_t>(index)], selected);
                }
            },
            entry_height(colors_.back().get()));
    }
}

// Keeps addresses, not values: the line must stay in place for as long as the dialog may read or
// store it. The two overloads let lines of either type share the same code.
void UI_Disp_Base_Dialog::edit_line(Qx_Line_Info& line) {
    line_ = {&line.style, &line.width, &line.color.red, &line.color.green, &line.color.blue};
}

void UI_Disp_Base_Dialog::edit_line(UI_Option_Line& line) {
    line_ = {&line.style, &line.width, &line.color.red, &line.color.green, &line.color.blue};
}

// A control the template does not have counts as unchecked.
bool UI_Disp_Base_Dialog::checked(int id) const {
    const TButton* b = button(id);
    return b != nullptr && b->GetCheck() == BF_CHECKED;
}

void UI_Disp_Base_Dialog::set_checked(int id, bool on) {
    if (TButton* b = button(id)) {
        b->SetCheck(on ? BF_CHECKED : BF_UNCHECKED);
    }
}

bool UI_Disp_Base_Dialog::custom_style_checked() const {
    return checked(kCustomId);
}

void UI_Disp_Base_Dialog::fill_controls() {
    if (TComboBox* widths = combo_box(kWidthId)) {
        widths->ClearList();
        for (int w = 0; w < width_entry_count; ++w) {
            widths->AddString(std::to_string(w).c_str());
        }
        const std::int32_t width = *line_.width;
        // Entry positions equal widths, so a width from 0 to 3 selects itself. Anything else
        // selects 1: a stored 7 shows as "1", and OK then writes 1.
        widths->SetSelIndex(width >= 0 && width < width_entry_count ? width : 1);
    }
    if (TComboBox* styles = combo_box(kStyleId)) {
        styles->ClearList();
        // A style that matches no entry leaves nothing selected, which store_display takes as
        // style 0.
        int selected = -1;
        for (std::size_t i = 0; i < styles_.size(); ++i) {
            styles->AddString(styles_[i]->text.c_str());
            if (styles_[i]->value == *line_.style) {
                selected = static_cast<int>(i);
            }
        }
        styles->SetSelIndex(selected);
    }
    if (TComboBox* colors = combo_box(kColorId)) {
        colors->ClearList();
        int selected = -1;
        for (std::size_t i = 0; i < colors_.size(); ++i) {
            const Owner_Draw_Color& c = *colors_[i];
            colors->AddString(c.text.c_str());
            // All three parts must match exactly. A red of 255, 0, 0 does not match the list's
            // 250, 0, 0, so nothing is selected, and OK keeps the stored colour unless one is
            // picked.
            if (c.red == *line_.red && c.green == *line_.green && c.blue == *line_.blue) {
                selected = static_cast<int>(i);
            }
        }
        colors->SetSelIndex(selected);
    }
}

// Lets a line differ from solid with width 1 in one respect at a time. Solid with width 1 leaves
// both lists free; solid with width 3 locks the style until the width is 1 again; dashed locks the
// width until the style is solid again. The first loop enables everything, which releases any
// earlier lock before the new one is applied.
void UI_Disp_Base_Dialog::enable_style_controls() {
    const bool on = custom_style_checked();
    for (const int id :
         {kStyleId, kWidthId, kColorId, kStyleLabelId, kWidthLabelId, kColorLabelId}) {
        EnableCtl(id, on);
    }
    if (!on) {
        return;
    }
    const TComboBox* styles = combo_box(kStyleId);
    const TComboBox* widths = combo_box(kWidthId);
    const int style = styles == nullptr ? -1 : styles->GetSelIndex();
    const int width = widths == nullptr ? -1 : widths->GetSelIndex();
    // Covers both the solid style and no selection (-1).
    if (style <= 0) {
        if (width != 1) {
            EnableCtl(kStyleId, false);
            EnableCtl(kStyleLabelId, false);
        }
        return;
    }
    EnableCtl(kWidthId, false);
    EnableCtl(kWidthLabelId, false);
}

bool UI_Disp_Base_Dialog::store_display() {
    const TComboBox* styles = combo_box(kStyleId);
    const int style_index = styles == nullptr ? -1 : styles->GetSelIndex();
    // No valid selection stores style 0, unlike width and colour, which keep their stored values
    // in that case.
    const std::int32_t style = style_index >= 0 && style_index < style_entry_count
                                   ? styles_[static_cast<std::size_t>(style_index)]->value
                                   : 0;
    if (style != *line_.style) {
        *line_.style = style;
        changed_ = true;
    }
    const TComboBox* widths = combo_box(kWidthId);
    const int width = widths == nullptr ? -1 : widths->GetSelIndex();
    // Any selected width marks the line as changed, even if it equals the stored one, so
    // save_display normally runs on OK.
    if (width >= 0) {
        *line_.width = width;
        changed_ = true;
    }
    const TComboBox* colors = combo_box(kColorId);
    const int color = colors == nullptr ? -1 : colors->GetSelIndex();
    if (color >= 0 && color < color_entry_count) {
        const Owner_Draw_Color& c = *colors_[static_cast<std::size_t>(color)];
        // Pairs each colour field with the chosen part, so picking the colour already stored
        // changes nothing and does not set the mark.
        for (auto [field, value] : {std::pair{line_.red, c.red}, std::pair{line_.green, c.green},
                                    std::pair{line_.blue, c.blue}}) {
            if (*field != value) {
                *field = static_cast<std::uint8_t>(value);
                changed_ = true;
            }
        }
    }
    return true;
}

void UI_Disp_Base_Dialog::CmOk() {
    // The line is tested first because OK could arrive before the posted close, and store_display
    // would then go through null pointers. A false answer from a subclass's store_display keeps
    // the dialog open.
    if (!has_line() || !store_display()) {
        return;
    }
    if (changed_) {
        save_display();
    }
    CloseWindow(IDOK);
}

// Paints background, then text, then picture, so that the highlight never covers the picture. With
// an average character width of 6 and a picture 16 wide, the text starts 6 + 16 + 2 = 24 pixels
// from the left; without a picture it starts at 6. An entry without text gets a background only
// when selected.
void UI_Disp_Base_Dialog::draw_entry(QPainter& painter, const QRect& rect,
                                     const Owner_Draw_Base& entry, bool selected) {
    const QPalette palette = QApplication::palette();
    const int indent = kDialogBaseWidth / 4;
    if (!entry.text.empty()) {
        painter.fillRect(rect, selected ? palette.highlight() : palette.base());
        painter.setPen(selected ? palette.highlightedText().color() : palette.text().color());
        const QFontMetrics metrics(painter.font());
        int x = rect.left() + metrics.averageCharWidth();
        if (entry.bitmap) {
            x += entry.bitmap->width() + indent;
        }
        const QRect text_rect(x, rect.top() + 1, rect.right() - x, rect.height() - 1);
        painter.drawText(text_rect, Qt::AlignLeft | Qt::AlignTop, cp1252::to_qstring(entry.text));
    } else if (selected) {
        painter.fillRect(rect, palette.highlight());
    }
    if (entry.bitmap) {
        painter.drawImage(rect.left() + indent, rect.top() + 1, *entry.bitmap);
    }
}

int UI_Disp_Base_Dialog::entry_height(const Owner_Draw_Base* last) {
    if (last == nullptr || !last->bitmap) {
        return default_entry_height;
    }
    // The extra 2 leaves one pixel above the picture, which draw_entry paints at top + 1, and one
    // below: a picture 16 high gives an entry of 18.
    return last->bitmap->height() + 2;
}

std::vector<std::unique_ptr<Owner_Draw_Base>> UI_Disp_Base_Dialog::make_terminators() {
    std::vector<std::unique_ptr<Owner_Draw_Base>> entries;
    auto none = std::make_unique<Owner_Draw_Base>(0);
    none->text = res_std_string(kNoneText);
    entries.push_back(std::move(none));
    for (int i = 1; i < terminator_entry_count; ++i) {
        // Picture ids start at value 1 because "None" has no picture: value 1 uses 1020 and value
        // 6 uses 1025.
        auto entry = std::make_unique<Owner_Draw_Base>(kFirstTerminatorBitmap +
                                                       static_cast<unsigned>(i - 1));
        entry->value = i;
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The vector is captured by reference, so the caller must keep it alive for as long as the combo
// can paint. The height comes from the last entry because the first, "None", has no picture and
// would give the default 12.
void UI_Disp_Base_Dialog::draw_terminators(
    const std::vector<std::unique_ptr<Owner_Draw_Base>>& entries) {
    TComboBox* combo = combo_box(kTerminatorId);
    if (combo == nullptr || entries.empty()) {
        return;
    }
    combo->set_owner_draw(
        [&entries](QPainter& p, const QRect& r, int index, bool selected) {
            if (index >= 0 && static_cast<std::size_t>(index) < entries.size()) {
                draw_entry(p, r, *entries[static_cast<std::size_t>(index)], selected);
            }
        },
        entry_height(entries.back().get()));
}

// Adds the entries in vector order, so that selected_terminator can turn the position back into a
// value. A value with no entry leaves the combo without a selection.
void UI_Disp_Base_Dialog::fill_terminators(
    const std::vector<std::unique_ptr<Owner_Draw_Base>>& entries, std::int32_t value) {
    TComboBox* combo = combo_box(kTerminatorId);
    if (combo == nullptr) {
        return;
    }
    combo->ClearList();
    int selected = -1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        combo->AddString(entries[i]->text.c_str());
        if (entries[i]->value == value) {
            selected = static_cast<int>(i);
        }
    }
    combo->SetSelIndex(selected);
}

// Leaves value untouched when it returns false, which also covers a dialog without the terminator
// combo.
bool UI_Disp_Base_Dialog::selected_terminator(
    const std::vector<std::unique_ptr<Owner_Draw_Base>>& entries, std::int32_t& value) const {
    const TComboBox* combo = combo_box(kTerminatorId);
    const int index = combo == nullptr ? -1 : combo->GetSelIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) {
        return false;
    }
    value = entries[static_cast<std::size_t>(index)]->value;
    return true;
}
