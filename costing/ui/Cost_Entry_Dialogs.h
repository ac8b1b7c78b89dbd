#pragma once

#include "costing/Qx3_Dist_Func_Data.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Cost_Entry_Dialogs_Ids.h"

#include <array>
#include <string>
#include <vector>

class Qx3_Object_Data;
class Qx3_Object_Use_Data;
class Qx3_Process_Data;

// The cost data entry dialogs of an element. Each edits a record its caller has read and
// writes it back after OK; the dialogs never read or write the element's text themselves.

// Process, process-occurrence and diagram cost (dialog 600): a distribution per quantity
// with its parameters, and the three classifications. The distributions are edited on a
// working copy, so Cancel leaves the record as it was whatever the nested dialogs did.
class Process_Cost_Dialog : public TDialog {
public:
    static constexpr int kResourceId = process_cost_ids::kResourceId;
    static constexpr int kNameId = process_cost_ids::kNameId;
    static constexpr int kTimeKindId = process_cost_ids::kTimeKindId;
    static constexpr int kCostKindId = process_cost_ids::kCostKindId;
    static constexpr int kValueKindId = process_cost_ids::kValueKindId;
    static constexpr int kTimeSummaryId = process_cost_ids::kTimeSummaryId;
    static constexpr int kCostSummaryId = process_cost_ids::kCostSummaryId;
    static constexpr int kValueSummaryId = process_cost_ids::kValueSummaryId;
    static constexpr int kSetTimeId = process_cost_ids::kSetTimeId;
    static constexpr int kSetCostId = process_cost_ids::kSetCostId;
    static constexpr int kSetValueId = process_cost_ids::kSetValueId;
    static constexpr int kPrimaryId = process_cost_ids::kPrimaryId;
    static constexpr int kSecondaryId = process_cost_ids::kSecondaryId;
    static constexpr int kActivityUnknownId = process_cost_ids::kActivityUnknownId;
    static constexpr int kValueAddingId = process_cost_ids::kValueAddingId;
    static constexpr int kNonValueAddingId = process_cost_ids::kNonValueAddingId;
    static constexpr int kValueUnknownId = process_cost_ids::kValueUnknownId;
    static constexpr int kDiscretionaryId = process_cost_ids::kDiscretionaryId;
    static constexpr int kNonDiscretionaryId = process_cost_ids::kNonDiscretionaryId;
    static constexpr int kDiscretionUnknownId = process_cost_ids::kDiscretionUnknownId;
    static constexpr unsigned kHelpContext = 2300;
    static constexpr std::size_t title_limit = 99;

    // The titles callers pass.
    static constexpr const char* process_title = "Process Cost / Value";
    static constexpr const char* diagram_title = "Diagram Cost / Value";
    static constexpr const char* use_title = "Process-Occurrence Cost / Value";

    Process_Cost_Dialog(const std::string& element_name, Qx3_Process_Data& record, TWindow* parent,
                        const std::string& title);

    bool EvInitDialog() override;
    void CmOk() override;

    // The summary of a quantity for a kind, from the working copy.
    std::string summary(Qx3_Quantity quantity, std::int32_t kind) const;

private:
    struct Working {
        std::int32_t kind = dist_constant;
        Qx3_Dist_Params params;
        std::vector<double> discrete;
    };
    struct Quantity_Controls {
        Qx3_Quantity quantity;
        int kind_id;
        int summary_id;
        const char* word; // "Time", "Cost", "Value"
    };
    static const std::array<Quantity_Controls, 3>& quantities();
    std::int32_t chosen_kind(const Quantity_Controls& q) const;
    void show_summary(const Quantity_Controls& q);
    void set_distribution(const Quantity_Controls& q);

    std::string name_;
    Qx3_Process_Data& record_;
    std::string title_;
    std::array<Working, quantity_count> working_;
};

// Object cost and value (dialog 602): three numbers stored only when they changed; OK with
// nothing changed ends as Cancel, so the caller writes nothing.
class Object_Cost_Dialog : public TDialog {
public:
    static constexpr int kResourceId = object_cost_ids::kResourceId;
    static constexpr int kNameId = object_cost_ids::kNameId;
    static constexpr int kCostPerTimeId = object_cost_ids::kCostPerTimeId;
    static constexpr int kCostPerUnitId = object_cost_ids::kCostPerUnitId;
    static constexpr int kValuePerUnitId = object_cost_ids::kValuePerUnitId;
    static constexpr unsigned kHelpContext = 2301;

    Object_Cost_Dialog(const std::string& object_name, Qx3_Object_Data& record, TWindow* parent);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    std::string name_;
    Qx3_Object_Data& record_;
};

// Object-occurrence costing (dialog 603): role, basis and number produced or consumed.
class Object_Use_Cost_Dialog : public TDialog {
public:
    static constexpr int kResourceId = object_use_cost_ids::kResourceId;
    static constexpr int kNameId = object_use_cost_ids::kNameId;
    static constexpr int kCountId = object_use_cost_ids::kCountId;
    static constexpr int kPerTimeId = object_use_cost_ids::kPerTimeId;
    static constexpr int kPerActivationId = object_use_cost_ids::kPerActivationId;
    static constexpr int kInputId = object_use_cost_ids::kInputId;
    static constexpr int kControlId = object_use_cost_ids::kControlId;
    static constexpr int kOutputId = object_use_cost_ids::kOutputId;
    static constexpr int kMechanismId = object_use_cost_ids::kMechanismId;
    static constexpr unsigned kHelpContext = 2302;
    static constexpr int count_limit = 5;

    Object_Use_Cost_Dialog(const std::string& object_name, Qx3_Object_Use_Data& record,
                           TWindow* parent);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    std::string name_;
    Qx3_Object_Use_Data& record_;
};

// The values of a discrete distribution (dialog 612). Create and Delete change the caller's
// list at once; OK and Cancel only close. Enter in the value edit creates.
class Discrete_Dialog : public TDialog {
public:
    static constexpr int kResourceId = discrete_ids::kResourceId;
    static constexpr int kValueId = discrete_ids::kValueId;
    static constexpr int kListId = discrete_ids::kListId;
    static constexpr int kCreateId = discrete_ids::kCreateId;
    static constexpr int kDeleteId = discrete_ids::kDeleteId;
    static constexpr unsigned kHelpContext = 2311;

    Discrete_Dialog(std::vector<double>& values, TWindow* parent, const char* caption);

    bool EvInitDialog() override;

    // The list line of a value: its fixed rendering up to the first character that is
    // neither a digit nor a point.
    static std::string line_text(double value);

private:
    void refill();
    void create();
    void remove();
    LRESULT enter_key();

    std::vector<double>& values_;
    std::string caption_;
    // The position in values_ of each list line.
    std::vector<std::size_t> shown_;
};
