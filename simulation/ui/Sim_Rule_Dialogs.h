#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Sim_Rule_Dialogs_Ids.h"

#include <cstddef>
#include <string>

class Qx_Project;
class Sim_Shared;
class Sim_Single_Mach;
class Sim_Widget;
template <class T> class W_TList;

// The rule builder dialogs.

// "Resource Rule Builder" (dialog 528): a resource rule of terms "alias#quantity" joined by
// " AND " and " OR ". OK puts the rule ("None" when empty) into the caller's text, cut to
// text_size - 1 characters; Cancel leaves it empty.
class Build_Labor_Rule_Dialog : public TDialog {
public:
    static constexpr int kResourceId = build_labor_rule_ids::kResourceId;
    static constexpr int kResourcesId = build_labor_rule_ids::kResourcesId;
    static constexpr int kUseId = build_labor_rule_ids::kUseId;
    static constexpr int kQuantityId = build_labor_rule_ids::kQuantityId;
    static constexpr int kAndId = build_labor_rule_ids::kAndId;
    static constexpr int kOrId = build_labor_rule_ids::kOrId;
    static constexpr int kRuleId = build_labor_rule_ids::kRuleId;
    static constexpr unsigned kHelpContext = 2225;
    static constexpr int quantity_limit = 5;

    // The resources are the caller's; the text is emptied here.
    Build_Labor_Rule_Dialog(W_TList<Sim_Shared>& resources, std::string& text,
                            std::size_t text_size, TWindow* parent);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    void use();
    void connect(const char* word);
    void show_rule(const std::string& rule);

    W_TList<Sim_Shared>& resources_;
    std::string& text_;
    std::size_t text_size_;
};

// Runs the rule builder for an edit of dialog: after OK the edit gets the rule (also
// "None") and 1 is answered; else 0 and the edit keeps its text. The resources are not
// taken over.
int build_labor_rule_for_item(TDialog& dialog, int edit_id, W_TList<Sim_Shared>& resources);

// "Build Match Rule" (dialog 560): the OR match rule of a single machine and its batch
// limits. The icon chosen is the machine's at once; rule and limits change on OK only. The
// caller stores the machine.
class Build_Or_Rule_Dialog : public TDialog {
public:
    static constexpr int kResourceId = build_or_rule_ids::kResourceId;
    static constexpr int kRuleId = build_or_rule_ids::kRuleId;
    static constexpr int kMinimumId = build_or_rule_ids::kMinimumId;
    static constexpr int kMaximumId = build_or_rule_ids::kMaximumId;
    static constexpr int kIconId = build_or_rule_ids::kIconId;
    static constexpr unsigned kHelpContext = 2243;
    static constexpr int rule_limit = 2048;
    static constexpr int count_limit = 5;

    Build_Or_Rule_Dialog(Sim_Single_Mach& machine, TWindow* parent);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    void choose_icon();

    Sim_Single_Mach& machine_;
};

// "Set Exit Rule" (dialog 562): ship or scrap for the entities that leave the model at a
// location (Sim_Dedicated) or a machine (Sim_Machine); OK writes the record into project.
// A record whose rule is waste opens with neither button checked and is stored as ship
// unless Scrap is chosen.
class Sim_Exit_Rule_Dialog : public TDialog {
public:
    static constexpr int kResourceId = sim_exit_rule_ids::kResourceId;
    static constexpr int kShipId = sim_exit_rule_ids::kShipId;
    static constexpr int kScrapId = sim_exit_rule_ids::kScrapId;
    static constexpr unsigned kHelpContext = 2244;

    Sim_Exit_Rule_Dialog(Sim_Widget& record, Qx_Project& project, TWindow* parent);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    Sim_Widget& record_;
    Qx_Project& project_;
};
