/*
 * Gathers message boxes, name-list handling and text comparison for dialogs that work on component
 * lists. A picker is first filled by open_component_picker(), and picked_component() later turns
 * the selected line back into a component. That works because fill_name_list() writes one line per
 * component in list order, so line number and list position agree. The text functions share fold()
 * and skip_blanks(), which gives them one notion of case and of leading blanks.
 */
#include "shell/Pool_Item_Helpers.h"

#include "model/Qx_Component.h"
#include "model/Qx_List.h"
#include "model/Qx_Project.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Status.h"
#include "platform/ui/TDialog.h"
#include "platform/ui/Win_Defs.h"
#include "shell/Qx_Ui_Helpers.h"

#include <QListWidget>

namespace {

// Folds only A to Z, whatever the locale; other bytes, such as those of accented letters, must
// match exactly.
char fold(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only spaces count as blanks; a leading tab stays and takes part in the comparison.
std::string_view skip_blanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    return text;
}

} // namespace

void show_info(TWindow* owner, unsigned text_id) {
    message_box_ids(owner, text_id, res_caption::info, MB_OK | MB_ICONINFORMATION);
}

int ask_yes_no(TWindow* owner, const std::string& text, unsigned caption_id) {
    return MessageBox(owner, text.c_str(), load_res_string(caption_id), MB_YESNO | MB_ICONQUESTION);
}

void show_creation_failure(const Qx_Project& project) {
    const Qx_Status status = project.status();
    show_error_code(status_code(succeeded(status) ? Qx_Status::out_of_memory : status));
}

// A null component compares equal to anything, since result is set to 0 before the check.
void compare_by_name(int& result, const Qx_Component* a, const Qx_Component* b) {
    result = 0;
    if (a == nullptr || b == nullptr) {
        return;
    }
    const std::string left = a->name_text();
    const std::string right = b->name_text();
    const std::size_t n = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Compared as unsigned, bytes above 127 sort after ASCII whether or not plain char is
        // signed.
        const auto l = static_cast<unsigned char>(fold(left[i]));
        const auto r = static_cast<unsigned char>(fold(right[i]));
        if (l != r) {
            result = l < r ? -1 : 1;
            return;
        }
    }
    // When one name is the start of the other, the shorter comes first: "Ab" against "abc" gives
    // -1.
    if (left.size() != right.size()) {
        result = left.size() < right.size() ? -1 : 1;
    }
}

bool open_component_picker(const Qx_List& list, TDialog& dialog, int list_id) {
    constexpr unsigned no_items = 1004;
    if (list.count() == 0) {
        show_info(&dialog, no_items);
        // The close request is only posted, so this function returns before the dialog closes; the
        // caller must stop its set-up on false.
        dialog.PostMessage(WM_CLOSE);
        return false;
    }
    fill_name_list(list, dialog, list_id);
    dialog.list_box(list_id)->SetSelIndex(0);
    return true;
}

Qx_Component* picked_component(const Qx_List& list, TDialog& dialog, int list_id) {
    constexpr unsigned no_item_selected = 1003;
    const int index = dialog.list_box(list_id)->GetSelIndex();
    // The line number serves directly as the list position, so the list must not have changed
    // order or length since the box was filled. A negative index means no selection and does not
    // reach item_at().
    Qx_Component* component = index < 0 ? nullptr : list.item_at(index);
    if (component == nullptr) {
        show_info(&dialog, no_item_selected);
    }
    return component;
}

int fill_name_list(const Qx_List& list, TDialog& dialog, int list_id) {
    TListBox* box = dialog.list_box(list_id);
    if (box == nullptr) {
        return 0;
    }
    QWidget* widget = box->widget();
    if (widget != nullptr) {
        widget->setUpdatesEnabled(false);
    }
    box->ClearList();
    int count = 0;
    for (Qx_List_Iterator it(list); !it.at_end(); it.next_item()) {
        box->AddString(it.current_item()->name_text().c_str());
        ++count;
    }
    // Updates must be switched on again before the repaint is requested, or the new lines would
    // not be drawn.
    if (widget != nullptr) {
        widget->setUpdatesEnabled(true);
        widget->update();
    }
    return count;
}

void listbox_replace_item(TDialog& dialog, int list_id, int index, const Qx_Component& component) {
    TListBox* box = dialog.list_box(list_id);
    if (box == nullptr) {
        return;
    }
    // Deleting first lets the new line take the same index, which keeps lines and list positions
    // in step. The selection is set last because the selected line may be the one just deleted.
    box->DeleteString(index);
    box->InsertString(component.name_text().c_str(), index);
    box->SetSelIndex(index);
}

bool name_begins_with(std::string_view name, std::string_view text) {
    name = skip_blanks(name);
    text = skip_blanks(text);
    // This check also keeps name[i] in range below. Name " Pump 2" with text "pu" passes it (6
    // against 2 characters) and matches.
    if (text.size() > name.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (fold(name[i]) != fold(text[i])) {
            return false;
        }
    }
    return true;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (fold(a[i]) != fold(b[i])) {
            return false;
        }
    }
    return true;
}

// Trailing blanks still count: "  Abc" equals "abc", but "abc " does not, as the lengths 3 and 4
// differ.
bool same_text_folded(std::string_view a, std::string_view b) {
    return equal_ignoring_case(skip_blanks(a), skip_blanks(b));
}
