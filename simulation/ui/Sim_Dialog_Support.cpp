/*
 * Gives the simulation dialogs their shared text handling: messages and strings by id, two-column
 * list lines, and the entity choices of a combo box. Dialog_Char_Widths measures the dialog's font
 * once, and its table is what the tab expansion uses to place columns. A dialog therefore measures
 * before it builds lines.
 */
#include "simulation/ui/Sim_Dialog_Support.h"

#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_List.h"
#include "platform/common/Number_Text.h"
#include "platform/ui/TControl.h"
#include "platform/ui/TDialog.h"
#include "resources/Res_String_Table.h"
#include "shell/Qx_Ui_Helpers.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "views/UI_Font_Maker.h"

#include <QApplication>
#include <QFontMetrics>
#include <QWidget>

#include <array>
#include <vector>

void sim_info_message(TWindow* window, unsigned text_id) {
    message_box_ids(window, text_id, sim_info_caption, MB_OK | MB_ICONINFORMATION);
}

// An id without text gives an empty string, since a std::string must not be built from null.
std::string sim_string(unsigned id) {
    const char* text = res_string_text(id);
    return text == nullptr ? std::string() : std::string(text);
}

void Dialog_Char_Widths::measure(const TDialog& dialog) {
    if (measured_) {
        return;
    }
    // A dialog that has no widget yet is measured with the application's font.
    const QFont font = dialog.widget() != nullptr ? dialog.widget()->font() : QApplication::font();
    const QFontMetrics metrics(font);
    std::array<std::int32_t, Char_Width_Table::code_count> widths{};
    for (int code = 0; code < Char_Width_Table::code_count; ++code) {
        widths[static_cast<std::size_t>(code)] =
            metrics.horizontalAdvance(QChar(static_cast<char16_t>(code)));
    }
    widths_.set_widths(widths);
    measured_ = true;
}

std::string sim_tab_line(const std::string& left, const std::string& right, std::int32_t tab_stop,
                         const Char_Width_Table& widths) {
    const std::string line = left + '\t' + right;
    std::vector<char> buffer(sim_list_line_size, '\0');
    // One character is held back for the terminator, so an overlong line loses its end, the
    // right-hand text first.
    line.copy(buffer.data(), sim_list_line_size - 1);
    const std::int32_t stops[] = {tab_stop};
    expand_tabs(buffer.data(), buffer.size(), widths, stops, 1);
    return std::string(buffer.data());
}

std::string sim_float_text(float value) {
    return number_text::general(value);
}

// Callers always get a list: a missing project or a failed read gives an empty one.
std::unique_ptr<Qx_TList<Qx3_Object>> sim_entity_objects(const Qx3_Linkable& element) {
    Qx3_Project* project = element.project();
    std::unique_ptr<Qx_TList<Qx3_Object>> entities =
        project != nullptr ? list_entity_objects(*project) : nullptr;
    if (!entities) {
        entities = std::make_unique<Qx_TList<Qx3_Object>>(true);
    }
    return entities;
}

// The default entry goes in first, so in an empty, unsorted combo entity i stands at index i + 1.
void fill_entity_choices(TComboBox& combo, const Qx_TList<Qx3_Object>& entities) {
    combo.AddString(sim_string(sim_default_entity).c_str());
    for (int i = 0; i < entities.count(); ++i) {
        combo.AddString(entities.item_at(i)->name_text().c_str());
    }
}

// Text exactly at the limit stays whole: with 24, a 25-character alias loses its last character,
// and no mark shows the cut.
std::string sim_cut(const std::string& text, std::size_t max_chars) {
    return text.size() > max_chars ? text.substr(0, max_chars) : text;
}
