/*
 * Edits a component's property occurrences through a sorted vector of rows and a list box that
 * mirrors it. The two are kept in step index for index: an insertion, removal or rewritten line
 * lands at the same place in both, and Edit and Remove use the selected list index directly as a
 * row index. Add and Remove change the model before they touch the rows, so a failure there leaves
 * the shown lines as they were.
 */
#include "shell/Add_Properties_Dialog.h"

#include "model/Qx_Component.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_List.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Project.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Resource_Text.h"
#include "shell/Edit_Property_Dialog.h"
#include "shell/Pool_Item_Helpers.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/Select_Pool_Item_Dialog.h"

#include <algorithm>

namespace {

constexpr unsigned kNoItemSelected = 1003;
constexpr unsigned kPropertiesTitle = 1138;
constexpr unsigned kListCaption = 7032;
constexpr unsigned kListLabel = 7033;

// -1, 0 or 1 as a orders before, with or after b, letter case ignored.
int compare_folded(const std::string& a, const std::string& b) {
    // Folds only A to Z and yields unsigned char, so bytes above 127 order after the ASCII ones
    // instead of as negative values.
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a')
                                    : static_cast<unsigned char>(c);
    };
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (lower(a[i]) != lower(b[i])) {
            return lower(a[i]) < lower(b[i]) ? -1 : 1;
        }
    }
    // The common part is equal, so the shorter text goes first: "Cost" against "costs" compares 4
    // characters and gives -1.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

std::string Add_Properties_Dialog::Row::line_text() const {
    return property ? property->name_text() : use->name();
}

Add_Properties_Dialog::Add_Properties_Dialog(Qx_Property_Mixin& mixin, TWindow* parent)
    : TDialog(parent, kResourceId), mixin_(mixin), project_(*mixin.owner()->project()) {
    on_command(kAddId, [this] { CmAdd(); });
    on_command(kEditId, [this] { CmEdit(); });
    on_command(kRemoveId, [this] { CmRemove(); });
    on_command(kDoneId, [this] { CloseWindow(IDOK); });
    on_command(kHelpId, [this] { show_help_topic(this, kHelpContext); });
    on_notify(kListId, LBN_SELCHANGE, [this] { update_buttons(); });
}

Add_Properties_Dialog::~Add_Properties_Dialog() = default;

bool Add_Properties_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    if (auto uses = mixin_.property_uses()) {
        while (uses->count() > 0) {
            auto use = Qx_Ref<Qx_Property_Use>::adopt(uses->remove_at(0));
            // Occurrences whose name begins with '@' are the hidden ones. They have already left
            // the list at this point, so skipping them still brings the loop to its end.
            if (!use->name().empty() && use->name().front() == '@') {
                continue;
            }
            // Braced initialisers are evaluated left to right, so the property is read before the
            // move empties use; this relies on the field order of Row.
            Row row{use->property(), std::move(use)};
            rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(sorted_place(row.line_text())),
                         std::move(row));
        }
    }
    TListBox* box = list_box(kListId);
    // From here on a list index is taken for a row index, so the box has to keep the lines in the
    // order they are added.
    for (const Row& row : rows_) {
        box->AddString(row.line_text().c_str());
    }
    box->SetSelIndex(0);
    update_buttons();
    SetDlgItemText(kLabelId, (res_std_string(kListLabel) + ":").c_str());
    SetCaption(res_std_string(kListCaption).c_str());
    return true;
}

// Stops at the first row that does not order before text, so a new row goes in front of an equal
// name: among "Alpha", "Cost" and "Time", "cost" gets place 1.
std::size_t Add_Properties_Dialog::sorted_place(const std::string& text) const {
    std::size_t place = 0;
    while (place < rows_.size() && compare_folded(rows_[place].line_text(), text) < 0) {
        ++place;
    }
    return place;
}

void Add_Properties_Dialog::update_buttons() {
    const bool selected = list_box(kListId)->GetSelIndex() >= 0;
    EnableCtl(kEditId, selected);
    EnableCtl(kRemoveId, selected);
}

void Add_Properties_Dialog::CmAdd() {
    Qx_TList<Qx_Property> chosen(true);
    const std::string title = res_std_string(kPropertiesTitle);
    if (run_and_delete_dialog(std::make_unique<Select_Pool_Item_Dialog>(
            chosen, project_.property_pool(), this, title.c_str())) != IDOK) {
        return;
    }
    TListBox* box = list_box(kListId);
    while (chosen.count() > 0) {
        auto property = Qx_Ref<Qx_Property>::adopt(chosen.remove_at(0));
        // Matched by id, not by name. The rows added in this loop are searched too, so a property
        // that was picked twice gets one line.
        const bool listed = std::any_of(rows_.begin(), rows_.end(), [&](const Row& row) {
            return row.property && row.property->id() == property->id();
        });
        if (listed) {
            continue;
        }
        Qx_Ref<Qx_Property_Use> use = mixin_.find_or_add_use_for(property.get());
        if (!use) {
            continue;
        }
        Row row{std::move(property), std::move(use)};
        // The text is taken before the row is moved into the vector, because the list box still
        // needs it afterwards.
        const std::string text = row.line_text();
        const std::size_t place = sorted_place(text);
        rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(place), std::move(row));
        box->InsertString(text.c_str(), static_cast<int>(place));
    }
    update_buttons();
}

void Add_Properties_Dialog::CmRemove() {
    const int index = list_box(kListId)->GetSelIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= rows_.size()) {
        return;
    }
    show_wait_cursor();
    // The row keeps its reference to the occurrence during the deletion and is erased only after
    // success.
    const Qx_Status status = delete_whole(project_, *rows_[static_cast<std::size_t>(index)].use);
    if (!succeeded(status)) {
        show_arrow_cursor();
        show_error_code(status_code(status)); // the property stays listed
        return;
    }
    rows_.erase(rows_.begin() + index);
    list_box(kListId)->DeleteString(index);
    list_box(kListId)->SetSelIndex(-1); // no line stays selected after a removal
    show_arrow_cursor();
    // The focus leaves the Remove button before update_buttons disables it; a disabled button
    // holding the focus would leave the keyboard without a target.
    FocusCtl(kListId);
    update_buttons();
}

void Add_Properties_Dialog::CmEdit() {
    const int index = list_box(kListId)->GetSelIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= rows_.size()) {
        show_info(this, kNoItemSelected);
        return;
    }
    const Row& row = rows_[static_cast<std::size_t>(index)];
    static_cast<void>(edit_property_use(*row.use, this));
    TListBox* box = list_box(kListId);
    // The name may have changed in the editor, so the line is replaced by its current text. It
    // keeps its index even under a new name, which keeps box and rows matched, and is selected
    // again because deleting it dropped the selection.
    box->DeleteString(index);
    box->InsertString(row.line_text().c_str(), index);
    box->SetSelIndex(index);
}
