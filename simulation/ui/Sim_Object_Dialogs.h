#pragma once

#include "platform/ui/TDialog.h"

#include <cstdint>
#include <memory>
#include <string>

class Qx3_Project;
class Qx_List;
class Sim_Dedicated;
class Sim_Entity;
class Sim_Object;
class Sim_Queue;
class Sim_Shared;
class Sim_Widget;

// The dialogs of the simulation object records. Each edits a record the caller owns and
// stores: the record changes on a successful OK only, apart from what acts at once (the icon
// chosen, the nested set-up, breakdown, attribute and queue delay dialogs, and the entity's
// arrival point cleared when it is stale or the mode is Passive). A record read through an
// object occurrence (object_use_id not 0) also offers the occurrence's values.

// What the object dialogs share: the record, the project, the alias edit 504 and the icon
// button 194 (the icon is the record's as soon as Icon Select ends with OK).
class Sim_Object_Dialog : public TDialog {
public:
    static constexpr int kAliasId = 504;
    static constexpr int kIconId = 194;
    // Numeric edits take this many characters.
    static constexpr int number_limit = 8;
    // Texts of times, lot sizes and costs.
    static constexpr int text_limit = 255;

    Sim_Object_Dialog(Qx3_Project& project, Sim_Object& record, TWindow* parent, int resource_id,
                      unsigned help_context);

    bool EvInitDialog() override;

protected:
    Qx3_Project& project() const { return project_; }
    bool has_occurrence() const;
    // The alias edit's text.
    std::string alias_text() const;
    // An unsigned decimal edit as the record keeps it: 0 when it holds no number.
    std::int32_t number_in(int id) const;
    void set_number(int id, std::int32_t value);
    bool checked(int id) const;
    void set_checked(int id, bool on);
    // The message box of string text_id, caption "Info".
    void info(unsigned text_id);
    // The OK of a dialog that edits the alias only: refuses an empty one.
    void alias_only_ok();

private:
    void choose_icon();

    Qx3_Project& project_;
    Sim_Object& record_;
};

// "Edit Entity" (dialog 500): arrival mode, point and time, lot size and the attributes.
class Sim_Entity_Dialog : public Sim_Object_Dialog {
public:
    static constexpr int kResourceId = 500;
    static constexpr int kActiveId = 500;
    static constexpr int kPassiveId = 501;
    static constexpr int kPointLabelId = 106;
    static constexpr int kPointNameId = 502;
    static constexpr int kSetPointId = 503;
    static constexpr int kArrivalTimeId = 505;
    static constexpr int kLotSizeId = 508;
    static constexpr int kLotFunctionId = 559;
    static constexpr int kTimeLabelId = 107;
    static constexpr int kTimeFunctionId = 509;
    static constexpr int kAttributesId = 581;
    static constexpr unsigned kHelpContext = 2202;

    Sim_Entity_Dialog(Qx3_Project& project, Sim_Entity& entity, TWindow* parent);

    bool EvInitDialog() override;
    void CmOk() override;

    void set_passive();
    void set_active();
    // Shows the arrival point's name, or "[Default]" after clearing a stale or Passive one.
    void show_arrival_point();
    void set_arrival_point();

private:
    Sim_Entity& entity_;
};

// The elements an entity occurrence may arrive at: the process uses and junctions of the flow
// holding the occurrence's process, those without incoming links, in the flow's order; an
// owning list. Null when the entity has no occurrence or the element's diagram is no flow.
std::unique_ptr<Qx_List> arrival_point_candidates(Qx3_Project& project, const Sim_Entity& entity);

// "Edit Location" (dialog 501): quantities, buffer, cost and the set-up and breakdown rules.
class Sim_Dedicated_Dialog : public Sim_Object_Dialog {
public:
    static constexpr int kResourceId = 501;
    static constexpr int kQuantityId = 511;
    static constexpr int kBatchSizeId = 512;
    static constexpr int kCostGroupId = 242;
    static constexpr int kCostId = 544;
    static constexpr int kCostFunctionId = 509;
    static constexpr int kNoBufferId = 956;
    static constexpr int kDedicatedBufferId = 578;
    static constexpr int kSharedBufferId = 579;
    static constexpr int kBufferSizeId = 580;
    static constexpr int kNeedsSetupId = 542;
    static constexpr int kBreakdownsId = 543;
    static constexpr int kSetupRulesId = 513;
    static constexpr int kBreakdownRulesId = 514;
    static constexpr unsigned kHelpContext = 2203;

    Sim_Dedicated_Dialog(Qx3_Project& project, Sim_Dedicated& location, TWindow* parent);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    Sim_Dedicated& location_;
};

// "Edit Resource" (dialog 502): quantity and cost per unit time.
class Sim_Shared_Dialog : public Sim_Object_Dialog {
public:
    static constexpr int kResourceId = 502;
    static constexpr int kQuantityId = 511;
    static constexpr int kCostId = 759;
    static constexpr int cost_limit = 50;
    static constexpr unsigned kHelpContext = 2204;

    Sim_Shared_Dialog(Qx3_Project& project, Sim_Shared& resource, TWindow* parent);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    Sim_Shared& resource_;
};

// "Edit Queue" (dialog 503): the occurrence's number of queues, capacity and input order, and
// the delay options.
class Sim_Queue_Dialog : public Sim_Object_Dialog {
public:
    static constexpr int kResourceId = 503;
    static constexpr int kOrderGroupId = 109;
    static constexpr int kFrontId = 515;
    static constexpr int kRearId = 516;
    static constexpr int kCapacityLabelId = 106;
    static constexpr int kCapacityId = 519;
    static constexpr int kQuantityLabelId = 107;
    static constexpr int kQuantityId = 511;
    static constexpr int kDelayId = 591;
    static constexpr unsigned kHelpContext = 2205;

    Sim_Queue_Dialog(Qx3_Project& project, Sim_Queue& queue, TWindow* parent);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    Sim_Queue& queue_;
};

// "Edit Transport" (dialog 504) and "Edit Logical Object" (dialog 505): the alias alone.
class Sim_Transport_Dialog : public Sim_Object_Dialog {
public:
    static constexpr int kResourceId = 504;
    static constexpr unsigned kHelpContext = 2206;

    Sim_Transport_Dialog(Qx3_Project& project, Sim_Object& transport, TWindow* parent);
    void CmOk() override { alias_only_ok(); }
};

class Sim_Logical_Dialog : public Sim_Object_Dialog {
public:
    static constexpr int kResourceId = 505;
    static constexpr unsigned kHelpContext = 2207;

    Sim_Logical_Dialog(Qx3_Project& project, Sim_Object& logical, TWindow* parent);
    void CmOk() override { alias_only_ok(); }
};

// Opens the dialog of the record's class and answers its result (1 OK, 2 Cancel); a record of
// any other class gives 2 and no dialog.
int open_sim_object_dialog(Qx3_Project& project, Sim_Widget& record, TWindow* parent);
