#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Sim_Opts_Dialogs_Ids.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class Qx3_Project;
class UI3_Sim_Options;
struct Sim_Breakdown_Struct;
struct Sim_Setup_Struct;

// The simulation defaults of new entities, locations, resources and queues: five dialogs over
// the live simulation options record, on the templates of the per-object simulation dialogs.
// Controls that have no default are shown disabled and the alias box reads "Default".
//
// Values are stored by OK, except these, stored when they happen and kept after Cancel: the
// entity's arrival mode on each click, the location's set-up and breakdown when their editors
// end with OK, the resource icon when the icon chooser ends with OK, and what an OK stores
// before it refuses (the resource cost text, the delay mode and the non-empty delay texts).
// Numbers below 1 (a queue capacity of 0) are refused with an information box; 1 passes.

// Controls the five templates share.
namespace sim_opts {
inline constexpr int alias_id = 504;
inline constexpr int icon_id = 194;
inline constexpr int number_limit = 8;
inline constexpr int text_limit = 255;
// Texts are cut to this many characters when stored.
inline constexpr std::size_t stored_text_limit = 50;
inline constexpr const char* alias_text = "Default";
inline constexpr unsigned batch_size_message = 4753;
inline constexpr unsigned quantity_message = 4754;
inline constexpr unsigned capacity_message = 4755;
inline constexpr unsigned empty_field_message = 1027;
} // namespace sim_opts

// Shared helpers of the five dialogs.
class Sim_Opts_Base_Dialog : public TDialog {
public:
    Sim_Opts_Base_Dialog(UI3_Sim_Options& record, TWindow* parent, int resource_id,
                         unsigned help_context);

protected:
    bool checked(int id) const;
    void set_checked(int id, bool on);
    void limit(int id, int chars);
    // The edit's text as an unsigned number; 0 for an empty or non-numeric text.
    std::int32_t number_in(int id) const;
    std::string text_in(int id) const;
    void show_default_alias();
    void info(unsigned text_id);

    UI3_Sim_Options& record_;
};

// "Edit Entity" (500).
class Sim_Entity_Opts_Dialog : public Sim_Opts_Base_Dialog {
public:
    static constexpr int kResourceId = sim_entity_opts_ids::kResourceId;
    static constexpr unsigned kHelpContext = 2234;
    static constexpr int kActiveId = sim_entity_opts_ids::kActiveId;
    static constexpr int kPassiveId = sim_entity_opts_ids::kPassiveId;
    static constexpr int kArrivalPointId = sim_entity_opts_ids::kArrivalPointId;
    static constexpr int kSetArrivalId = sim_entity_opts_ids::kSetArrivalId;
    static constexpr int kArrivalTimeId = sim_entity_opts_ids::kArrivalTimeId;
    static constexpr int kBatchSizeId = sim_entity_opts_ids::kBatchSizeId;
    static constexpr int kTimeFunctionId = sim_entity_opts_ids::kTimeFunctionId;
    static constexpr int kBatchFunctionId = sim_entity_opts_ids::kBatchFunctionId;
    static constexpr int kAttributesId = sim_entity_opts_ids::kAttributesId;
    static constexpr int kArrivalLabelId = sim_entity_opts_ids::kArrivalLabelId;
    static constexpr int kTimeLabelId = sim_entity_opts_ids::kTimeLabelId;

    explicit Sim_Entity_Opts_Dialog(TWindow* parent);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    void arrival_mode_clicked();
    void enable_arrival_time();
};

// "Edit Location" (501): quantities, cost, and the set-up and breakdown defaults, edited on
// working copies that reach the record when their editors end with OK.
class Sim_Dedicated_Opts_Dialog : public Sim_Opts_Base_Dialog {
public:
    static constexpr int kResourceId = sim_dedicated_opts_ids::kResourceId;
    static constexpr unsigned kHelpContext = 2235;
    static constexpr int kQuantityId = sim_dedicated_opts_ids::kQuantityId;
    static constexpr int kBatchSizeId = sim_dedicated_opts_ids::kBatchSizeId;
    static constexpr int kBufferSizeId = sim_dedicated_opts_ids::kBufferSizeId;
    static constexpr int kCostId = sim_dedicated_opts_ids::kCostId;
    static constexpr int kCostFunctionId = sim_dedicated_opts_ids::kCostFunctionId;
    static constexpr int kNoBufferId = sim_dedicated_opts_ids::kNoBufferId;
    static constexpr int kDedicatedBufferId = sim_dedicated_opts_ids::kDedicatedBufferId;
    static constexpr int kSharedBufferId = sim_dedicated_opts_ids::kSharedBufferId;
    static constexpr int kNeedsSetupId = sim_dedicated_opts_ids::kNeedsSetupId;
    static constexpr int kBreakdownsId = sim_dedicated_opts_ids::kBreakdownsId;
    static constexpr int kSetupRulesId = sim_dedicated_opts_ids::kSetupRulesId;
    static constexpr int kBreakdownRulesId = sim_dedicated_opts_ids::kBreakdownRulesId;

    Sim_Dedicated_Opts_Dialog(Qx3_Project& project, TWindow* parent);
    ~Sim_Dedicated_Opts_Dialog() override;

    bool EvInitDialog() override;
    void CmOk() override;

private:
    void edit_setup();
    void edit_breakdown();

    Qx3_Project& project_;
    std::unique_ptr<Sim_Setup_Struct> setup_;
    std::unique_ptr<Sim_Breakdown_Struct> breakdown_;
};

// "Edit Resource" (502).
class Sim_Shared_Opts_Dialog : public Sim_Opts_Base_Dialog {
public:
    static constexpr int kResourceId = sim_shared_opts_ids::kResourceId;
    static constexpr unsigned kHelpContext = 2236;
    static constexpr int kQuantityId = sim_shared_opts_ids::kQuantityId;
    static constexpr int kCostId = sim_shared_opts_ids::kCostId;

    explicit Sim_Shared_Opts_Dialog(TWindow* parent);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    void choose_icon();
};

// "Edit Queue" (503); newer_than_61 says whether the release chosen in "Simulation Options"
// is after WITNESS 6.1, which the delay options depend on.
class Sim_Queue_Opts_Dialog : public Sim_Opts_Base_Dialog {
public:
    static constexpr int kResourceId = sim_queue_opts_ids::kResourceId;
    static constexpr unsigned kHelpContext = 2237;
    static constexpr int kCountId = sim_queue_opts_ids::kCountId;
    static constexpr int kCapacityId = sim_queue_opts_ids::kCapacityId;
    static constexpr int kFrontId = sim_queue_opts_ids::kFrontId;
    static constexpr int kRearId = sim_queue_opts_ids::kRearId;
    static constexpr int kDelayId = sim_queue_opts_ids::kDelayId;

    Sim_Queue_Opts_Dialog(TWindow* parent, bool newer_than_61);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    bool newer_than_61_;
};

// "Delay Options for Queue" (561). For WITNESS 6.1 only "Minimum Delay Time" can be chosen.
class Sim_Queue_Delay_Opts_Dialog : public Sim_Opts_Base_Dialog {
public:
    static constexpr int kResourceId = sim_queue_delay_opts_ids::kResourceId;
    static constexpr unsigned kHelpContext = 2242;
    static constexpr int kNoDelayId = sim_queue_delay_opts_ids::kNoDelayId;
    static constexpr int kMinimumId = sim_queue_delay_opts_ids::kMinimumId;
    static constexpr int kMaximumId = sim_queue_delay_opts_ids::kMaximumId;
    static constexpr int kBothId = sim_queue_delay_opts_ids::kBothId;
    static constexpr int kMinLabelId = sim_queue_delay_opts_ids::kMinLabelId;
    static constexpr int kMinTimeId = sim_queue_delay_opts_ids::kMinTimeId;
    static constexpr int kMinFunctionId = sim_queue_delay_opts_ids::kMinFunctionId;
    static constexpr int kMaxLabelId = sim_queue_delay_opts_ids::kMaxLabelId;
    static constexpr int kMaxTimeId = sim_queue_delay_opts_ids::kMaxTimeId;
    static constexpr int kMaxFunctionId = sim_queue_delay_opts_ids::kMaxFunctionId;

    Sim_Queue_Delay_Opts_Dialog(TWindow* parent, UI3_Sim_Options& record, bool newer_than_61);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    void enable_times();

    bool newer_than_61_;
};
