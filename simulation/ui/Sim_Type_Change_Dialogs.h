#pragma once

#include "model/W_TList.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Sim_Opts_Dialogs_Ids.h"
#include "resources/dialog_ids/Sim_Type_Change_Dialogs_Ids.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Qx3_Object;
class Qx3_Project;
class Qx3_Uob_Use;
class Sim_Dedicated;
class Sim_Object;
class Sim_Queue;
template <class T> class Qx_TList;

// "Entity Type Change Logic" (dialog 555): which entity each incoming entity of a process
// becomes as it leaves the process's one location: the location's output list of pairs
// (arriving entity, resulting entity or 0 for unchanged). The list is rebuilt from the current
// inputs on OK only; the caller stores the location. A process whose stations are not exactly
// one location closes the dialog at once.
class Sim_Entity_Type_Change_Dialog : public TDialog {
public:
    static constexpr int kResourceId = sim_entity_type_change_ids::kResourceId;
    static constexpr int kInputsId = sim_entity_type_change_ids::kInputsId;
    static constexpr int kOutputsId = sim_entity_type_change_ids::kOutputsId;
    static constexpr int kEntitiesId = sim_entity_type_change_ids::kEntitiesId;
    static constexpr int kChangeId = sim_entity_type_change_ids::kChangeId;
    static constexpr unsigned kHelpContext = 2232;

    // The use and the object list are the caller's and outlive the dialog.
    Sim_Entity_Type_Change_Dialog(Qx3_Uob_Use& use, W_TList<Sim_Object>& objects, TWindow* parent);
    ~Sim_Entity_Type_Change_Dialog() override;

    bool EvInitDialog() override;
    void CmOk() override;

private:
    std::string entity_name(std::uint32_t id) const;
    bool is_entity_object(std::uint32_t id) const;
    // The input position of the selected row; -1 for none.
    int selected_position() const;
    void mirror_selection(int from, int to);
    void change_entity();
    bool output_arrives_actively() const;

    Qx3_Uob_Use& use_;
    W_TList<Sim_Object>& objects_;
    Sim_Dedicated* location_ = nullptr;
    std::unique_ptr<Qx_TList<Qx3_Object>> entity_objects_;
    // One slot per entity record of the object list, however many there are.
    std::vector<std::uint32_t> inputs_;
    std::vector<std::uint32_t> outputs_;
    // The input position of each row of the two lists.
    std::vector<int> row_positions_;
    bool changed_ = false;
};

// "Delay Options for Queue" (dialog 561): whether and how long entities wait in a queue. For a
// WITNESS 6.1 target only the minimum delay is offered and the queue takes delay mode 1 as the
// dialog opens. OK checks that the texts the mode needs are there before it changes anything.
class Sim_Queue_Delay_Dialog : public TDialog {
public:
    static constexpr int kResourceId = sim_queue_delay_opts_ids::kResourceId;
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
    static constexpr int text_limit = 255;
    static constexpr unsigned kHelpContext = 2241;

    Sim_Queue_Delay_Dialog(Qx3_Project& project, Sim_Queue& queue, TWindow* parent);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    // The mode of the checked button; -1 for none.
    std::int32_t checked_mode() const;
    void enable_by_mode();

    Sim_Queue& queue_;
};
