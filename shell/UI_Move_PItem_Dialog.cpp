/*
 * Converts pool items to other kinds: each conversion creates an item of the chosen kind under the
 * old name, copies the old item into it and deletes the old one. EvInitDialog pairs each list line
 * with the entry of conversions_ at the same index, CmSetType changes only the kind in those
 * entries and the line's text, and CmOk alone changes the project. Entries name their item by id,
 * and items_ is searched for it at each use. A kind is passed around as its button's id, with 0
 * for none.
 */
#include "shell/UI_Move_PItem_Dialog.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_List.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Project.h"
#include "model/Qx_Property.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Source.h"
#include "model/Qx_Unknown.h"
#include "shell/Pool_Item_Helpers.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Job_Status.h"

#include <array>
#include <string>
#include <string_view>

namespace {

constexpr unsigned kNameTaken = 1116;
constexpr unsigned kConvertedLabel = 7013;
constexpr unsigned kConvertingText = 7014;

struct Generic_Kind {
    int button;
    unsigned title_id;
    std::string_view class_name;
};

// In the order the kinds are tested.
constexpr std::array<Generic_Kind, 5> kKinds{{
    {UI_Move_PItem_Dialog::kProperty, 7021, Qx_Property::type_name},
    {UI_Move_PItem_Dialog::kConstraint, 7022, Qx_Constraint::type_name},
    {UI_Move_PItem_Dialog::kNote, 7023, Qx_Note::type_name},
    {UI_Move_PItem_Dialog::kSource, 7024, Qx_Source::type_name},
    {UI_Move_PItem_Dialog::kUnknown, 7025, Qx_Unknown::type_name},
}};

// Must stay the title of the kUnknown row in kKinds: kind_title_id returns it for a button without
// a row, and EvInitDialog tells by it which buttons to disable.
constexpr unsigned kUnknownTitle = 7025;

constexpr std::array<int, 9> kAllButtons{
    UI_Move_PItem_Dialog::kProcess,     UI_Move_PItem_Dialog::kObject,
    UI_Move_PItem_Dialog::kObjectState, UI_Move_PItem_Dialog::kFact,
    UI_Move_PItem_Dialog::kConstraint,  UI_Move_PItem_Dialog::kSource,
    UI_Move_PItem_Dialog::kProperty,    UI_Move_PItem_Dialog::kNote,
    UI_Move_PItem_Dialog::kUnknown};

} // namespace

UI_Move_PItem_Dialog::UI_Move_PItem_Dialog(const Qx_List& items, Qx_Project& project,
                                           TWindow* parent)
    : TDialog(parent, kResourceId), items_(std::make_unique<Qx_TList<Qx_Pool_Item>>(false)),
      project_(project) {
    // Anything in the caller's list that is not a pool item is left out here and gets no line.
    for (Qx_List_Iterator it(items); !it.at_end(); it.next_item()) {
        if (is_element<Qx_Pool_Item>(it.current_item())) {
            items_->append(it.current_item());
        }
    }
    on_command(kSetTypeId, [this] { CmSetType(); });
    on_command(kHelpId, [this] { show_help_topic(this, kHelpContext); });
}

UI_Move_PItem_Dialog::~UI_Move_PItem_Dialog() = default;

bool UI_Move_PItem_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    for (int id : kAllButtons) {
        // kFact has no row in kKinds, gets 7025 and is disabled; kNote gets 7023 and stays.
        // kUnknown is exempt because 7025 is its own title.
        if (id != kUnknown && kind_title_id(id) == kUnknownTitle) {
            EnableCtl(id, false);
        }
    }
    button(kUnknown)->SetCheck(BF_CHECKED);
    TListBox* box = list_box(kListId);
    // The lines are columns padded with blanks, which line up only in a fixed-pitch font;
    // the heading takes the same font, with its tab where the lines' name column falls in the
    // list's own font (a font's average width need not be its advance) and its text where the
    // lines' text starts.
    box->use_fixed_pitch_font();
    if (TStatic* heading = static_text(kHeadingId)) {
        heading->use_fixed_pitch_font();
        heading->set_tab_stop_at(box->text_advance(std::string(kTitleColumn, ' ')));
        heading->set_indent(box->text_offset());
    }
    for (Qx_List_Iterator it(*items_); !it.at_end(); it.next_item()) {
        const auto* item = element_as<Qx_Pool_Item>(it.current_item());
        if (item == nullptr) {
            continue;
        }
        // The kind starts as the item's own, so CmOk passes over a line that CmSetType never
        // touched.
        conversions_.push_back({item->id(), kind_button_of(*item), item->name()});
        box->AddString(line_text(conversions_.back()).c_str());
    }
    return true;
}

int UI_Move_PItem_Dialog::checked_kind_button() const {
    for (const Generic_Kind& kind : kKinds) {
        const TButton* b = button(kind.button);
        if (b != nullptr && b->GetCheck() == BF_CHECKED) {
            return kind.button;
        }
    }
    return 0;
}

// The first row whose class the item is wins; an item of none of these classes gives 0, for which
// kind_title_id falls back to Unknown's title.
int UI_Move_PItem_Dialog::kind_button_of(const Qx_Pool_Item& item) const {
    for (const Generic_Kind& kind : kKinds) {
        if (item.is_a(kind.class_name)) {
            return kind.button;
        }
    }
    return 0;
}

unsigned UI_Move_PItem_Dialog::kind_title_id(int button) const {
    for (const Generic_Kind& kind : kKinds) {
        if (kind.button == button) {
            return kind.title_id;
        }
    }
    return kUnknownTitle;
}

Qx_Ref<Qx_Pool_Item> UI_Move_PItem_Dialog::find_or_create_target_item(const std::string& name,
                                                                      int button) {
    const char* text = name.c_str();
    switch (button) {
    case kProperty:
        return project_.create_property(text);
    case kConstraint:
        return project_.create_constraint(text);
    case kNote:
        return project_.create_note(text);
    case kSource:
        return project_.create_source(text);
    case kUnknown:
        return project_.create_unknown(text);
    default:
        // A button without a case gives no target, which CmOk takes as a failure and stops.
        return nullptr;
    }
}

// With false as the answer, report_failure goes on to show_creation_failure.
bool UI_Move_PItem_Dialog::target_name_taken(const std::string& /*name*/, int /*button*/) const {
    return false;
}

bool UI_Move_PItem_Dialog::confirm_conversion(const Qx_Pool_Item& /*item*/, int /*button*/) {
    return true;
}

std::string UI_Move_PItem_Dialog::line_text(const Convert_Struct& entry) const {
    const std::string title = res_std_string(kind_title_id(entry.target_kind));
    // The blanks after the title bring the name to column kTitleColumn, where EvInitDialog sets
    // the heading's tab.
    std::string text =
        title + short_indent(kTitleColumn - static_cast<int>(title.size())) + entry.name;
    const Qx_Pool_Item* item = items_->find_by_id(entry.item_id);
    if (item != nullptr && !item->label().empty()) {
        text += "  [" + item->label() + "]";
    }
    return text;
}

void UI_Move_PItem_Dialog::CmSetType() {
    const int kind = checked_kind_button();
    TListBox* box = list_box(kListId);
    for (int index : box->GetSelIndexes()) {
        if (index < 0 || static_cast<std::size_t>(index) >= conversions_.size()) {
            continue;
        }
        Convert_Struct& entry = conversions_[static_cast<std::size_t>(index)];
        entry.target_kind = kind;
        // Taking the line out and putting it back at the same index leaves the others where they
        // were, so the remaining selected indexes still fit both the box and conversions_.
        box->DeleteString(index);
        box->InsertString(line_text(entry).c_str(), index);
    }
}

void UI_Move_PItem_Dialog::report_failure(const Convert_Struct& entry) {
    if (target_name_taken(entry.name, entry.target_kind)) {
        show_info(this, kNameTaken);
        return;
    }
    show_creation_failure(project_);
}

void UI_Move_PItem_Dialog::CmOk() {
    // Failures are only noted in the block and shown after it, when the job-status window is gone
    // and the dialog is enabled again. The pointer stays good because the loop does not change
    // conversions_.
    const Convert_Struct* failed = nullptr;
    Qx_Status delete_status = Qx_Status::no_error;
    {
        UI_Job_Status status(this);
        status.set_counter_label(res_std_string(kConvertedLabel).c_str());
        status.set_operation(res_std_string(kConvertingText).c_str());
        status.set_counts(0, 0);
        // set_counts can handle waiting messages during the loop; a disabled dialog takes no input
        // then, so the user cannot change the kinds or press OK again meanwhile.
        EnableWindow(false);
        int converted = 0;
        for (const Convert_Struct& entry : conversions_) {
            Qx_Pool_Item* item = items_->find_by_id(entry.item_id);
            // A note whose line still says note is skipped here, as is an entry whose id is no
            // longer found.
            if (item == nullptr || kind_button_of(*item) == entry.target_kind ||
                !confirm_conversion(*item, entry.target_kind)) {
                continue;
            }
            // Each item's conversion is whole: when the old item cannot go, its copy goes
            // again, the user is told and the conversion stops there.
            Qx_Edit_Scope edit(project_, Qx_Edit_Scope::Kind::all_or_nothing);
            {
                // The inner block drops this reference to the target before the old item is
                // deleted and the edit is judged.
                const Qx_Ref<Qx_Pool_Item> target =
                    find_or_create_target_item(entry.name, entry.target_kind);
                if (!target) {
                    // Items converted earlier stay converted, since each had an edit of its own.
                    failed = &entry;
                    break;
                }
                target->copy_from(*item);
            }
            delete_status = edit.outcome(project_.delete_component(item));
            if (!succeeded(delete_status)) {
                break;
            }
            status.set_counts(++converted, 0);
        }
        EnableWindow(true);
    }
    // At most one message appears, as either failure ends the loop: with no target the deletion is
    // not reached and delete_status still holds a success.
    if (failed != nullptr) {
        report_failure(*failed);
    } else if (!succeeded(delete_status)) {
        show_error_code(status_code(delete_status));
    }
    // The dialog ends with IDOK after a failure too; the entries behind the failed one are then
    // left unconverted.
    CloseWindow(IDOK);
}
