#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Sim_Routing_Dialogs_Ids.h"
#include "simulation/ui/Sim_Dialog_Support.h"

#include <cstdint>
#include <memory>
#include <vector>

class Qx3_Junction;
class Qx3_Linkable;
class Qx3_Object;
class Sim_Single_Mach;
template <class T> class Qx_TList;

// The routing rule dialogs of a single machine. Each works on its opener's machine record
// and changes it in memory, on OK only (the probability dialog also fills an empty list with
// equal shares when it opens); the opener writes or drops the record. None changes the
// machine's routing rule. Junction and machine must outlive the dialog.

// "Edit Probability" (dialog 509): one share per branch element, set one at a time; OK
// wants a total between 0.999 and 1.001.
class Sim_Probability_Dialog : public TDialog {
public:
    static constexpr int kResourceId = sim_probability_ids::kResourceId;
    static constexpr int kListId = sim_probability_ids::kListId;
    static constexpr int kTotalId = sim_probability_ids::kTotalId;
    static constexpr int kValueId = sim_probability_ids::kValueId;
    static constexpr int kSetId = sim_probability_ids::kSetId;
    static constexpr unsigned kHelpContext = 2215;
    static constexpr int value_limit = 15;
    static constexpr float lowest_total = 0.999f;
    static constexpr float highest_total = 1.001f;

    Sim_Probability_Dialog(Qx3_Junction& junction, Sim_Single_Mach& machine, TWindow* parent);
    ~Sim_Probability_Dialog() override;

    bool EvInitDialog() override;
    void CmOk() override;
    void set_char_widths(const Char_Width_Table& widths) { widths_.set(widths); }
    // The total of the shares as the dialog adds them (single precision).
    float total() const;

private:
    std::string line_text(int branch) const;
    void set_value();

    Qx3_Junction& junction_;
    Sim_Single_Mach& machine_;
    std::unique_ptr<Qx_TList<Qx3_Linkable>> branches_;
    std::vector<float> shares_;
    Dialog_Char_Widths widths_;
    bool changed_ = false;
};

// "Edit Sequence" (dialog 517): the order in which the branch elements take entities, and
// whether the machine waits for the next in turn or passes on to the next free one.
class Sim_Sequence_Dialog : public TDialog {
public:
    static constexpr int kResourceId = sim_sequence_ids::kResourceId;
    static constexpr int kListId = sim_sequence_ids::kListId;
    static constexpr int kUpId = sim_sequence_ids::kUpId;
    static constexpr int kDownId = sim_sequence_ids::kDownId;
    static constexpr int kWaitId = sim_sequence_ids::kWaitId;
    static constexpr int kNextId = sim_sequence_ids::kNextId;
    static constexpr unsigned kHelpContext = 2217;

    Sim_Sequence_Dialog(Qx3_Junction& junction, Sim_Single_Mach& machine, TWindow* parent);
    ~Sim_Sequence_Dialog() override;

    bool EvInitDialog() override;
    void CmOk() override;

private:
    void fill_list(int selected);
    void move(int by);

    Qx3_Junction& junction_;
    Sim_Single_Mach& machine_;
    std::unique_ptr<Qx_TList<Qx3_Linkable>> branches_;
    int changes_ = 0;
};

// "General / Property-Dependent Logic" (dialog 518): the general rule as free text.
class Sim_General_Dialog : public TDialog {
public:
    static constexpr int kResourceId = sim_general_ids::kResourceId;
    static constexpr int kDescriptionId = sim_general_ids::kDescriptionId;
    static constexpr unsigned kHelpContext = 2218;
    static constexpr int description_limit = 2048;

    Sim_General_Dialog(Sim_Single_Mach& machine, TWindow* parent);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    Sim_Single_Mach& machine_;
};

// "Entity-Dependent Logic" (dialog 519): the destination of each entity object. OK without
// a Set changes nothing; after one, every entity gets a pair, shown defaults included.
class Sim_Entity_Cond_Dialog : public TDialog {
public:
    static constexpr int kResourceId = sim_entity_cond_ids::kResourceId;
    static constexpr int kEntitiesId = sim_entity_cond_ids::kEntitiesId;
    static constexpr int kDestinationsId = sim_entity_cond_ids::kDestinationsId;
    static constexpr int kSetId = sim_entity_cond_ids::kSetId;
    static constexpr unsigned kHelpContext = 2216;

    Sim_Entity_Cond_Dialog(Qx3_Junction& junction, Sim_Single_Mach& machine, TWindow* parent);
    ~Sim_Entity_Cond_Dialog() override;

    bool EvInitDialog() override;
    void CmOk() override;

private:
    void show_destination_of_selected();
    void set_destination();

    Qx3_Junction& junction_;
    Sim_Single_Mach& machine_;
    std::unique_ptr<Qx_TList<Qx3_Linkable>> destinations_;
    std::unique_ptr<Qx_TList<Qx3_Object>> entities_;
    std::vector<std::uint32_t> chosen_;
    bool changed_ = false;
};
