#pragma once

#include "platform/ui/TDialog.h"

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
    static constexpr int kResourceId = 500;
    static constexpr unsigned kHelpContext = 2234;
    static constexpr int kActiveId = 500;
    static constexpr int kPassiveId = 501;
    static constexpr int kArrivalPointId = 502;
    static constexpr int kSetArrivalId = 503;
    static constexpr int kArrivalTimeId = 505;
    static constexpr int kBatchSizeId = 508;
    static constexpr int kTimeFunctionId = 509;
    static constexpr int kBatchFunctionId = 559;
    static constexpr int kAttributesId = 581;
    static constexpr int kArrivalLabelId = 106;
    static constexpr int kTimeLabelId = 107;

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
    static constexpr int kResourceId = 501;
    static constexpr unsigned kHelpContext = 2235;
    static constexpr int kQuantityId = 511;
    static constexpr int kBatchSizeId = 512;
    static constexpr int kBufferSizeId = 580;
    static constexpr int kCostId = 544;
    static constexpr int kCostFunctionId = 509;
    static constexpr int kNoBufferId = 956;
    static constexpr int kDedicatedBufferId = 578;
    static constexpr int kSharedBufferId = 579;
    static constexpr int kNeedsSetupId = 542;
    static constexpr int kBreakdownsId = 543;
    static constexpr int kSetupRulesId = 513;
    static constexpr int kBreakdownRulesId = 514;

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
    static constexpr int kResourceId = 502;
    static constexpr unsigned kHelpContext = 2236;
    static constexpr int kQuantityId = 511;
    static constexpr int kCostId = 759;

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
    static constexpr int kResourceId = 503;
    static constexpr unsigned kHelpContext = 2237;
    static constexpr int kCountId = 511;
    static constexpr int kCapacityId = 519;
    static constexpr int kFrontId = 515;
    static constexpr int kRearId = 516;
    static constexpr int kDelayId = 591;

    Sim_Queue_Opts_Dialog(TWindow* parent, bool newer_than_61);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    bool newer_than_61_;
};

// "Delay Options for Queue" (561). For WITNESS 6.1 only "Minimum Delay Time" can be chosen.
class Sim_Queue_Delay_Opts_Dialog : public Sim_Opts_Base_Dialog {
public:
    static constexpr int kResourceId = 561;
    static constexpr unsigned kHelpContext = 2242;
    static constexpr int kNoDelayId = 956;
    static constexpr int kMinimumId = 778;
    static constexpr int kMaximumId = 784;
    static constexpr int kBothId = 592;
    static constexpr int kMinLabelId = 106;
    static constexpr int kMinTimeId = 520;
    static constexpr int kMinFunctionId = 509;
    static constexpr int kMaxLabelId = 107;
    static constexpr int kMaxTimeId = 593;
    static constexpr int kMaxFunctionId = 559;

    Sim_Queue_Delay_Opts_Dialog(TWindow* parent, UI3_Sim_Options& record, bool newer_than_61);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    void enable_times();

    bool newer_than_61_;
};
