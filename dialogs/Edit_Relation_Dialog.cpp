/*
 * Edits a fact or constraint: its name, its text, and a browsable list of project elements whose
 * names can be inserted into that text. select_kind reads the radio buttons and loads kind_items_
 * from the project; refill_list derives shown_items_ from it by filter and order and fills the
 * list box. Line i of the box is item i of shown_items_, and the commands on selected lines depend
 * on that. Adding, editing and expunging elements take effect at once, whereas the relation's name
 * and text are written in CmOk, and then just the fields marked as modified.
 */
#include "dialogs/Edit_Relation_Dialog.h"

#include "dialogs/Get_Diagram_Dialog.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Filters.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_List.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Resource_Text.h"
#include "options/Options_File.h"
#include "options/UI3_User_Options.h"
#include "options/UI_Pool_Options.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Win_Defs.h"
#include "shell/One_Line_Dialog.h"
#include "shell/Pool_Filters_Dialog.h"
#include "shell/Pool_Item_Helpers.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Job_Status.h"
#include "shell/UI_Specific_Support.h"

#include <QWidget>

#include <algorithm>
#include <cassert>
#include <string>
#include <utility>

namespace {

constexpr unsigned kNoItemSelected = 1003;
constexpr unsigned kEmptyName = 1007;
constexpr unsigned kNameTaken = 1116;
constexpr unsigned kSelectedCount = 7004;
constexpr unsigned kExpungeAll = 7005;
constexpr unsigned kExpungedLabel = 7006;
constexpr unsigned kExpungingText = 7007;
constexpr unsigned kRebuildingText = 7008;
constexpr unsigned kDeleteItem = 7012;
// The relation words are consecutive string resources: nine of them, from 26039 to 26047. Adding a
// word means extending the run and the count together.
constexpr unsigned kFirstRelationWord = 26039;
constexpr int kRelationWordCount = 9;
constexpr std::size_t kNewNameLength = 255;
constexpr char kDroppedFromName = '\x88';
constexpr const char* kNewNamePrompt = "Name for New ";

// Indexed by the numeric value of Kind, so the order must match that enumeration. Process, Object
// and State occur twice, first as pool items and then as uses. The label also ends the prompt for
// a new item, as in "Name for New Object".
const char* const kKindLabels[] = {"Scenario", "Process",    "Object", "State",
                                   "Fact",     "Constraint", "Note",   "Source",
                                   "Property", "Process",    "Object", "State"};

// The radio buttons that the Element Use box turns off.
constexpr int kPoolOnlyKinds[] = {
    Edit_Relation_Dialog::kScenarioId,   Edit_Relation_Dialog::kFactId,
    Edit_Relation_Dialog::kConstraintId, Edit_Relation_Dialog::kNoteId,
    Edit_Relation_Dialog::kSourceId,     Edit_Relation_Dialog::kPropertyId};

// A use is told apart by both numbers: name "Weld", item 4 and use 2 give "Weld_4_2".
std::string use_line(const std::string& name, std::int32_t item_number, std::int32_t use_number) {
    return name + "_" + std::to_string(item_number) + "_" + std::to_string(use_number);
}

// Compares plain characters, so a negative char is harmless; std::isspace would need a cast to
// unsigned char first.
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

} // namespace

namespace {

// The line of a relation's element: a process or state use names its pool item and both
// numbers, an object use the elaboration it is in; anything else its name.
class Relation_Line_Maker final : public Qx3_Element_Visitor {
public:
    using Qx3_Element_Visitor::visit;

    // The using declaration above keeps the base class's other visit overloads visible, which the
    // ones declared here would otherwise hide.
    void visit(Qx_Component& component) override { line = component.name_text(); }
    void visit(Qx3_Uob_Use& use) override {
        const Qx_Ref<Qx3_UOB> process = use.uob();
        // A use whose process cannot be had still gets a line: use 3 then reads "_0_3". State uses
        // below follow the same rule.
        line = process ? use_line(process->name_text(), process->uob_number(), use.number())
                       : use_line("", 0, use.number());
    }
    void visit(Qx3_State_Use& use) override {
        const Qx_Ref<Qx3_State> state = use.state();
        line = state ? use_line(state->name_text(), state->state_number(), use.number())
                     : use_line("", 0, use.number());
    }
    void visit(Qx3_Object_Use& use) override {
        const Qx_Ref<Qx3_Object> object = use.object();
        const Qx_Ref<Qx3_Elab> elaboration = use.elaboration();
        // The owner is asked for only when there is an elaboration. In the line below, a missing
        // object or owner leaves its side of " IN_ELAB_OF " empty.
        const Qx_Ref<Qx_Component> owner = elaboration ? elaboration->owner() : nullptr;
        line = (object ? object->name_text() : std::string()) + " IN_ELAB_OF " +
               (owner ? owner->name_text() : std::string());
    }

    std::string line;
};

} // namespace

// Serves both the list box and insert_elements, so the text inserted into the relation is exactly
// the line the user selected.
std::string relation_element_line(const Qx_Component& component) {
    Relation_Line_Maker maker;
    // accept changes nothing; the maker only reads the component.
    const_cast<Qx_Component&>(component).accept(maker);
    return maker.line;
}

// Adds the lines in list order without sorting, which keeps box line i equal to list item i.
// Returns the number of items, or 0 when the dialog has no such list box.
int fill_relation_element_list(const Qx_List& list, TDialog& dialog, int list_id) {
    TListBox* box = dialog.list_box(list_id);
    if (box == nullptr) {
        return 0;
    }
    QWidget* widget = box->widget();
    if (widget != nullptr) {
        // Repainting is held back while lines are cleared and added, so a long list is not redrawn
        // for each one. It must be switched on again below, or the box would stay stale.
        widget->setUpdatesEnabled(false);
    }
    box->ClearList();
    for (int i = 0; i < list.count(); ++i) {
        box->AddString(relation_element_line(*list.item_at(i)).c_str());
    }
    if (widget != nullptr) {
        widget->setUpdatesEnabled(true);
    }
    return list.count();
}

// Keeps references to the relation and its project, so both must outlive the dialog. The project
// is cast without a run-time check; the assertion in the body covers that in debug builds.
Edit_Relation_Dialog::Edit_Relation_Dialog(Qx_Pool_Item& relation, TWindow* parent, int resource_id)
    : TDialog(parent, resource_id), project_(static_cast<Qx3_Project&>(*relation.project())),
      relation_(relation), parent_(parent), options_(user_options().pool_options()),
      kind_items_(std::make_unique<Qx_List>(true)), shown_items_(std::make_unique<Qx_List>(true)),
      process_use_filter_(std::make_unique<Qx_List>(true)),
      state_use_filter_(std::make_unique<Qx_List>(true)) {
    assert(relation.project()->is_a(Qx3_Project::type_name));
    // The kind buttons and the Element Use box share one handler, because chosen_kind works out
    // the kind from all of them together.
    for (const int id : {kScenarioId, kProcessId, kObjectId, kStateId, kFactId, kConstraintId,
                         kNoteId, kSourceId, kPropertyId, kElementUseId}) {
        on_command(id, [this] { select_kind(); });
    }
    on_command(kAddId, [this] { add_item(); });
    on_command(kEditId, [this] { edit_item(); });
    on_command(kExpungeId, [this] { expunge_items(); });
    on_command(kAlphabetizeId, [this] { toggle_alphabetize(); });
    on_command(kFilterId, [this] { toggle_filter(); });
    on_command(kSetFilterId, [this] { set_filter(); });
    on_command(kOpenId, [this] { insert_character("("); });
    on_command(kCloseId, [this] { insert_character(")"); });
    on_command(kInsertId, [this] { insert_elements(); });
    on_command(kRelationWordId, [this] { insert_relation_word(); });
    on_command(kHelpId, [this] { show_help_topic(this, kHelpContext); });
    on_notify(kListId, LBN_SELCHANGE, [this] { update_buttons(); });
    on_notify(kListId, LBN_DBLCLK, [this] { edit_item(); });
    // Loaded here, before EvInitDialog copies the words into the combo box.
    for (int i = 0; i < kRelationWordCount; ++i) {
        relation_words_.push_back(load_res_string(kFirstRelationWord + static_cast<unsigned>(i)));
    }
}

Edit_Relation_Dialog::~Edit_Relation_Dialog() = default;

bool Edit_Relation_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    button(kAlphabetizeId)->SetCheck(options_.alphabetize ? BF_CHECKED : BF_UNCHECKED);
    button(kFilterId)->SetCheck(options_.filter_on ? BF_CHECKED : BF_UNCHECKED);
    EnableCtl(kSetFilterId, options_.filter_on);
    const bool fact = is_element<Qx3_Fact>(&relation_);
    // One kind button has to be checked before select_kind runs, since that reads the buttons. The
    // list thus opens on facts for a fact and on constraints for anything else.
    button(fact ? kFactId : kConstraintId)->SetCheck(BF_CHECKED);
    button(kElementUseId)->SetCheck(BF_UNCHECKED);
    select_kind();

    TEdit* name = edit(kNameId);
    name->LimitText(project_.max_name_length());
    name->SetText(relation_.name_text().c_str());
    // select_kind has moved the focus to the list, so the name field takes it afterwards.
    name->SetFocus();

    TEdit* text = edit(kTextId);
    text->LimitText(static_cast<int>(Qx_Glossary::text_limit));
    // With no glossary, or an empty one, the text field is left as it is.
    if (Qx_Ref<Qx_Glossary> glossary = describing_glossary(relation_);
        glossary && !glossary->text().empty()) {
        text->SetText(glossary->text().c_str());
    }

    TComboBox* words = combo_box(kWordsId);
    for (const std::string& word : relation_words_) {
        words->AddString(word.c_str());
    }
    // Selects the first word, so the insert command has something to insert from the start.
    words->SetSelIndex(0);
    return true;
}

// --- the element list ----------------------------------------------------------------------

bool Edit_Relation_Dialog::checked(int id) const {
    // A button the dialog does not have counts as not checked.
    const TButton* box = button(id);
    return box != nullptr && box->GetCheck() == BF_CHECKED;
}

Edit_Relation_Dialog::Kind Edit_Relation_Dialog::chosen_kind() {
    // Element Use is tested first because it changes the meaning of the buttons. If it is switched
    // on while Note is checked, neither Object nor State matches, so Process gets checked and
    // process uses are listed; update_buttons later clears Note.
    if (checked(kElementUseId)) {
        if (checked(kObjectId)) {
            return Kind::object_uses;
        }
        if (checked(kStateId)) {
            return Kind::state_uses;
        }
        button(kProcessId)->SetCheck(BF_CHECKED);
        return Kind::process_uses;
    }
    const std::pair<int, Kind> radios[] = {
        {kScenarioId, Kind::scenario}, {kProcessId, Kind::process},
        {kObjectId, Kind::object},     {kStateId, Kind::state},
        {kFactId, Kind::fact},         {kConstraintId, Kind::constraint},
        {kNoteId, Kind::note},         {kSourceId, Kind::source},
        {kPropertyId, Kind::property},
    };
    for (const auto& [id, kind] : radios) {
        if (checked(id)) {
            return kind;
        }
    }
    // With no button checked, Process becomes the choice on screen too, so the buttons and kind_
    // agree.
    button(kProcessId)->SetCheck(BF_CHECKED);
    return Kind::process;
}

// True for exactly those kinds for which load_kind_items sets current_pool_. A new kind has to be
// entered in both places, or add_item and the pool filter will treat it wrongly.
bool Edit_Relation_Dialog::is_pool_kind() const {
    return kind_ != Kind::scenario && kind_ != Kind::process_uses && kind_ != Kind::object_uses &&
           kind_ != Kind::state_uses;
}

// Adds to kind_items_ without clearing it, so the caller must empty the list first, as select_kind
// does. The lists are loaded unfiltered; filtering happens later on a copy.
void Edit_Relation_Dialog::load_kind_items() {
    auto pool_items = [this](Qx_Pool& pool) {
        current_pool_ = &pool;
        kind_items_->take_all(pool.make_item_list(false, nullptr));
    };
    // Reset first, so that scenarios and uses, which are not created from a pool here, do not keep
    // the pool of the kind shown before.
    current_pool_ = nullptr;
    switch (kind_) {
    case Kind::scenario:
        kind_items_->take_all(project_.list_all_process_flows());
        break;
    case Kind::process:
        pool_items(project_.uob_pool());
        break;
    case Kind::object:
        pool_items(project_.object_pool());
        break;
    case Kind::state:
        pool_items(project_.state_pool());
        break;
    case Kind::fact:
        pool_items(project_.fact_pool());
        break;
    case Kind::constraint:
        pool_items(project_.constraint_pool());
        break;
    case Kind::note:
        pool_items(project_.note_pool());
        break;
    case Kind::source:
        pool_items(project_.source_pool());
        break;
    case Kind::property:
        pool_items(project_.property_pool());
        break;
    case Kind::process_uses:
        kind_items_->take_all(project_.list_uob_uses());
        break;
    case Kind::object_uses:
        kind_items_->take_all(project_.list_object_uses());
        break;
    case Kind::state_uses:
        kind_items_->take_all(project_.list_state_uses());
        break;
    }
}

// The full rebuild: other commands call it whenever the project's elements or the filter may have
// changed. kind_ must be set before load_kind_items and refill_list, which both branch on it. The
// selection in the list is lost.
void Edit_Relation_Dialog::select_kind() {
    kind_items_->clear();
    list_box(kListId)->ClearList();
    kind_ = chosen_kind();
    kind_label_ = kKindLabels[static_cast<int>(kind_)];
    load_kind_items();
    list_box(kListId)->SetFocus();
    refill_list();
}

bool Edit_Relation_Dialog::passes_pool_filter(const Qx_Component& item) const {
    if (!options_.filter_on) {
        return true;
    }
    // An element that is no pool item passes, since the tests below have nothing to work on.
    const auto* pool_item = element_as<Qx_Pool_Item>(&item);
    if (pool_item == nullptr) {
        return true;
    }
    const std::int32_t flags = options_.filter_flags;
    // Each flag excludes the opposite group: show_used drops unused items and show_unused drops
    // used ones. With neither set, use does not matter; with both set, no pool item passes.
    if ((flags & UI_Pool_Options::show_used) != 0 && !pool_item->is_used()) {
        return false;
    }
    if ((flags & UI_Pool_Options::show_unused) != 0 && pool_item->is_used()) {
        return false;
    }
    // The creator is compared without regard to case, and only if its flag is set.
    return (flags & UI_Pool_Options::show_created_by) == 0 ||
           equal_ignoring_case(pool_item->creator(), options_.creator_filter);
}

void Edit_Relation_Dialog::apply_filter(Qx_List& list) const {
    if (!options_.filter_on) {
        return;
    }
    if (kind_ == Kind::process_uses || kind_ == Kind::state_uses) {
        const Qx_List* diagrams =
            kind_ == Kind::process_uses ? process_use_filter_.get() : state_use_filter_.get();
        // An empty diagram list means no restriction, not an empty result. Otherwise a use stays
        // if it is placed in one of the listed diagrams.
        if (diagrams->count() > 0) {
            list.retain_if(is_placed_in_listed_diagram, diagrams);
        }
        return;
    }
    // Scenarios and object uses end up here and are never filtered, which is why update_buttons
    // turns the filter controls off for them.
    if (!is_pool_kind()) {
        return;
    }
    // The callback captures nothing; the dialog travels as the untyped second argument and is cast
    // back inside.
    list.retain_if(
        [](const Qx_Component* component, const void* dialog) {
            return static_cast<const Edit_Relation_Dialog*>(dialog)->passes_pool_filter(*component);
        },
        this);
}

void Edit_Relation_Dialog::refill_list() {
    show_wait_cursor();
    // Filter and sort work on this copy, so kind_items_ keeps every item of the kind. add_item
    // needs that to find names the filter hides.
    shown_items_ = kind_items_->copy_with_references();
    apply_filter(*shown_items_);
    if (options_.alphabetize) {
        shown_items_->sort(compare_by_name);
    }
    fill_relation_element_list(*shown_items_, *this, kListId);
    show_arrow_cursor();
    // Filling the box has dropped the selection, so the buttons that need one must be set again.
    update_buttons();
}

// Sorted ascending, so a selection reported as 5, 2 becomes 2, 5. edit_item then takes the topmost
// line, and insert_elements writes the names in list order.
std::vector<int> Edit_Relation_Dialog::selected_lines() const {
    std::vector<int> lines = list_box(kListId)->GetSelIndexes();
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Later statements override earlier ones: Filter is switched on for the ordinary kinds and then
// off again for scenarios and object uses. Keep the special cases after the general ones when
// changing this.
void Edit_Relation_Dialog::update_buttons() {
    const bool any = list_box(kListId)->GetSelCount() > 0;
    const bool uses = checked(kElementUseId);
    const bool scenario = checked(kScenarioId);
    EnableCtl(kInsertId, any);
    EnableCtl(kEditId, any);
    EnableCtl(kExpungeId, any);
    EnableCtl(kAddId, !(any && (scenario || uses)));
    // With Element Use on, the kinds that have no uses are unchecked as well as disabled, so no
    // stale choice remains when the box is cleared again. Uses cannot be added here.
    if (uses) {
        for (const int id : kPoolOnlyKinds) {
            button(id)->SetCheck(BF_UNCHECKED);
            EnableCtl(id, false);
        }
        EnableCtl(kAddId, false);
    } else {
        for (const int id : kPoolOnlyKinds) {
            EnableCtl(id, true);
        }
        EnableCtl(kFilterId, true);
    }
    EnableCtl(kAlphabetizeId, true);
    // Scenarios take neither a filter nor new items from this dialog.
    if (scenario && !uses) {
        EnableCtl(kFilterId, false);
        EnableCtl(kSetFilterId, false);
        EnableCtl(kAddId, false);
        return;
    }
    // Object uses have no filter of their own, unlike process and state uses.
    if (uses && checked(kObjectId)) {
        EnableCtl(kFilterId, false);
        EnableCtl(kSetFilterId, false);
        return;
    }
    EnableCtl(kFilterId, true);
    if (!options_.filter_on) {
        EnableCtl(kSetFilterId, false);
    }
}

// --- element commands ---------------------------------------------------------------------

void Edit_Relation_Dialog::add_item() {
    // Besides the button state, this guards the use of current_pool_ below, which is null for
    // scenarios and uses.
    if (!is_pool_kind() || current_pool_ == nullptr) {
        return;
    }
    std::string name;
    const std::string prompt = kNewNamePrompt + kind_label_;
    if (run_and_delete_dialog(
            std::make_unique<One_Line_Dialog>(name, prompt.c_str(), this, kNewNameLimit)) != IDOK) {
        return;
    }
    // Cut before the duplicate test, so the name compared is the same one that would be created.
    if (name.size() > kNewNameLength) {
        name.resize(kNewNameLength);
    }
    TListBox* box = list_box(kListId);
    // The test runs over every item of the kind: a namesake the filter hides counts too.
    if (list_contains_text(name, *kind_items_, options_.exact_case_names)) {
        show_info(this, kNameTaken);
        // Leads the user to the first shown line whose name begins with the one typed, replacing
        // the selection. If the filter hides the namesake, there may be no such line and the
        // selection stays.
        for (int i = 0; i < shown_items_->count(); ++i) {
            if (name_begins_with(shown_items_->item_at(i)->name_text(), name)) {
                for (const int line : box->GetSelIndexes()) {
                    box->SetSel(line, false);
                }
                box->SetSel(i, true);
                break;
            }
        }
        box->SetFocus();
    } else if (Qx_Ref<Qx_Pool_Item> item = current_pool_->create_item(name.c_str());
               item == nullptr) {
        show_creation_failure(project_);
    } else {
        // Appends a copy of the reference, as item is still needed below. The full list gets the
        // new item even when the filter keeps it off the screen.
        kind_items_->append(Qx_Ref<Qx_Pool_Item>(item));
        if (passes_pool_filter(*item)) {
            // The shown list gets a reference of its own, so the two lists can be emptied
            // independently of each other.
            if (Qx_Ref<Qx_Pool_Item> reference = current_pool_->load_item(item->id())) {
                // Taken before reference is moved into the list, after which it may no longer be
                // used.
                const std::string text = relation_element_line(*reference);
                // Without alphabetical order the new line goes to the end: with 7 items shown,
                // index 7. Otherwise insert_sorted gives the position, and the box line goes to
                // the same index to stay in step with the list.
                int index = shown_items_->count();
                if (options_.alphabetize) {
                    index = shown_items_->insert_sorted(std::move(reference), compare_by_name);
                } else {
                    shown_items_->append(std::move(reference));
                }
                box->InsertString(text.c_str(), index);
                for (const int line : box->GetSelIndexes()) {
                    box->SetSel(line, false);
                }
                box->SetSel(index, true);
                if (parent_ != nullptr) {
                    parent_->SendMessage(WM_STATUS_REFRESH);
                }
                update_buttons();
            }
        }
    }
    TEdit* name_edit = edit(kNameId);
    name_edit->SetFocus();
    name_edit->SelectAll();
    name_edit->ClearModify();
}

void Edit_Relation_Dialog::edit_item() {
    // With several lines selected, the topmost one is edited.
    const std::vector<int> lines = selected_lines();
    if (lines.empty() || lines.front() >= shown_items_->count()) {
        show_info(this, kNoItemSelected);
        return;
    }
    // Refers into shown_items_, so that list must not be rebuilt until the editor has returned.
    Qx_Component& item = *shown_items_->item_at(lines.front());
    UI_Specific_Support* support = specific_support();
    const bool changed = support != nullptr && support->edit_component(item, this) == IDOK;
    // A nested relation editor may have expunged items this list still shows.
    bool gone = false;
    for (int i = 0; i < kind_items_->count() && !gone; ++i) {
        gone = kind_items_->item_at(i)->is_deleted();
    }
    // The rebuild is skipped when nothing changed, which keeps the user's selection and scroll
    // position.
    if (changed || gone) {
        select_kind();
    }
    list_box(kListId)->SetFocus();
}

bool Edit_Relation_Dialog::confirm_expunge(const std::vector<int>& lines) {
    std::string question;
    // A single item is named in the question; for more, the number of items is given instead.
    if (lines.size() == 1) {
        question = res_std_string(kDeleteItem) + "\r\r" +
                   shown_items_->item_at(lines.front())->name_text();
    } else {
        question = std::to_string(lines.size()) + " " + res_std_string(kSelectedCount) + "\n" +
                   res_std_string(kExpungeAll);
    }
    return ask_yes_no(this, question, res_caption::confirm) == IDYES;
}

void Edit_Relation_Dialog::expunge_items() {
    // The line numbers stay valid throughout the loop, because the list is rebuilt only after it.
    const std::vector<int> lines = selected_lines();
    if (lines.empty() || !confirm_expunge(lines)) {
        return;
    }
    {
        UI_Job_Status status(this);
        status.set_counter_label(load_res_string(kExpungedLabel));
        status.set_operation(load_res_string(kExpungingText));
        int position = 0;
        for (const int line : lines) {
            Qx_Component* item =
                line < shown_items_->count() ? shown_items_->item_at(line) : nullptr;
            // The edited relation stays: OK writes into it.
            if (item == nullptr || item->id() == relation_.id() || item->is_deleted()) {
                continue;
            }
            // Counts the items really attempted: if the second of three selected lines is the
            // edited relation, the counter shows 1 and then 2.
            status.set_counts(++position, 0);
            const Qx_Status result = delete_whole(project_, *item);
            // The first failure ends the run. Items expunged before it are not restored here, so
            // the rebuild below is needed in that case too.
            if (!succeeded(result)) {
                status.show_now();
                show_error_code(status_code(result));
                break;
            }
        }
        status.set_operation(load_res_string(kRebuildingText));
        // Inside the block on purpose, so the status window is still there to show the rebuilding
        // text. The rebuild also drops the references to the expunged items.
        select_kind();
    }
    update_buttons();
}

// --- filters and order ----------------------------------------------------------------------

void Edit_Relation_Dialog::toggle_alphabetize() {
    options_.alphabetize = checked(kAlphabetizeId);
    // Sorting has replaced the load order in shown_items_, so switching it off needs a reload.
    // Switching it on can sort the shown items as they are.
    if (!options_.alphabetize) {
        select_kind();
        return;
    }
    shown_items_->sort(compare_by_name);
    fill_relation_element_list(*shown_items_, *this, kListId);
    update_buttons();
}

void Edit_Relation_Dialog::toggle_filter() {
    options_.filter_on = checked(kFilterId);
    EnableCtl(kSetFilterId, options_.filter_on);
    select_kind();
}

void Edit_Relation_Dialog::set_filter() {
    show_wait_cursor();
    // Stays Cancel for scenarios and object uses, which have no filter dialog, so nothing is
    // reloaded for them.
    int result = IDCANCEL;
    if (kind_ == Kind::process_uses || kind_ == Kind::state_uses) {
        const bool flows = kind_ == Kind::process_uses;
        // The dialog works on the very list that apply_filter reads, so process and state uses
        // each keep their own choice of diagrams while this dialog is open.
        result = run_and_delete_dialog(std::make_unique<Get_Diagram_Dialog>(
            flows ? *process_use_filter_ : *state_use_filter_,
            flows ? Get_Diagram_Dialog::kProcessFlows : Get_Diagram_Dialog::kOstns, project_, this,
            flows ? kProcessFilterHelp : kStateFilterHelp));
    } else if (is_pool_kind()) {
        result = run_and_delete_dialog(std::make_unique<Pool_Filters_Dialog>(options_, this));
    }
    if (result == IDOK) {
        select_kind();
    }
    show_arrow_cursor();
}

// --- the relation text ----------------------------------------------------------------------

void Edit_Relation_Dialog::insert_into_text(const std::string& text) {
    TEdit* field = edit(kTextId);
    // Nothing is inserted once the text has reached its limit, and a longer insertion is cut to
    // fit: with room for 3, "Weld_4_2" becomes "Wel". A selected passage still counts as occupied,
    // although the insertion replaces it.
    const int room = static_cast<int>(Qx_Glossary::text_limit) - field->GetTextLen();
    if (room <= 0) {
        return;
    }
    std::string fitted = text;
    if (fitted.size() > static_cast<std::size_t>(room)) {
        fitted.resize(static_cast<std::size_t>(room));
    }
    field->SetFocus();
    field->Insert(fitted.c_str());
    // CmOk stores the text only if the field is marked as modified, so insertions made by the
    // program must set the mark themselves.
    field->SetModify(true);
}

void Edit_Relation_Dialog::insert_character(const char* character) {
    insert_into_text(character);
}

void Edit_Relation_Dialog::insert_relation_word() {
    const TComboBox* words = combo_box(kWordsId);
    const int index = words->GetSelIndex();
    if (index < 0) {
        return;
    }
    insert_into_text(words->GetString(index));
    // The blank keeps the next word or element from running into this one; insert_elements does
    // the same, giving "Weld_4_2 Paint_5_1 ".
    insert_into_text(" ");
}

void Edit_Relation_Dialog::insert_elements() {
    for (const int line : selected_lines()) {
        if (line < shown_items_->count()) {
            insert_into_text(relation_element_line(*shown_items_->item_at(line)));
            insert_into_text(" ");
        }
    }
}

std::string Edit_Relation_Dialog::name_from_text() const {
    std::string text = edit(kTextId)->GetText();
    // The cut comes before the clean-up, so the name can turn out shorter than the limit but never
    // longer.
    if (text.size() > kNameFromTextLength) {
        text.resize(kNameFromTextLength);
    }
    // Line breaks are removed, not replaced by a blank: "Weld" and "Paint" on two lines give
    // "WeldPaint".
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n' || c == kDroppedFromName; });
    const auto first = std::find_if_not(text.begin(), text.end(), is_blank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), is_blank).base();
    // In a text of nothing but blanks, first reaches the end and last the beginning, so the test
    // fails and the name is empty. Without it the range would be invalid.
    return first < last ? std::string(first, last) : std::string();
}

void Edit_Relation_Dialog::CmOk() {
    // The relation may have been expunged from an editor opened through edit_item; nothing must be
    // written into it then.
    if (relation_.is_deleted()) {
        CloseWindow(IDCANCEL);
        return;
    }
    const TEdit* name_edit = edit(kNameId);
    // An untouched name is not written back. A name cleared by the user is replaced by one made
    // from the relation text.
    if (name_edit->IsModified()) {
        std::string name = name_edit->GetText();
        if (name.empty()) {
            name = name_from_text();
            if (name.empty()) {
                show_info(this, kEmptyName);
                // The dialog stays open and nothing has been written yet, as this check comes
                // before both the name and the text are stored.
                return;
            }
        }
        relation_.set_name(name.c_str());
    }
    const TEdit* text = edit(kTextId);
    if (text->IsModified()) {
        if (Qx_Ref<Qx_Glossary> glossary = describing_glossary(relation_)) {
            // Hides the member function edit within this block, which is why the text field was
            // fetched beforehand. The scope ends before the window closes.
            Qx_Edit_Scope edit(project_);
            glossary->replace_text(text->GetText());
            edit.touch(glossary.get());
        }
    }
    CloseWindow(IDOK);
}
