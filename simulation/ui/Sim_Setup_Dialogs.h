#pragma once

#include "model/W_TList.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Sim_Setup_Dialogs_Ids.h"

#include <string_view>

class Qx3_Project;
class Sim_Shared;
struct Sim_Breakdown_Struct;
struct Sim_Setup_Struct;

// The set-up and breakdown dialogs edit a location's one record of each in place, on OK only.
// Both offer the project's resources to the resource rule builder; without any the rule
// button and edit are disabled, and the rule text already held is shown and kept.

// What both hold: the project's resources, read when the dialog opens.
class Sim_Rule_Owner_Dialog : public TDialog {
public:
    static constexpr int kRuleId = sim_rule_owner_ids::kRuleId;
    static constexpr int kBuildRuleId = sim_rule_owner_ids::kBuildRuleId;
    static constexpr int text_limit = 255;

    Sim_Rule_Owner_Dialog(Qx3_Project& project, TWindow* parent, int resource_id);

    // Resources offered to the rule builder; an owning list.
    const W_TList<Sim_Shared>& resources() const { return resources_; }

protected:
    // Reads the resources and disables the rule controls (rule_label among them) without any.
    void read_resources(int rule_label);
    bool checked(int id) const;
    void set_checked(int id, bool on);
    void limit(int id, int chars);
    std::int32_t number_in(int id) const;

private:
    Qx3_Project& project_;
    W_TList<Sim_Shared> resources_{true};
};

// "Edit Setup" (dialog 506).
class Sim_Setup_Dialog : public Sim_Rule_Owner_Dialog {
public:
    static constexpr int kResourceId = sim_setup_ids::kResourceId;
    static constexpr int kPartChangeId = sim_setup_ids::kPartChangeId;
    static constexpr int kValueChangeId = sim_setup_ids::kValueChangeId;
    static constexpr int kOperationsId = sim_setup_ids::kOperationsId;
    static constexpr int kOpsBeforeId = sim_setup_ids::kOpsBeforeId;
    static constexpr int kOpsBetweenId = sim_setup_ids::kOpsBetweenId;
    static constexpr int kSetupTimeId = sim_setup_ids::kSetupTimeId;
    static constexpr int kTimeFunctionId = sim_setup_ids::kTimeFunctionId;
    static constexpr int kRuleLabelId = sim_setup_ids::kRuleLabelId;
    static constexpr int kDescriptionId = sim_setup_ids::kDescriptionId;
    static constexpr int count_limit = 8;
    static constexpr int description_limit = 128;
    static constexpr unsigned kHelpContext = 2208;

    Sim_Setup_Dialog(Qx3_Project& project, Sim_Setup_Struct& setup, TWindow* parent);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    void enable_counts(bool on);

    Sim_Setup_Struct& setup_;
};

// "Edit Breakdown" (dialog 507).
class Sim_Breakdown_Dialog : public Sim_Rule_Owner_Dialog {
public:
    static constexpr int kResourceId = sim_breakdown_ids::kResourceId;
    static constexpr int kBusyTimeId = sim_breakdown_ids::kBusyTimeId;
    static constexpr int kAvailableTimeId = sim_breakdown_ids::kAvailableTimeId;
    static constexpr int kOperationsId = sim_breakdown_ids::kOperationsId;
    static constexpr int kSetupRequiredId = sim_breakdown_ids::kSetupRequiredId;
    static constexpr int kPercentLabelId = sim_breakdown_ids::kPercentLabelId;
    static constexpr int kPercentId = sim_breakdown_ids::kPercentId;
    static constexpr int kOpsLabelId = sim_breakdown_ids::kOpsLabelId;
    static constexpr int kOpsBetweenId = sim_breakdown_ids::kOpsBetweenId;
    static constexpr int kBetweenLabelId = sim_breakdown_ids::kBetweenLabelId;
    static constexpr int kBetweenId = sim_breakdown_ids::kBetweenId;
    static constexpr int kBetweenFunctionId = sim_breakdown_ids::kBetweenFunctionId;
    static constexpr int kRepairId = sim_breakdown_ids::kRepairId;
    static constexpr int kRepairFunctionId = sim_breakdown_ids::kRepairFunctionId;
    static constexpr int kRuleLabelId = sim_breakdown_ids::kRuleLabelId;
    static constexpr int count_limit = 8;
    static constexpr int percent_limit = 4;
    static constexpr unsigned kHelpContext = 2209;

    Sim_Breakdown_Dialog(Qx3_Project& project, Sim_Breakdown_Struct& breakdown, TWindow* parent);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    void by_operations(bool on);

    Sim_Breakdown_Struct& breakdown_;
};

// The "% Life Used:" check: not empty, digits, '.' and '+' only, and read as a number from its
// start between 0.0 and 99.9 inclusive.
bool valid_setup_percentage(std::string_view text);
