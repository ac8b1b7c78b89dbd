#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Sim_Junction_Dialogs_Ids.h"
#include "simulation/ui/Sim_Dialog_Support.h"

#include <cstdint>
#include <memory>
#include <vector>

class Qx3_Junction;
class Qx3_Linkable;
class Qx3_Object;
class Sim_Assembly_Mach;
class Sim_Machine;
class Sim_Production_Mach;
class Sim_Single_Mach;
template <class T> class Qx_TList;

// The junction logic dialogs. Each reads the junction's machine from its "@Simulation
// Information" text, edits it in memory and writes it back only on OK; the junction is the
// caller's and must outlive the dialog.

// "Edit OR Logic" (dialog 513): how an OR junction is modelled. It keeps no record: each
// step of its OK reads the junction's text again, so what one step writes the next sees.
class Sim_OR_Dialog : public TDialog {
public:
    static constexpr int kResourceId = sim_or_ids::kResourceId;
    static constexpr int kXorId = sim_or_ids::kXorId;
    static constexpr int kAndId = sim_or_ids::kAndId;
    static constexpr int kSpecialId = sim_or_ids::kSpecialId;
    static constexpr int kWaitId = sim_or_ids::kWaitId;
    static constexpr unsigned kHelpContext = 2211;

    Sim_OR_Dialog(Qx3_Junction& junction, TWindow* parent);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    // A WITNESS target later than 6.1.
    static bool later_target();
    void treat_as_match_rule();
    void store_single_rule(std::int32_t rule);

    Qx3_Junction& junction_;
};

// The common part of the three machine dialogs: alias edit 504, "Sim. Icon" 194 and OK. A
// subclass reads its machine in EvInitDialog and hands it to adopt_machine.
class Sim_Machine_Dialog : public TDialog {
public:
    static constexpr int kAliasId = sim_machine_ids::kAliasId;
    static constexpr int kIconId = sim_machine_ids::kIconId;
    // The alias edit is read up to this many characters; set_alias keeps 21 of them.
    static constexpr std::size_t alias_input_limit = 255;

    Sim_Machine_Dialog(Qx3_Junction& junction, TWindow* parent, int resource_id);
    ~Sim_Machine_Dialog() override;

    Sim_Machine* machine() const { return machine_.get(); }

protected:
    // Takes the machine read for the junction; without one the dialog closes at once and
    // false is answered.
    bool adopt_machine(std::unique_ptr<Sim_Machine> machine);
    // The alias check and the write; false (dialog left open) for an empty alias.
    bool common_ok();
    Qx3_Junction& junction() const { return junction_; }

private:
    void choose_icon();

    Qx3_Junction& junction_;
    std::unique_ptr<Sim_Machine> machine_;
};

// "XOR Logic" (dialog 514): the single machine's routing rule and its details.
class Sim_Single_Dialog : public Sim_Machine_Dialog {
public:
    static constexpr int kResourceId = sim_single_ids::kResourceId;
    static constexpr int kProbabilityId = sim_single_ids::kProbabilityId;
    static constexpr int kSequenceId = sim_single_ids::kSequenceId;
    static constexpr int kGeneralId = sim_single_ids::kGeneralId;
    static constexpr int kEntityId = sim_single_ids::kEntityId;
    static constexpr int kDetailId = sim_single_ids::kDetailId;
    static constexpr unsigned kHelpContext = 2212;

    Sim_Single_Dialog(Qx3_Junction& junction, TWindow* parent);

    bool EvInitDialog() override;
    void CmOk() override;
    Sim_Single_Mach* single() const;

private:
    void detail_logic();
};

// "Fan-In AND Logic" (dialog 516): assembly machine or single machine with the wait or the
// next rule, and the output entity.
class Sim_Assembly_Dialog : public Sim_Machine_Dialog {
public:
    static constexpr int kResourceId = sim_assembly_ids::kResourceId;
    static constexpr int kSingleId = sim_assembly_ids::kSingleId;
    static constexpr int kAssemblyId = sim_assembly_ids::kAssemblyId;
    static constexpr int kWaitRuleId = sim_assembly_ids::kWaitRuleId;
    static constexpr int kNextRuleId = sim_assembly_ids::kNextRuleId;
    static constexpr int kOutputEntityId = sim_assembly_ids::kOutputEntityId;
    static constexpr unsigned kHelpContext = 2213;

    Sim_Assembly_Dialog(Qx3_Junction& junction, TWindow* parent);
    ~Sim_Assembly_Dialog() override;

    bool EvInitDialog() override;
    void CmOk() override;
    Sim_Assembly_Mach* assembly() const;

private:
    void machine_kind_clicked();
    void mirror(int clicked, int other);

    std::unique_ptr<Qx_TList<Qx3_Object>> entities_;
};

// "Fan-Out AND Logic" (dialog 515): the entity sent to each destination. The table holds
// one slot per destination (0: the default entity), however many there are.
class Sim_Production_Dialog : public Sim_Machine_Dialog {
public:
    static constexpr int kResourceId = sim_production_ids::kResourceId;
    static constexpr int kDestinationsId = sim_production_ids::kDestinationsId;
    static constexpr int kEntitiesId = sim_production_ids::kEntitiesId;
    static constexpr int kChangeId = sim_production_ids::kChangeId;
    static constexpr unsigned kHelpContext = 2214;

    Sim_Production_Dialog(Qx3_Junction& junction, TWindow* parent);
    ~Sim_Production_Dialog() override;

    bool EvInitDialog() override;
    void CmOk() override;
    Sim_Production_Mach* production() const;
    void set_char_widths(const Char_Width_Table& widths) { widths_.set(widths); }
    // The list line of destination i.
    std::string line_text(int destination) const;

private:
    void change_entity();
    std::string entity_name(std::uint32_t id) const;

    std::unique_ptr<Qx_TList<Qx3_Object>> entities_;
    std::unique_ptr<Qx_TList<Qx3_Linkable>> destinations_;
    std::vector<std::uint32_t> sent_;
    Dialog_Char_Widths widths_;
    bool changed_ = false;
};

// Opens the dialog for a junction by its type and fan: an OR junction (types 2 and 3)
// "Edit OR Logic", an XOR junction (type 4) "XOR Logic", an AND junction the fan-out or
// fan-in AND dialog. Answers the dialog's result.
int edit_junction_logic(Qx3_Junction& junction, TWindow* parent);
