#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/UI3_Spell_Check_Ids.h"
#include "shell/Spell_Check_Control.h"

#include <cstdint>
#include <string>

class Qx_Glossary;
class Qx_Info_Component;
class Qx3_Diagram;
class Qx3_Project;
class TEdit;

// "Descriptive Text" (644): one description that holds a questionable word. Start runs the
// engine's check over the text; Save keeps a changed text; Cancel Spell Check ends the run.
class Spellcheck_Glossary_Dialog : public TDialog {
public:
    static constexpr int kResourceId = spellcheck_glossary_ids::kResourceId;
    static constexpr int kTextId = spellcheck_glossary_ids::kTextId;
    static constexpr int kCancelRunId = spellcheck_glossary_ids::kCancelRunId;
    static constexpr int kStartId = spellcheck_glossary_ids::kStartId;
    static constexpr int kTextLimit = 0x6000;

    Spellcheck_Glossary_Dialog(Qx_Glossary& description, TWindow* parent, std::string caption,
                               bool& cancelled);
    bool EvInitDialog() override;
    void CmOk() override;
    bool CanClose() override;

private:
    Qx_Glossary& description_;
    std::string caption_;
    bool& cancelled_;
};

// Walks the project's descriptions in a fixed order and opens a "Descriptive Text" dialog for
// each one the engine finds a questionable word in.
class UI3_Spell_Check_Manager {
public:
    UI3_Spell_Check_Manager(Qx3_Project& project, TWindow* parent)
        : project_(project), parent_(parent) {}
    // Answers the engine's session status (negative: nothing was checked).
    std::int16_t run();
    bool cancelled() const { return cancelled_; }

private:
    void check_project();
    void check_pool_items(class Qx_Pool& pool);
    void check_process_flows();
    void check_ostns();
    void check_referents(const Qx3_Diagram& diagram);
    // Checks the component's description (made when missing) under kind and name.
    void check_component(Qx_Info_Component& component);
    void check_description(Qx_Glossary& description, const std::string& caption);

    Qx3_Project& project_;
    TWindow* parent_;
    bool cancelled_ = false;
};

// "Spell Check Options" (645): automatic checking on or off, and a check of the whole project.
class UI3_Spellchk_Opts_Dialog : public TDialog {
public:
    static constexpr int kResourceId = ui3_spellchk_opts_ids::kResourceId;
    static constexpr int kAutoCheckId = ui3_spellchk_opts_ids::kAutoCheckId;
    static constexpr int kCheckAllId = ui3_spellchk_opts_ids::kCheckAllId;

    // project may be null: the whole-project check then checks nothing.
    UI3_Spellchk_Opts_Dialog(Qx3_Project* project, TWindow* parent);
    bool EvInitDialog() override;
    void CmOk() override;

private:
    void check_all();

    Qx3_Project* project_;
};
