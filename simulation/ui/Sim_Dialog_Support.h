#pragma once

#include "options/Char_Width_Table.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class Qx3_Linkable;
class Qx3_Object;
class Qx3_Project;
class TComboBox;
class TDialog;
class TWindow;
template <class T> class Qx_TList;

// Helpers shared by the simulation set-up dialogs.

// Caption "Info" (string 1075).
inline constexpr unsigned sim_info_caption = 1075;
// Texts of the set-up dialogs' messages.
inline constexpr unsigned sim_no_item_selected = 1003;
inline constexpr unsigned sim_name_empty = 1007;
inline constexpr unsigned sim_default_entity = 1056;
inline constexpr unsigned sim_default_entity_mark = 3488;
inline constexpr unsigned sim_no_items_available = 4790;
inline constexpr unsigned sim_function_arguments_empty = 4791;
inline constexpr unsigned sim_probability_range = 4792;
inline constexpr unsigned sim_probability_total = 4793;
inline constexpr unsigned sim_edit_fields_empty = 1027;
inline constexpr unsigned sim_active_output_entity = 3421;
inline constexpr unsigned sim_select_arrival_point = 6913;
// Texts of the object, set-up, breakdown and attribute dialogs.
inline constexpr unsigned sim_shared_buffer_quantity = 4880;
inline constexpr unsigned sim_batch_size_low = 4881;
inline constexpr unsigned sim_quantity_low = 4882;
inline constexpr unsigned sim_capacity_low = 4883;
inline constexpr unsigned sim_cost_empty = 4884;
inline constexpr unsigned sim_ops_between_low = 4885;
inline constexpr unsigned sim_setup_percentage = 4886;
inline constexpr unsigned sim_warning_caption = 4887;
inline constexpr unsigned sim_attribute_conflict = 4888;
inline constexpr unsigned sim_attribute_invalid = 4889;
inline constexpr unsigned sim_attribute_kind_question = 4890;
inline constexpr unsigned sim_attribute_no_type = 4891;

// The message box of string text_id with caption "Info" and the information icon.
void sim_info_message(TWindow* window, unsigned text_id);
// The text of string id; empty when the table has none.
std::string sim_string(unsigned id);

// The character widths of a dialog's font, measured once: from the dialog's font when its
// window exists, else from the program's. Tests give fixed widths before the dialog opens.
class Dialog_Char_Widths {
public:
    void set(const Char_Width_Table& widths) {
        widths_ = widths;
        measured_ = true;
    }
    void measure(const TDialog& dialog);
    const Char_Width_Table& table() const { return widths_; }

private:
    Char_Width_Table widths_;
    bool measured_ = false;
};

// List lines are built in a buffer of this many characters, the terminator included.
inline constexpr std::size_t sim_list_line_size = 100;

// A list line of two columns: left, a tab, right, cut to the line buffer, the tab then
// expanded to tab_stop widths of the letter "A".
std::string sim_tab_line(const std::string& left, const std::string& right, std::int32_t tab_stop,
                         const Char_Width_Table& widths);

// A float as the default stream format writes it: six significant digits, no trailing
// zeros (0.5, 0.333333, 1).
std::string sim_float_text(float value);

// The entity objects of the element's project sorted by name (an owning list); an empty list
// when they cannot be listed.
std::unique_ptr<Qx_TList<Qx3_Object>> sim_entity_objects(const Qx3_Linkable& element);

// Fills a drop-down list with "Default" and then the entities' names, in list order.
void fill_entity_choices(TComboBox& combo, const Qx_TList<Qx3_Object>& entities);

// At most max_chars characters of text.
std::string sim_cut(const std::string& text, std::size_t max_chars);
