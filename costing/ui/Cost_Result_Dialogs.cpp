/*
 * Collects the options of a cost analysis and shows its stored results and messages in four
 * dialogs. The options dialog writes through references to its caller's variables. The two result
 * dialogs share one path: an element's label is built, its existing cost record is read, and the
 * record's numbers are rendered into fixed control ids. The report dialog adds a list filled from
 * an expanded node tree, whose nodes must outlive the list lines pointing at them. The message
 * dialog works directly on its caller's list and turns message numbers into text through a table.
 */
#include "costing/ui/Cost_Result_Dialogs.h"

#include "costing/Cost_Text_Checks.h"
#include "costing/Qx3_Process_Data.h"
#include "idef3/Component_Node_List.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_File_Helpers.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Project.h"
#include "model/Qx_Ref.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_Defs.h"
#include "shell/Qx_Help_Topic.h"
#include "views/UI_Font_Maker.h"

#include <QApplication>
#include <QFontMetrics>
#include <QWidget>

#include <array>
#include <cstdio>
#include <vector>

namespace {

constexpr std::size_t label_limit = 79;
// Includes the closing zero, so a totals line keeps at most 99 characters.
constexpr std::size_t totals_line_size = 100;

// Result statics by row (simulated min, avg, max, theoretical min, max) and quantity.
struct Result_Ids {
    int time;
    int cost;
    int value;
};
// The row index is also the index into the record's calculated values, so the order here must
// match the order in which the record stores them.
constexpr std::array<Result_Ids, Qx3_Process_Data::result_count> result_ids = {{
    {778, 779, 780},
    {781, 782, 783},
    {784, 785, 786},
    {803, 804, 805},
    {806, 807, 808},
}};

// Two labels per class total, minimum first, in the order of Class_Total. The label sits at class
// * 2 + bound: class 2 with bound 1 gives entry 5, "Value-Adding (Max):".
constexpr const char* total_labels[] = {
    "Primary (Min):",          "Primary (Max):",           "Secondary (Min):",
    "Secondary (Max):",        "Value-Adding (Min):",      "Value-Adding (Max):",
    "Non-Value-Adding (Min):", "Non-Value-Adding (Max):",  "Discretionary (Min):",
    "Discretionary (Max):",    "Non-Discretionary (Min):", "Non-Discretionary (Max):"};

// Indexed by the number of a message, 0 to 3, so entries can't be reordered without changing what
// existing numbers say. Adjacent literals without a comma between them form one entry.
const char* const message_texts[] = {
    "Cyclic Decomposition:  A decomposition of this process contains (directly or indirectly) "
    "an occurrence of the process.",
    "The computed cost and/or time of this process was zero.",
    "The computed cost and/or time of this diagram was zero.",
    "This diagram contains a Fan-Out junction whose paths rejoin in different Fan-In "
    "junctions; this cannot be reliably costed."};

// Counts chars of the string, not displayed characters; text within the limit comes back
// unchanged.
std::string first_chars(std::string text, std::size_t limit) {
    if (text.size() > limit) {
        text.resize(limit);
    }
    return text;
}

} // namespace

// A process named "Weld" with number 12 and use number 3 gives "Weld   [12.3]". The cut falls at
// the end of the finished label, so a long name takes room from the bracketed numbers.
std::string cost_element_label(Qx_Component& component) {
    auto* use = component.class_name() == Qx3_Uob_Use::type_name
                    ? element_as<Qx3_Uob_Use>(&component)
                    : nullptr;
    if (use == nullptr) {
        return first_chars("[" + component.kind_text() + "]  " + component.name_text(),
                           label_limit);
    }
    const Qx_Ref<Qx3_UOB> process = use->uob();
    if (!process) {
        return {};
    }
    return first_chars(process->name_text() + "   [" + std::to_string(process->uob_number()) + "." +
                           std::to_string(use->number()) + "]",
                       label_limit);
}

// Each of the five rows takes one time, one cost and one value from the same index of the record's
// three calculated arrays.
void show_cost_results(TDialog& dialog, const Qx3_Process_Data& record) {
    for (std::size_t i = 0; i < result_ids.size(); ++i) {
        const Result_Ids& ids = result_ids[i];
        dialog.SetDlgItemText(ids.time,
                              cost_fixed_text(record.calculated(quantity_time)[i]).c_str());
        dialog.SetDlgItemText(ids.cost,
                              cost_fixed_text(record.calculated(quantity_cost)[i]).c_str());
        dialog.SetDlgItemText(ids.value,
                              cost_fixed_text(record.calculated(quantity_value)[i]).c_str());
    }
}

// --- ABC_Cost_Options

ABC_Cost_Options::ABC_Cost_Options(std::string& report_path, std::string& csv_path,
                                   unsigned& run_count, bool& view, TWindow* parent)
    : TDialog(parent, kResourceId), report_path_(report_path), csv_path_(csv_path),
      run_count_(run_count), view_(view) {
    on_command(kReportBrowseId,
               [this] { browse(kReportPathId, ".TXT", "ABC Report (*.TXT)|*.txt|", "TXT"); });
    on_command(kCsvBrowseId,
               [this] { browse(kCsvPathId, ".CSV", "ABC Excel CSV (*.CSV)|*.csv|", "CSV"); });
    on_command(CM_HELP, [this] { show_help_topic(this, kHelpTopic); });
}

bool ABC_Cost_Options::EvInitDialog() {
    TDialog::EvInitDialog();
    for (int id : {kReportPathId, kCsvPathId}) {
        if (TEdit* path = edit(id)) {
            path->LimitText(255);
        }
    }
    // Ten characters are enough for the largest count that can be stored, 4294967295.
    if (TEdit* runs = edit(kRunsId)) {
        runs->LimitText(10);
    }
    // This changes the caller's variable itself, so a count of 0 has become 1 even if the dialog
    // is then cancelled.
    if (run_count_ == 0) {
        run_count_ = 1;
    }
    SetDlgItemText(kRunsId, std::to_string(run_count_).c_str());
    if (TButton* view = button(kViewId)) {
        view->SetCheck(view_ ? BF_CHECKED : BF_UNCHECKED);
    }
    return true;
}

// The count is checked before anything is stored: a rejected text shows its message, leaves the
// dialog open and leaves the caller's variables untouched. The upper bound is tested before the
// cast because converting a double beyond the range of unsigned is undefined; 5000000000 is stored
// as 4294967295.
void ABC_Cost_Options::CmOk() {
    const std::string runs = GetDlgItemText(kRunsId).substr(0, 14);
    const Cost_Text_Check check = check_count_text(runs);
    if (check.code != 0) {
        MessageBox(this, check.message, "Info", MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (is_checked(kReportFormatId)) {
        report_path_ = GetDlgItemText(kReportPathId);
    }
    if (is_checked(kCsvFormatId)) {
        csv_path_ = GetDlgItemText(kCsvPathId);
    }
    // A count past the range of the number of runs takes its largest value.
    run_count_ = check.value >= 4294967295.0 ? 4294967295U : static_cast<unsigned>(check.value);
    view_ = is_checked(kViewId);
    CloseWindow(IDOK);
}

void ABC_Cost_Options::browse(int edit_id, const char* suffix, const char* filter,
                              const char* extension) {
    // The first "ABC<hex><suffix>" that names no file of the current folder.
    std::string proposal;
    // The counter is written in lowercase hex, so with the suffix ".TXT" the names run ABC0.TXT,
    // ABC1.TXT, and ABCa.TXT for 10. If all 65536 names are taken, the proposal stays empty.
    for (unsigned counter = 0; counter < 0x10000; ++counter) {
        char name[32];
        (void)std::snprintf(name, sizeof name, "ABC%x%s", counter, suffix);
        if (file_exists(name) == 0) {
            proposal = name;
            break;
        }
    }
    File_Dialog_Request request;
    request.save = true;
    request.file_name = proposal;
    request.filter = filter;
    request.default_ext = extension;
    request.must_exist = false;
    // The chosen name goes only into the edit control; the caller's path is set later, by CmOk.
    // Cancelling the file dialog leaves the edit as it was.
    if (GetSaveFileName(this, request)) {
        SetDlgItemText(edit_id, request.file_name.c_str());
    }
}

// A button that doesn't exist counts as unchecked.
bool ABC_Cost_Options::is_checked(int id) const {
    const TButton* box = button(id);
    return box != nullptr && box->GetCheck() == BF_CHECKED;
}

// --- Cost_Rollup_Dialog

Cost_Rollup_Dialog::Cost_Rollup_Dialog(Qx3_Process_Flow& flow, TWindow* parent)
    : TDialog(parent, kResourceId), flow_(flow) {
    on_notify(kListId, LBN_SELCHANGE, [this] { show_selected(); });
    on_command(kDoneId, [this] { CloseWindow(kDoneId); });
    on_command(CM_HELP, [this] { show_help_topic(this, kHelpTopic); });
}

// Defined here because the header only forward-declares the node list and the record, and
// unique_ptr needs their complete types to delete them.
Cost_Rollup_Dialog::~Cost_Rollup_Dialog() = default;

// Must come before EvInitDialog to affect the first totals shown; measure_font then keeps these
// widths instead of measuring.
void Cost_Rollup_Dialog::set_char_widths(const Char_Width_Table& widths) {
    widths_ = widths;
    measured_ = true;
}

// Records the advance of each character code in the dialog's font, or in the application's font
// while there is no widget. The widths serve fill_totals, which needs them to expand tabs, and are
// measured once per dialog.
void Cost_Rollup_Dialog::measure_font() {
    if (measured_) {
        return;
    }
    const QFont font = widget() != nullptr ? widget()->font() : QApplication::font();
    const QFontMetrics metrics(font);
    std::array<std::int32_t, Char_Width_Table::code_count> widths{};
    for (int code = 0; code < Char_Width_Table::code_count; ++code) {
        widths[static_cast<std::size_t>(code)] =
            metrics.horizontalAdvance(QChar(static_cast<char16_t>(code)));
    }
    widths_.set_widths(widths);
    measured_ = true;
}

// Order matters here. The widths must exist before show_selected fills the totals, and the tree
// must be expanded before the walk, since the iterator yields visible nodes.
bool Cost_Rollup_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    measure_font();
    nodes_ = std::make_unique<Sub_Node_List>(flow_);
    nodes_->fill_for_flow();
    nodes_->expand_all(nullptr);
    TListBox* list = list_box(kListId);
    if (list == nullptr) {
        return true;
    }
    Qx_Visible_Node_Iterator rows(*nodes_);
    while (Qx_Indented_Node* node = rows.next_item()) {
        Qx_Component* component = node->component();
        if (component == nullptr) {
            continue;
        }
        const int index = list->AddString(cost_element_label(*component).c_str());
        // The line holds a bare pointer to a node owned by nodes_, so nodes_ must not be rebuilt
        // or released while the list is in use.
        list->SetItemData(index, reinterpret_cast<std::uintptr_t>(node));
    }
    // The first line is selected and its results are shown by a direct call, without waiting for a
    // selection notification.
    if (list->GetCount() > 0) {
        list->SetSelIndex(0);
        show_selected();
    }
    return true;
}

// Runs on each selection change and once at the start. The node pointer is taken back from the
// line's item data, and record_ owns the record read for it until the next selection replaces it.
void Cost_Rollup_Dialog::show_selected() {
    TListBox* list = list_box(kListId);
    const int index = list != nullptr ? list->GetSelIndex() : -1;
    if (index < 0) {
        return;
    }
    record_.reset();
    auto* node = reinterpret_cast<Qx_Indented_Node*>(list->GetItemData(index));
    Qx_Component* component = node != nullptr ? node->component() : nullptr;
    if (component == nullptr) {
        return;
    }
    record_ = read_existing_process_abc_data_of(component);
    if (!record_) {
        return;
    }
    SetDlgItemText(kLabelId, cost_element_label(*component).c_str());
    show_cost_results(*this, *record_);
    fill_totals();
}

// Rebuilds the list from record_, two lines per class total with the minimum before the maximum.
void Cost_Rollup_Dialog::fill_totals() {
    TListBox* totals = list_box(kTotalsId);
    if (totals == nullptr || !record_) {
        return;
    }
    totals->ClearList();
    const std::int32_t stops[] = {kTotalsTabStop};
    for (int i = 0; i < Qx3_Process_Data::class_total_count; ++i) {
        const auto& pair = record_->class_total(static_cast<Qx3_Process_Data::Class_Total>(i));
        for (int bound = 0; bound < 2; ++bound) {
            const std::string line = std::string(total_labels[i * 2 + bound]) + '\t' +
                                     cost_fixed_text(pair[static_cast<std::size_t>(bound)]);
            // string::copy writes no terminator; the zero-filled buffer and the limit of one less
            // than its size supply it. The tab is then expanded in place within that size.
            std::vector<char> buffer(totals_line_size, '\0');
            line.copy(buffer.data(), totals_line_size - 1);
            expand_tabs(buffer.data(), buffer.size(), widths_, stops, 1);
            totals->AddString(buffer.data());
        }
    }
}

// --- Cost_Summary_Dialog

Cost_Summary_Dialog::Cost_Summary_Dialog(Qx3_Uob_Use& use, TWindow* parent)
    : TDialog(parent, kResourceId), use_(use) {
    on_command(CM_HELP, [this] { show_help_topic(this, kHelpTopic); });
}

// Kept out of the header for the same reason as the report dialog's destructor: the record's type
// is incomplete there.
Cost_Summary_Dialog::~Cost_Summary_Dialog() = default;

bool Cost_Summary_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    SetDlgItemText(kLabelId, cost_element_label(use_).c_str());
    // The label is set whether or not a record exists; the result controls are filled only when
    // one does.
    record_ = read_existing_process_abc_data_of(&use_);
    if (record_) {
        show_cost_results(*this, *record_);
    }
    return true;
}

// --- ABC_Msg_Dialog

ABC_Msg_Dialog::ABC_Msg_Dialog(W_TList<Qx_Message>& messages, Qx3_Process_Flow& flow,
                               TWindow* parent, int resource_id, const char* title)
    : Messages_Dialog(flow.project(), parent, resource_id, title), messages_(messages) {
    on_command(CM_HELP, [this] { show_help_topic(this, kHelpTopic); });
}

// A component id of 0, or a component that doesn't load, gives a line without a name. A number
// outside the table adds no text, so the line may even be empty.
std::string ABC_Msg_Dialog::message_line(const Qx_Message& message) const {
    std::string line;
    if (project_ != nullptr && message.component_id != 0) {
        const Qx_Ref<Qx_Component> component = project_->load_component(message.component_id);
        if (component) {
            line = component->name_text() + ":  ";
        }
    }
    if (message.number >= 0 &&
        message.number < static_cast<std::int32_t>(std::size(message_texts))) {
        line += message_texts[message.number];
    }
    return first_chars(line, 255);
}

// Appends without clearing, so filling a list that already has lines would repeat them.
void ABC_Msg_Dialog::fill_list() {
    TListBox* list = list_box(kListId);
    if (list == nullptr) {
        return;
    }
    for (int i = 0; i < message_count(); ++i) {
        if (const Qx_Message* message = message_at(i)) {
            list->AddString(message_line(*message).c_str());
        }
    }
}

bool ABC_Msg_Dialog::can_edit(Qx_Component& /*component*/) {
    return false;
}

// The message is taken out of the caller's list and destroyed here; a pointer obtained earlier
// from message_at for it is no longer valid.
void ABC_Msg_Dialog::delete_message(int index) {
    delete messages_.remove_at(index);
}

int ABC_Msg_Dialog::message_count() const {
    return messages_.count();
}

Qx_Message* ABC_Msg_Dialog::message_at(int index) const {
    return messages_.item_at(index);
}
