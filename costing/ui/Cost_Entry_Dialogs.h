#pragma once

#include "costing/Qx3_Dist_Func_Data.h"
#include "platform/ui/TDialog.h"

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
    static constexpr int kResourceId = 600;
    static constexpr int kNameId = 106;
    static constexpr int kTimeKindId = 788;
    static constexpr int kCostKindId = 789;
    static constexpr int kValueKindId = 790;
    static constexpr int kTimeSummaryId = 107;
    static constexpr int kCostSummaryId = 108;
    static constexpr int kValueSummaryId = 109;
    static constexpr int kSetTimeId = 791;
    static constexpr int kSetCostId = 792;
    static constexpr int kSetValueId = 793;
    static constexpr int kPrimaryId = 750;
    static constexpr int kSecondaryId = 751;
    static constexpr int kActivityUnknownId = 752;
    static constexpr int kValueAddingId = 753;
    static constexpr int kNonValueAddingId = 754;
    static constexpr int kValueUnknownId = 755;
    static constexpr int kDiscretionaryId = 756;
    static constexpr int kNonDiscretionaryId = 757;
    static constexpr int kDiscretionUnknownId = 758;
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
    static constexpr int kResourceId = 602;
    static constexpr int kNameId = 106;
    static constexpr int kCostPerTimeId = 759;
    static constexpr int kCostPerUnitId = 760;
    static constexpr int kValuePerUnitId = 761;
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
    static constexpr int kResourceId = 603;
    static constexpr int kNameId = 106;
    static constexpr int kCountId = 762;
    static constexpr int kPerTimeId = 763;
    static constexpr int kPerActivationId = 764;
    static constexpr int kInputId = 773;
    static constexpr int kControlId = 774;
    static constexpr int kOutputId = 775;
    static constexpr int kMechanismId = 776;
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
    static constexpr int kResourceId = 612;
    static constexpr int kValueId = 105;
    static constexpr int kListId = 111;
    static constexpr int kCreateId = 118;
    static constexpr int kDeleteId = 121;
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
