/*
 * Lets the user pick which locations have their cost detailed and which measures are kept for
 * locations and entities. Each dialog fills its list from records it reads in EvInitDialog and
 * writes to the project in CmOk. The two measurement dialogs share one base that does the list
 * work and reaches a record's bits through read_records, metrics_of and set_metrics, while a
 * constant layout supplies the check boxes, marks and tab stops. List lines and records run in
 * parallel, so a line index also serves as a record index.
 */
#include "simulation/ui/Sim_Detail_Dialogs.h"

#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Help_Topic.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "simulation/records/Sim_Widget_Kind.h"
#include "views/UI_Font_Maker.h"

#include <set>
#include <vector>

namespace {

// Bit i belongs to measure i of a layout, so reordering the measures in a layout changes the
// meaning of stored values.
constexpr std::array<std::uint32_t, 4> measure_bits = {1, 2, 4, 8};
// The low bits of a performance-metrics value that are measurements.
constexpr std::uint32_t measure_mask = 0x0F;

// The dialog base keeps a reference to its layout, not a copy, so a layout must outlive the
// dialogs using it.
const Sim_Detail_Measures_Dialog::Layout util_layout = {
    Sim_Detail_Util_Dialog::kResourceId,
    Sim_Detail_Util_Dialog::kHelpContext,
    {{{Sim_Detail_Util_Dialog::kUtilizationId, "%U"},
      {Sim_Detail_Util_Dialog::kIdleId, "%I"},
      {Sim_Detail_Util_Dialog::kSetupId, "%S"},
      {Sim_Detail_Util_Dialog::kBreakdownId, "%B"}}},
    {26, 28, 30, 32},
};

const Sim_Detail_Measures_Dialog::Layout capacity_layout = {
    Sim_Detail_Capacity_Dialog::kResourceId,
    Sim_Detail_Capacity_Dialog::kHelpContext,
    {{{Sim_Detail_Capacity_Dialog::kOutputId, "OUT"},
      {Sim_Detail_Capacity_Dialog::kProcessTimeId, "PT"},
      {Sim_Detail_Capacity_Dialog::kYieldId, "%Y"},
      {Sim_Detail_Capacity_Dialog::kScrapId, "%S"}}},
    {26, 29, 31, 33},
};

} // namespace

// --- Sim_Detail_Cost_Dialog

Sim_Detail_Cost_Dialog::Sim_Detail_Cost_Dialog(Qx3_Process_Flow& flow, TWindow* parent)
    : TDialog(parent, kResourceId), flow_(flow) {
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

bool Sim_Detail_Cost_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    std::unique_ptr<W_TList<Sim_Object>> records = read_flow_sim_objects(flow_);
    std::set<std::uint32_t> kept;
    // Each turn takes the first record out of the list and owns it; a record that is skipped is
    // freed when the turn ends.
    while (records != nullptr && records->count() > 0) {
        std::unique_ptr<Sim_Object> record(records->remove_at(0));
        auto* location = widget_as<Sim_Dedicated>(record.get());
        // The kind is tested first, so ids of other objects never enter the set. With location ids
        // 7, 9, 7 the third record fails the insert and is dropped.
        if (location == nullptr || !kept.insert(record->object_id).second) {
            continue;
        }
        // The count shows whether the list took the record. Ownership is given up only then;
        // otherwise the unique_ptr still frees it.
        const int before = locations_.count();
        locations_.append(location);
        if (locations_.count() > before) {
            (void)record.release();
        }
    }
    TListBox* list = list_box(kListId);
    int line = 0;
    // CmOk matches line n to location n, so the lines must stay in the order of locations_.
    for (W_TList_Iterator<Sim_Dedicated> it(locations_); const Sim_Dedicated* l = it.next_item();) {
        list->AddString(l->alias().c_str());
        list->SetSel(line++, l->detail_cost != 0);
    }
    return result;
}

void Sim_Detail_Cost_Dialog::CmOk() {
    Qx3_Project* project = flow_.project();
    const TListBox* list = list_box(kListId);
    int line = 0;
    for (W_TList_Iterator<Sim_Dedicated> it(locations_); Sim_Dedicated* l = it.next_item();) {
        // The line counter has to advance before the continue below, or every later location would
        // be compared with the wrong line.
        const bool selected = list->GetSel(line++);
        // Any nonzero flag counts as selected, so a stored 5 that stays selected is neither
        // rewritten to 1 nor saved.
        if (selected == (l->detail_cost != 0) || project == nullptr) {
            continue;
        }
        l->detail_cost = selected ? 1 : 0;
        l->write_to_project(*project);
    }
    TDialog::CmOk();
}

// --- Sim_Detail_Measures_Dialog

Sim_Detail_Measures_Dialog::Sim_Detail_Measures_Dialog(Qx3_Process_Flow& flow, TWindow* parent,
                                                       const Layout& layout)
    : TDialog(parent, layout.resource_id), flow_(flow), layout_(layout) {
    on_command(kSetId, [this] { set_measures(); });
    on_command(res_button::help, [this] { show_help_topic(this, layout_.help_context); });
}

bool Sim_Detail_Measures_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    records_ = read_records();
    if (records_ == nullptr) {
        // The close is posted rather than done here, so initialisation returns before the dialog
        // handles it.
        PostMessage(WM_CLOSE);
        return result;
    }
    // The widths must be known before the first row_text call, which lays out its columns with
    // them.
    widths_.measure(*this);
    TListBox* list = list_box(kListId);
    for (W_TList_Iterator<Sim_Object> it(*records_); const Sim_Object* record = it.next_item();) {
        list->AddString(row_text(*record).c_str());
    }
    // The boxes start checked whatever the records hold, and nothing here updates them from the
    // selected row. Set Measures with untouched boxes therefore stores 1 + 2 + 4 + 8 = 15.
    for (const Measure& m : layout_.measures) {
        button(m.box_id)->SetCheck(BF_CHECKED);
    }
    return result;
}

// Each measure keeps its column even when off: a value of 5 in the utilization layout gives the
// alias, then %U, an empty column, %S and a single space for the last one.
std::string Sim_Detail_Measures_Dialog::row_text(const Sim_Object& record) const {
    const std::uint32_t value = metrics_of(record);
    std::string text = sim_cut(record.alias(), alias_shown) + ":\t";
    for (std::size_t i = 0; i < measure_bits.size(); ++i) {
        const bool on = (value & measure_bits[i]) != 0;
        const bool last = i + 1 == measure_bits.size();
        text += on ? layout_.measures[i].mark : (last ? " " : "");
        if (!last) {
            text += '\t';
        }
    }
    // At most 38 characters go in (24 of alias, 2 for the colon and tab, 12 of marks and tabs);
    // the rest is room for expand_tabs, which works in place.
    std::vector<char> buffer(row_size, '\0');
    text.copy(buffer.data(), row_size - 1);
    expand_tabs(buffer.data(), buffer.size(), widths_.table(), layout_.tab_stops.data(),
                layout_.tab_stops.size());
    return std::string(buffer.data());
}

void Sim_Detail_Measures_Dialog::set_measures() {
    TListBox* list = list_box(kListId);
    const int line = list->GetSelIndex();
    // No selection gives a negative line, which must not reach item_at.
    Sim_Object* record = line < 0 || records_ == nullptr ? nullptr : records_->item_at(line);
    if (record == nullptr) {
        sim_info_message(this, sim_no_item_selected);
        return;
    }
    changed_ = true;
    // The value is built from zero, so the checked boxes replace the record's old measures instead
    // of adding to them.
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < measure_bits.size(); ++i) {
        if (button(layout_.measures[i].box_id)->GetCheck() == BF_CHECKED) {
            value |= measure_bits[i];
        }
    }
    set_metrics(*record, value & measure_mask);
    // The row is replaced at the same index to stay in step with records_, and is then selected
    // again because the deletion removed the selected line.
    list->DeleteString(line);
    list->InsertString(row_text(*record).c_str(), line);
    list->SetSelIndex(line);
    list->SetFocus();
}

void Sim_Detail_Measures_Dialog::CmOk() {
    Qx3_Project* project = flow_.project();
    if (changed_ && records_ != nullptr && project != nullptr) {
        for (W_TList_Iterator<Sim_Object> it(*records_); Sim_Object* record = it.next_item();) {
            record->write_to_project(*project);
        }
    }
    TDialog::CmOk();
}

// --- the two kinds

Sim_Detail_Util_Dialog::Sim_Detail_Util_Dialog(Qx3_Process_Flow& flow, TWindow* parent)
    : Sim_Detail_Measures_Dialog(flow, parent, util_layout) {}

// A null result, as when the flow has no project, makes EvInitDialog close the dialog.
std::unique_ptr<W_TList<Sim_Object>> Sim_Detail_Util_Dialog::read_records() {
    Qx3_Project* project = flow_.project();
    return project == nullptr ? nullptr : read_project_sim_locations(*project);
}

// A record of another kind reads as 0 and so shows no marks; set_metrics likewise leaves it alone.
std::uint32_t Sim_Detail_Util_Dialog::metrics_of(const Sim_Object& record) const {
    const auto* location = widget_as<Sim_Dedicated>(&record);
    return location != nullptr ? location->performance_metrics : 0;
}

void Sim_Detail_Util_Dialog::set_metrics(Sim_Object& record, std::uint32_t value) const {
    if (auto* location = widget_as<Sim_Dedicated>(&record)) {
        location->performance_metrics = value;
    }
}

Sim_Detail_Capacity_Dialog::Sim_Detail_Capacity_Dialog(Qx3_Process_Flow& flow, TWindow* parent)
    : Sim_Detail_Measures_Dialog(flow, parent, capacity_layout) {}

std::unique_ptr<W_TList<Sim_Object>> Sim_Detail_Capacity_Dialog::read_records() {
    Qx3_Project* project = flow_.project();
    return project == nullptr ? nullptr : read_project_sim_entities(*project);
}

std::uint32_t Sim_Detail_Capacity_Dialog::metrics_of(const Sim_Object& record) const {
    const auto* entity = widget_as<Sim_Entity>(&record);
    return entity != nullptr ? entity->performance_metrics : 0;
}

void Sim_Detail_Capacity_Dialog::set_metrics(Sim_Object& record, std::uint32_t value) const {
    if (auto* entity = widget_as<Sim_Entity>(&record)) {
        entity->performance_metrics = value;
    }
}
