#pragma once

#include "platform/ui/TDialog.h"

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
    static constexpr int kResourceId = 528;
    static constexpr int kResourcesId = 111;
    static constexpr int kUseId = 961;
    static constexpr int kQuantityId = 511;
    static constexpr int kAndId = 976;
    static constexpr int kOrId = 978;
    static constexpr int kRuleId = 507;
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
    void show_rule(std::string rule);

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
    static constexpr int kResourceId = 560;
    static constexpr int kRuleId = 507;
    static constexpr int kMinimumId = 594;
    static constexpr int kMaximumId = 595;
    static constexpr int kIconId = 194;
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
    static constexpr int kResourceId = 562;
    static constexpr int kShipId = 596;
    static constexpr int kScrapId = 597;
    static constexpr unsigned kHelpContext = 2244;

    Sim_Exit_Rule_Dialog(Sim_Widget& record, Qx_Project& project, TWindow* parent);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    Sim_Widget& record_;
    Qx_Project& project_;
};
