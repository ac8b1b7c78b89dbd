#pragma once

#include "model/W_TList.h"
#include "platform/ui/TDialog.h"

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
    static constexpr int kResourceId = 555;
    static constexpr int kInputsId = 111;
    static constexpr int kOutputsId = 244;
    static constexpr int kEntitiesId = 958;
    static constexpr int kChangeId = 151;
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
    static constexpr int kResourceId = 561;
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
