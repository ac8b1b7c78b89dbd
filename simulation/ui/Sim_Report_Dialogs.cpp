/*
 * Lets the user choose what a simulation run reports, which objects its graphs plot and which
 * goals it is to answer. Each dialog fills its controls in EvInitDialog and writes its records in
 * CmOk. The reports dialog owns a Sim_Model and lends it to the graph dialog, which adds report
 * flags to that same object, so the report boxes are refreshed after it returns. The goals dialog
 * reads a Sim_Model of its own and only adds flags to it. Lines in the list boxes serve as indexes
 * into the record lists, so both must keep the same order.
 */
#include "simulation/ui/Sim_Report_Dialogs.h"

#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Component.h"
#include "platform/common/Ascii_Case.h"
#include "platform/common/Number_Text.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Ui_Driver.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"
#include "simulation/records/Sim_Info_Factories.h"
#include "simulation/records/Sim_Machine.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "simulation/records/Sim_Widget_Kind.h"
#include "simulation/ui/Sim_Detail_Dialogs.h"
#include "simulation/ui/Sim_Dialog_Support.h"

#include <QWidget>

#include <algorithm>
#include <cctype>
#include <set>
#include <vector>

namespace {

constexpr unsigned default_report_file = 4766;
constexpr unsigned warning_caption = 1187;
constexpr unsigned visit_graphs_first = 6969;
constexpr unsigned create_goal_question = 4763;
constexpr unsigned question_caption = 1076;
// Words that tell category headers apart. header_category compares the start of a header with
// these strings, so the goal texts and these words have to change together.
constexpr unsigned cost_word = 4767;
constexpr unsigned capacity_word = 4768;
constexpr unsigned utilization_word = 4769;

// Graph types by what their objects are given.
constexpr std::int32_t last_cost_type = 2;
// Types 1 and 2 are about the cost of locations, 3 to 6 about entities, and 7 upwards about
// locations again. The first type of the entity range and of the last range maps to bit 0 of
// performance_metrics, so moving a boundary changes what stored bits mean.
constexpr std::int32_t first_entity_type = 3;
constexpr std::int32_t last_entity_type = 6;
constexpr std::int32_t first_location_type = 7;

// A missing button counts as unchecked, and so does any state other than BF_CHECKED.
bool is_checked(const TDialog& dialog, int id) {
    const TButton* box = dialog.button(id);
    return box != nullptr && box->GetCheck() == BF_CHECKED;
}

// Whether text, leading white space skipped, begins with word in any letter case.
bool begins_with_word(const std::string& text, const std::string& word) {
    std::size_t at = 0;
    // The cast is needed because isspace is undefined for negative values, which a plain char may
    // hold.
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) {
        ++at;
    }
    // An empty word would match every text, so it is refused. The position never passes the end of
    // the text, so the subtraction cannot wrap.
    if (word.empty() || text.size() - at < word.size()) {
        return false;
    }
    // Only the prefix is compared, with no test for where the word ends: Cost also matches a text
    // that starts with Costs.
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (ascii::lower(text[at + i]) != ascii::lower(word[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

// --- Sim_Reports_Dialog

const std::array<Sim_Reports_Dialog::Report_Box, 3>& Sim_Reports_Dialog::report_boxes() {
    // Ties each check box to its detailing button and its flag, so the handlers can treat the
    // reports alike. The array is static because the handlers set in the constructor keep
    // references to its elements.
    static const std::array<Report_Box, 3> boxes = {{
        {kCostId, kDetailCostId, Sim_Model::cost_report},
        {kUtilizationId, kDetailUtilizationId, Sim_Model::utilization_report},
        {kCapacityId, kDetailCapacityId, Sim_Model::capacity_report},
    }};
    return boxes;
}

Sim_Reports_Dialog::Sim_Reports_Dialog(Qx3_Process_Flow& flow, TWindow* parent)
    : TDialog(parent, kResourceId), flow_(flow) {
    for (const Report_Box& box : report_boxes()) {
        on_command(box.box_id, [this, &box] { report_clicked(box); });
    }
    on_command(kDetailCostId, [this] {
        run_and_delete_dialog(std::make_unique<Sim_Detail_Cost_Dialog>(flow_, this));
    });
    on_command(kDetailUtilizationId, [this] {
        run_and_delete_dialog(std::make_unique<Sim_Detail_Util_Dialog>(flow_, this));
    });
    on_command(kDetailCapacityId, [this] {
        run_and_delete_dialog(std::make_unique<Sim_Detail_Capacity_Dialog>(flow_, this));
    });
    on_command(kGraphsId, [this] { detail_graphs(); });
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

bool Sim_Reports_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    model_ = read_model_sim_info(flow_);
    // The close is posted so that the dialog finishes starting up first. Until it arrives the
    // model is null, which is why the other handlers test for it.
    if (model_ == nullptr) {
        PostMessage(WM_CLOSE);
        return result;
    }
    edit(kFileNameId)->LimitText(file_name_limit);
    // The default name goes into the loaded model; the project gets it only when the model is
    // written, by OK here or in the graph dialog.
    if (model_->report_file_name.empty()) {
        model_->report_file_name = sim_string(default_report_file);
    }
    SetDlgItemText(kFileNameId, model_->report_file_name.c_str());
    button(kNotesId)->SetCheck(model_->add_notes != 0 ? BF_CHECKED : BF_UNCHECKED);
    refresh_report_boxes();
    return result;
}

bool Sim_Reports_Dialog::any_report_checked() const {
    return std::any_of(report_boxes().begin(), report_boxes().end(),
                       [this](const Report_Box& box) { return is_checked(*this, box.box_id); });
}

// Sets the controls from the model's flags. The graphs button comes last because
// any_report_checked reads the boxes, not the flags.
void Sim_Reports_Dialog::refresh_report_boxes() {
    for (const Report_Box& box : report_boxes()) {
        const bool on = (model_->report_flags & box.flag) != 0;
        button(box.box_id)->SetCheck(on ? BF_CHECKED : BF_UNCHECKED);
        EnableCtl(box.detail_id, on);
    }
    EnableCtl(kGraphsId, any_report_checked());
}

// Carries a click into the model at once. Otherwise refresh_report_boxes, run after a visit to the
// graphs, would set the box back to the old flag.
void Sim_Reports_Dialog::report_clicked(const Report_Box& box) {
    if (model_ == nullptr) {
        return;
    }
    const bool on = is_checked(*this, box.box_id);
    EnableCtl(box.detail_id, on);
    EnableCtl(kGraphsId, any_report_checked());
    if (on) {
        model_->report_flags |= box.flag;
    } else {
        model_->report_flags &= ~box.flag;
    }
}

void Sim_Reports_Dialog::detail_graphs() {
    if (model_ == nullptr) {
        return;
    }
    run_and_delete_dialog(std::make_unique<Sim_Graph_Dialog>(flow_, *model_, this));
    // Set however the graph dialog was closed, so a cancelled visit also satisfies the check in
    // CmOk.
    graphs_visited_ = true;
    // The graph dialog may have added flags for the objects it plots. The boxes must show them,
    // since CmOk rebuilds the flags from the boxes and would drop them otherwise.
    refresh_report_boxes();
}

void Sim_Reports_Dialog::CmOk() {
    Qx_Project* project = flow_.project();
    if (model_ == nullptr || project == nullptr) {
        CloseWindow(IDCANCEL);
        return;
    }
    if (!graphs_visited_ && any_report_checked()) {
        message_box_ids(this, visit_graphs_first, warning_caption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    model_->add_notes = is_checked(*this, kNotesId) ? 1 : 0;
    // Starting from zero means a bit that belongs to none of the boxes does not survive OK. With
    // Cost and Capacity checked, 2 and 4 by the values given for header_category, the result is 6.
    model_->report_flags = 0;
    for (const Report_Box& box : report_boxes()) {
        model_->report_flags |= is_checked(*this, box.box_id) ? box.flag : 0;
    }
    model_->report_file_name = sim_cut(GetDlgItemText(kFileNameId), file_name_read);
    model_->write_to_project(*project);
    TDialog::CmOk();
}

// --- Sim_Graph_Dialog

Sim_Graph_Dialog::Sim_Graph_Dialog(Qx3_Process_Flow& flow, Sim_Model& model, TWindow* parent)
    : TDialog(parent, kResourceId), flow_(flow), model_(model) {
    // The graph number is captured by value, so each handler keeps its own after the loop has
    // moved on.
    for (int graph = 0; graph < 3; ++graph) {
        on_notify(type_ids[graph], LBN_SELCHANGE, [this, graph] {
            fill_plot_list(graph, list_box(type_ids[graph])->GetSelIndex());
        });
    }
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

// Sorts a type by what it can plot. Zero, negative numbers and anything from mode_count up plot
// nothing, so an out-of-range stored mode is handled as no graph.
Sim_Graph_Dialog::Plot_Kind Sim_Graph_Dialog::kind_of_type(std::int32_t type) {
    if (type <= 0 || type >= Sim_Graph::mode_count) {
        return plots_nothing;
    }
    return type >= first_entity_type && type <= last_entity_type ? plots_entities : plots_locations;
}

bool Sim_Graph_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    std::unique_ptr<W_TList<Sim_Object>> records = read_flow_sim_objects(flow_);
    std::set<std::uint32_t> kept;
    // Takes records from the front until none are left. Each one is owned by the local pointer, so
    // a skipped record is freed at the continue.
    while (records != nullptr && records->count() > 0) {
        std::unique_ptr<Sim_Object> record(records->remove_at(0));
        const bool entity = is_widget<Sim_Entity>(record.get());
        // An id is noted only after the kind test has passed, so records of other kinds do not use
        // one up. Of two records with the same id the first is kept.
        if ((!entity && !is_widget<Sim_Dedicated>(record.get())) ||
            !kept.insert(record->object_id).second) {
            continue;
        }
        if (entity) {
            append_owned(entities_,
                         std::unique_ptr<Sim_Entity>(widget_as<Sim_Entity>(record.release())));
        } else {
            append_owned(locations_, std::unique_ptr<Sim_Dedicated>(
                                         widget_as<Sim_Dedicated>(record.release())));
        }
    }
    // The object lists must be complete here, because fill_plot_list reads them. Graphs count from
    // 0 in the dialog and from 1 in the model.
    for (int graph = 0; graph < 3; ++graph) {
        const Sim_Graph& data = model_.graph_at(graph + 1);
        edit(min_ids[graph])->LimitText(bound_limit);
        edit(max_ids[graph])->LimitText(bound_limit);
        SetDlgItemText(min_ids[graph], sim_float_text(data.min_value).c_str());
        SetDlgItemText(max_ids[graph], sim_float_text(data.max_value).c_str());
        TListBox* types = list_box(type_ids[graph]);
        // Types are added in number order, so the selected line is the mode itself and CmOk can
        // store it directly.
        for (int type = 0; type < Sim_Graph::mode_count; ++type) {
            types->AddString(
                sim_string(static_cast<unsigned>(Sim_Graph::first_mode_text_id + type)).c_str());
        }
        const std::int32_t mode = kind_of_type(data.mode) == plots_nothing ? 0 : data.mode;
        types->SetSelIndex(mode);
        // The lines have to exist before select_destinations can mark any of them.
        fill_plot_list(graph, mode);
        select_destinations(graph, data);
    }
    return result;
}

void Sim_Graph_Dialog::fill_plot_list(int graph, std::int32_t type) {
    const Plot_Kind kind = kind_of_type(type);
    // The same kind needs the same lines, so the list and its selection are left alone. Going from
    // type 3 to 5 changes nothing; going from 2 to 3 replaces the locations by entities and loses
    // the selection.
    if (kind == kinds_[graph]) {
        return;
    }
    kinds_[graph] = kind;
    TListBox* plot = list_box(plot_ids[graph]);
    plot->ClearList();
    if (kind == plots_entities) {
        for (W_TList_Iterator<Sim_Entity> it(entities_); const Sim_Entity* e = it.next_item();) {
            plot->AddString(e->alias().c_str());
        }
    } else if (kind == plots_locations) {
        for (W_TList_Iterator<Sim_Dedicated> it(locations_);
             const Sim_Dedicated* l = it.next_item();) {
            plot->AddString(l->alias().c_str());
        }
    }
}

// Turns a plot line back into the record behind it. This works because fill_plot_list adds lines
// in record order and updates kinds_ whenever it changes the contents. The record stays owned by
// its list.
Sim_Object* Sim_Graph_Dialog::offered(int graph, int line) const {
    switch (kinds_[graph]) {
    case plots_entities:
        return entities_.item_at(line);
    case plots_locations:
        return locations_.item_at(line);
    default:
        return nullptr;
    }
}

void Sim_Graph_Dialog::select_destinations(int graph, const Sim_Graph& data) {
    TListBox* plot = list_box(plot_ids[graph]);
    int taken = 0;
    // Skips empty slots instead of stopping at one, so gaps do no harm. An id that matches no line
    // still counts towards max_plotted.
    for (int i = 0; i < data.destinations.capacity() && taken < max_plotted; ++i) {
        const std::uint32_t id = data.destinations.item_at(i);
        if (id == data.destinations.empty_value()) {
            continue;
        }
        ++taken;
        for (int line = 0; line < plot->GetCount(); ++line) {
            const Sim_Object* object = offered(graph, line);
            if (object != nullptr && object->object_id == id) {
                plot->SetSel(line, true);
            }
        }
    }
}

// Marks the object with what the graph measures; bits are only added. Type 5 gives 1 << (5 - 3) =
// 4 for an entity, type 7 gives 1 << 0 = 1 for a location, and types 1 and 2 set detail_cost
// instead. The changes stay in memory until CmOk writes the records.
void Sim_Graph_Dialog::apply_to_object(std::int32_t type, std::uint32_t object_id) {
    if (kind_of_type(type) == plots_entities) {
        Sim_Entity* entity = entities_.find_first_if(
            [object_id](const Sim_Entity* e) { return e->object_id == object_id; });
        if (entity != nullptr) {
            entity->performance_metrics |= 1U << (type - first_entity_type);
        }
        model_.report_flags |= Sim_Model::capacity_report;
        return;
    }
    Sim_Dedicated* location = locations_.find_first_if(
        [object_id](const Sim_Dedicated* l) { return l->object_id == object_id; });
    if (location == nullptr) {
        return;
    }
    if (type <= last_cost_type) {
        location->detail_cost = 1;
        model_.report_flags |= Sim_Model::cost_report;
        return;
    }
    location->performance_metrics |= 1U << (type - first_location_type);
    model_.report_flags |= Sim_Model::utilization_report;
}

void Sim_Graph_Dialog::CmOk() {
    Qx_Project* project = flow_.project();
    if (project == nullptr) {
        CloseWindow(IDCANCEL);
        return;
    }
    for (int graph = 0; graph < 3; ++graph) {
        Sim_Graph& data = model_.graph_at(graph + 1);
        const int type = list_box(type_ids[graph])->GetSelIndex();
        // No selected line gives a negative index, stored as type 0. The mode must be set before
        // the loop below, which passes it to apply_to_object.
        data.mode = type < 0 ? 0 : type;
        data.destinations.clear();
        int plotted = 0;
        if (kinds_[graph] != plots_nothing) {
            for (const int line : list_box(plot_ids[graph])->GetSelIndexes()) {
                const Sim_Object* object = offered(graph, line);
                // With four lines selected, the last one returned is passed over.
                if (object == nullptr || plotted == max_plotted) {
                    continue;
                }
                (void)data.destinations.add(object->object_id);
                apply_to_object(data.mode, object->object_id);
                ++plotted;
            }
        }
        // A type with nothing to plot is stored as no graph, so the next opening starts this graph
        // at type 0.
        if (plotted == 0) {
            data.mode = 0;
        }
        data.min_value =
            static_cast<float>(number_text::leading_double(GetDlgItemText(min_ids[graph])));
        data.max_value =
            static_cast<float>(number_text::leading_double(GetDlgItemText(max_ids[graph])));
    }
    // Every loaded record is written, used by a graph or not, because nothing here tracks which
    // ones changed.
    for (W_TList_Iterator<Sim_Entity> it(entities_); Sim_Entity* e = it.next_item();) {
        e->write_to_project(*project);
    }
    for (W_TList_Iterator<Sim_Dedicated> it(locations_); Sim_Dedicated* l = it.next_item();) {
        l->write_to_project(*project);
    }
    model_.write_to_project(*project);
    TDialog::CmOk();
}

// --- Sim_Goals_Dialog

Sim_Goals_Dialog::Sim_Goals_Dialog(Qx_Component& component, TWindow* parent)
    : TDialog(parent, kResourceId), component_(component) {
    on_command(kAddId, [this] { add_goal(); });
    on_command(kRemoveUnusedId, [this] { remove_unused(); });
    on_message(WM_ENTER_KEY, [this](WPARAM, LPARAM) { return enter_key(); });
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

// A header with none of the known words returns 0, which differs from -1: it ends the previous
// category, while -1 leaves that category in force.
int Sim_Goals_Dialog::header_category(const std::string& text) {
    if (text.empty() || text[0] != '\t') {
        return -1;
    }
    if (begins_with_word(text, sim_string(cost_word))) {
        return static_cast<int>(Sim_Model::cost_report);
    }
    if (begins_with_word(text, sim_string(capacity_word))) {
        return static_cast<int>(Sim_Model::capacity_report);
    }
    if (begins_with_word(text, sim_string(utilization_word))) {
        return static_cast<int>(Sim_Model::utilization_report);
    }
    return 0;
}

bool Sim_Goals_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    goals_ = read_component_goals(component_);
    if (goals_ == nullptr) {
        PostMessage(WM_CLOSE);
        return result;
    }
    edit(kGoalId)->LimitText(goal_limit);
    // An empty list gets 5287 - 5252 + 1 = 36 goals from the string table. They do not count as
    // changes, so OK with nothing touched stores none of them.
    if (goals_->count() == 0) {
        for (unsigned id = first_standard_goal; id <= last_standard_goal; ++id) {
            auto goal = std::make_unique<Sim_Goal_Struct>();
            goal->text = sim_string(id);
            append_owned(*goals_, std::move(goal));
        }
    }
    TListBox* list = list_box(kListId);
    // Line n of the list box stands for goal n. The other methods rely on this, so both lists must
    // be changed together and the box must stay unsorted.
    int line = 0;
    for (W_TList_Iterator<Sim_Goal_Struct> it(*goals_);
         const Sim_Goal_Struct* g = it.next_item();) {
        list->AddString(g->text.c_str());
        list->SetSel(line++, g->selected != 0);
    }
    return result;
}

void Sim_Goals_Dialog::add_goal() {
    TEdit* goal_edit = edit(kGoalId);
    if (goals_ == nullptr) {
        return;
    }
    const std::string text = sim_cut(goal_edit->GetText(), goal_limit);
    if (text.empty()) {
        sim_info_message(this, sim_name_empty);
        return;
    }
    auto goal = std::make_unique<Sim_Goal_Struct>();
    goal->selected = 1;
    goal->text = text;
    // The count shows whether the list took the goal. If it did not, no line is added and the two
    // lists stay in step.
    const int before = goals_->count();
    append_owned(*goals_, std::move(goal));
    if (goals_->count() == before) {
        return;
    }
    ++changes_;
    TListBox* list = list_box(kListId);
    const int line = list->AddString(text.c_str());
    list->SetSel(line, true);
    goal_edit->SetFocus();
    goal_edit->SelectAll();
    // Marks the text as dealt with; otherwise OK would ask about the goal just added.
    goal_edit->ClearModify();
}

LRESULT Sim_Goals_Dialog::enter_key() {
    const TEdit* goal_edit = edit(kGoalId);
    // Enter adds a goal only while the goal edit has the focus. The result is 1 once add_goal has
    // been called and 0 otherwise.
    if (goal_edit == nullptr || widget() == nullptr || goal_edit->widget() == nullptr ||
        widget()->focusWidget() != goal_edit->widget()) {
        return 0;
    }
    add_goal();
    return 1;
}

void Sim_Goals_Dialog::remove_unused() {
    if (goals_ == nullptr) {
        return;
    }
    TListBox* list = list_box(kListId);
    int line = 0;
    while (line < list->GetCount()) {
        if (list->GetSel(line)) {
            ++line;
            continue;
        }
        list->DeleteString(line);
        delete goals_->remove_at(line);
        ++changes_;
    }
}

void Sim_Goals_Dialog::CmOk() {
    if (goals_ == nullptr) {
        CloseWindow(IDCANCEL);
        return;
    }
    TEdit* goal_edit = edit(kGoalId);
    // Typed text that was never added would be lost, so the user is asked. Cancel keeps the dialog
    // open, and No goes on without the text.
    if (goal_edit->GetTextLen() > 0 && goal_edit->IsModified()) {
        const int answer = message_box_ids(this, create_goal_question, question_caption,
                                           MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) {
            return;
        }
        if (answer == IDYES) {
            add_goal();
        }
    }
    const TListBox* list = list_box(kListId);
    int line = 0;
    for (W_TList_Iterator<Sim_Goal_Struct> it(*goals_); Sim_Goal_Struct* g = it.next_item();) {
        const std::int32_t selected = list->GetSel(line++) ? 1 : 0;
        // A goal added just above is selected in both places, so it is not counted a second time
        // here.
        if (selected != g->selected) {
            g->selected = selected;
            ++changes_;
        }
    }
    if (changes_ == 0) {
        CloseWindow(IDCANCEL);
        return;
    }
    write_component_goals(*goals_, component_);
    add_category_flags();
    TDialog::CmOk();
}

// Walks the goals in order while category holds the flag of the latest header; goals before the
// first header add nothing. With a Cost header, a selected goal, a Capacity header and an
// unselected goal, only the cost flag is added.
void Sim_Goals_Dialog::add_category_flags() {
    std::unique_ptr<Sim_Model> model = read_model_sim_info(component_);
    Qx_Project* project = component_.project();
    // The goals are already stored by now, so a missing model or project leaves out only the
    // flags.
    if (model == nullptr || project == nullptr) {
        return;
    }
    std::uint32_t category = 0;
    for (W_TList_Iterator<Sim_Goal_Struct> it(*goals_);
         const Sim_Goal_Struct* g = it.next_item();) {
        const int header = header_category(g->text);
        if (header >= 0) {
            category = static_cast<std::uint32_t>(header);
        }
        if (g->selected != 0) {
            model->report_flags |= category;
        }
    }
    model->write_to_project(*project);
}
