#pragma once

#include <string>
#include <string_view>

class Qx_Component;
class Qx_List;
class Qx_Project;
class TDialog;
class TWindow;

// Small helpers the pool, list and selection dialogs share.

// The information box (caption "Info") with the string-table text of text_id.
void show_info(TWindow* owner, unsigned text_id);

// A question box (Yes and No, question icon) with the given text under the caption of
// caption_id; answers the button pressed.
int ask_yes_no(TWindow* owner, const std::string& text, unsigned caption_id);

// The error box of a failed creation: the project's last status, or "Out of memory." when the
// project recorded none.
void show_creation_failure(const Qx_Project& project);

// Qx_Compare form: by the components' name texts, letters compared without case; -1, 0 or 1.
void compare_by_name(int& result, const Qx_Component* a, const Qx_Component* b);

// Refills the list box list_id of dialog with the name text of every component of list, in
// list order, redrawing switched off meanwhile; answers the number of lines.
int fill_name_list(const Qx_List& list, TDialog& dialog, int list_id);

// Opens a dialog that picks one component of list: the names listed and the first selected;
// with an empty list, "No items available." and the dialog asked to close. False then.
bool open_component_picker(const Qx_List& list, TDialog& dialog, int list_id);

// The component of the selected line; null after "No item selected." when there is none.
Qx_Component* picked_component(const Qx_List& list, TDialog& dialog, int list_id);

// Deletes the line at index, inserts the component's name text there and selects it.
void listbox_replace_item(TDialog& dialog, int list_id, int index, const Qx_Component& component);

// Whether name begins with text: leading blanks of both skipped, letters compared without
// case. An empty text begins every name.
bool name_begins_with(std::string_view name, std::string_view text);

// Whether two texts are equal but for letter case.
bool equal_ignoring_case(std::string_view a, std::string_view b);

// Whether two texts are equal but for leading blanks and letter case.
bool same_text_folded(std::string_view a, std::string_view b);
