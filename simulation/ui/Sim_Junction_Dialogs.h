#pragma once

#include "platform/ui/TDialog.h"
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
    static constexpr int kResourceId = 513;
    static constexpr int kXorId = 979;
    static constexpr int kAndId = 976;
    static constexpr int kSpecialId = 978;
    static constexpr int kWaitId = 558;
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
    static constexpr int kAliasId = 504;
    static constexpr int kIconId = 194;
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
    static constexpr int kResourceId = 514;
    static constexpr int kProbabilityId = 531;
    static constexpr int kSequenceId = 532;
    static constexpr int kGeneralId = 533;
    static constexpr int kEntityId = 534;
    static constexpr int kDetailId = 392;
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
    static constexpr int kResourceId = 516;
    static constexpr int kSingleId = 576;
    static constexpr int kAssemblyId = 577;
    static constexpr int kWaitRuleId = 558;
    static constexpr int kNextRuleId = 568;
    static constexpr int kOutputEntityId = 111;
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
    static constexpr int kResourceId = 515;
    static constexpr int kDestinationsId = 999;
    static constexpr int kEntitiesId = 958;
    static constexpr int kChangeId = 151;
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
