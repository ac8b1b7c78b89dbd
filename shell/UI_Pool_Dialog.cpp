/*
 * Shows one pool in a list box and lets the user create, find, edit, duplicate, move, expunge and
 * print its items. Two lists lie behind it: all_items_ holds the pool unfiltered for the
 * duplicate-name test, while shown_items_ holds what the filter leaves and matches the box row for
 * row. Commands turn selected rows into items through shown_items_, and after a change either
 * adjust the one row concerned or rebuild from the pool. The generic dialogs at the end supply
 * pools and texts for the same machinery.
 */
#include "shell/UI_Pool_Dialog.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_List.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Project.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Resource_Text.h"
#include "options/Options_File.h"
#include "options/UI3_User_Options.h"
#include "options/UI_Pool_Options.h"
#include "shell/Messages_Dialog.h"
#include "shell/Pool_Filters_Dialog.h"
#include "shell/Pool_Item_Helpers.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Job_Status.h"
#include "shell/UI_Specific_Support.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr unsigned kNoItemSelected = 1003;
constexpr unsigned kEmptyName = 1007;
constexpr unsigned kNameTaken = 1116;
constexpr unsigned kNoSearchText = 7001;
constexpr unsigned kNoMatch = 7002;
constexpr unsigned kExpungeOne = 7003;
constexpr unsigned kSelectedCount = 7004;
constexpr unsigned kExpungeAll = 7005;
constexpr unsigned kExpungedLabel = 7006;
constexpr unsigned kExpungingText = 7007;
constexpr unsigned kRebuildingText = 7008;
constexpr unsigned kNewItemPrompt = 7009;

} // namespace

UI_Pool_Dialog::UI_Pool_Dialog(Qx_Project* project, Qx_Pool* pool, TWindow* main_window,
                               int resource_id)
    : TDialog(main_window, resource_id), project_(project), pool_(pool), main_window_(main_window),
      options_(user_options().pool_options()),
      all_items_(std::make_unique<Qx_TList<Qx_Pool_Item>>(true)),
      shown_items_(std::make_unique<Qx_TList<Qx_Pool_Item>>(true)) {
    on_command(kCreateNewId, [this] { CmCreateNew(); });
    on_command(kSearchId, [this] { CmSearch(); });
    on_command(kEditId, [this] { CmEdit(); });
    on_command(kUsageId, [this] { CmUsage(); });
    on_command(kDuplicateId, [this] { CmDuplicate(); });
    on_command(kMoveId, [this] { CmMove(); });
    on_command(kExpungeId, [this] { CmExpunge(); });
    on_command(kAlphabetizeId, [this] { CmAlphabetize(); });
    on_command(kFilterId, [this] { CmFilter(); });
    on_command(kSetFilterId, [this] { CmSetFilter(); });
    on_command(kPrintId, [this] { CmPrint(); });
    on_command(kDoneId, [this] { CmDone(); });
    on_command(kHelpId, [this] { show_help_topic(this, kHelpContext); });
    on_notify(kListId, LBN_SELCHANGE, [this] { update_buttons(); });
    on_notify(kListId, LBN_DBLCLK, [this] { CmEdit(); });
    on_message(WM_ENTER_KEY, [this](WPARAM, LPARAM) { return EvEnterKey(); });
}

UI_Pool_Dialog::~UI_Pool_Dialog() = default;

bool UI_Pool_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    button(kAlphabetizeId)->SetCheck(options_.alphabetize ? BF_CHECKED : BF_UNCHECKED);
    button(kFilterId)->SetCheck(options_.filter_on ? BF_CHECKED : BF_UNCHECKED);
    EnableCtl(kSetFilterId, options_.filter_on);
    if (!usage_shown_) {
        ShowCtl(kUsageId, false);
    }
    reload_all_items();
    refill_list();
    edit(kNameId)->LimitText(project_->max_name_length());
    FocusCtl(kNameId);
    return true;
}

// --- the lists

void UI_Pool_Dialog::reload_all_items() {
    // Reads the pool unfiltered and apart from shown_items_, so a name counts as taken even while
    // the filter hides its item.
    all_items_->clear();
    all_items_->take_all(pool_->make_item_list(false, nullptr));
}

// Starts from the pool again instead of the present entries, because filtering has dropped some of
// them and sorting has lost the pool's order.
void UI_Pool_Dialog::refill_list() {
    shown_items_->clear();
    shown_items_->take_all(pool_->make_item_list(false, nullptr));
    apply_filter(*shown_items_);
    if (options_.alphabetize) {
        sort_shown();
    }
    fill_list();
}

void UI_Pool_Dialog::sort_shown() {
    shown_items_->sort(compare_by_name);
}

// Rows must stand in the order of shown_items_, since a row's index is used to fetch its item.
// Painting is off while the rows are replaced. The old selection goes with the old rows, so the
// buttons are set anew.
void UI_Pool_Dialog::fill_list() {
    TListBox* box = list_box(kListId);
    QWidget* widget = box->widget();
    widget->setUpdatesEnabled(false);
    box->ClearList();
    for (Qx_List_Iterator it(*shown_items_); !it.at_end(); it.next_item()) {
        if (const auto* item = element_as<Qx_Pool_Item>(it.current_item())) {
            box->AddString(entry_text(*item).c_str());
        }
    }
    widget->setUpdatesEnabled(true);
    widget->update();
    update_buttons();
}

std::string UI_Pool_Dialog::entry_text(const Qx_Pool_Item& item) const {
    return item.name_text();
}

void UI_Pool_Dialog::apply_filter(Qx_TList<Qx_Pool_Item>& list) const {
    if (!options_.filter_on) {
        return;
    }
    // retain_if takes a plain function and a context pointer, so the dialog travels as the const
    // void* and is cast back inside.
    list.retain_if(
        [](const Qx_Component* component, const void* dialog) {
            const auto* item = element_as<Qx_Pool_Item>(component);
            return item != nullptr &&
                   static_cast<const UI_Pool_Dialog*>(dialog)->passes_filter(*item);
        },
        this);
}

// Every set flag must be met, and with no flag set each item passes. With show_used and
// show_created_by both set, a used item of another creator is refused by the last test.
bool UI_Pool_Dialog::passes_filter(const Qx_Pool_Item& item) const {
    if (!options_.filter_on) {
        return true;
    }
    const std::int32_t flags = options_.filter_flags;
    if ((flags & UI_Pool_Options::show_used) != 0 && !item.is_used()) {
        return false;
    }
    if ((flags & UI_Pool_Options::show_unused) != 0 && item.is_used()) {
        return false;
    }
    if ((flags & UI_Pool_Options::show_created_by) != 0 &&
        !equal_ignoring_case(item.creator(), options_.creator_filter)) {
        return false;
    }
    return true;
}

// Sorting makes front() the topmost row and lets commands work down the list: rows read as 4, 1
// become 1, 4. selection_ is a snapshot, so a command must take it again before use.
void UI_Pool_Dialog::collect_selection() {
    selection_ = list_box(kListId)->GetSelIndexes();
    std::sort(selection_.begin(), selection_.end());
}

int UI_Pool_Dialog::first_selected() {
    collect_selection();
    return selection_.empty() ? -1 : selection_.front();
}

// The result is filled with bare pointers to entries of shown_items_, so it must be dropped before
// that list is cleared or refilled.
std::unique_ptr<Qx_TList<Qx_Pool_Item>> UI_Pool_Dialog::selected_items() {
    collect_selection();
    auto items = std::make_unique<Qx_TList<Qx_Pool_Item>>(false);
    for (int index : selection_) {
        if (Qx_Pool_Item* item = shown_items_->item_at(index)) {
            items->append(item);
        }
    }
    return items;
}

// Edit, Usage and Duplicate work on one item and need exactly one selected row; Print, Expunge and
// Move take one or more.
void UI_Pool_Dialog::update_buttons() {
    const int selected = list_box(kListId)->GetSelCount();
    const bool one = selected == 1;
    const bool any = selected > 0;
    EnableCtl(kEditId, one && program_edits_components());
    EnableCtl(kUsageId, one);
    EnableCtl(kDuplicateId, one);
    EnableCtl(kPrintId, any);
    EnableCtl(kExpungeId, any);
    EnableCtl(kMoveId, any);
}

// --- creating and showing items

Qx_Ref<Qx_Pool_Item> UI_Pool_Dialog::create_named_item(const std::string& name) {
    // Null means the name was taken or the creation failed; the user has been told in both cases,
    // so callers just stop.
    if (duplicate_test_ && list_contains_name(name, *all_items_, options_.exact_case_names)) {
        show_info(this, kNameTaken);
        select_match(name, 0);
        return nullptr;
    }
    Qx_Ref<Qx_Pool_Item> item = pool_->create_item(name.c_str());
    if (item == nullptr) {
        show_creation_failure(*project_);
        return nullptr;
    }
    // all_items_ gets a reference of its own, so the next duplicate test knows the new name
    // without reloading the pool.
    all_items_->append(Qx_Ref<Qx_Pool_Item>(item));
    return item;
}

// An item the filter refuses exists in the pool but gets no row. Otherwise the list receives its
// own reference through load_item, leaving the caller's alone.
void UI_Pool_Dialog::add_to_shown(Qx_Pool_Item& item) {
    if (!passes_filter(item)) {
        return;
    }
    Qx_Ref<Qx_Pool_Item> reference = pool_->load_item(item.id());
    if (reference == nullptr) {
        return;
    }
    const Qx_Pool_Item& shown = *reference; // the list's entry once it is in
    // Unsorted items go last, and the count is read before the append: with four entries in rows 0
    // to 3, the new one gets row 4.
    int index = shown_items_->count();
    if (options_.alphabetize) {
        index = shown_items_->insert_sorted(std::move(reference), compare_by_name);
    } else {
        shown_items_->append(std::move(reference));
    }
    insert_item(shown, index);
}

// Changes only the list box, so the item must already stand at the same index in shown_items_. The
// other rows are deselected so that the next command applies to the new one alone.
void UI_Pool_Dialog::insert_item(const Qx_Pool_Item& item, int index) {
    TListBox* box = list_box(kListId);
    box->InsertString(entry_text(item).c_str(), index);
    for (int selected : box->GetSelIndexes()) {
        box->SetSel(selected, false);
    }
    box->SetSel(index, true);
    if (main_window_ != nullptr) {
        main_window_->SendMessage(WM_STATUS_REFRESH);
    }
    update_buttons();
}

// Looks from start to the end without wrapping; a negative start counts as 0. The first name
// beginning with the text becomes the only selection, and without a match the selection stays as
// it was.
bool UI_Pool_Dialog::select_match(const std::string& text, int start) {
    TListBox* box = list_box(kListId);
    Qx_List_Iterator it(*shown_items_);
    it.seek(std::max(start, 0));
    for (int index = std::max(start, 0); !it.at_end(); it.next_item(), ++index) {
        if (!name_begins_with(it.current_item()->name_text(), text)) {
            continue;
        }
        for (int selected : box->GetSelIndexes()) {
            box->SetSel(selected, false);
        }
        box->SetSel(index, true);
        FocusCtl(kListId);
        return true;
    }
    return false;
}

// Takes the entry out and puts it back, since an edit may change its sorted place or whether it
// passes the filter. With sorted rows Ant, Cat, Dog and Ant renamed Eel, removal leaves two rows
// and insert_sorted puts it in row 2.
void UI_Pool_Dialog::refresh_item(Qx_Pool_Item& item, int index) {
    TListBox* box = list_box(kListId);
    box->DeleteString(index);
    // Adopting the reference that remove_at hands over keeps this hold on the item while it is out
    // of the list.
    Qx_Ref<Qx_Pool_Item> taken = Qx_Ref<Qx_Pool_Item>::adopt(shown_items_->remove_at(index));
    if (!passes_filter(item)) {
        taken.reset();
        update_buttons();
        return;
    }
    // In the unsorted case the comma expression inserts at the old index and then yields that
    // index.
    const int new_index = options_.alphabetize
                              ? shown_items_->insert_sorted(std::move(taken), compare_by_name)
                              : (shown_items_->insert_at(std::move(taken), index), index);
    insert_item(item, new_index);
}

// --- commands

void UI_Pool_Dialog::CmCreateNew() {
    const std::string name = GetDlgItemText(kNameId);
    if (name.empty()) {
        show_info(this, kEmptyName);
    } else if (Qx_Ref<Qx_Pool_Item> item = create_named_item(name)) {
        add_to_shown(*item);
    }
    // Whatever the outcome, the field ends focused with its text selected, so the next typed name
    // replaces it.
    TEdit* field = edit(kNameId);
    field->SetFocus();
    field->SelectAll();
    field->ClearModify();
}

// Enter creates an item only while the name field has the focus; elsewhere 0 is returned and
// nothing is created.
LRESULT UI_Pool_Dialog::EvEnterKey() {
    if (!edit(kNameId)->HasFocus()) {
        return 0;
    }
    CmCreateNew();
    return 1;
}

void UI_Pool_Dialog::CmSearch() {
    const std::string text = GetDlgItemText(kNameId);
    edit(kNameId)->ClearModify();
    if (text.empty()) {
        show_info(this, kNoSearchText);
        update_buttons();
        return;
    }
    // Starting below the topmost selected row lets repeated searches step through the matches.
    // With five rows and row 2 selected, rows 3 and 4 are tried first; failing that, the second
    // pass runs from row 0 and can find row 2 again.
    const int first = first_selected();
    const int start = first < 0 ? 0 : first + 1;
    bool found = select_match(text, start);
    if (!found && start > 0) {
        found = select_match(text, 0);
    }
    if (!found) {
        show_info(this, kNoMatch);
    }
    update_buttons();
}

void UI_Pool_Dialog::CmEdit() {
    const int index = first_selected();
    if (index < 0) {
        show_info(this, kNoItemSelected);
        return;
    }
    Qx_Pool_Item* item = shown_items_->item_at(index);
    UI_Specific_Support* support = specific_support();
    if (item != nullptr && support != nullptr && support->edit_component(*item, this) == IDOK) {
        refresh_item(*item, index);
    }
    FocusCtl(kListId);
}

void UI_Pool_Dialog::CmUsage() {
    const int index = first_selected();
    if (index < 0) {
        show_info(this, kNoItemSelected);
        return;
    }
    const Qx_Pool_Item* item = shown_items_->item_at(index);
    const std::string title = usage_title(*item);
    run_and_delete_dialog(std::make_unique<Usage_Msg_Dialog>(item->attached_to_messages_short(),
                                                             project_, this, title.c_str()));
    FocusCtl(kListId);
}

void UI_Pool_Dialog::CmDuplicate() {
    const int index = first_selected();
    if (index < 0) {
        show_info(this, kNoItemSelected);
        return;
    }
    std::string name;
    if (!ask_one_line(name, this, kNewItemPrompt, kNewNameLimit)) {
        return;
    }
    Qx_Ref<Qx_Pool_Item> copy = create_named_item(name);
    if (copy == nullptr) {
        return;
    }
    // index is still right because create_named_item adds to all_items_ only. add_to_shown may
    // shift the rows, so it comes after the copy, which also lets the filter judge the filled
    // item.
    copy->copy_from(*shown_items_->item_at(index));
    add_to_shown(*copy);
}

void UI_Pool_Dialog::CmMove() {
    std::unique_ptr<Qx_TList<Qx_Pool_Item>> items = selected_items();
    UI_Specific_Support* support = specific_support();
    if (support == nullptr || support->move_pool_items(*items, *project_, this) != IDOK) {
        return;
    }
    // Moved items left this pool and may have come back under other names: the duplicate
    // test must see the pool as it is now.
    items.reset();
    reload_all_items();
    refill_list();
}

// Needs a fresh, non-empty selection_. One item is asked about by name, several by number: three
// selected rows give a text starting with "3 ".
bool UI_Pool_Dialog::confirm_expunge() {
    std::string question;
    if (selection_.size() == 1) {
        question = res_std_string(kExpungeOne) + "\r\r" +
                   shown_items_->item_at(selection_.front())->name_text();
    } else {
        question = std::to_string(selection_.size()) + " " + res_std_string(kSelectedCount) + "\n" +
                   res_std_string(kExpungeAll);
    }
    return ask_yes_no(this, question, res_caption::confirm) == IDYES;
}

void UI_Pool_Dialog::CmExpunge() {
    collect_selection();
    if (selection_.empty() || !confirm_expunge()) {
        return;
    }
    {
        UI_Job_Status status(this);
        status.set_counter_label(res_std_string(kExpungedLabel).c_str());
        status.set_operation(res_std_string(kExpungingText).c_str());
        int position = 0;
        // The indexes stay right during the loop because shown_items_ is not changed until
        // refill_list: after the item in row 1 is deleted, index 3 still gives the same entry.
        for (int index : selection_) {
            status.set_counts(++position, 0);
            // Items before a refusal stay deleted; the refused one keeps all its uses.
            const Qx_Status result = delete_whole(*project_, *shown_items_->item_at(index));
            if (!succeeded(result)) {
                show_error_code(status_code(result));
                break;
            }
        }
        // The lists are reloaded after a refusal too, since the items deleted before it are gone
        // from the pool.
        status.set_operation(res_std_string(kRebuildingText).c_str());
        reload_all_items();
        refill_list();
    }
    update_buttons();
}

// Sorting works on the present entries, but going back cannot: the pool's order is lost once they
// are sorted and has to be read again.
void UI_Pool_Dialog::CmAlphabetize() {
    options_.alphabetize = button(kAlphabetizeId)->GetCheck() == BF_CHECKED;
    if (!options_.alphabetize) {
        refill_list();
        return;
    }
    sort_shown();
    fill_list();
}

// Rebuilds from the pool both ways, since switching the filter off must bring back items that
// shown_items_ no longer holds.
void UI_Pool_Dialog::CmFilter() {
    options_.filter_on = button(kFilterId)->GetCheck() == BF_CHECKED;
    EnableCtl(kSetFilterId, options_.filter_on);
    refill_list();
}

void UI_Pool_Dialog::CmSetFilter() {
    if (run_and_delete_dialog(std::make_unique<Pool_Filters_Dialog>(options_, this)) == IDOK) {
        refill_list();
    }
}

void UI_Pool_Dialog::CmPrint() {
    std::unique_ptr<Qx_TList<Qx_Pool_Item>> items = selected_items();
    if (UI_Specific_Support* support = specific_support()) {
        static_cast<void>(support->print_pool_list(*project_, this, *items));
    }
}

void UI_Pool_Dialog::CmDone() {
    CloseWindow(IDOK);
}

// Ends with IDOK whatever result is passed in: the commands have already changed the pool, so
// closing has nothing to take back.
void UI_Pool_Dialog::CloseWindow(int /*result*/) {
    TDialog::CloseWindow(IDOK);
}

// --- the five generic pools

namespace {

constexpr unsigned kPropertiesLabel = 1138;
constexpr unsigned kConstraintsLabel = 1126;
constexpr unsigned kSourcesLabel = 1021;
constexpr unsigned kNotesLabel = 1023;
constexpr unsigned kUnknownsLabel = 7034;
constexpr unsigned kPropertyPoolCaption = 3582;
constexpr unsigned kConstraintPoolCaption = 3581;
constexpr unsigned kSourcePoolCaption = 3583;
constexpr unsigned kNotePoolCaption = 3584;
constexpr unsigned kUnknownPoolCaption = 3585;

} // namespace

Generic_Pool_Dialog::Generic_Pool_Dialog(Qx_Project& project, Qx_Pool& pool, TWindow* main_window,
                                         unsigned label_id, unsigned caption_id,
                                         const char* usage_prefix)
    : UI_Pool_Dialog(&project, &pool, main_window, kPoolTemplate), label_id_(label_id),
      caption_id_(caption_id), usage_prefix_(usage_prefix) {}

bool Generic_Pool_Dialog::EvInitDialog() {
    UI_Pool_Dialog::EvInitDialog();
    SetDlgItemText(kLabelId, (res_std_string(label_id_) + ":").c_str());
    SetCaption(res_std_string(caption_id_).c_str());
    return true;
}

// The prefix brings the opening quote and this adds the closing one: for a note named Draft the
// title is "Usage of Note 'Draft'".
std::string Generic_Pool_Dialog::usage_title(const Qx_Pool_Item& item) const {
    return std::string(usage_prefix_) + item.name_text() + "'";
}

Property_Pool_Dialog::Property_Pool_Dialog(Qx_Project& project, TWindow* main_window)
    : Generic_Pool_Dialog(project, project.property_pool(), main_window, kPropertiesLabel,
                          kPropertyPoolCaption, "Usage of Property '") {}

Constraint_Pool_Dialog::Constraint_Pool_Dialog(Qx_Project& project, TWindow* main_window)
    : Generic_Pool_Dialog(project, project.constraint_pool(), main_window, kConstraintsLabel,
                          kConstraintPoolCaption, "Usage of Constraint '") {}

Source_Pool_Dialog::Source_Pool_Dialog(Qx_Project& project, TWindow* main_window)
    : Generic_Pool_Dialog(project, project.source_pool(), main_window, kSourcesLabel,
                          kSourcePoolCaption, "Usage of Source '") {}

Note_Pool_Dialog::Note_Pool_Dialog(Qx_Project& project, TWindow* main_window)
    : Generic_Pool_Dialog(project, project.note_pool(), main_window, kNotesLabel, kNotePoolCaption,
                          "Usage of Note '") {}

Unknown_Pool_Dialog::Unknown_Pool_Dialog(Qx_Project& project, TWindow* main_window)
    : Generic_Pool_Dialog(project, project.unknown_pool(), main_window, kUnknownsLabel,
                          kUnknownPoolCaption, "") {
    allow_equal_names();
    hide_usage();
}

// The prefix is empty for this pool, so the inherited version would turn Draft into Draft' with a
// lone closing quote.
std::string Unknown_Pool_Dialog::usage_title(const Qx_Pool_Item& /*item*/) const {
    return {};
}
