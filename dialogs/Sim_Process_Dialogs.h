#pragma once

#include "model/W_TList.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Sim_Process_Dialogs_Ids.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/ui/Sim_Dialog_Support.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Qx3_Project;
class Qx3_Uob_Use;
class Sim_Shared;

// The simulation data of a process occurrence: its objects' records, one per object
// occurrence of its elaboration, each merging the pool object's text with the occurrence's.

// "Process Simulation Information" (dialog 508): the process time and resource rule of each
// entity at this process, the location or queue it stands at, and the nested dialogs. The
// dialog reads and owns the occurrence's object records; OK stores every record, but only
// when something was changed here (else it answers Cancel). What the nested dialogs store
// themselves (objects attached or removed, pool objects, resource costs, attribute values)
// stays whatever the result.
class UOB_Sim_Info_Dialog : public TDialog {
public:
    static constexpr int kResourceId = uob_sim_info_ids::kResourceId;
    static constexpr int kLocationId = uob_sim_info_ids::kLocationId;
    static constexpr int kTimesLabelId = uob_sim_info_ids::kTimesLabelId;
    static constexpr int kTimesId = uob_sim_info_ids::kTimesId;
    static constexpr int kNewTimeLabelId = uob_sim_info_ids::kNewTimeLabelId;
    static constexpr int kNewTimeId = uob_sim_info_ids::kNewTimeId;
    static constexpr int kSetTimeId = uob_sim_info_ids::kSetTimeId;
    static constexpr int kBuildFunctionId = uob_sim_info_ids::kBuildFunctionId;
    static constexpr int kRulesLabelId = uob_sim_info_ids::kRulesLabelId;
    static constexpr int kRulesId = uob_sim_info_ids::kRulesId;
    static constexpr int kNewRuleLabelId = uob_sim_info_ids::kNewRuleLabelId;
    static constexpr int kNewRuleId = uob_sim_info_ids::kNewRuleId;
    static constexpr int kSetRuleId = uob_sim_info_ids::kSetRuleId;
    static constexpr int kBuildRuleId = uob_sim_info_ids::kBuildRuleId;
    static constexpr int kObjectsId = uob_sim_info_ids::kObjectsId;
    static constexpr int kTypeChangeId = uob_sim_info_ids::kTypeChangeId;
    static constexpr int kAttributeValuesId = uob_sim_info_ids::kAttributeValuesId;
    static constexpr int kCostingId = uob_sim_info_ids::kCostingId;
    static constexpr unsigned kHelpContext = 2200;
    static constexpr int text_limit = 255;

    // What the objects say about the process's place.
    enum Location_State : std::int32_t { no_location = 0, location = 1, queue = 2, conflict = 3 };

    UOB_Sim_Info_Dialog(Qx3_Uob_Use& use, TWindow* parent);

    bool EvInitDialog() override;
    void CmOk() override;
    void set_char_widths(const Char_Width_Table& widths) { widths_.set(widths); }

    // "alias:" (alias cut to 24) and the text at tab stop 26, cut to the line buffer.
    std::string time_line(const Sim_Entity& entity) const;
    std::string rule_line(const Sim_Entity& entity) const;

    Location_State location_state() const { return location_state_; }
    bool modified() const { return modified_; }

private:
    void collect_entities();
    void fill_process_times();
    void fill_resource_rules();
    void find_location_or_queue();
    void show_location_or_queue();
    void enable_controls();
    void refresh_from_objects();
    void times_selection_changed();
    void rules_selection_changed();
    void set_process_time();
    void set_resource_rule();
    void build_function();
    void build_rule();
    void edit_costs();
    void change_entity_types();
    void set_attribute_values();
    void edit_objects();
    // A new non-owning list of the resources among the objects; null when there are none.
    std::unique_ptr<W_TList<Sim_Shared>> resources() const;
    int resource_count() const;
    Sim_Entity* selected_entity(int list_id, int* line) const;

    Qx3_Uob_Use& use_;
    Qx3_Project* project_;
    Dialog_Char_Widths widths_;
    std::unique_ptr<W_TList<Sim_Object>> objects_;
    W_TList<Sim_Entity> entities_{false};
    Location_State location_state_ = no_location;
    const Sim_Object* location_or_queue_ = nullptr;
    bool modified_ = false;
};

// "Process Objects" (dialog 510): the occurrence's object records, one line each. Add and
// Remove create and delete object occurrences in the project at once; Edit Object runs the
// pool object's editor, which stores the object itself; Detail Sim Info edits an entry. The
// list is the caller's, who stores the entries when Done answers OK, which it does only after
// a change (closing otherwise answers Cancel).
class UOB_Sim_Object_Dialog : public TDialog {
public:
    static constexpr int kResourceId = uob_sim_object_ids::kResourceId;
    static constexpr int kListId = uob_sim_object_ids::kListId;
    static constexpr int kAddId = uob_sim_object_ids::kAddId;
    static constexpr int kRemoveId = uob_sim_object_ids::kRemoveId;
    static constexpr int kEditObjectId = uob_sim_object_ids::kEditObjectId;
    static constexpr int kDetailId = uob_sim_object_ids::kDetailId;
    static constexpr int kHeadingId = uob_sim_object_ids::kHeadingId;
    static constexpr unsigned kHelpContext = 2201;

    UOB_Sim_Object_Dialog(W_TList<Sim_Object>& objects, Qx3_Uob_Use& use, TWindow* parent);

    bool EvInitDialog() override;
    void set_char_widths(const Char_Width_Table& widths) { widths_.set(widths); }

    // "Type:" (cut to 29), the alias at tab stop 15, the pool object's name at 40.
    std::string format_line(const Sim_Object& entry) const;
    bool changed() const { return changed_; }

private:
    // Runs a command's handler (none without a modelling project) and sets the list's
    // horizontal extent again.
    void run_and_set_extent(const std::function<void()>& handler);
    void fill_list();
    void replace_line(int line, const Sim_Object& entry);
    void set_extent();
    void add_objects();
    void remove_object();
    void edit_object();
    void reread_object(int line);
    void detail_sim_info();
    int selected_line() const;

    W_TList<Sim_Object>& objects_;
    Qx3_Uob_Use& use_;
    Qx3_Project* project_;
    Dialog_Char_Widths widths_;
    bool changed_ = false;
};
