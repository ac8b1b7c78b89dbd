#pragma once

#include "model/W_TList.h"
#include "platform/ui/TDialog.h"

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
    static constexpr int kRuleId = 507;
    static constexpr int kBuildRuleId = 540;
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
    static constexpr int kResourceId = 506;
    static constexpr int kPartChangeId = 521;
    static constexpr int kValueChangeId = 522;
    static constexpr int kOperationsId = 523;
    static constexpr int kOpsBeforeId = 524;
    static constexpr int kOpsBetweenId = 535;
    static constexpr int kSetupTimeId = 525;
    static constexpr int kTimeFunctionId = 509;
    static constexpr int kRuleLabelId = 106;
    static constexpr int kDescriptionId = 115;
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
    static constexpr int kResourceId = 507;
    static constexpr int kBusyTimeId = 526;
    static constexpr int kAvailableTimeId = 527;
    static constexpr int kOperationsId = 523;
    static constexpr int kSetupRequiredId = 530;
    static constexpr int kPercentLabelId = 704;
    static constexpr int kPercentId = 703;
    static constexpr int kOpsLabelId = 705;
    static constexpr int kOpsBetweenId = 535;
    static constexpr int kBetweenLabelId = 709;
    static constexpr int kBetweenId = 528;
    static constexpr int kBetweenFunctionId = 509;
    static constexpr int kRepairId = 529;
    static constexpr int kRepairFunctionId = 559;
    static constexpr int kRuleLabelId = 710;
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
