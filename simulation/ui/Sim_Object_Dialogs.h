#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Sim_Object_Dialogs_Ids.h"
#include "resources/dialog_ids/Sim_Opts_Dialogs_Ids.h"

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
    static constexpr int kAliasId = sim_object_ids::kAliasId;
    static constexpr int kIconId = sim_object_ids::kIconId;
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
    static constexpr int kResourceId = sim_entity_opts_ids::kResourceId;
    static constexpr int kActiveId = sim_entity_opts_ids::kActiveId;
    static constexpr int kPassiveId = sim_entity_opts_ids::kPassiveId;
    static constexpr int kPointLabelId = sim_entity_opts_ids::kArrivalLabelId;
    static constexpr int kPointNameId = sim_entity_opts_ids::kArrivalPointId;
    static constexpr int kSetPointId = sim_entity_opts_ids::kSetArrivalId;
    static constexpr int kArrivalTimeId = sim_entity_opts_ids::kArrivalTimeId;
    static constexpr int kLotSizeId = sim_entity_opts_ids::kBatchSizeId;
    static constexpr int kLotFunctionId = sim_entity_opts_ids::kBatchFunctionId;
    static constexpr int kTimeLabelId = sim_entity_opts_ids::kTimeLabelId;
    static constexpr int kTimeFunctionId = sim_entity_opts_ids::kTimeFunctionId;
    static constexpr int kAttributesId = sim_entity_opts_ids::kAttributesId;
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
    static constexpr int kResourceId = sim_dedicated_opts_ids::kResourceId;
    static constexpr int kQuantityId = sim_dedicated_opts_ids::kQuantityId;
    static constexpr int kBatchSizeId = sim_dedicated_opts_ids::kBatchSizeId;
    static constexpr int kCostGroupId = sim_dedicated_ids::kCostGroupId;
    static constexpr int kCostId = sim_dedicated_opts_ids::kCostId;
    static constexpr int kCostFunctionId = sim_dedicated_opts_ids::kCostFunctionId;
    static constexpr int kNoBufferId = sim_dedicated_opts_ids::kNoBufferId;
    static constexpr int kDedicatedBufferId = sim_dedicated_opts_ids::kDedicatedBufferId;
    static constexpr int kSharedBufferId = sim_dedicated_opts_ids::kSharedBufferId;
    static constexpr int kBufferSizeId = sim_dedicated_opts_ids::kBufferSizeId;
    static constexpr int kNeedsSetupId = sim_dedicated_opts_ids::kNeedsSetupId;
    static constexpr int kBreakdownsId = sim_dedicated_opts_ids::kBreakdownsId;
    static constexpr int kSetupRulesId = sim_dedicated_opts_ids::kSetupRulesId;
    static constexpr int kBreakdownRulesId = sim_dedicated_opts_ids::kBreakdownRulesId;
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
    static constexpr int kResourceId = sim_shared_opts_ids::kResourceId;
    static constexpr int kQuantityId = sim_shared_opts_ids::kQuantityId;
    static constexpr int kCostId = sim_shared_opts_ids::kCostId;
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
    static constexpr int kResourceId = sim_queue_opts_ids::kResourceId;
    static constexpr int kOrderGroupId = sim_queue_ids::kOrderGroupId;
    static constexpr int kFrontId = sim_queue_opts_ids::kFrontId;
    static constexpr int kRearId = sim_queue_opts_ids::kRearId;
    static constexpr int kCapacityLabelId = sim_queue_ids::kCapacityLabelId;
    static constexpr int kCapacityId = sim_queue_opts_ids::kCapacityId;
    static constexpr int kQuantityLabelId = sim_queue_ids::kQuantityLabelId;
    static constexpr int kQuantityId = sim_queue_opts_ids::kCountId;
    static constexpr int kDelayId = sim_queue_opts_ids::kDelayId;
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
    static constexpr int kResourceId = sim_transport_ids::kResourceId;
    static constexpr unsigned kHelpContext = 2206;

    Sim_Transport_Dialog(Qx3_Project& project, Sim_Object& transport, TWindow* parent);
    void CmOk() override { alias_only_ok(); }
};

class Sim_Logical_Dialog : public Sim_Object_Dialog {
public:
    static constexpr int kResourceId = sim_logical_ids::kResourceId;
    static constexpr unsigned kHelpContext = 2207;

    Sim_Logical_Dialog(Qx3_Project& project, Sim_Object& logical, TWindow* parent);
    void CmOk() override { alias_only_ok(); }
};

// Opens the dialog of the record's class and answers its result (1 OK, 2 Cancel); a record of
// any other class gives 2 and no dialog.
int open_sim_object_dialog(Qx3_Project& project, Sim_Widget& record, TWindow* parent);
